// The province names that a country, culture or culture group gives in its
// file of common/province_names: one namer's entries, and every namer of
// one province.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/localisation.hpp"

namespace rk::map {

struct ProvinceNameEntry {
    std::uint32_t id = 0;
    // Literal text, not a localisation key; may be empty.
    std::string name;
    std::optional<std::string> capital;
    friend bool operator==(const ProvinceNameEntry&, const ProvinceNameEntry&) = default;
};
// Keys "id", "name", "capital".
void to_json(Json& j, const ProvinceNameEntry& v);

struct ProvinceNames {
    // As requested, whatever the case of the file name.
    std::string key;
    // The file read, or the one that would hold the key's names.
    std::string source_file;
    bool exists = false;
    std::vector<ProvinceNameEntry> entries;
};
// Keys "key", "source_file", "exists", "entries".
void to_json(Json& j, const ProvinceNames& v);

struct ProvinceNameAssignment {
    // The file name less its last four characters.
    std::string key;
    std::string label;
    // "culture", "group" or "tag".
    std::string kind;
    std::string name;
    std::optional<std::string> capital;
    std::string source_file;
    friend bool operator==(const ProvinceNameAssignment&, const ProvinceNameAssignment&) = default;
};
// Keys "key", "label", "kind", "name", "capital", "source_file".
void to_json(Json& j, const ProvinceNameAssignment& v);

// The entries of a file's raw bytes, read one character per byte (Latin-1),
// in file order, repeated ids kept. An entry is `id = name` or
// `id = { name capital ... }`; the id is decimal with an optional "+" and
// fits 32 bits, or the entry is dropped. Never fails.
std::vector<ProvinceNameEntry> parse_province_names(std::string_view bytes);

// The first file whose name is the key (ASCII case ignored) plus ".txt" or
// ".TXT" and that can be read; exists false when there is none.
ProvinceNames load_province_names(const gamefiles::GameContext& context, std::string_view key);

// Cultures first, then culture groups, then everything else; by key bytes
// within a kind.
bool compare_name_assignments(const ProvinceNameAssignment& a, const ProvinceNameAssignment& b);

// One row per file that names the province (its first entry for the id),
// sorted by compare_name_assignments, files of equal rank and key in listing
// order. A stem that is a culture key of common/cultures is a culture, else
// one that is a culture group key a group, else a tag (exact texts); the
// label is the stem's localisation or its humanized form.
std::vector<ProvinceNameAssignment> load_name_assignments(const gamefiles::GameContext& context,
                                                          const gamefiles::LocMap& loc, std::uint32_t id);

}  // namespace rk::map
