// One culture as the culture panel shows it: where it is defined, its names
// and name lists and those of its group, the entries no field models, its
// block as written and how many countries and provinces hold it at the
// start. Read afresh from the layered game files on every call.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"
#include "core/src/result.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/localisation.hpp"
#include "raw_entry.hpp"

namespace rk::gamedata {

struct CultureDetails {
    std::string key;
    std::string group_key;
    std::string group_name;
    std::string localized_name;
    std::optional<std::string> primary;
    // The name lists are the raw words of the blocks, in the file's
    // encoding; the present flags come from the parsed blocks.
    std::vector<std::string> male_names;
    std::vector<std::string> female_names;
    std::vector<std::string> dynasty_names;
    bool male_names_present = false;
    bool female_names_present = false;
    bool dynasty_names_present = false;
    std::vector<std::string> group_male_names;
    std::vector<std::string> group_female_names;
    std::vector<std::string> group_dynasty_names;
    bool group_male_names_present = false;
    bool group_female_names_present = false;
    bool group_dynasty_names_present = false;
    std::optional<std::string> group_graphical_culture;
    std::optional<std::string> group_second_graphical_culture;
    std::vector<RawEntry> raw_remainder;
    // "common/cultures/" and the file name.
    std::string source_file;
    // From the culture key's first byte to its closing brace; empty when
    // the text search does not find the block.
    std::string raw_block_text;
    std::uint32_t primary_count = 0;
    std::vector<std::string> primary_tags;
    std::uint32_t accepted_count = 0;
    std::vector<std::string> accepted_tags;
    std::uint32_t province_count = 0;
    std::vector<std::uint32_t> sample_provinces;
};
void to_json(Json& j, const CultureDetails& v);

// The culture of `key` (case-sensitive), from the first file and group that
// holds it as a block. "Not a culture: {}" for a group setting key, before
// any culture file is read; "Culture not found: {}" when no group holds it.
Result<CultureDetails> load_culture_details(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                            std::string_view key);

}  // namespace rk::gamedata
