// The settings store: one SQLite file of text keys and text values in the
// application data folder, the only place the user's choices outlive a run.
// Every operation opens its own connection, runs one statement (a
// read-change-store: one write transaction) and closes again, so nothing of
// the store is held in memory and concurrent commands are ordered by
// SQLite's file locking alone.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/src/result.hpp"

struct sqlite3;

namespace rk::projects {

inline constexpr const char* kSettingsFileName = "rk_diverar.db";
inline constexpr int kSettingsBusyTimeoutMs = 5000;

// An open connection; closed when the last owner lets go, close errors
// ignored.
struct SettingsConnection {
    std::shared_ptr<sqlite3> db;
};

// Creates the application data folder when missing, opens (or creates) the
// database file in it and makes sure the table exists.
Result<SettingsConnection> open_settings_db();

// The value of a key, none when the key is absent.
Result<std::optional<std::string>> get_setting(std::string_view key);
// Inserts the key or replaces its value.
Result<void> set_setting(std::string_view key, std::string_view value);
// The new value of a key from its old one (none when absent); an error
// leaves the stored value as it was.
using SettingChange = std::function<Result<std::string>(const std::optional<std::string>&)>;
// Reads, changes and stores a key in one write transaction that takes the
// write lock before the read (waiting up to the busy timeout), so a
// read-change-store of another process never falls in between and no
// update is lost.
Result<void> update_setting(std::string_view key, const SettingChange& change);
// Removing an absent key is no error.
Result<void> delete_setting(std::string_view key);

// The (key, value) pairs whose key begins with the prefix, compared byte by
// byte: no pattern characters, so "_" and "%" match only themselves.
Result<std::vector<std::pair<std::string, std::string>>> list_settings_with_prefix(std::string_view prefix);

// The exclusive upper end of the keys that begin with the prefix: trailing
// 0xFF bytes dropped, the last remaining byte raised by one; empty when no
// byte remains (the range is then empty).
std::string prefix_upper_bound(std::string_view prefix);

}  // namespace rk::projects
