// Reading the character blocks of a country's dated history.
#include "rulers.hpp"

#include <cstddef>
#include <limits>
#include <variant>

#include "core/src/json_optional.hpp"
#include "first_block_values.hpp"
#include "numbers.hpp"
#include "gamefiles/src/script_queries.hpp"

namespace rk::gamedata {

namespace {

using gamefiles::ScriptEntries;
using gamefiles::ScriptEntry;

// A missing or scalar leader gives no skills at all, while a leader block with unreadable numbers
// still gives a LeaderSkills, with those skills empty.
std::optional<LeaderSkills> read_leader(const ScriptEntries& entries) {
    const ScriptEntry* leader = gamefiles::find_entry(entries, "leader");
    if (!leader || !leader->value.is_block) return std::nullopt;
    const ScriptEntries& block = leader->value.block;
    return LeaderSkills{find_int_statement(block, "fire"), find_int_statement(block, "shock"),
                        find_int_statement(block, "manuever"), find_int_statement(block, "siege")};
}

// Both pointers refer to data reached through the caller's block list, so a choice is valid only
// while that list and its entries stay alive and unchanged.
struct ChosenCharacter {
    const DatedEntries* dated = nullptr;
    const ScriptEntries* block = nullptr;
};

// Joins several lambdas into one callable for std::visit, which then picks the overload by the
// type of the member pointer held in the variant.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};

// The roles a field belongs to, a bit per CharacterRole.
using Roles = std::uint8_t;
// Ruler, Consort and Heir become the bits 1, 2 and 4, so kAll is 7 and a field for consort and
// heir carries 6. Roles has eight bits, which bounds how many roles fit.
constexpr Roles role_bit(CharacterRole role) { return static_cast<Roles>(1u << static_cast<unsigned>(role)); }
constexpr Roles kRuler = role_bit(CharacterRole::Ruler), kConsort = role_bit(CharacterRole::Consort),
                kHeir = role_bit(CharacterRole::Heir), kAll = kRuler | kConsort | kHeir;

// A field of a character block: its key, which the answer keeps, where it is
// read to, and the roles that have it.
struct CharacterField {
    // The same text is looked up in the history block and written as the JSON key, so changing it
    // changes both.
    std::string_view key;
    // The type of the member decides how the value is read: as text, as a 32-bit number or as a
    // yes flag. One table row thus serves read_character and to_json alike, and a new field of
    // these types needs only its member and its row.
    std::variant<std::optional<std::string> Character::*, std::optional<std::int32_t> Character::*,
                 bool Character::*>
        member;
    Roles roles = kAll;
};

using C = Character;

// In the order every role lists its fields.
constexpr CharacterField kCharacterFields[] = {
    {"name", &C::name},
    {"monarch_name", &C::monarch_name, kHeir},
    {"dynasty", &C::dynasty},
    {"adm", &C::adm},
    {"dip", &C::dip},
    {"mil", &C::mil},
    {"birth_date", &C::birth_date},
    {"death_date", &C::death_date, kConsort | kHeir},
    {"claim", &C::claim, kHeir},
    {"female", &C::female},
    {"regent", &C::regent, kRuler | kConsort},
    {"country_of_origin", &C::country_of_origin, kConsort},
    {"culture", &C::culture},
    {"religion", &C::religion},
};

// The key of the role's block, and the key that adds its personalities.
struct RoleKeys {
    std::string_view block;
    std::string_view personality;
};

// The role's numeric value is the index, so the rows must stay in the order of the CharacterRole
// enumerators.
RoleKeys keys_of(CharacterRole role) {
    constexpr RoleKeys kKeys[] = {
        {"monarch", "add_ruler_personality"},
        {"queen", "add_queen_personality"},
        {"heir", "add_heir_personality"},
    };
    return kKeys[static_cast<std::size_t>(role)];
}

// The blocks need not be sorted, since dates are compared. With ">=" the later of two blocks of
// one date replaces the earlier. A block whose first entry of the key is a scalar is passed over,
// so an older character block stays chosen.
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

// The role stored in the character selects the rows, so it must be the one the character was read
// with; otherwise fields that were read would be dropped and unread ones written.
void to_json(Json& j, const Character& v) {
    j = Json::object();
    j["date"] = v.date;
    for (const CharacterField& field : kCharacterFields) {
        if (!(field.roles & role_bit(v.role))) continue;
        const std::string key(field.key);
        // A flag is written even when false. For a bool member both lambdas would fit, and
        // overload resolution prefers this one because it is not a template; the optional members
        // go to the generic one.
        std::visit(Overloaded{[&](bool Character::*flag) { j[key] = v.*flag; },
                              [&](auto member) { put_optional(j, key.c_str(), v.*member); }},
                   field.member);
    }
    j["personalities"] = v.personalities;
    put_optional(j, "leader", v.leader);
}

// The value is parsed as 64 bits and checked before narrowing, so 2147483648 gives nothing instead
// of wrapping to a negative number.
std::optional<std::int32_t> find_int_statement(const ScriptEntries& entries, std::string_view key) {
    const std::optional<std::int64_t> value = first_number(entries, key, parse_i64);
    if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
        *value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

// Goes by the order of the blocks and compares no dates, so the caller must pass them in the order
// they take effect.
std::vector<Personality> collect_personalities(const std::vector<DatedEntries>& blocks, std::string_view key) {
    std::vector<Personality> list;
    for (const DatedEntries& dated : blocks) {
        // The clear is applied before any entry of the block is read, wherever it stands in it. If
        // an earlier block added A and this one holds B followed by the clear, the list ends as
        // just B.
        if (first_is_yes(*dated.entries, "clear_scripted_personalities")) list.clear();
        for (const ScriptEntry& entry : *dated.entries) {
            if (entry.key && *entry.key == key && entry.value.is_scalar())
                list.push_back(Personality{entry.value.scalar, dated.date});
        }
    }
    return list;
}

// The fields and the leader come from the one chosen block and are not filled in from older ones:
// a name missing there stays empty even if an earlier block of the role gives one.
std::optional<Character> read_character(const std::vector<DatedEntries>& blocks, CharacterRole role) {
    const RoleKeys keys = keys_of(role);
    const std::optional<ChosenCharacter> chosen = choose_character(blocks, keys.block);
    if (!chosen) return std::nullopt;
    const ScriptEntries& b = *chosen->block;
    Character character;
    character.role = role;
    character.date = chosen->dated->date;
    for (const CharacterField& field : kCharacterFields) {
        if (!(field.roles & role_bit(role))) continue;
        std::visit(Overloaded{[&](std::optional<std::string> Character::*text) {
                                  character.*text = gamefiles::find_scalar(b, field.key);
                              },
                              [&](std::optional<std::int32_t> Character::*number) {
                                  character.*number = find_int_statement(b, field.key);
                              },
                              [&](bool Character::*flag) { character.*flag = first_is_yes(b, field.key); }},
                   field.member);
    }
    // Unlike the fields, personalities are gathered over all the blocks, since their statements
    // stand beside the character block and not inside it. Those added before the chosen block's
    // date are therefore kept unless a clear removes them.
    character.personalities = collect_personalities(blocks, keys.personality);
    character.leader = read_leader(b);
    return character;
}

// Expects the whole history, not just the blocks up to the view date. No date is compared here:
// that a monarch block lies later follows only from ruler_found being false, and view_date serves
// just the message.
std::optional<std::string> ruler_reason_text(const ScriptEntries& entries, bool ruler_found,
                                             const gamefiles::GameDate& view_date) {
    if (ruler_found) return std::nullopt;
    for (const ScriptEntry& entry : entries) {
        // Any keyed block that is not empty is looked into, one level deep. A monarch statement at
        // the top level of the history is not inside such a block and does not lead to the first
        // message.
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
