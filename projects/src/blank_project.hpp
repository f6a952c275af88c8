// A blank-world project: the game's history and country-tag folders
// declared replaced and left empty, and a tag list with only the three
// special countries, so the game starts from an empty world.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/src/result.hpp"

namespace rk::projects {

// Created empty and declared replaced, in this order.
inline constexpr std::array<const char*, 5> kBlankProjectFolders = {
    "history/provinces", "history/countries", "history/diplomacy", "history/wars", "common/country_tags"};

// The whole of common/country_tags/00_countries.txt: a comment line and
// REB, PIR and NAT with their country files.
std::string special_countries_text();

// Creates the project in target_dir and answers its name (the folder's own
// name, else "Blank Mod").
Result<std::string> scaffold_blank_project(std::string_view install_path, std::string_view target_dir);

}  // namespace rk::projects
