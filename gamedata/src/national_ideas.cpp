// Finding and reading a country's national idea set.
#include "national_ideas.hpp"

#include <array>
#include <utility>

#include "core/src/ascii_case.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/script_queries.hpp"
#include "gamefiles/src/shared_loaders.hpp"
#include "first_block_values.hpp"

namespace rk::gamedata {

namespace {

using gamefiles::LocMap;
using gamefiles::ScriptEntries;
using gamefiles::ScriptEntry;

constexpr std::string_view kIdeaFolder = "common/ideas";

// A set taken out of its file. It owns its entries, because the parsed file they came from is gone
// once the search moves to the next one.
struct FoundSet {
    std::string name;
    ScriptEntries entries;
    std::string file;
};

// Turns a found set into the record for the panel. The display names are looked up under the set's
// key, with "_start" added for the traditions and "_bonus" for the ambition, matching the blocks
// their rows are read from.
NationalIdeas build_national_ideas(FoundSet&& found, const LocMap& loc) {
    NationalIdeas ideas;
    ideas.localized_name = gamefiles::loc_or_humanized(loc, found.name);
    ideas.traditions_name = gamefiles::loc_or_humanized(loc, found.name + "_start");
    ideas.ambition_name = gamefiles::loc_or_humanized(loc, found.name + "_bonus");
    // The path is relative and joined with "/", so it does not tell whether the file came from the
    // mod or the base game.
    ideas.source_file = std::string(kIdeaFolder) + "/" + found.file;
    ideas.traditions = scalar_rows_of_first_block(found.entries, "start");
    ideas.ideas = collect_national_ideas(found.entries, loc);
    ideas.ambition = scalar_rows_of_first_block(found.entries, "bonus");
    // Moved last, since every lookup above still reads found.name.
    ideas.name = std::move(found.name);
    return ideas;
}

}  // namespace

void to_json(Json& j, const NationalIdea& v) {
    j = Json{{"name", v.name}, {"localized_name", v.localized_name}, {"localized_desc", v.localized_desc},
             {"effects", v.effects}};
}

void to_json(Json& j, const NationalIdeas& v) {
    j = Json{{"name", v.name},
             {"localized_name", v.localized_name},
             {"traditions_name", v.traditions_name},
             {"ambition_name", v.ambition_name},
             {"source_file", v.source_file},
             {"traditions", v.traditions},
             {"ideas", v.ideas},
             {"ambition", v.ambition}};
}

bool is_idea_key(std::string_view key) {
    constexpr std::array<std::string_view, 6> kSettings = {"free", "start", "bonus", "trigger", "category",
                                                           "important"};
    // The comparison is exact, so a key such as "Start" counts as an idea.
    for (std::string_view setting : kSettings)
        if (key == setting) return false;
    return true;
}

bool block_has_tag_trigger(const ScriptEntries& block, std::string_view tag) {
    // An explicit stack: triggers nest as deeply as a mod writes them.
    std::vector<const ScriptEntries*> pending{&block};
    // For a trigger holding OR = { tag = FRA }, the first round only pushes the OR block and the
    // second finds the tag. Blocks are taken last in, first out, which cannot change a yes or no
    // answer. The stack holds pointers, so the block must stay unchanged during the search.
    while (!pending.empty()) {
        const ScriptEntries* entries = pending.back();
        pending.pop_back();
        for (const ScriptEntry& entry : *entries) {
            if (entry.value.is_block) pending.push_back(&entry.value.block);
            else if (entry.key && core::equals_ignore_ascii_case(*entry.key, "tag") && entry.value.scalar == tag)
                return true;
        }
    }
    return false;
}

std::vector<NationalIdea> collect_national_ideas(const ScriptEntries& set, const LocMap& loc) {
    std::vector<NationalIdea> ideas;
    for (const ScriptEntry& entry : set) {
        if (!entry.key || !entry.value.is_block || !is_idea_key(*entry.key)) continue;
        NationalIdea idea;
        idea.name = *entry.key;
        idea.localized_name = gamefiles::loc_or_humanized(loc, idea.name);
        const auto desc = loc.find(idea.name + "_desc");
        if (desc != loc.end()) idea.localized_desc = desc->second;
        for (auto& [k, v] : gamefiles::keyed_scalar_pairs(entry.value.block))
            idea.effects.push_back(KeyValueRow{std::move(k), std::move(v)});
        ideas.push_back(std::move(idea));
    }
    return ideas;
}

// A set named after the tag beats one found by its trigger wherever the two stand. If an early
// file has a set with tag = FRA in its trigger and a later one has fra_ideas, the answer for FRA
// is fra_ideas. Without a named set every script file in the folder is read before the fallback is
// used.
std::optional<NationalIdeas> find_national_ideas(const gamefiles::GameContext& context, const LocMap& loc,
                                                 std::string_view tag) {
    const std::string wanted = std::string(tag) + "_ideas";
    std::optional<FoundSet> fallback;
    for (const gamefiles::LayeredDirEntry& file : gamefiles::list_layered_dir(context, kIdeaFolder)) {
        if (!core::to_ascii_lower(file.name).ends_with(".txt")) continue;
        std::optional<ScriptEntries> entries = gamefiles::read_and_parse_file(file.path);
        // A file that gives no entries is passed over, and the search goes on.
        if (!entries) continue;
        for (ScriptEntry& entry : *entries) {
            if (!entry.key || !entry.value.is_block) continue;
            // The key is handed on as the file spells it, not as wanted spells it, so the
            // localisation lookups use the file's letter case.
            if (core::equals_ignore_ascii_case(*entry.key, wanted))
                return build_national_ideas(FoundSet{*entry.key, std::move(entry.value.block), file.name}, loc);
            // The first trigger match is kept; later sets are then checked by name alone.
            if (fallback) continue;
            const ScriptEntry* trigger = gamefiles::find_entry(entry.value.block, "trigger");
            if (trigger && trigger->value.is_block && block_has_tag_trigger(trigger->value.block, tag))
                fallback = FoundSet{*entry.key, entry.value.block, file.name};
        }
    }
    // Neither a named set nor a trigger match: the country has no set of its own to show.
    if (!fallback) return std::nullopt;
    return build_national_ideas(std::move(*fallback), loc);
}

}  // namespace rk::gamedata
