// Reading the character blocks of a country's dated history.
#include "rulers.hpp"

#include <limits>

#include "core/src/json_optional.hpp"
#include "numbers.hpp"
#include "gamefiles/src/script_queries.hpp"

namespace rk::gamedata {

namespace {

using gamefiles::ScriptEntries;
using gamefiles::ScriptEntry;

bool first_is_yes(const ScriptEntries& entries, std::string_view key) {
    return gamefiles::find_scalar(entries, key) == "yes";
}

std::optional<LeaderSkills> read_leader(const ScriptEntries& entries) {
    const ScriptEntry* leader = gamefiles::find_entry(entries, "leader");
    if (!leader || !leader->value.is_block) return std::nullopt;
    const ScriptEntries& block = leader->value.block;
    return LeaderSkills{find_int_statement(block, "fire"), find_int_statement(block, "shock"),
                        find_int_statement(block, "manuever"), find_int_statement(block, "siege")};
}

struct ChosenCharacter {
    const DatedEntries* dated = nullptr;
    const ScriptEntries* block = nullptr;
};

std::optional<ChosenCharacter> choose_character(const std::vector<DatedEntries>& blocks, std::string_view key) {
    std::optional<ChosenCharacter> chosen;
    for (const DatedEntries& dated : blocks) {
        const ScriptEntry* entry = gamefiles::find_entry(*dated.entries, key);
        if (!entry || !entry->value.is_block) continue;
        if (!chosen || dated.at >= chosen->dated->at) chosen = ChosenCharacter{&dated, &entry->value.block};
    }
    return chosen;
}

}  // namespace

void to_json(Json& j, const Personality& v) { j = Json{{"key", v.key}, {"date", v.date}}; }

void to_json(Json& j, const LeaderSkills& v) {
    j = Json::object();
    put_optional(j, "fire", v.fire);
    put_optional(j, "shock", v.shock);
    put_optional(j, "manuever", v.manuever);
    put_optional(j, "siege", v.siege);
}

void to_json(Json& j, const RulerInfo& v) {
    j = Json::object();
    j["date"] = v.date;
    put_optional(j, "name", v.name);
    put_optional(j, "dynasty", v.dynasty);
    put_optional(j, "adm", v.adm);
    put_optional(j, "dip", v.dip);
    put_optional(j, "mil", v.mil);
    put_optional(j, "birth_date", v.birth_date);
    j["female"] = v.female;
    j["regent"] = v.regent;
    put_optional(j, "culture", v.culture);
    put_optional(j, "religion", v.religion);
    j["personalities"] = v.personalities;
    put_optional(j, "leader", v.leader);
}

void to_json(Json& j, const ConsortInfo& v) {
    j = Json::object();
    j["date"] = v.date;
    put_optional(j, "name", v.name);
    put_optional(j, "dynasty", v.dynasty);
    put_optional(j, "adm", v.adm);
    put_optional(j, "dip", v.dip);
    put_optional(j, "mil", v.mil);
    put_optional(j, "birth_date", v.birth_date);
    put_optional(j, "death_date", v.death_date);
    j["female"] = v.female;
    j["regent"] = v.regent;
    put_optional(j, "country_of_origin", v.country_of_origin);
    put_optional(j, "culture", v.culture);
    put_optional(j, "religion", v.religion);
    j["personalities"] = v.personalities;
    put_optional(j, "leader", v.leader);
}

void to_json(Json& j, const HeirInfo& v) {
    j = Json::object();
    j["date"] = v.date;
    put_optional(j, "name", v.name);
    put_optional(j, "monarch_name", v.monarch_name);
    put_optional(j, "dynasty", v.dynasty);
    put_optional(j, "adm", v.adm);
    put_optional(j, "dip", v.dip);
    put_optional(j, "mil", v.mil);
    put_optional(j, "birth_date", v.birth_date);
    put_optional(j, "death_date", v.death_date);
    put_optional(j, "claim", v.claim);
    j["female"] = v.female;
    put_optional(j, "culture", v.culture);
    put_optional(j, "religion", v.religion);
    j["personalities"] = v.personalities;
    put_optional(j, "leader", v.leader);
}

std::optional<std::int32_t> find_int_statement(const ScriptEntries& entries, std::string_view key) {
    const std::optional<std::int64_t> value = first_number(entries, key, parse_i64);
    if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
        *value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

std::vector<Personality> collect_personalities(const std::vector<DatedEntries>& blocks, std::string_view key) {
    std::vector<Personality> list;
    for (const DatedEntries& dated : blocks) {
        if (first_is_yes(*dated.entries, "clear_scripted_personalities")) list.clear();
        for (const ScriptEntry& entry : *dated.entries) {
            if (entry.key && *entry.key == key && entry.value.is_scalar())
                list.push_back(Personality{entry.value.scalar, dated.date});
        }
    }
    return list;
}

std::optional<RulerInfo> read_ruler(const std::vector<DatedEntries>& blocks) {
    const std::optional<ChosenCharacter> chosen = choose_character(blocks, "monarch");
    if (!chosen) return std::nullopt;
    const ScriptEntries& b = *chosen->block;
    using gamefiles::find_scalar;
    return RulerInfo{chosen->dated->date,
                     find_scalar(b, "name"),
                     find_scalar(b, "dynasty"),
                     find_int_statement(b, "adm"),
                     find_int_statement(b, "dip"),
                     find_int_statement(b, "mil"),
                     find_scalar(b, "birth_date"),
                     first_is_yes(b, "female"),
                     first_is_yes(b, "regent"),
                     find_scalar(b, "culture"),
                     find_scalar(b, "religion"),
                     collect_personalities(blocks, "add_ruler_personality"),
                     read_leader(b)};
}

std::optional<ConsortInfo> read_consort(const std::vector<DatedEntries>& blocks) {
    const std::optional<ChosenCharacter> chosen = choose_character(blocks, "queen");
    if (!chosen) return std::nullopt;
    const ScriptEntries& b = *chosen->block;
    using gamefiles::find_scalar;
    return ConsortInfo{chosen->dated->date,
                       find_scalar(b, "name"),
                       find_scalar(b, "dynasty"),
                       find_int_statement(b, "adm"),
                       find_int_statement(b, "dip"),
                       find_int_statement(b, "mil"),
                       find_scalar(b, "birth_date"),
                       find_scalar(b, "death_date"),
                       first_is_yes(b, "female"),
                       first_is_yes(b, "regent"),
                       find_scalar(b, "country_of_origin"),
                       find_scalar(b, "culture"),
                       find_scalar(b, "religion"),
                       collect_personalities(blocks, "add_queen_personality"),
                       read_leader(b)};
}

std::optional<HeirInfo> read_heir(const std::vector<DatedEntries>& blocks) {
    const std::optional<ChosenCharacter> chosen = choose_character(blocks, "heir");
    if (!chosen) return std::nullopt;
    const ScriptEntries& b = *chosen->block;
    using gamefiles::find_scalar;
    return HeirInfo{chosen->dated->date,
                    find_scalar(b, "name"),
                    find_scalar(b, "monarch_name"),
                    find_scalar(b, "dynasty"),
                    find_int_statement(b, "adm"),
                    find_int_statement(b, "dip"),
                    find_int_statement(b, "mil"),
                    find_scalar(b, "birth_date"),
                    find_scalar(b, "death_date"),
                    find_int_statement(b, "claim"),
                    first_is_yes(b, "female"),
                    find_scalar(b, "culture"),
                    find_scalar(b, "religion"),
                    collect_personalities(blocks, "add_heir_personality"),
                    read_leader(b)};
}

std::optional<std::string> ruler_reason_text(const ScriptEntries& entries, bool ruler_found,
                                             const gamefiles::GameDate& view_date) {
    if (ruler_found) return std::nullopt;
    for (const ScriptEntry& entry : entries) {
        if (!entry.key || !entry.value.is_block || entry.value.block.empty()) continue;
        const ScriptEntry* monarch = gamefiles::find_entry(entry.value.block, "monarch");
        if (monarch && monarch->value.is_block)
            return "No monarch is defined at " + gamefiles::to_string(view_date) +
                   " \u2014 the earliest ruler is dated after the selected date (e.g. a junior partner in a personal "
                   "union). Create a starting ruler to override.";
    }
    return "No ruler is defined for this country.";
}

}  // namespace rk::gamedata
