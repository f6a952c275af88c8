/*
 * Loads the relations once and runs six checks over them, each appending to one shared list of
 * issues. The first two judge a relation by itself and see all of them; the other four compare
 * relations with one another and see only those active at the start. The helpers keep pointers and
 * string views into the loaded vector, so it must stay alive and unchanged until the last check is
 * done. A relation may lack either country, and each check decides whether it can still use it.
 */
#include "diplomacy_check.hpp"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "country_labels.hpp"
#include "gamedata/src/diplomatic_relations.hpp"
#include "overlord_loops.hpp"

namespace rk::validation {

namespace {

using gamedata::DiplomaticRelation;

// For these types the order of the sides carries no meaning, so A with B repeats B with A. Any
// other type keeps its direction: a dependency of B on A is not a duplicate of one of A on B.
bool is_symmetric(std::string_view type) { return type == "alliance" || type == "royal_marriage"; }

// Two tags in byte order, the shorter first on a common prefix.
std::pair<std::string_view, std::string_view> unordered_pair(std::string_view a, std::string_view b) {
    return b < a ? std::pair{b, a} : std::pair{a, b};
}

// Each part prefixed by its length, so that no two triples share a key.
std::string joined_key(std::string_view type, std::string_view a, std::string_view b) {
    // An alliance of FRA and SWE gives "8:alliance3:FRA3:SWE".
    std::string key;
    for (std::string_view part : {type, a, b}) key.append(std::to_string(part.size())).append(":").append(part);
    return key;
}

bool both_countries(const DiplomaticRelation& r) { return r.first && r.second; }

void same_country_on_both_sides(const gamefiles::LocMap& loc, const std::vector<DiplomaticRelation>& relations,
                                std::vector<Issue>& issues) {
    for (const DiplomaticRelation& r : relations) {
        if (!both_countries(r) || *r.first != *r.second) continue;
        issues.push_back({Severity::Error,
                          r.relation_type + " relation has the same country on both sides (" +
                              display_name_with_key(loc, *r.first) + ")",
                          country_jump(*r.first)});
    }
}

void ends_before_start(const gamefiles::LocMap& loc, const std::vector<DiplomaticRelation>& relations,
                       std::vector<Issue>& issues) {
    for (const DiplomaticRelation& r : relations) {
        // A relation is skipped when a date is missing or does not parse. Equal dates pass, as
        // only an end strictly before the start is reported.
        if (!r.start_date || !r.end_date) continue;
        const auto start = gamefiles::parse_game_date(*r.start_date);
        const auto end = gamefiles::parse_game_date(*r.end_date);
        if (!start || !end || !(*end < *start)) continue;
        // Either country may be missing here: the jump takes the first one present, or stays empty
        // when there is none, and the message shows "?" for a missing side.
        std::optional<JumpTarget> jump;
        if (r.first) jump = country_jump(*r.first);
        else if (r.second) jump = country_jump(*r.second);
        issues.push_back({Severity::Error,
                          r.relation_type + " relation between " +
                              pair_label(loc, r.first.value_or("?"), r.second.value_or("?")) + " ends (" + *r.end_date +
                              ") before it starts (" + *r.start_date + ")",
                          std::move(jump)});
    }
}

void duplicates(const gamefiles::LocMap& loc, const std::vector<const DiplomaticRelation*>& active,
                std::vector<Issue>& issues) {
    std::unordered_set<std::string> keys;
    for (const DiplomaticRelation* r : active) {
        if (!both_countries(*r)) continue;
        auto [a, b] = is_symmetric(r->relation_type) ? unordered_pair(*r->first, *r->second)
                                                     : std::pair<std::string_view, std::string_view>{*r->first, *r->second};
        // The first relation with a key is accepted silently and each later one is reported, so
        // three equal relations give two findings. The message keeps the sides as this relation
        // has them, not in the sorted order of the key.
        if (keys.insert(joined_key(r->relation_type, a, b)).second) continue;
        issues.push_back({Severity::Error,
                          "Duplicate active " + r->relation_type + " between " + pair_label(loc, *r->first, *r->second),
                          country_jump(*r->first)});
    }
}

void several_overlords(const gamefiles::LocMap& loc, const std::vector<const DiplomaticRelation*>& active,
                       std::vector<Issue>& issues) {
    // Subject to its overlords, in the order of the relations. The second country of a dependency
    // is the subject and the first its overlord.
    std::unordered_map<std::string_view, std::vector<std::string_view>> overlords;
    for (const DiplomaticRelation* r : active) {
        if (r->relation_type == "dependency" && both_countries(*r)) overlords[*r->second].push_back(*r->first);
    }
    std::vector<std::string_view> subjects;
    for (const auto& [subject, list] : overlords) {
        if (list.size() > 1) subjects.push_back(subject);
    }
    // Sorting by tag keeps the findings in a stable order, which walking the unordered map would
    // not.
    std::sort(subjects.begin(), subjects.end());
    for (std::string_view subject : subjects) {
        const std::vector<std::string_view>& list = overlords.at(subject);
        std::string names;
        for (std::string_view overlord : list) {
            if (!names.empty()) names += ", ";
            names += display_name_with_key(loc, overlord);
        }
        issues.push_back({Severity::Error,
                          display_name_with_key(loc, subject) + " is a subject of " + std::to_string(list.size()) +
                              " overlords at once (" + names + ")",
                          country_jump(std::string(subject))});
    }
}

void overlord_loops(const gamefiles::LocMap& loc, const std::vector<const DiplomaticRelation*>& active,
                    std::vector<Issue>& issues) {
    OverlordOf first_overlord;
    for (const DiplomaticRelation* r : active) {
        // emplace leaves an existing entry alone, so a subject with several overlords is followed
        // through its first one only. A dependency of a country on itself is a loop of one and is
        // reported here too, besides the finding for the same country on both sides.
        if (r->relation_type == "dependency" && both_countries(*r)) first_overlord.emplace(*r->second, *r->first);
    }
    for (const std::string& tag : overlord_loop_tags(first_overlord)) {
        issues.push_back(
            {Severity::Error, "Subject overlord chain loops through " + display_name_with_key(loc, tag), country_jump(tag)});
    }
}

void alliances_with_a_subject(const gamefiles::LocMap& loc, const std::vector<const DiplomaticRelation*>& active,
                              std::vector<Issue>& issues) {
    std::unordered_set<std::string_view> subjects;
    for (const DiplomaticRelation* r : active) {
        // The subject alone is enough here, so a dependency without a known overlord still counts,
        // unlike in the two overlord checks.
        if (r->relation_type == "dependency" && r->second) subjects.insert(*r->second);
    }
    if (subjects.empty()) return;
    std::unordered_set<std::string> reported;
    for (const DiplomaticRelation* r : active) {
        if (r->relation_type != "alliance" || !both_countries(*r)) continue;
        // When both allies are subjects, the first one is named and becomes the jump target.
        const std::string* subject = subjects.count(*r->first)    ? &*r->first
                                     : subjects.count(*r->second) ? &*r->second
                                                                  : nullptr;
        if (!subject) continue;
        const auto [a, b] = unordered_pair(*r->first, *r->second);
        // The pair is sorted before it is recorded, so an alliance listed again, even with its
        // sides swapped, gives one finding. The type part is left empty because only alliances
        // reach this set.
        if (!reported.insert(joined_key({}, a, b)).second) continue;
        issues.push_back({Severity::Warning,
                          "Alliance between " + pair_label(loc, *r->first, *r->second) + " \u2014 " +
                              display_name_with_key(loc, *subject) + " is a subject, so the game ignores this alliance",
                          country_jump(*subject)});
    }
}

}  // namespace

std::vector<Issue> validate_diplomacy(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                      const gamefiles::GameDate& date) {
    const std::vector<DiplomaticRelation> relations = gamedata::load_diplomatic_relations(context, date);
    std::vector<Issue> issues;
    same_country_on_both_sides(loc, relations, issues);
    ends_before_start(loc, relations, issues);
    std::vector<const DiplomaticRelation*> active;
    for (const DiplomaticRelation& r : relations) {
        if (r.active_at_start) active.push_back(&r);
    }
    duplicates(loc, active, issues);
    several_overlords(loc, active, issues);
    overlord_loops(loc, active, issues);
    alliances_with_a_subject(loc, active, issues);
    return issues;
}

}  // namespace rk::validation
