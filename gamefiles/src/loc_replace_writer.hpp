// The mod's localisation replace file, localisation/replace/zz_rktoolkit_l_english.yml:
// the save upserts and removes English entries in it. The game reads the
// mod's replace folder last, so these entries win over every other file.
//
// The file is read by the game, so nothing the caller passes may add a line
// to it: keys that could break the line layout are refused, and line breaks
// in a value are written as the two characters \n.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/src/result.hpp"

namespace rk::gamefiles {

// Relative to the project folder.
inline constexpr std::string_view kLocReplaceFile = "localisation/replace/zz_rktoolkit_l_english.yml";

// Key and text pairs in queue order.
using LocOverrides = std::vector<std::pair<std::string, std::string>>;

// Why a key cannot be written (empty, or holding white space, ":", a double
// quote or a control character), or nothing when it can.
std::optional<std::string> loc_key_refusal(std::string_view key);

// ` key:0 "text"`: double quotes in the text become apostrophes and line
// breaks the two characters \n; nothing else changes.
std::string loc_override_line(std::string_view key, std::string_view value);

// The replace file's new bytes (current: its bytes, nothing when there is
// no file): the first entry line of each key replaced, or one appended,
// every other line kept. Fails on a refused key.
Result<std::string> upsert_loc_override_bytes(std::optional<std::string_view> current,
                                              const LocOverrides& overrides);

// The new bytes with every entry line of the keys removed; nothing when no
// line was removed (or there is no file).
std::optional<std::string> remove_loc_override_bytes(std::optional<std::string_view> current,
                                                     const std::vector<std::string>& keys);

// upsert_loc_override_bytes on the project's file; answers kLocReplaceFile. Fails, writing nothing, on a refused
// key, with "Failed to create {}: {}" (the folder), "Failed to read {}: {}"
// (an existing file that cannot be read) or "Failed to write {}: {}".
// Empties the localisation cache after writing.
Result<std::string> write_loc_overrides(const std::filesystem::path& project, const LocOverrides& overrides);

// remove_loc_override_bytes on the project's file; answers kLocReplaceFile
// when the file was rewritten, nothing when no line was removed (or there is no
// file). Fails with "Failed to read {}: {}" or "Failed to write {}: {}".
// Empties the localisation cache after writing.
Result<std::optional<std::string>> remove_loc_overrides(const std::filesystem::path& project,
                                                        const std::vector<std::string>& keys);

}  // namespace rk::gamefiles
