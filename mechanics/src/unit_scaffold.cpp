/*
 * Composes the text of a new unit file together with the localisation entry for its name.
 * build_unit_file_scaffold checks the key, the category and the unit type in that order and
 * returns the first refusal, so no text is built from a refused word. The category then picks
 * between the land and the naval text.
 */
#include "unit_scaffold.hpp"

#include <string>

#include "gamefiles/src/localisation.hpp"
#include "gamefiles/src/white_space.hpp"
#include "gamefiles/src/script_word.hpp"
#include "unit_definitions.hpp"

namespace rk::mechanics {

namespace {

constexpr std::string_view kUnitFileSuffix = ".txt";

// The words go in as they are, so the caller has to check them first. The keys are those of
// LAND_UNIT_PIPS, so read_unit_file finds all seven pips present, with a total of 2.
std::string land_text(std::string_view name, std::string_view category, std::string_view unit_type) {
    std::string text = "# " + std::string(name) + "\n\n";
    text += "type = " + std::string(category) + "\n";
    text += "unit_type = " + std::string(unit_type) + "\n\n";
    text +=
        "maneuver = 0\n"
        "offensive_morale = 1\n"
        "defensive_morale = 1\n"
        "offensive_fire = 0\n"
        "defensive_fire = 0\n"
        "offensive_shock = 0\n"
        "defensive_shock = 0\n";
    return text;
}

// No trade_power line; sprite_level is no naval stat and reads back as an
// unclaimed key.
std::string naval_text(std::string_view name, std::string_view naval_type) {
    std::string text = "# " + std::string(name) + "\n\n";
    text += "type = " + std::string(naval_type) + "\n\n";
    text +=
        "hull_size = 20\n"
        "base_cannons = 20\n"
        "blockade = 5\n"
        "sail_speed = 5\n"
        "sailors = 100\n"
        "sprite_level = 1\n";
    return text;
}

}  // namespace

Result<ObjectScaffold> build_unit_file_scaffold(std::string_view key, std::string_view category,
                                                std::string_view unit_type) {
    // The suffix length is passed along because the key becomes a file name with ".txt" after it.
    if (Result<void> checked = gamefiles::check_file_name_word(key, "key", kUnitFileSuffix.size()); !checked)
        return checked.failure();
    const std::string name = gamefiles::humanize_key(key);
    const std::string_view trimmed = gamefiles::trim_unicode_space(category);
    // Both are written as the value of a line of the new file.
    if (!trimmed.empty())
        if (Result<void> checked = gamefiles::check_script_word(trimmed, "unit category"); !checked)
            return checked.failure();
    const std::string_view type = gamefiles::trim_unicode_space(unit_type);
    if (!type.empty())
        if (Result<void> checked = gamefiles::check_script_word(type, "unit type"); !checked) return checked.failure();
    ObjectScaffold scaffold;
    scaffold.key = std::string(key);
    scaffold.file = std::string(kUnitsDir) + "/" + scaffold.key + std::string(kUnitFileSuffix);
    // The match is exact: "Infantry" takes the naval branch and is written there as the type. That
    // branch does not write the unit type, though a refused one has already ended the call.
    if (is_land_category(trimmed)) {
        scaffold.text = land_text(name, trimmed, type.empty() ? "western" : type);
    } else {
        scaffold.text = naval_text(name, trimmed.empty() ? "heavy_ship" : trimmed);
    }
    scaffold.loc_entries = {{scaffold.key, name}};
    return scaffold;
}

}  // namespace rk::mechanics
