// The walk of common/cultures and common/religions that lists groups and
// their members in file order.
#include "group_lists.hpp"

#include <algorithm>
#include <unordered_set>

#include "gamefiles/src/script_queries.hpp"
#include "gamefiles/src/shared_loaders.hpp"
#include "core/src/json_optional.hpp"

namespace rk::gamedata {

namespace {

using gamefiles::ScriptEntries;
using gamefiles::ScriptEntry;


// Whether an entry of a group's block is a member, and its colour.
struct Membership {
    // False by default, so an empty braced return means "not a member".
    bool member = false;
    // Can be empty for a member too, as with a religion accepted by its icon.
    std::optional<gamefiles::Rgb> color;
};

// A culture is any keyed block of its group that is not a setting.
Membership as_culture(const ScriptEntry& entry) {
    // The keyed test must stay first, because the key is dereferenced after it. An empty block
    // still counts as a culture, whereas an empty religion block is refused.
    return {is_keyed_block(entry) && !is_culture_group_setting(*entry.key), std::nullopt};
}

// A religion is a non-empty keyed block with a colour block or, failing
// that, a scalar icon; only the colour block gives it a colour.
Membership as_religion(const ScriptEntry& entry) {
    if (!is_keyed_block(entry) || entry.value.block.empty()) return {};
    const ScriptEntries& body = entry.value.block;
    const ScriptEntry* color = gamefiles::find_entry(body, "color");
    // Having the block is enough for membership; what the triple parses to affects only the
    // colour. A scalar colour falls through to the icon test, so "color = red" with "icon = 3" is
    // a religion without a colour.
    if (color && color->value.is_block) return {true, gamefiles::parse_color_triple(color->value.block)};
    const ScriptEntry* icon = gamefiles::find_entry(body, "icon");
    return {icon && !icon->value.is_block, std::nullopt};
}

}  // namespace

bool is_culture_group_setting(std::string_view key) {
    // Compared byte for byte, so a key in another letter case is not taken as a setting.
    return std::find(CULTURE_GROUP_SETTING_KEYS.begin(), CULTURE_GROUP_SETTING_KEYS.end(), key) !=
           CULTURE_GROUP_SETTING_KEYS.end();
}

// Shares its test with the religion list, so both always agree on what a religion is.
bool is_religion_entry(const ScriptEntry& entry) { return as_religion(entry).member; }

namespace {

// The one walk behind both member lists; the callable passed in decides membership and colour for
// each entry of a group.
template <class MemberOf>
std::vector<GroupMemberEntry> load_members(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                           std::string_view folder, MemberOf&& member_of) {
    const ScriptEntries groups = gamefiles::load_layered_folder_scripts(context, folder);
    std::vector<GroupMemberEntry> members;
    for (const ScriptEntry& group : groups) {
        if (!is_keyed_block(group)) continue;
        // Looked up once per group, then copied into each of its members.
        const std::string group_name = gamefiles::loc_or_humanized(loc, *group.key);
        for (const ScriptEntry& entry : group.value.block) {
            Membership membership = member_of(entry);
            if (!membership.member) continue;
            // The keys are copied, so the records stay valid once the parsed scripts are gone. A
            // group opened in two places contributes the members of both.
            members.push_back(GroupMemberEntry{*entry.key, gamefiles::loc_or_humanized(loc, *entry.key), *group.key,
                                               group_name, membership.color});
        }
    }
    return members;
}

std::vector<KeyName> load_groups(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                 std::string_view folder) {
    const ScriptEntries entries = gamefiles::load_layered_folder_scripts(context, folder);
    // Holds views into the keys of the parsed entries, which must therefore outlive this set and
    // stay unchanged while it is in use.
    std::unordered_set<std::string_view> listed;
    std::vector<KeyName> groups;
    for (const ScriptEntry& group : entries) {
        // The keyed test guards the dereference, and the insert fails for a key seen before:
        // groups a, b, a give a, b. Only keyed blocks are recorded, so a scalar with the same key
        // does not hide a later group.
        if (!is_keyed_block(group) || !listed.insert(*group.key).second) continue;
        groups.push_back(KeyName{*group.key, gamefiles::loc_or_humanized(loc, *group.key)});
    }
    return groups;
}

}  // namespace

void to_json(Json& j, const GroupMemberEntry& v) {
    j = Json::object();
    j["key"] = v.key;
    j["name"] = v.name;
    j["group"] = v.group;
    j["group_name"] = v.group_name;
    put_optional(j, "color", v.color);
}

std::vector<GroupMemberEntry> load_culture_list(const gamefiles::GameContext& context, const gamefiles::LocMap& loc) {
    // The colour stays empty here, since the culture test never sets one.
    return load_members(context, loc, "common/cultures", as_culture);
}

std::vector<GroupMemberEntry> load_religion_list(const gamefiles::GameContext& context, const gamefiles::LocMap& loc) {
    return load_members(context, loc, "common/religions", as_religion);
}

std::vector<KeyName> load_culture_group_list(const gamefiles::GameContext& context, const gamefiles::LocMap& loc) {
    // Reads the folder again, independently of the member list, so a group without any culture is
    // listed too.
    return load_groups(context, loc, "common/cultures");
}

std::vector<KeyName> load_religion_group_list(const gamefiles::GameContext& context, const gamefiles::LocMap& loc) {
    return load_groups(context, loc, "common/religions");
}

}  // namespace rk::gamedata
