// The characters of a country at the view date (ruler, consort, heir) as the
// character blocks of its dated history set them up, with the sentence that
// tells the modder why no ruler can be shown.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"
#include "gamefiles/src/game_date.hpp"
#include "gamefiles/src/northgate.hpp"
#include "history_queries.hpp"

namespace rk::gamedata {

struct Personality {
    std::string key;
    // The date text of the block that adds it.
    std::string date;
    friend bool operator==(const Personality&, const Personality&) = default;
};
void to_json(Json& j, const Personality& v);

struct LeaderSkills {
    std::optional<std::int32_t> fire;
    std::optional<std::int32_t> shock;
    std::optional<std::int32_t> manuever;
    std::optional<std::int32_t> siege;
};
// "manuever" as the game files spell it.
void to_json(Json& j, const LeaderSkills& v);

// Which character a history block sets up; each answers only its own fields.
enum class CharacterRole : std::uint8_t { Ruler, Consort, Heir };

// A character with the fields of its role; those of the other roles stay
// empty.
struct Character {
    CharacterRole role = CharacterRole::Ruler;
    std::string date;
    std::optional<std::string> name;
    std::optional<std::string> monarch_name;  // heir
    std::optional<std::string> dynasty;
    std::optional<std::int32_t> adm;
    std::optional<std::int32_t> dip;
    std::optional<std::int32_t> mil;
    std::optional<std::string> birth_date;
    std::optional<std::string> death_date;  // consort and heir
    std::optional<std::int32_t> claim;      // heir
    bool female = false;
    bool regent = false;                            // ruler and consort
    std::optional<std::string> country_of_origin;  // consort
    std::optional<std::string> culture;
    std::optional<std::string> religion;
    std::vector<Personality> personalities;
    std::optional<LeaderSkills> leader;
};
// "date", the role's fields in the order the game's character blocks list
// them, "personalities", "leader".
void to_json(Json& j, const Character& v);

// The first entry with the key, when it is a scalar in the plain decimal
// form of a signed 32-bit number.
std::optional<std::int32_t> find_int_statement(const gamefiles::ScriptEntries& entries, std::string_view key);

// Every text statement of the key over the blocks in order; the first
// clear_scripted_personalities = yes of a block empties the list before that
// block's own additions.
std::vector<Personality> collect_personalities(const std::vector<DatedEntries>& blocks, std::string_view key);

// The character of the latest-dated block (the last of equal dates) whose
// first entry of the role's key (monarch, queen, heir) is a block. The three
// are chosen independently: a new monarch does not end the consort or the
// heir.
std::optional<Character> read_character(const std::vector<DatedEntries>& blocks, CharacterRole role);

// Null when a ruler was found; else the message for a monarch block that
// only lies after the view date, or for a history without any.
std::optional<std::string> ruler_reason_text(const gamefiles::ScriptEntries& entries, bool ruler_found,
                                             const gamefiles::GameDate& view_date);

}  // namespace rk::gamedata
