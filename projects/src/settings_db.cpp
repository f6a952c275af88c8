// The settings store over SQLite's C API: each statement prepared anew, with
// positional parameters bound as text.
#include "settings_db.hpp"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

#include "platform/src/user_folders.hpp"

namespace rk::projects {

namespace fs = std::filesystem;

namespace {

// Keeps settings as rows of one table and turns SQLite's result codes into Result errors that say
// which operation failed. Each public operation on a key or prefix first calls open_settings_db,
// which makes sure the table is there, then runs its SQL through Statement; the connection closes
// when the function returns. The helpers in the unnamed namespace give back a bare reason, and the
// public functions put the context in front. update_setting alone spans several statements, so it
// holds a WriteTransaction that undoes the work unless the commit succeeded.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings (\n"
    "    key TEXT PRIMARY KEY,\n"
    "    value TEXT NOT NULL\n"
    ");";
constexpr const char* kSelectValue = "SELECT value FROM settings WHERE key = ?1";
constexpr const char* kUpsertValue =
    "INSERT INTO settings (key, value) VALUES (?1, ?2)\n"
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kDeleteKey = "DELETE FROM settings WHERE key = ?1";
// Half-open range: the lower end is included, the upper end is not. The column's default binary
// collation compares bytes, which is what prefix_upper_bound counts on.
constexpr const char* kSelectRange = "SELECT key, value FROM settings WHERE key >= ?1 AND key < ?2";

std::string message_of(sqlite3* db) { return sqlite3_errmsg(db); }

// A prepared statement, finalised on every path out.
class Statement {
public:
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt_); }

    // An object exists only after a successful prepare, so the other methods need no check of the
    // handle. It sits on the heap because the class can be neither copied nor moved.
    static Result<std::unique_ptr<Statement>> prepare(sqlite3* db, const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            sqlite3_finalize(stmt);
            return fail(message_of(db));
        }
        return std::unique_ptr<Statement>(new Statement(db, stmt));
    }

    // Parameter numbers start at 1, as in ?1, while text_column counts columns from 0. The length
    // is passed explicitly, so the view needs no terminating zero, and SQLITE_TRANSIENT makes
    // SQLite take its own copy, so the text may go away before step.
    Result<void> bind_text(int index, std::string_view text) {
        // A null pointer would bind SQL NULL, not the empty text.
        const char* data = text.data() ? text.data() : "";
        if (sqlite3_bind_text64(stmt_, index, data, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) != SQLITE_OK)
            return fail(message_of(db_));
        return {};
    }

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step() { return sqlite3_step(stmt_); }

    // A column read as text; a value stored as another type is refused
    // rather than converted.
    Result<std::string> text_column(int index) {
        // The type has to be asked before sqlite3_column_text, because it is undefined once a
        // conversion has taken place.
        if (sqlite3_column_type(stmt_, index) != SQLITE_TEXT)
            return fail("column " + std::to_string(index) + " is not text");
        const unsigned char* text = sqlite3_column_text(stmt_, index);
        if (text == nullptr) return fail(message_of(db_));
        // Asked after the text call, so it counts the bytes of the UTF-8 form just fetched; with
        // it, a value containing zero bytes is copied whole.
        int size = sqlite3_column_bytes(stmt_, index);
        return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
    }

    std::string error() const { return message_of(db_); }

private:
    Statement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
    sqlite3* db_;
    sqlite3_stmt* stmt_;
};

std::shared_ptr<sqlite3> own(sqlite3* db) {
    return std::shared_ptr<sqlite3>(db, [](sqlite3* d) { sqlite3_close_v2(d); });
}

// Runs one statement that returns no rows, with its text parameters.
Result<void> run_write(sqlite3* db, const char* sql, std::initializer_list<std::string_view> params) {
    auto stmt = Statement::prepare(db, sql);
    if (!stmt) return stmt.failure();
    int index = 1;
    for (std::string_view p : params) {
        if (auto bound = (*stmt)->bind_text(index++, p); !bound) return bound;
    }
    // Outside a transaction SQLite commits the statement as it completes, so success means stored;
    // inside update_setting the change still waits for COMMIT.
    if ((*stmt)->step() != SQLITE_DONE) return fail((*stmt)->error());
    return {};
}

// The value of a key on an open connection; the error is SQLite's reason.
Result<std::optional<std::string>> read_value(sqlite3* db, std::string_view key) {
    auto stmt = Statement::prepare(db, kSelectValue);
    if (!stmt) return stmt.failure();
    if (auto bound = (*stmt)->bind_text(1, key); !bound) return bound.failure();
    int rc = (*stmt)->step();
    // No row means the key is absent, a success with an empty optional. A stored empty text comes
    // back as an optional that holds "".
    if (rc == SQLITE_DONE) return std::optional<std::string>{};
    if (rc != SQLITE_ROW) return fail((*stmt)->error());
    auto value = (*stmt)->text_column(0);
    if (!value) return value.failure();
    return std::optional<std::string>{std::move(*value)};
}

// Rolls an open transaction back on every path out but the commit.
struct WriteTransaction {
    sqlite3* db;
    bool committed = false;
    explicit WriteTransaction(sqlite3* open_db) : db(open_db) {}
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;
    ~WriteTransaction() {
        if (!committed) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
};

}  // namespace

Result<SettingsConnection> open_settings_db() {
    auto folder = platform::app_data_folder();
    if (!folder) return fail("Failed to resolve app data directory: " + folder.error());
    std::error_code ec;
    fs::create_directories(*folder, ec);
    if (ec) return fail("Failed to create app data directory: " + ec.message());

    fs::path file = *folder / kSettingsFileName;
    sqlite3* raw = nullptr;
    // No per-connection mutex: a connection never leaves the call that opened it.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    // Owned before the result code is tested, because a failed open usually still yields a handle
    // that has to be closed.
    std::shared_ptr<sqlite3> db = own(raw);
    if (rc != SQLITE_OK) {
        std::string reason = raw ? message_of(raw) : sqlite3_errstr(rc);
        return fail("Failed to open database: " + reason);
    }
    // Set before the table is created, as that statement may already have to wait for another
    // connection's lock.
    sqlite3_busy_timeout(raw, kSettingsBusyTimeoutMs);
    if (sqlite3_exec(raw, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail("Failed to initialize database: " + message_of(raw));
    return SettingsConnection{std::move(db)};
}

Result<std::optional<std::string>> get_setting(std::string_view key) {
    auto conn = open_settings_db();
    if (!conn) return conn.failure();
    auto value = read_value(conn->db.get(), key);
    if (!value) return fail("Failed to read setting " + std::string(key) + ": " + value.error());
    return value;
}

Result<void> set_setting(std::string_view key, std::string_view value) {
    auto conn = open_settings_db();
    if (!conn) return conn.failure();
    if (auto done = run_write(conn->db.get(), kUpsertValue, {key, value}); !done)
        return fail("Failed to save setting " + std::string(key) + ": " + done.error());
    return {};
}

// The callback runs while the write lock is held, so it should be quick and must not call
// set_setting: that would open a second connection, wait up to 5000 ms for this very lock and
// fail. The callback's own error goes back without a prefix.
Result<void> update_setting(std::string_view key, const SettingChange& change) {
    auto conn = open_settings_db();
    if (!conn) return conn.failure();
    sqlite3* db = conn->db.get();
    auto save_failed = [&](const std::string& reason) {
        return fail("Failed to save setting " + std::string(key) + ": " + reason);
    };
    // The busy timeout covers the wait for the write lock here; a deferred
    // transaction would take it only at the write, and two readers wanting
    // to write then cannot wait for each other.
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return save_failed(message_of(db));
    // Created only after BEGIN succeeded, so there is a transaction to roll back. Declared after
    // conn, so it is destroyed first, while the connection is still open.
    WriteTransaction transaction{db};
    auto value = read_value(db, key);
    if (!value) return fail("Failed to read setting " + std::string(key) + ": " + value.error());
    auto changed = change(*value);
    if (!changed) return changed.failure();
    if (auto done = run_write(db, kUpsertValue, {key, *changed}); !done) return save_failed(done.error());
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return save_failed(message_of(db));
    // Set only after COMMIT succeeded, so a refused commit is still rolled back.
    transaction.committed = true;
    return {};
}

Result<void> delete_setting(std::string_view key) {
    auto conn = open_settings_db();
    if (!conn) return conn.failure();
    if (auto done = run_write(conn->db.get(), kDeleteKey, {key}); !done)
        return fail("Failed to delete setting " + std::string(key) + ": " + done.error());
    return {};
}

// For example "ab_" becomes "ab`", as 0x5F rises to 0x60, and "a" followed by a 0xFF byte becomes
// "b". Dropping the 0xFF bytes first keeps the increment from wrapping to 0.
std::string prefix_upper_bound(std::string_view prefix) {
    std::string bound(prefix);
    while (!bound.empty() && static_cast<unsigned char>(bound.back()) == 0xFF) bound.pop_back();
    if (!bound.empty()) bound.back() = static_cast<char>(static_cast<unsigned char>(bound.back()) + 1);
    return bound;
}

Result<std::vector<std::pair<std::string, std::string>>> list_settings_with_prefix(std::string_view prefix) {
    auto conn = open_settings_db();
    if (!conn) return conn.failure();
    std::string bound = prefix_upper_bound(prefix);
    auto stmt = Statement::prepare(conn->db.get(), kSelectRange);
    if (!stmt) return fail("Failed to prepare prefix query: " + stmt.error());
    for (auto [index, text] : {std::pair{1, prefix}, std::pair{2, std::string_view(bound)}}) {
        if (auto bound_ok = (*stmt)->bind_text(index, text); !bound_ok)
            return fail("Failed to query settings by prefix: " + bound_ok.error());
    }
    // The query asks for no order, so callers must not count on one. One unreadable row fails the
    // whole call, and the pairs gathered so far are dropped.
    std::vector<std::pair<std::string, std::string>> pairs;
    for (;;) {
        int rc = (*stmt)->step();
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) return fail("Failed to read setting row: " + (*stmt)->error());
        auto key = (*stmt)->text_column(0);
        if (!key) return fail("Failed to read setting row: " + key.error());
        auto value = (*stmt)->text_column(1);
        if (!value) return fail("Failed to read setting row: " + value.error());
        pairs.emplace_back(std::move(*key), std::move(*value));
    }
    return pairs;
}

}  // namespace rk::projects
