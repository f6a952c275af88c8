// Writing the save's "setDefine" edits into one define file of the project:
// its own common/defines.lua when it has one, else the override file
// common/defines/zz_rktoolkit_defines.lua of dotted assignments. A line
// editor over the define reader's grammar: the first line naming a define
// gets its value replaced in place, else a dotted line is appended, ended
// as the file's lines are (CRLF or LF).
//
// The game runs the file as Lua, so nothing the caller passes may add code
// to it: namespaces and keys must be identifiers. A text value is written
// between double quotes as it stands, the way the define reader reads it
// back, so a value that would not stay one quoted text on one line is
// refused.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/result.hpp"

namespace rk::gamefiles {

inline constexpr std::string_view kDefinesFile = "common/defines.lua";
inline constexpr std::string_view kDefinesOverrideFile = "common/defines/zz_rktoolkit_defines.lua";

// One define to write. The caller puts "NGame" in define_namespace when the
// edit names none. value is the text as typed, without quotes.
struct DefineSetting {
    std::string define_namespace;
    std::string key;
    std::string value;
    // The define's type as get_defines reports it ("string", "bool",
    // "number"), when the edit carries it: a "string" define is written
    // quoted even when its new text looks like a number or a boolean.
    std::optional<std::string> value_type;
    friend bool operator==(const DefineSetting&, const DefineSetting&) = default;
};

// Why a setting cannot be written, or nothing when it can: a namespace or
// key that is not [A-Za-z_][A-Za-z0-9_]*, a type other than the three
// get_defines reports, or a value (trimmed of white
// space) that the define reader could not read back as written: one holding
// a double quote, "--", a line break (LF or CR), ending in a backslash, or
// not valid UTF-8. "Cannot write NDefines.{namespace}.{key}: the value ..."
std::optional<std::string> define_setting_refusal(const DefineSetting& setting);

// The value as written into a define line: true/false (any ASCII case) in
// lower case, a number as it is, anything else (or anything when
// always_string) between double quotes as it stands, with no escapes. The
// value is trimmed of white space first; define_setting_refusal says which
// values this cannot write.
std::string format_define_value(std::string_view value, bool always_string = false);

// The define file the settings go into: the project's own defines.lua when
// it has one as a file, else the override file.
std::string_view defines_target_file(bool has_own_defines_file);

// The define file's new bytes (current: its bytes, nothing when there is no
// file yet, which starts with the override header): the settings applied in
// order, each against the content the earlier ones left. Fails on a refused
// setting.
Result<std::string> apply_define_settings(std::optional<std::string_view> current,
                                          const std::vector<DefineSetting>& settings);

// apply_define_settings on the project's define file; answers the relative
// path written ("" for an empty list, when nothing is read or written). Fails, writing nothing, on a refused setting,
// with "Failed to read {}: {}" (an existing file that cannot be read),
// "Failed to create {}: {}" (the folder) or "Failed to write {}: {}".
Result<std::string> write_defines_override(const std::filesystem::path& project,
                                           const std::vector<DefineSetting>& settings);

// The content with one setting applied (no refusal check).
std::string apply_define_setting(std::string content, const DefineSetting& setting);

}  // namespace rk::gamefiles
