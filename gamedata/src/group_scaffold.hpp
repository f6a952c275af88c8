// The text of a new culture or religion group, built from an existing
// sibling group under a key no group of the folder or the caller holds; the
// editor queues it as an edit, nothing is written here.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/src/json.hpp"
#include "core/src/result.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/northgate.hpp"

namespace rk::gamedata {

inline constexpr std::string_view kCultureFolder = "common/cultures";
inline constexpr std::string_view kReligionFolder = "common/religions";

struct GroupScaffold {
    std::string group_key;
    // The name exactly as the caller gave it, blanks included.
    std::string group_name;
    // From the key to the closing brace, no line feed after it.
    std::string block;
    // "common/cultures/..." or "common/religions/...": the sibling's file.
    std::string source_file;
};
// Keys "group_key", "group_name", "block", "source_file".
void to_json(Json& j, const GroupScaffold& v);

struct GroupFileMatch {
    std::string source_file;
    // The file as read, undecoded: raw spans are found in these bytes.
    std::string bytes;
    // The group's block, parsed from the file decoded in its own encoding.
    gamefiles::ScriptEntries entries;
};

// The first ".txt" file of the folder (listing order) whose first top-level
// entry of the key is a block; keys compared byte for byte. Unreadable
// files are passed over.
std::optional<GroupFileMatch> find_group_file(const gamefiles::GameContext& context, std::string_view folder,
                                              std::string_view key);

// The keys of the top-level blocks of every ".txt" file of the folder.
std::unordered_set<std::string> collect_group_keys(const gamefiles::GameContext& context, std::string_view folder);

// ASCII letters lowered and digits kept; every run of other characters one
// "_"; no "_" at either end; the fallback when nothing is left.
std::string slugify_group_key(std::string_view name, std::string_view fallback);

// The base, else the first of base_2, base_3, ... that is not taken.
std::string make_unique_key(const std::string& base, const std::unordered_set<std::string>& taken);

// Errors "A graphical culture is required for a new culture group" (blank
// after trimming), "Sibling culture group not found: {}" and
// check_script_word's refusal of the new key (a name too long for one), in
// that order. Values copied from the sibling go through script_value_text.
Result<GroupScaffold> build_culture_group_scaffold(const gamefiles::GameContext& context,
                                                   std::string_view sibling_key, std::string_view name,
                                                   std::string_view graphical_culture,
                                                   const std::vector<std::string>& existing_keys);

// Errors "Sibling religion group not found: {}" and check_script_word's
// refusal of the new key.
Result<GroupScaffold> build_religion_group_scaffold(const gamefiles::GameContext& context,
                                                    std::string_view sibling_key, std::string_view name,
                                                    const std::vector<std::string>& existing_keys);

}  // namespace rk::gamedata
