// The objects of one mechanics family: every script file of the family's
// folder in the merged listing, each keyed block an object (religious schools
// from inside the religion groups), with the family's descriptor. Nothing is
// cached and nothing is written.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "core/src/command_table.hpp"
#include "core/src/json.hpp"
#include "core/src/result.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/localisation.hpp"
#include "mechanic_families.hpp"
#include "mechanic_family_descriptor.hpp"
#include "mechanic_object.hpp"

namespace rk::mechanics {

struct MechanicsList {
    MechanicFamily meta;
    std::vector<MechanicObject> objects;
};
void to_json(Json& j, const MechanicsList& v);

// The objects of one file's bytes, appended in file order: for a regular
// family its top-level keyed blocks (each with the editKey that reaches it),
// for religious schools the schools of each religion group.
void read_mechanics_file(const MechanicFamilySpec& row, std::string_view bytes, std::string_view file,
                         gamefiles::FileOrigin origin, const gamefiles::LocMap& loc,
                         std::vector<MechanicObject>& objects);
// As above, each object handed to `visit` in file order.
void read_mechanics_file(const MechanicFamilySpec& row, std::string_view bytes, std::string_view file,
                         gamefiles::FileOrigin origin, const gamefiles::LocMap& loc,
                         const std::function<void(MechanicObject&&)>& visit);

// Of the subject types defined more than once, the one that sets the most
// fields, at the place of the first; the earlier on a tie.
void merge_duplicate_subject_types(std::vector<MechanicObject>& objects);

// "Unknown mechanics family: {}" when no row has the key. Files that cannot
// be read are passed over.
Result<MechanicsList> load_mechanics(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                     std::string_view family);
// The same list as the answer of get_mechanics, written object by object.
Result<core::JsonText> write_mechanics(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                       std::string_view family);

}  // namespace rk::mechanics
