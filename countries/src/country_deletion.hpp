// The deletion of a country planned as pending edits: out of every province
// it owns, every relation that names it and its tag line, and for a country
// the program made, its files and localisation keys. Writes nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/result.hpp"
#include "edits/src/typed_edit.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/game_date.hpp"

namespace rk::countries {

// Provinces (ascending id), then relations (by file, highest block first, so
// the lower addresses still stand while one file's edits apply in order),
// then the tag line and the program's files. An edit addresses the undated
// statement the political state reads ("owner#N" when the file has several
// owner lines), so applying the list leaves exactly what the blast radius
// showed. `transfer_to`, when given, must be a well-formed tag ("Invalid
// country tag: {}"): the provinces are handed to it, else left ownerless.
Result<std::vector<edits::TypedEdit>> plan_country_deletion(const gamefiles::GameContext& context,
                                                            std::string_view tag, const gamefiles::GameDate& date,
                                                            const std::optional<std::string>& transfer_to);

}  // namespace rk::countries
