// Collecting the scalar statements outside a record's fields.
#include "extra_rows.hpp"

#include <algorithm>

namespace rk::gamedata {

std::vector<KeyValueRow> extra_scalar_rows(const gamefiles::ScriptEntries& block,
                                           std::initializer_list<std::string_view> field_keys) {
    std::vector<KeyValueRow> rows;
    for (const gamefiles::ScriptEntry& entry : block) {
        // Key-less items and nested blocks give no row, since a row pairs a key with a scalar
        // text.
        if (!entry.key || entry.value.is_block) continue;
        // Letter case counts: with "first" among field_keys, an entry keyed "First" still gives a
        // row.
        if (std::find(field_keys.begin(), field_keys.end(), *entry.key) != field_keys.end()) continue;
        rows.push_back({*entry.key, entry.value.scalar});
    }
    return rows;
}

}  // namespace rk::gamedata
