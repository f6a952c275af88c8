// What the readers take from a key's first entry: its block, its keyed
// scalars as rows, its key-less texts, the first whole numbers among them,
// whether it says "yes". A first entry that is not a block gives no block,
// even when a later entry of the key is one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamefiles/src/northgate.hpp"
#include "key_records.hpp"

namespace rk::gamedata {

// The block of the first entry keyed `key`; null when that entry is a scalar
// or there is none.
const gamefiles::ScriptEntries* first_block(const gamefiles::ScriptEntries& entries, std::string_view key);

// Whether the first entry keyed `key` is the scalar "yes", in that letter case.
bool first_is_yes(const gamefiles::ScriptEntries& entries, std::string_view key);

// The keyed scalar entries of the first entry keyed `key`, in order.
std::vector<KeyValueRow> scalar_rows_of_first_block(const gamefiles::ScriptEntries& entries, std::string_view key);

// The key-less scalar texts of the first entry keyed `key`, in order.
std::vector<std::string> keyless_values_of_first_block(const gamefiles::ScriptEntries& entries, std::string_view key);

// The first three key-less values of a block's body that read as whole
// numbers (parse_i64), others passed over; absent when fewer than three do.
std::optional<std::vector<std::int64_t>> first_three_whole_numbers(const gamefiles::ScriptEntries& block);

}  // namespace rk::gamedata
