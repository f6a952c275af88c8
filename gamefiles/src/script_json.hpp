// The JSON form of a script tree, written with an explicit stack because a
// mod's tree can nest deeper than a thread's stack allows recursion.
#pragma once

#include <string>
#include <string_view>

#include "core/src/json.hpp"
#include "northgate.hpp"

namespace rk::gamefiles {

// JSON form: an entry is {"key": string or null, "value": ...}; a value is a
// string (scalar) or an array of entry objects (block). Building a Json is
// iterative, but Json::dump recurses: a command answering a tree of unknown
// depth answers the text of write_script_*_json through core::JsonText.
void to_json(Json& j, const ScriptEntry& entry);
void to_json(Json& j, const ScriptValue& value);

// Appends the JSON text of a value / an entry list (array of entry objects).
void write_script_value_json(const ScriptValue& value, std::string& out);
void write_script_entries_json(const ScriptEntries& entries, std::string& out);

}  // namespace rk::gamefiles
