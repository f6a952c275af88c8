// The game-script parser: turns the text of a script file (key = value
// statements, bare values, nested braces, "#" comments) into a plain tree of
// ScriptEntry, plus the one-level queries every reader walks that tree with.
// The parser never fails: malformed text gives a best-effort tree. Mod files
// can nest deeply enough to exhaust a thread's stack, so the builder, the
// JSON writer and the tree's copy, comparison and destruction all work with
// an explicit stack instead of recursion.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/src/json.hpp"

namespace rk::gamefiles {

struct ScriptEntry;

// A scalar text or a block of entries. Numbers, dates, yes/no and
// comparison words are all just scalar text.
struct ScriptValue {
    bool is_block = false;
    // The word as written (quotes removed); empty for a block.
    std::string scalar;
    // The statements between the braces, in order; empty for a scalar.
    std::vector<ScriptEntry> block;

    ScriptValue() = default;
    ScriptValue(ScriptValue&&) noexcept = default;
    ScriptValue& operator=(ScriptValue&&) noexcept = default;
    ScriptValue(const ScriptValue& other);
    ScriptValue& operator=(const ScriptValue& other);
    ~ScriptValue();

    bool is_scalar() const { return !is_block; }
};

// One statement: `key = value`, or a bare value / bare block without key.
struct ScriptEntry {
    std::optional<std::string> key;
    ScriptValue value;
};

using ScriptEntries = std::vector<ScriptEntry>;

// `key = { ... }`: a named block, as every list of game objects is made of.
inline bool is_keyed_block(const ScriptEntry& entry) { return entry.key && entry.value.is_block; }

ScriptValue script_scalar(std::string text);
ScriptValue script_block(ScriptEntries entries);

// Deep equality (no recursion).
bool operator==(const ScriptValue& a, const ScriptValue& b);
bool operator==(const ScriptEntry& a, const ScriptEntry& b);

// One token of the first pass. A word's text is text[offset, offset + length):
// a bare word, or the inside of a double-quoted string.
enum class ScriptTokenKind : std::uint8_t { OpenBrace, CloseBrace, Equals, Word };

struct ScriptToken {
    ScriptTokenKind kind;
    std::size_t offset;
    std::size_t length;
};

// First pass over the text's bytes.
std::vector<ScriptToken> tokenize_script(std::string_view text);

// Second pass: the statements of the top level, with the recovery rules for
// stray braces and dangling "=".
ScriptEntries build_script_entries(std::string_view text, const std::vector<ScriptToken>& tokens);

// Both passes. The text is already decoded (UTF-8, invalid sequences
// replaced). Never fails; an empty text gives an empty list.
ScriptEntries parse_script(std::string_view text);

// Queries. Each looks at the given list only (one level) and compares keys
// exactly.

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

// JSON form: an entry is {"key": string or null, "value": ...}; a value is a
// string (scalar) or an array of entry objects (block). Building a Json is
// iterative, but Json::dump recurses: a command answering a tree of unknown
// depth answers the text of write_script_*_json through core::JsonText.
void to_json(Json& j, const ScriptEntry& entry);
void to_json(Json& j, const ScriptValue& value);

// Appends the JSON text of a value / an entry list (array of entry objects).
void write_script_value_json(const ScriptValue& value, std::string& out);
void write_script_entries_json(const ScriptEntries& entries, std::string& out);
// Appends a JSON string literal (invalid UTF-8 written as U+FFFD).
void write_json_string(std::string_view text, std::string& out);

}  // namespace rk::gamefiles
