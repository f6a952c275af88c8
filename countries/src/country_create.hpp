// The new-country planner: the tag, colour, files and edits that bring a
// country into being around a capital province when the project is saved.
// It reads only; the edits do the writing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"
#include "core/src/result.hpp"
#include "country_tag_choice.hpp"
#include "edits/src/typed_edit.hpp"
#include "gamefiles/src/game_context.hpp"

namespace rk::countries {

struct CountryScaffold {
    std::string tag;
    gamefiles::Rgb color;
    std::uint32_t capital_id = 0;
    std::string name;
    std::string adjective;
    std::string country_file;
    std::string history_file;
    std::string flag_file;
    // The tag line, country file, history file, owner, controller, core,
    // name, adjective and flag, in that order.
    std::vector<edits::CountryScaffoldEdit> edits;
};
// Keys in field order; color as [r, g, b].
void to_json(Json& j, const CountryScaffold& v);

// What the game reads a new country's tag line and texts from.
inline constexpr std::string_view PROGRAM_COUNTRY_TAGS_FILE = "common/country_tags/zz_rktoolkit_countries.txt";

// The file stem from the name: ASCII letters, digits, blanks, "-" and "_"
// kept, blank runs joined by one blank, cut so that the history file's name
// ("{tag} - {stem} {tag}.txt" at the longest) stays within the file system's
// limit; the tag when nothing is left.
std::string country_file_stem(std::string_view name, std::string_view tag);

// The flag of a new country: 128 × 128, the upper 85 rows in the colour and
// the rest in a shade of six tenths, as a TGA file.
Result<std::vector<std::uint8_t>> new_country_flag(const gamefiles::Rgb& color);

// The planner proper; `excluded` holds the upper-cased tags of countries
// planned but not yet saved. Name and adjective are trimmed: "The new country
// needs a name" for a blank name, plain_name_refusal's sentence for a control
// character in either (a double quote is written as an apostrophe); a value
// copied bare from the mod's files (culture, religion, technology group, unit
// type, graphical culture) that check_script_word refuses ends the plan with
// its sentence.
Result<CountryScaffold> build_country_scaffold(const gamefiles::GameContext& context, std::uint32_t capital_id,
                                               std::string_view typed_name, std::string_view typed_adjective,
                                               const TagSet& excluded);

// The command's entry: the excluded tags as the caller sent them, upper-cased
// into a set first.
Result<CountryScaffold> prepare_country_scaffold(const gamefiles::GameContext& context, std::uint32_t capital_id,
                                                 const std::string& name, const std::string& adjective,
                                                 const std::vector<std::string>& exclude_tags);

}  // namespace rk::countries
