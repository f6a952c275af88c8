// The one-level queries every reader walks a script tree with, and the
// colour triple read from a block of three numbers. Each query looks at the
// given list only (one level) and compares keys exactly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/src/json.hpp"
#include "northgate.hpp"

namespace rk::gamefiles {

// The first entry whose key is `key`, whatever its value; null when none.
const ScriptEntry* find_entry(const ScriptEntries& entries, std::string_view key);
// The value of the first entry whose key is `key`, when that value is a
// scalar; absent when the first such entry is a block or there is none.
std::optional<std::string> find_scalar(const ScriptEntries& entries, std::string_view key);
// Values of the keyless scalar entries, in order.
std::vector<std::string> keyless_values(const ScriptEntries& entries);
// The same, at most the first n.
std::vector<std::string> first_keyless_values(const ScriptEntries& entries, std::size_t n);
// Keys of the entries that have a key and a block value, in order.
std::vector<std::string> keyed_block_keys(const ScriptEntries& entries);
// (key, value) of the entries that have a key and a scalar value, in order.
std::vector<std::pair<std::string, std::string>> keyed_scalar_pairs(const ScriptEntries& entries);
// The distinct keys of the keyed entries that `claimed` does not name, in
// order of first appearance.
std::vector<std::string> collect_raw_extra(const ScriptEntries& entries, std::span<const std::string_view> claimed);

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Written as [r, g, b].
void to_json(Json& j, const Rgb& rgb);

// The colour of a block of three numbers (the entries of e.g. `color = {...}`):
// the first three keyless scalars; scaled by 255 when any holds a ".".
// Absent unless there are three numbers.
std::optional<Rgb> parse_color_triple(const ScriptEntries& entries);

}  // namespace rk::gamefiles
