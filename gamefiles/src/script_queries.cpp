// The one-level tree queries and the colour triple.
#include "script_queries.hpp"

#include <algorithm>
#include <cmath>
#include <system_error>
#include <unordered_set>

#include "core/src/ascii_case.hpp"
#include "core/src/decimal_number.hpp"

namespace rk::gamefiles {

// Answers questions about one entry list by walking it front to back, so the order of the list
// decides which duplicate wins. find_entry returns a pointer into the list, good only while the
// list is unchanged; the other queries return copies. Colour parsing takes its words from
// first_keyless_values, then turns them into numbers and clamped bytes.
const ScriptEntry* find_entry(const ScriptEntries& entries, std::string_view key) {
    for (const ScriptEntry& e : entries)
        if (e.key && *e.key == key) return &e;
    return nullptr;
}

std::optional<std::string> find_scalar(const ScriptEntries& entries, std::string_view key) {
    const ScriptEntry* e = find_entry(entries, key);
    // Only the first match counts: a block under this key hides a later scalar with the same key.
    if (!e || e->value.is_block) return std::nullopt;
    return e->value.scalar;
}

std::vector<std::string> first_keyless_values(const ScriptEntries& entries, std::size_t n) {
    std::vector<std::string> out;
    for (const ScriptEntry& e : entries) {
        // Tested before the entry is looked at, so n = 0 gives an empty list.
        if (out.size() >= n) break;
        if (!e.key && !e.value.is_block) out.push_back(e.value.scalar);
    }
    return out;
}

std::vector<std::string> keyless_values(const ScriptEntries& entries) {
    return first_keyless_values(entries, entries.size());
}

std::vector<std::string> keyed_block_keys(const ScriptEntries& entries) {
    std::vector<std::string> out;
    for (const ScriptEntry& e : entries) {
        if (e.key && e.value.is_block) out.push_back(*e.key);
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> keyed_scalar_pairs(const ScriptEntries& entries) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const ScriptEntry& e : entries) {
        if (e.key && !e.value.is_block) out.emplace_back(*e.key, e.value.scalar);
    }
    return out;
}

std::vector<std::string> collect_raw_extra(const ScriptEntries& entries, std::span<const std::string_view> claimed) {
    // Looked up in a set, not searched for each entry: a block of many keys
    // would cost their number squared.
    std::unordered_set<std::string_view> passed(claimed.begin(), claimed.end());
    std::vector<std::string> keys;
    for (const ScriptEntry& e : entries) {
        // insert succeeds once per key, so one set rejects both claimed and repeated keys: claimed
        // {a} with keys a, b, b, c gives b, c. Its views point into the entries and claimed names,
        // which must stay unchanged meanwhile.
        if (e.key && passed.insert(*e.key).second) keys.push_back(*e.key);
    }
    return keys;
}

// ---- Colours ------------------------------------------------------------------

namespace {

std::uint8_t to_colour_byte(double v) {
    // NaN would fail both range checks below and reach the cast, which is undefined for it.
    if (std::isnan(v)) return 0;
    v = std::round(v);
    if (v <= 0) return 0;
    if (v >= 255) return 255;
    return static_cast<std::uint8_t>(v);
}

}  // namespace

std::optional<Rgb> parse_color_triple(const ScriptEntries& entries) {
    std::vector<std::string> values = first_keyless_values(entries, 3);
    if (values.size() < 3) return std::nullopt;
    bool scaled = false;
    // One "." scales all three: "1 0.5 0" gives 255, 128, 0, while "1 0 0" stays 1, 0, 0.
    for (const std::string& v : values) scaled = scaled || v.find('.') != std::string::npos;
    std::uint8_t bytes[3];
    for (std::size_t k = 0; k < 3; ++k) {
        auto number = core::parse_f64(values[k]);
        if (!number) return std::nullopt;
        bytes[k] = to_colour_byte(scaled ? *number * 255.0 : *number);
    }
    return Rgb{bytes[0], bytes[1], bytes[2]};
}

void to_json(Json& j, const Rgb& rgb) { j = Json::array({rgb.r, rgb.g, rgb.b}); }

}  // namespace rk::gamefiles
