// The colonial regions or the trade companies of the layered game as the
// colonial panel edits them: every set of one kind with its fields decoded,
// the file it came from and the file new sets go to.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/command_table.hpp"
#include "core/src/json.hpp"
#include "core/src/result.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/localisation.hpp"
#include "gamefiles/src/script_queries.hpp"

namespace rk::countries {

// One row of the kinds table; no other kind exists.
struct ColonialKind {
    std::string_view kind;
    std::string_view dir;
    std::string_view project_file;
    bool has_weight_tables = false;
    // The statement keys the reader decodes; any other goes to raw_extra.
    std::vector<std::string_view> known_keys;
};

// The row whose kind equals the text byte for byte; null for any other.
const ColonialKind* find_colonial_kind(std::string_view kind);

struct ColonialNameRule {
    std::uint32_t index = 0;
    std::string name_key;
    std::string name;
    bool has_trigger = false;
    // From its "{" through its "}" as written; empty when it cannot be located.
    std::string raw;
};

struct WeightEntry {
    std::string key;
    double weight = 0;
};

struct ColonialEntry {
    std::string key;
    std::string name;
    gamefiles::Rgb color;
    bool has_color = false;
    std::vector<std::uint32_t> provinces;
    std::vector<ColonialNameRule> names;
    // Colonial regions only; always absent and empty for trade companies.
    std::optional<double> tax_income;
    std::optional<double> native_size;
    std::optional<double> native_ferocity;
    std::optional<double> native_hostileness;
    std::vector<WeightEntry> trade_goods;
    std::vector<WeightEntry> culture;
    std::vector<WeightEntry> religion;
    std::vector<std::string> raw_extra;
    std::string source_file;
};

struct ColonialData {
    std::string kind;
    std::string dir;
    std::string project_file;
    bool has_weight_tables = false;
    std::vector<ColonialEntry> entries;
};

// Non-finite numbers are written as null.
void to_json(Json& j, const ColonialNameRule& v);
void to_json(Json& j, const WeightEntry& v);
void to_json(Json& j, const ColonialEntry& v);
// "kind", "dir", "project_file", "has_weight_tables", "entries"; written
// entry by entry.
core::JsonText colonial_data_json(const ColonialData& v);

// The sets of one file's decoded text, appended to entries in file order;
// source_file is the path each of them names.
void read_colonial_file(const ColonialKind& kind, std::string_view text, const std::string& source_file,
                        const gamefiles::LocMap& loc, std::vector<ColonialEntry>& entries);

// Every top-level block of the kind's ".txt" files (any letter case), files
// in listing order and blocks in file order, one entry per block: a key in
// two files, or twice in one, gives two. The folder is read anew on each
// call. Fails only with "Unknown colonial kind: {}".
Result<ColonialData> load_colonial_data(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                        std::string_view kind);

}  // namespace rk::countries
