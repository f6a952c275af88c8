// The raw remainder of a block.
#include "raw_entry.hpp"

namespace rk::gamedata {

void to_json(Json& j, const RawEntry& v) {
    j = Json::object();
    j["key"] = v.key;
    j["kind"] = v.kind;
    j["value"] = v.value;
}

// Repeated keys keep a row each, and the test looks at the key alone, so an entry whose value its
// field could not read is left out as well.
std::vector<RawEntry> raw_remainder(const gamefiles::ScriptEntries& block, bool (*modelled)(std::string_view key)) {
    std::vector<RawEntry> rows;
    for (const gamefiles::ScriptEntry& entry : block) {
        // The missing key is tested first because the predicate call dereferences it.
        if (!entry.key || modelled(*entry.key)) continue;
        if (entry.value.is_block) rows.push_back(RawEntry{*entry.key, "block", std::string(kRawBlockValue)});
        else rows.push_back(RawEntry{*entry.key, "scalar", entry.value.scalar});
    }
    return rows;
}

}  // namespace rk::gamedata
