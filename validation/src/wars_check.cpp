/*
 * Checks the loaded wars one by one for contradictions in themselves, then compares the provinces'
 * owners and controllers at the given date with the wars being fought then. The first part looks
 * at every loaded war, active or not; the second uses only active wars and the participants active
 * in them. War findings come before occupation findings. The lookup structures hold views and
 * pointers into the loaded wars and province states, which must stay alive and unchanged until the
 * report is built.
 */
#include "wars_check.hpp"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "country_labels.hpp"
#include "gamedata/src/country_colors.hpp"
#include "gamedata/src/province_state.hpp"
#include "gamedata/src/wars.hpp"
#include "province_readers.hpp"

namespace rk::validation {

namespace {

using gamedata::War;
using gamedata::WarParticipant;
using gamefiles::GameDate;

// Rebels, pirates, natives, auxiliaries and the tags the game makes at run
// time (a letter and two digits) never have a country file of their own.
bool is_exempt_participant(std::string_view tag) {
    if (tag == "REB" || tag == "PIR" || tag == "NAT" || tag == "AUX") return true;
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // "C01" passes, while "SWE" and "c01" do not: the letter must be upper case and the two others
    // digits.
    return tag.size() == 3 && tag[0] >= 'A' && tag[0] <= 'Z' && digit(tag[1]) && digit(tag[2]);
}

std::string war_label(const War& war) {
    if (war.name) return *war.name;
    // "a/b.txt" gives "b.txt". Without a slash rfind returns npos, and adding 1 wraps to 0, so the
    // whole name is kept.
    return war.file.substr(war.file.rfind('/') + 1);
}

std::optional<GameDate> parsed(const std::optional<std::string>& text) {
    return text ? gamefiles::parse_game_date(*text) : std::nullopt;
}

void check_war(const gamefiles::LocMap& loc, const War& war, const ProvinceIdSet& defined,
               const gamedata::CountryColorMap& known, std::vector<Issue>& issues) {
    const std::string label = "War \"" + war_label(war) + "\"";
    std::size_t attackers = 0, defenders = 0;
    // Counts the listed participants without regard to their dates, so a side whose members have
    // all left still counts as defined.
    for (const WarParticipant& p : war.participants) {
        attackers += p.side == "attacker";
        defenders += p.side == "defender";
    }
    if (attackers == 0 || defenders == 0) {
        issues.push_back({Severity::Error,
                          label + " has " + std::to_string(attackers) + " attacker(s) and " + std::to_string(defenders) +
                              " defender(s) \u2014 a side is undefined",
                          file_jump(war.file)});
    }
    for (const WarParticipant& p : war.participants) {
        const auto join = parsed(p.join_date);
        const auto leave = parsed(p.leave_date);
        // Both dates are needed to compare. Joining and leaving on the same day is accepted, since
        // only a leave date before the join date is reported.
        if (!join || !leave || !(*leave < *join)) continue;
        issues.push_back({Severity::Error,
                          label + ": " + display_name_with_key(loc, p.tag) + " joins (" + *p.join_date +
                              ") after it leaves (" + *p.leave_date + ")",
                          country_jump(p.tag)});
    }
    // An empty set means the definitions could not be read. Without that test every war goal
    // province would be reported as missing.
    if (war.war_goal && war.war_goal->province && !defined.empty() && !defined.count(*war.war_goal->province)) {
        const std::uint32_t id = *war.war_goal->province;
        issues.push_back({Severity::Error,
                          label + " war goal targets province " + std::to_string(id) + ", which does not exist",
                          province_jump(id)});
    }
    if (war.war_goal && war.war_goal->tag && !known.empty() && !known.count(*war.war_goal->tag)) {
        const std::string& tag = *war.war_goal->tag;
        issues.push_back({Severity::Error,
                          label + " war goal targets tag " + display_name_with_key(loc, tag) + ", which does not exist",
                          country_jump(tag)});
    }
    // With no known tags, every participant that is not exempt would be reported, so the last rule
    // is left out.
    if (known.empty()) return;
    std::unordered_set<std::string_view> reported;
    for (const WarParticipant& p : war.participants) {
        // The insert comes last so that only tags about to be reported enter the set. A tag listed
        // several times in one war gives one warning, but another war can name it again, as the
        // set is made anew per war.
        if (is_exempt_participant(p.tag) || known.count(p.tag) || !reported.insert(p.tag).second) continue;
        issues.push_back({Severity::Warning,
                          label + " references participant " + display_name_with_key(loc, p.tag) +
                              ", which no longer exists",
                          country_jump(p.tag)});
    }
}

// The tags of one active war's participants at the date, by side; the views refer to the tags in
// the war list.
struct WarAtDate {
    std::unordered_set<std::string_view> attackers, defenders;
};

// Opponents must stand on opposite sides of the same war, in either order. With A and C attacking
// B, A and B are at war but A and C are not.
bool at_war(const std::vector<WarAtDate>& wars, const std::string& a, const std::string& b) {
    return std::any_of(wars.begin(), wars.end(), [&](const WarAtDate& war) {
        return (war.attackers.count(a) && war.defenders.count(b)) || (war.attackers.count(b) && war.defenders.count(a));
    });
}

// Points at the tags inside the province states instead of copying them.
struct Occupation {
    std::uint32_t province = 0;
    const std::string* owner = nullptr;
    const std::string* controller = nullptr;
};

}  // namespace

std::vector<Issue> validate_wars(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                 const gamefiles::GameDate& date) {
    const std::vector<War> wars = gamedata::load_wars(context, date);
    const ProvinceIdSet defined = read_defined_provinces(context);
    const auto known = gamedata::cached_country_tags(gamefiles::cache_key(context), context);
    std::vector<Issue> issues;
    for (const War& war : wars) check_war(loc, war, defined, *known, issues);

    // One entry per active war, kept apart rather than merged: merged sides would make enemies of
    // countries that fight in different wars.
    std::vector<WarAtDate> at_date;
    for (const War& war : wars) {
        if (!war.active_at_date) continue;
        WarAtDate& sides = at_date.emplace_back();
        for (const WarParticipant& p : war.participants) {
            if (gamedata::is_participant_active_at(p, date)) (p.side == "attacker" ? sides.attackers : sides.defenders).insert(p.tag);
        }
    }
    const gamedata::ProvinceStates states = gamedata::province_state_at_date(context, date);
    std::vector<Occupation> occupations;
    for (const auto& [id, state] : states) {
        // A province without an owner or controller has nothing to compare, and one held by its
        // owner is not occupied. "REB" needs no war to hold a province; the other exempt tags are
        // not passed over here.
        if (!state.owner || !state.controller || *state.owner == *state.controller || *state.controller == "REB") continue;
        if (!at_war(at_date, *state.owner, *state.controller)) occupations.push_back({id, &*state.owner, &*state.controller});
    }
    // Ordering by province id keeps the report independent of the order in which the states are
    // walked.
    std::sort(occupations.begin(), occupations.end(),
              [](const Occupation& a, const Occupation& b) { return a.province < b.province; });
    const std::string date_text = gamefiles::to_string(date);
    for (const Occupation& o : occupations) {
        const std::string controller = display_name_with_key(loc, *o.controller);
        issues.push_back({Severity::Warning,
                          "Province " + std::to_string(o.province) + " is occupied by " + controller + " but " +
                              controller + " is not at war with its owner " + display_name_with_key(loc, *o.owner) +
                              " at " + date_text,
                          province_jump(o.province)});
    }
    return issues;
}

}  // namespace rk::validation
