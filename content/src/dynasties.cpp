/*
 * Collects the dynasties named in the holder blocks of country history files, with the places
 * where each name is used. The scan walks the folder, parses each file and looks for holder blocks
 * at the top level and directly inside dated blocks. Each find goes to one shared accumulator that
 * groups usages by name in first-use order; the sort comes only after the last file. The path kept
 * with a usage depends on occurrence counters, which have to see the keyed entries in file order.
 */
#include "dynasties.hpp"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <system_error>

#include "core/src/ascii_case.hpp"
#include "edits/src/span_parser.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/northgate.hpp"
#include "gamefiles/src/text_case.hpp"
#include "gamefiles/src/text_encoding.hpp"
#include "gamefiles/src/whole_file.hpp"

namespace rk::content {

using gamefiles::ScriptEntries;
using gamefiles::ScriptEntry;

void to_json(Json& j, const DynastyUsage& v) {
    j = Json::object();
    j["tag"] = v.tag;
    j["file"] = v.file;
    j["date"] = v.date ? Json(*v.date) : Json(nullptr);
    j["holder"] = v.holder;
    j["holderName"] = v.holder_name ? Json(*v.holder_name) : Json(nullptr);
    j["path"] = v.path;
}

void to_json(Json& j, const Dynasty& v) {
    j = Json::object();
    j["name"] = v.name;
    j["count"] = v.count;
    j["usages"] = v.usages;
}

namespace {

// Matches with letter case folded but returns the lower-case word, so a block keyed MONARCH is
// reported as monarch.
std::optional<std::string> holder_word(std::string_view key) {
    for (std::string_view word : {"monarch", "heir", "queen"}) {
        if (core::equals_ignore_ascii_case(key, word)) return std::string(word);
    }
    return std::nullopt;
}

// Three non-empty runs of ASCII digits between two dots.
bool looks_like_date(std::string_view key) {
    // parts counts the dots passed, and the last run is checked by the return. 1444.11.11 ends
    // with parts 2 and run 2; 1444.11 ends with parts 1; 1444..11 fails at its second dot because
    // run is 0. Ranges are not checked, so 1444.99.99 passes.
    int parts = 0;
    std::size_t run = 0;
    for (char c : key) {
        if (c == '.') {
            if (run == 0) return false;
            ++parts;
            run = 0;
        } else if (c >= '0' && c <= '9') {
            ++run;
        } else {
            return false;
        }
    }
    return parts == 2 && run > 0;
}

// Stops at the first other character: "swe - Sweden.txt" gives SWE. A name that begins with one
// gives an empty tag.
std::string file_tag(std::string_view name) {
    std::string tag;
    for (char c : name) {
        const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alnum) break;
        tag.push_back(core::ascii_upper(c));
    }
    return tag;
}

// Compares the key exactly, unlike holder_word. The pointer leads into entries and is good only
// while they live.
const ScriptEntry* first_keyed(const ScriptEntries& entries, std::string_view key) {
    for (const ScriptEntry& entry : entries) {
        if (entry.key && *entry.key == key) return &entry;
    }
    return nullptr;
}

struct Scan {
    std::vector<Dynasty> dynasties;  // in first-use order
    std::unordered_map<std::string, std::size_t> index;

    void holder(const ScriptEntry& block, const std::string& word, const std::string& tag, const std::string& file,
                const std::optional<std::string>& date, std::vector<std::string> path) {
        const ScriptEntry* dynasty = first_keyed(block.value.block, "dynasty");
        // Only the first dynasty entry counts: when it is a block, the holder is dropped and no
        // later entry is tried.
        if (!dynasty || dynasty->value.is_block) return;
        DynastyUsage usage;
        usage.tag = tag;
        usage.file = file;
        usage.date = date;
        usage.holder = word;
        if (const ScriptEntry* name = first_keyed(block.value.block, "name"); name && !name->value.is_block) {
            usage.holder_name = name->value.scalar;
        }
        usage.path = std::move(path);
        // The size before the push is the position the new dynasty gets, which keeps index and
        // vector in step. Names are compared by their bytes, so spellings that differ in case are
        // separate dynasties.
        auto [it, inserted] = index.try_emplace(dynasty->value.scalar, dynasties.size());
        if (inserted) dynasties.push_back({dynasty->value.scalar, 0, {}});
        Dynasty& named = dynasties[it->second];
        named.usages.push_back(std::move(usage));
        named.count = named.usages.size();
    }
};

}  // namespace

std::vector<Dynasty> scan_dynasties(const gamefiles::GameContext& context) {
    Scan scan;
    for (const gamefiles::LayeredDirEntry& entry : gamefiles::list_layered_dir(context, "history/countries")) {
        if (!core::to_ascii_lower(entry.name).ends_with(".txt")) continue;
        std::error_code error;
        auto bytes = gamefiles::read_whole_file(entry.path, error);
        if (!bytes) continue;
        const ScriptEntries entries = gamefiles::parse_script(gamefiles::decode_latin1(*bytes));
        const std::string tag = file_tag(entry.name);
        const std::string file = "history/countries/" + entry.name;
        edits::OccurrenceCounter top;
        for (const ScriptEntry& block : entries) {
            if (!block.key) continue;
            // The counter is given every keyed entry before the uninteresting ones are dropped;
            // leaving out a block would shift the numbers of later blocks with the same key.
            const std::uint64_t n = top.next(*block.key, block.value.is_block);
            if (!block.value.is_block) continue;
            const std::string element = edits::path_element(*block.key, n);
            if (auto word = holder_word(*block.key)) {
                scan.holder(block, *word, tag, file, std::nullopt, {element});
                continue;
            }
            if (!looks_like_date(*block.key)) continue;
            // Starts afresh for each dated block, since path numbers count within one level.
            edits::OccurrenceCounter inner;
            for (const ScriptEntry& held : block.value.block) {
                if (!held.key) continue;
                const std::uint64_t m = inner.next(*held.key, held.value.is_block);
                if (!held.value.is_block) continue;
                if (auto word = holder_word(*held.key)) {
                    scan.holder(held, *word, tag, file, *block.key, {element, edits::path_element(*held.key, m)});
                }
            }
        }
    }
    // Names are distinct, so (lower-case form, name) orders them fully.
    std::vector<std::pair<std::string, std::size_t>> keys;
    keys.reserve(scan.dynasties.size());
    for (std::size_t i = 0; i < scan.dynasties.size(); ++i) {
        keys.emplace_back(gamefiles::to_unicode_lower(scan.dynasties[i].name), i);
    }
    std::sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return scan.dynasties[a.second].name < scan.dynasties[b.second].name;
    });
    std::vector<Dynasty> out;
    out.reserve(keys.size());
    // Each index stands in keys once, so no dynasty is moved from twice.
    for (const auto& [lower, i] : keys) out.push_back(std::move(scan.dynasties[i]));
    return out;
}

}  // namespace rk::content
