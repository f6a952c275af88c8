// Reading a key's first entry.
#include "first_block_values.hpp"

#include <utility>

#include "numbers.hpp"
#include "gamefiles/src/script_queries.hpp"

namespace rk::gamedata {

// The pointer leads into entries and is valid only while they stay alive and unchanged. Null means
// no block; an empty block gives a pointer to an empty list.
const gamefiles::ScriptEntries* first_block(const gamefiles::ScriptEntries& entries, std::string_view key) {
    const gamefiles::ScriptEntry* entry = gamefiles::find_entry(entries, key);
    return entry && entry->value.is_block ? &entry->value.block : nullptr;
}

// A missing key gives an empty optional, which is not equal to "yes", so the answer is false.
bool first_is_yes(const gamefiles::ScriptEntries& entries, std::string_view key) {
    return gamefiles::find_scalar(entries, key) == "yes";
}

// A missing block and an empty one both give an empty list.
std::vector<KeyValueRow> scalar_rows_of_first_block(const gamefiles::ScriptEntries& entries, std::string_view key) {
    std::vector<KeyValueRow> rows;
    const gamefiles::ScriptEntries* block = first_block(entries, key);
    if (!block) return rows;
    for (auto& [k, v] : gamefiles::keyed_scalar_pairs(*block)) rows.push_back(KeyValueRow{std::move(k), std::move(v)});
    return rows;
}

std::vector<std::string> keyless_values_of_first_block(const gamefiles::ScriptEntries& entries, std::string_view key) {
    const gamefiles::ScriptEntries* block = first_block(entries, key);
    return block ? gamefiles::keyless_values(*block) : std::vector<std::string>{};
}

// "{ 10 x 20 30 40 }" gives 10, 20 and 30: x is passed over, and the return at three values leaves
// 40 unread. "{ 10 20 }" gives nothing.
std::optional<std::vector<std::int64_t>> first_three_whole_numbers(const gamefiles::ScriptEntries& block) {
    std::vector<std::int64_t> values;
    for (const std::string& text : gamefiles::keyless_values(block)) {
        if (const std::optional<std::int64_t> value = parse_i64(text)) values.push_back(*value);
        if (values.size() == 3) return values;
    }
    return std::nullopt;
}

}  // namespace rk::gamedata
