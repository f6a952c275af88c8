// Edits answered to the goods views as plain objects: the fields of their
// kind, keys in alphabetical order, as the views have always read them.
#pragma once

#include "core/src/json.hpp"
#include "edits/src/typed_edit.hpp"

namespace rk::trade {

// The edit as its codec writes it, the keys then sorted; values are moved,
// not copied, since a strip's bytes run to megabytes.
Json plain_edit(edits::TypedEdit edit);

}  // namespace rk::trade
