// One religion as the religion panel shows it: where it is defined, its
// names, colour, icon, modifiers, heretics, enable date and features, the
// entries no field models, its block as written and how many countries and
// provinces hold it at the start. Read afresh on every call.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"
#include "core/src/result.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/localisation.hpp"
#include "key_records.hpp"
#include "raw_entry.hpp"

namespace rk::gamedata {

// The switches of a religion that the panel lists by name, in its order.
inline constexpr std::array<std::string_view, 23> RELIGION_FEATURE_KEYS = {
    "hre_religion",
    "hre_heretic_religion",
    "uses_church_power",
    "fervor",
    "uses_karma",
    "uses_piety",
    "uses_harmony",
    "uses_isolationism",
    "personal_deity",
    "misguided_heretic",
    "declare_war_in_regency",
    "has_patriarchs",
    "allow_female_defenders_of_the_faith",
    "ancestors",
    "authority",
    "doom",
    "fetishist_cult",
    "religious_reforms",
    "require_reformed_for_institution_development",
    "can_have_secondary_religion",
    "uses_anglican_power",
    "uses_hussite_power",
    "uses_judaism_power"};

struct ReligionDetails {
    std::string key;
    std::string group_key;
    std::string group_name;
    std::string localized_name;
    // Whole numbers as written (not clamped) when the block holds three;
    // else the colour triple rule.
    std::optional<std::array<std::int64_t, 3>> color;
    std::optional<std::int64_t> icon;
    std::vector<KeyValueRow> country_modifiers;
    std::vector<KeyValueRow> province_modifiers;
    std::vector<std::string> heretics;
    // As written, not parsed.
    std::optional<std::string> enable_date;
    // The feature keys set to yes, in RELIGION_FEATURE_KEYS order.
    std::vector<std::string> features;
    std::vector<RawEntry> raw_remainder;
    // "common/religions/" and the file name.
    std::string source_file;
    // From the religion key's first byte to its closing brace; empty when
    // the text search does not find the block.
    std::string raw_block_text;
    std::uint32_t country_count = 0;
    std::uint32_t province_count = 0;
    std::vector<std::string> sample_tags;
    std::vector<std::uint32_t> sample_provinces;
};
void to_json(Json& j, const ReligionDetails& v);

// The religion of `key` (case-sensitive), from the first file and group
// whose first entry of that key is a religion by the group lists' rule;
// "Religion not found: {}" when there is none.
Result<ReligionDetails> load_religion_details(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                              std::string_view key);

}  // namespace rk::gamedata
