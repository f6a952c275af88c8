// The built-in keyword tables the script editors offer when a condition, an
// effect or a modifier line is added: 50 effects, 58 triggers and 141
// modifier keys. They are constant, the same for every installation, and
// only suggestions: any other key is still accepted by the editors.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "core/src/json.hpp"

namespace rk::edits {

// The kind of value a keyword takes, which picks the editor's input.
enum class ValueKind { Bool, Number, Tag, String, Block, Comparison };

struct KnownKeyword {
    std::string_view key;  // exactly as game files write it
    ValueKind arg_kind;
    std::string_view display_name;
};

// How a modifier's value reads: a fraction shown as a percentage, an
// absolute amount, or yes/no.
enum class ModifierKind { Percent, Flat, Boolean };

struct KnownModifier {
    std::string_view key;
    ModifierKind kind;
};

void to_json(Json& j, ValueKind kind);
void to_json(Json& j, ModifierKind kind);
void to_json(Json& j, const KnownKeyword& keyword);
void to_json(Json& j, const KnownModifier& modifier);

// The tables in their order.
std::span<const KnownKeyword> known_effects();
std::span<const KnownKeyword> known_triggers();
std::span<const KnownModifier> known_modifiers();

// The kind of a modifier key (compared exactly, letter case included), or
// none for a key the table lacks.
std::optional<ModifierKind> known_modifier_kind(std::string_view key);

}  // namespace rk::edits
