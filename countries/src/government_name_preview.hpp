// Which government-name scheme one country carries at a date and the name and
// ruler's title it gives there, judged as the game picks a scheme: the first
// in list order whose trigger holds. Triggers the evaluator cannot judge are
// passed over and named, so the answer says when it is only approximate.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/game_date.hpp"
#include "gamefiles/src/localisation.hpp"

namespace rk::countries {

struct GovernmentNamePreview {
    std::string tag;
    std::uint32_t rank = 1;
    std::optional<std::string> matched_key;
    std::optional<std::string> matched_file;
    std::optional<std::string> country_name;
    std::optional<std::string> ruler_name;
    // Keys of the schemes before the match judged "unknown", in list order.
    std::vector<std::string> skipped;
};
// {tag, rank, matchedKey, matchedFile, countryName, rulerName, approximate, skipped}.
void to_json(Json& j, const GovernmentNamePreview& v);

// The history's government_rank clamped to 1..3 (1 when absent).
std::uint32_t government_name_rank(std::optional<std::int64_t> government_rank);

// The tag as given, compared exactly; a tag no country has at the date is
// judged as a country known by its tag alone. Each scheme file is read at
// most once per call. Never fails.
GovernmentNamePreview preview_government_title(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                               const gamefiles::GameDate& date, std::string_view tag);

}  // namespace rk::countries
