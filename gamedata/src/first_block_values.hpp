// What the panels read from the block of a key's first entry: its keyed
// scalars as rows, its key-less texts, the first whole numbers among them.
// A first entry that is not a block gives nothing, even when a later entry
// of the key is one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamefiles/src/northgate.hpp"
#include "key_records.hpp"

namespace rk::gamedata {

// The keyed scalar entries of the first entry keyed `key`, in order.
std::vector<KeyValueRow> scalar_rows_of_first_block(const gamefiles::ScriptEntries& entries, std::string_view key);

// The key-less scalar texts of the first entry keyed `key`, in order.
std::vector<std::string> keyless_values_of_first_block(const gamefiles::ScriptEntries& entries, std::string_view key);

// The first three key-less values of a block's body that read as whole
// numbers (parse_i64), others passed over; absent when fewer than three do.
std::optional<std::vector<std::int64_t>> first_three_whole_numbers(const gamefiles::ScriptEntries& block);

}  // namespace rk::gamedata
