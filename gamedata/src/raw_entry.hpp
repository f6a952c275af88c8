// The entries of a culture's or religion's block that no field of its panel
// models, kept as key and text so the panel can still show them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"
#include "gamefiles/src/northgate.hpp"

namespace rk::gamedata {

struct RawEntry {
    std::string key;
    // "block" or "scalar".
    std::string kind;
    // A scalar's text; a block is only marked (kRawBlockValue), its
    // contents are the raw block text's business.
    std::string value;
    friend bool operator==(const RawEntry&, const RawEntry&) = default;
};
void to_json(Json& j, const RawEntry& v);

// "{ … }" with U+2026.
inline constexpr std::string_view kRawBlockValue = "{ \xE2\x80\xA6 }";

// The keyed entries of a block, in order, except those whose key `modelled`
// claims; entries without a key are left out.
std::vector<RawEntry> raw_remainder(const gamefiles::ScriptEntries& block, bool (*modelled)(std::string_view key));

}  // namespace rk::gamedata
