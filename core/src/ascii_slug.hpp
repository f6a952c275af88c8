// Names made from what a user typed: ASCII slugs for new files, folders and
// keys, and the first of them that is still free.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace rk::core {

// How the characters between ASCII letters and digits become "_".
enum class SlugGaps {
    OneEachRun,        // "a - b" -> "a_b"
    OneEachCharacter,  // "a - b" -> "a___b"; a UTF-8 character counts as one
};

// ASCII letters lowered and digits kept, the rest "_" as `gaps` says, none
// at either end; `fallback` when nothing is left.
std::string ascii_slug(std::string_view name, SlugGaps gaps, std::string_view fallback);

// `base`, then base + separator + "2", "3", ...: the first that is not taken.
std::string first_free_name(const std::string& base, std::string_view separator,
                            const std::function<bool(const std::string&)>& taken);

}  // namespace rk::core
