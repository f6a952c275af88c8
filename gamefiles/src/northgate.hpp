// The game-script parser: turns the text of a script file (key = value
// statements, bare values, nested braces, "#" comments) into a plain tree of
// ScriptEntry. The parser never fails: malformed text gives a best-effort
// tree. Mod files can nest deeply enough to exhaust a thread's stack, so the
// builder and the tree's copy, comparison and destruction all work with an
// explicit stack instead of recursion.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "script_arena.hpp"
#include "script_text.hpp"

namespace rk::gamefiles {

struct ScriptEntry;

// A parse's blocks come from its arena (see script_arena.hpp).
using ScriptEntries = std::vector<ScriptEntry, ScriptAllocator<ScriptEntry>>;

// A scalar text or a block of entries. Numbers, dates, yes/no and
// comparison words are all just scalar text.
struct ScriptValue {
    bool is_block = false;
    // The word as written (quotes removed); empty for a block.
    ScriptText scalar;
    // The statements between the braces, in order; empty for a scalar.
    ScriptEntries block;

    ScriptValue() = default;
    ScriptValue(ScriptValue&&) noexcept = default;
    ScriptValue& operator=(ScriptValue&&) noexcept = default;
    ScriptValue(const ScriptValue& other);
    ScriptValue& operator=(const ScriptValue& other);
    ~ScriptValue();

    bool is_scalar() const { return !is_block; }

private:
    void free_block() noexcept;
};

// One statement: `key = value`, or a bare value / bare block without key.
struct ScriptEntry {
    ScriptKey key;
    ScriptValue value;
};
// A tree holds millions of entries: one stays within 64 bytes.
static_assert(sizeof(ScriptEntry) <= 64);

// Inline for the entries without a block, most of them.
inline ScriptValue::~ScriptValue() {
    if (!block.empty()) free_block();
}

// `key = { ... }`: a named block, as every list of game objects is made of.
inline bool is_keyed_block(const ScriptEntry& entry) { return entry.key && entry.value.is_block; }

ScriptValue script_scalar(std::string_view text);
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

}  // namespace rk::gamefiles
