// The text of a new estate, privilege or agenda from its kind's template,
// the project file it belongs in and its name's localisation. Nothing is
// read or written; the view queues the texts as edits.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/src/json.hpp"
#include "core/src/result.hpp"

namespace rk::mechanics {

struct EstateScaffold {
    std::string key;
    std::string file;
    // From the key to the closing brace, no line break after it.
    std::string text;
    std::string loc_desc_key;
    std::string loc_name;
};
// Keys "key", "file", "text", "locNameKey", "locDescKey", "locName".
void to_json(Json& j, const EstateScaffold& v);

// The estate an agenda without one is written for.
inline constexpr std::string_view kDefaultAgendaEstate = "estate_nobles";

// "Unknown estate object kind: {}" for a kind other than "estate",
// "privilege" or "agenda" (letter case counts), then check_script_word's
// refusal of the key and of the estate, when one is given or an agenda
// takes the default one. Only an agenda uses the estate.
Result<EstateScaffold> build_estate_scaffold(std::string_view kind, std::string_view key,
                                             const std::optional<std::string>& estate);

}  // namespace rk::mechanics
