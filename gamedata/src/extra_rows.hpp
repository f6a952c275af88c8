// The scalar statements of a block that a record has no field for, kept as
// key and value rows so that nothing a modder wrote is lost from the answer.
#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "gamefiles/src/northgate.hpp"
#include "key_records.hpp"

namespace rk::gamedata {

// Every keyed statement with a scalar value whose key is none of field_keys
// (not even a repeat of one), in block order.
std::vector<KeyValueRow> extra_scalar_rows(const gamefiles::ScriptEntries& block,
                                           std::initializer_list<std::string_view> field_keys);

}  // namespace rk::gamedata
