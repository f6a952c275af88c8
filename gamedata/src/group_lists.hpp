// The cultures and religions of common/cultures and common/religions, each
// with its group, and the plain lists of their groups.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/localisation.hpp"
#include "gamefiles/src/northgate.hpp"
#include "gamefiles/src/script_queries.hpp"
#include "key_records.hpp"

namespace rk::gamedata {

struct GroupMemberEntry {
    std::string key;
    std::string name;
    std::string group;
    std::string group_name;
    // A religion's colour; always absent for a culture.
    std::optional<gamefiles::Rgb> color;
};
void to_json(Json& j, const GroupMemberEntry& v);

// The keys of a culture group's block that are settings, never cultures.
inline constexpr std::array<std::string_view, 7> CULTURE_GROUP_SETTING_KEYS = {
    "country", "province", "male_names", "female_names", "dynasty_names", "graphical_culture",
    "second_graphical_culture"};
// Whether the key is one of them.
bool is_culture_group_setting(std::string_view key);

// Whether an entry of a religion group's block is a religion: a non-empty
// keyed block with a colour block or, failing that, a scalar icon.
bool is_religion_entry(const gamefiles::ScriptEntry& entry);

// In file order, nothing merged: a key in two groups is listed twice.
std::vector<GroupMemberEntry> load_culture_list(const gamefiles::GameContext& context, const gamefiles::LocMap& loc);
std::vector<GroupMemberEntry> load_religion_list(const gamefiles::GameContext& context, const gamefiles::LocMap& loc);

// The first occurrence of each group key, in file order.
std::vector<KeyName> load_culture_group_list(const gamefiles::GameContext& context, const gamefiles::LocMap& loc);
std::vector<KeyName> load_religion_group_list(const gamefiles::GameContext& context, const gamefiles::LocMap& loc);

}  // namespace rk::gamedata
