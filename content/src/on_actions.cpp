#include "on_actions.hpp"

#include <utility>

#include "core/src/ascii_case.hpp"
#include "edits/src/span_parser.hpp"
#include "gamefiles/src/script_queries.hpp"
#include "gamefiles/src/script_word.hpp"
#include "gamefiles/src/white_space.hpp"
#include "layered_scripts.hpp"

namespace rk::content {

using gamefiles::ScriptEntries;
using gamefiles::ScriptEntry;

void to_json(Json& j, const RandomEventEntry& v) {
    j = Json::object();
    j["weight"] = v.weight;
    j["id"] = v.id;
}

void to_json(Json& j, const OnActionHook& v) {
    j = Json::object();
    j["hook"] = v.hook;
    j["file"] = v.file;
    j["origin"] = v.origin;
    j["path"] = v.path;
    j["eventsPath"] = v.events_path;
    j["randomEventsPath"] = v.random_events_path;
    j["events"] = v.events;
    j["randomEvents"] = v.random_events;
    j["hasEvents"] = v.has_events;
    j["hasRandomEvents"] = v.has_random_events;
    j["effectCount"] = v.effect_count;
}

void to_json(Json& j, const StatementScaffold& v) {
    j = Json::object();
    j["file"] = v.file;
    j["statement"] = v.statement;
}

namespace {

OnActionHook read_hook_block(const std::string& key, const ScriptEntries& block) {
    OnActionHook hook;
    hook.hook = key;
    if (const ScriptEntry* events = gamefiles::find_entry(block, "events"); events && events->value.is_block) {
        hook.has_events = true;
        hook.events = gamefiles::keyless_values(events->value.block);
    }
    if (const ScriptEntry* random = gamefiles::find_entry(block, "random_events"); random && random->value.is_block) {
        hook.has_random_events = true;
        for (auto& [weight, id] : gamefiles::keyed_scalar_pairs(random->value.block)) {
            hook.random_events.push_back({std::move(weight), std::move(id)});
        }
    }
    for (const ScriptEntry& entry : block) {
        if (entry.key && (*entry.key == "events" || *entry.key == "random_events")) continue;
        ++hook.effect_count;
    }
    return hook;
}

}  // namespace

void read_hook_file(const ScriptFile& file, std::vector<OnActionHook>& into) {
    edits::OccurrenceCounter counter;  // letter case folded, as paths are resolved
    for (const ScriptEntry& entry : file.entries) {
        if (!is_keyed_block(entry)) continue;
        const std::uint64_t n = counter.next(*entry.key, true);
        OnActionHook hook = read_hook_block(*entry.key, entry.value.block);
        hook.file = file.file;
        hook.origin = file.origin;
        hook.path = {edits::path_element(*entry.key, n)};
        hook.events_path = hook.path;
        hook.events_path.push_back(first_block_element(entry.value.block, "events"));
        hook.random_events_path = hook.path;
        hook.random_events_path.push_back(first_block_element(entry.value.block, "random_events"));
        into.push_back(std::move(hook));
    }
}

std::vector<OnActionHook> read_on_actions(const gamefiles::GameContext& context) {
    return read_script_files<OnActionHook>(list_script_files(context, "common/on_actions"),
                                           [](const ScriptFolderFile& listed, std::string bytes) {
                                               std::vector<OnActionHook> hooks;
                                               read_hook_file(parse_script_file(listed, std::move(bytes)), hooks);
                                               return hooks;
                                           });
}

std::optional<std::string> bare_identifier(std::string_view name) {
    const std::string_view trimmed = gamefiles::trim_unicode_space(name);
    if (trimmed.empty()) return std::nullopt;
    for (char c : trimmed) {
        if (!core::is_ascii_word_char(c)) return std::nullopt;
    }
    return std::string(trimmed);
}

Result<StatementScaffold> scaffold_on_action(std::string_view hook) {
    const std::optional<std::string> name = bare_identifier(hook);
    if (!name) return fail("Hook must be a bare identifier (letters, digits, underscore).");
    // The narrower form holds no syntax; the one word rule adds its length.
    if (Result<void> checked = gamefiles::check_script_word(*name, "hook"); !checked) return checked.failure();
    return StatementScaffold{"common/on_actions/zz_rktoolkit_on_actions.txt",
                             *name + " = {\n\tevents = {\n\t}\n}"};
}

}  // namespace rk::content
