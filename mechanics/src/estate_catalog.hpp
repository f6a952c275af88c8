// The estate catalog: the estates, the privileges a country can grant them
// and the agendas they can demand, each kind read from its own folder by one
// row of a constant table and described in the block model's shapes, with
// the project file a new object of each kind goes into. Nothing is cached
// and nothing is written.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "block_model.hpp"
#include "core/src/command_table.hpp"
#include "core/src/json.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/localisation.hpp"
#include "gamefiles/src/northgate.hpp"
#include "gamefiles/src/script_queries.hpp"

namespace rk::mechanics {

// One kind of estate object and how its objects are read.
struct EstateKindSpec {
    std::string_view kind;
    std::string_view folder;
    std::string_view project_file;
    std::span<const ScalarSpec> scalars;
    std::span<const std::string_view> modifiers;
    std::span<const std::string_view> triggers;
    std::span<const std::string_view> effects;
    // "none", "index" (a frame of the estate icon strip) or "sprite".
    std::string_view icon_kind;
    bool has_color = false;
    // The `privileges` and `agendas` lists.
    bool has_lists = false;
};

// Estates, privileges, agendas, in that order.
extern const std::array<EstateKindSpec, 3> ESTATE_OBJECT_KINDS;
inline const EstateKindSpec& estate_kind_row() { return ESTATE_OBJECT_KINDS[0]; }
inline const EstateKindSpec& privilege_kind_row() { return ESTATE_OBJECT_KINDS[1]; }
inline const EstateKindSpec& agenda_kind_row() { return ESTATE_OBJECT_KINDS[2]; }

struct EstateObject {
    std::string_view kind;
    std::string key;
    std::string file;
    gamefiles::FileOrigin origin = gamefiles::FileOrigin::Base;
    std::string name;
    std::string desc_key;
    std::optional<std::string> desc_loc;
    std::optional<std::string> icon;
    std::string_view icon_kind;
    std::optional<gamefiles::Rgb> color;
    std::vector<ScalarField> scalars;
    std::vector<ModifierBlock> modifier_blocks;
    std::vector<ScriptBlock> script_blocks;
    std::vector<std::string> privileges;
    std::vector<std::string> agendas;
    std::vector<std::string> raw_extra;
    std::string raw;
};
// Keys "kind", "key", "file", "origin", "name", "locKey", "descKey",
// "descLoc", "icon", "iconKind", "color", "scalars", "modifierBlocks",
// "scriptBlocks", "privileges", "agendas", "rawExtra", "raw"; scalars in
// their short form.
void to_json(Json& j, const EstateObject& v);

struct EstateCatalog {
    std::vector<EstateObject> estates;
    std::vector<EstateObject> privileges;
    std::vector<EstateObject> agendas;
};

// The objects of one file's bytes, each handed to `visit` in file order.
void read_estate_file(const EstateKindSpec& row, std::string bytes, std::string_view file,
                      gamefiles::FileOrigin origin, const gamefiles::LocMap& loc,
                      const std::function<void(EstateObject&&)>& visit);
// As above, appended to `objects`.
void read_estate_file(const EstateKindSpec& row, std::string bytes, std::string_view file,
                      gamefiles::FileOrigin origin, const gamefiles::LocMap& loc, std::vector<EstateObject>& objects);

// Every object of the row's folder (mod over installation by file name), in
// listing order; unreadable files are passed over. Never fails.
std::vector<EstateObject> read_estate_objects(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                              const EstateKindSpec& row);

EstateCatalog build_estate_catalog(const gamefiles::GameContext& context, const gamefiles::LocMap& loc);

// The answer of get_estates, written object by object: keys "estates",
// "privileges", "agendas" (the objects of each folder in listing order),
// then the three project files as "estatesProjectFile",
// "privilegesProjectFile", "agendasProjectFile".
core::JsonText write_estate_catalog(const gamefiles::GameContext& context, const gamefiles::LocMap& loc);

}  // namespace rk::mechanics
