// The fifty mechanics families as one constant table: where each family's
// files are, which statements of an object are scalars, modifier blocks,
// trigger and effect blocks, token lists and event references, and the text
// of a new object. Every reader, describer and scaffold of the mechanics
// editor walks this table; nothing about a family is written anywhere else.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "block_model.hpp"

namespace rk::mechanics {

// A list of at most N items held inside the row itself, so that the whole
// table is a compile-time constant: a braced list is copied in, and the
// items are read back as a span.
template <class T, std::size_t N>
class SpecList {
public:
    constexpr SpecList() = default;
    constexpr SpecList(std::initializer_list<T> items) : size_(items.size()) {
        // A row longer than its list's room fails to compile.
        if (items.size() > N) throw "SpecList: too many items";
        std::size_t i = 0;
        for (const T& item : items) items_[i++] = item;
    }
    constexpr const T* begin() const { return items_.data(); }
    constexpr const T* end() const { return items_.data() + size_; }
    constexpr std::size_t size() const { return size_; }
    constexpr bool empty() const { return size_ == 0; }
    constexpr const T& operator[](std::size_t i) const { return items_[i]; }
    constexpr operator std::span<const T>() const { return {begin(), size_}; }

private:
    std::array<T, N> items_{};
    std::size_t size_ = 0;
};

enum class IconKind : std::uint8_t { None = 0, Sprite = 1, Named = 2 };
// "none", "sprite" or "named".
std::string_view icon_kind_text(IconKind kind);

// The sprite file that a new object's icon is defined in.
struct IconGfxSpec {
    std::string_view gfx_file;
    // Put before the object key to form the sprite name.
    std::string_view sprite_prefix;
    std::string_view default_texture;
};

// One family. The lists' room fits the longest row of the table.
struct MechanicFamilySpec {
    std::optional<IconGfxSpec> icon_gfx{};
    std::string_view key{};
    std::string_view label{};
    std::string_view dir{};
    std::string_view project_file{};
    SpecList<ScalarSpec, 14> scalars{};
    SpecList<std::string_view, 6> modifiers{};
    SpecList<ScriptBlockSpec, 7> script_blocks{};
    SpecList<std::string_view, 2> event_ref_keys{};
    // Empty when the family has none.
    std::string_view avail_trigger{};
    SpecList<ListFieldSpec, 1> list_fields{};
    // A new object's text; every "{}" and "{0}" stands for the new key.
    std::string_view template_text{};
    IconKind icon_kind = IconKind::None;
    bool has_color = false;
    bool self_modifier = false;
    bool ordered = false;
    bool group_nested = false;
    // The description key is "{key}_desc" when set, "desc_{key}" when clear.
    bool desc_suffix = false;
};

inline constexpr std::size_t kMechanicFamilyCount = 50;

// In the order of every family list the program answers.
extern const std::array<MechanicFamilySpec, kMechanicFamilyCount> MECHANIC_FAMILIES;

// The row whose key equals `key` byte for byte; null when none does.
const MechanicFamilySpec* find_mechanic_family_spec(std::string_view key);

// "Unknown mechanics family: {}".
std::string unknown_family_message(std::string_view key);

// The description localisation key of an object of the family:
// "{key}_desc" with desc_suffix set, "desc_{key}" without.
std::string description_key(const MechanicFamilySpec& row, std::string_view key);

// One kind of child block inside an object of the family `ages`, whose
// children are edited as a group of their own.
struct SubGroupSpec {
    std::string_view container{};
    std::string_view label{};
    SpecList<std::string_view, 1> child_modifiers{};
    SpecList<ScriptBlockSpec, 2> child_scripts{};
    // The body of a new child, from "{" to "}".
    std::string_view child_scaffold{};
    // Each child is itself a trigger block.
    bool child_is_trigger = false;
};

extern const std::array<SubGroupSpec, 2> AGE_SUB_GROUPS;

// Keys of a family's top-level blocks that are never objects.
struct MechanicSkipKeys {
    std::string_view family{};
    SpecList<std::string_view, 2> keys{};
};

extern const std::array<MechanicSkipKeys, 2> MECHANIC_SKIP_KEYS;

// The skip list of a family; empty for most.
std::span<const std::string_view> mechanic_skip_keys(std::string_view family);

}  // namespace rk::mechanics
