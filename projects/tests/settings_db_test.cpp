// The settings store on a real database file: creation on first use, the
// replace and delete rules, the byte-wise prefix range, the busy wait and
// the read-change-store in one write transaction, and the messages of a
// file that is not a database.
#include "projects/src/settings_db.hpp"

#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "user_folders_fixture.hpp"

namespace rk::projects {
namespace {

namespace fs = std::filesystem;

// Reads the raw bytes through stream buffer iterators, so whitespace and line ends survive; a file
// that cannot be opened gives an empty string.
std::string file_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs one query on the file with a connection of the test's own.
std::vector<std::string> query_column(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    std::vector<std::string> out;
    // Read-only without the create flag means a missing file fails to open instead of being made
    // by the check itself. A failed open or prepare leaves the result empty, which no caller here
    // expects, so the comparison fails.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
            // Only the first column is taken, and it must not be NULL because a string is built
            // from the pointer. The copy is made at once, since the next step invalidates the text
            // SQLite returned.
            while (sqlite3_step(stmt) == SQLITE_ROW)
                out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        }
        // Runs after a failed prepare too, where finalizing a null statement does nothing. It has
        // to come before the close, which refuses while a statement is still open.
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return out;
}

// Changes the file behind the store's back. The file must already exist, as the open does not
// create it, and a failed ASSERT leaves only this helper, not the test that called it.
void exec_on(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

using SettingsDb = UserFoldersTest;

TEST_F(SettingsDb, first_read_creates_folder_file_and_only_the_settings_table) {
    // Proves that the read below is what creates the folder, not the fixture.
    ASSERT_FALSE(fs::exists(settings_file().parent_path()));
    auto value = get_setting("installation_path");
    ASSERT_TRUE(value) << value.error();
    // An absent key is a successful read holding nullopt, not an error.
    EXPECT_EQ(*value, std::nullopt);
    ASSERT_TRUE(fs::is_regular_file(settings_file()));
    // The automatic index is the one SQLite adds for a unique or primary key, so its presence
    // shows that the table itself keeps keys unique.
    EXPECT_EQ(query_column(settings_file(), "SELECT type || ' ' || name FROM sqlite_master ORDER BY name"),
              (std::vector<std::string>{"table settings", "index sqlite_autoindex_settings_1"}));
}

TEST_F(SettingsDb, set_replaces_in_one_row_delete_of_absent_key_is_fine_and_empty_text_stays_text) {
    ASSERT_TRUE(set_setting("k", "one"));
    ASSERT_TRUE(set_setting("k", "two"));
    EXPECT_EQ(*get_setting("k"), "two");
    // Reading the value alone could not tell a replaced row from a second one, so the rows are
    // counted.
    EXPECT_EQ(query_column(settings_file(), "SELECT count(*) FROM settings WHERE key = 'k'"),
              std::vector<std::string>{"1"});

    ASSERT_TRUE(delete_setting("never-stored"));
    EXPECT_EQ(*get_setting("k"), "two");
    ASSERT_TRUE(delete_setting("k"));
    EXPECT_EQ(*get_setting("k"), std::nullopt);

    // Empty text must come back as a present value, distinct from the nullopt of a deleted key.
    ASSERT_TRUE(set_setting("empty", ""));
    auto empty = get_setting("empty");
    ASSERT_TRUE(empty);
    EXPECT_EQ(*empty, std::optional<std::string>(""));
}

TEST_F(SettingsDb, keys_and_values_are_kept_byte_for_byte) {
    const std::string texts[] = {"C:\\Mods\\A", "c:/mods/a", "\xC3\xA9t\xC3\xA9 \xE2\x80\x94 ok", "line\nbreak",
                                 "a'b\"c"};
    // All texts are stored before any is read. The first two differ only in case and slashes, so a
    // store that normalized keys would let the second overwrite the first.
    for (const std::string& t : texts) ASSERT_TRUE(set_setting("k:" + t, t));
    for (const std::string& t : texts) EXPECT_EQ(*get_setting("k:" + t), t);
}

// The bound is the exclusive end of the byte-wise range holding every string with the prefix; an
// empty bound means no such end exists.
struct BoundCase {
    std::string prefix;
    std::string bound;
};

// For "a\xFE\xFF\xFF" the two trailing FF bytes are dropped and FE is raised to FF, giving
// "a\xFF". A colon (3A) becomes a semicolon (3B). With nothing but FF bytes, or no bytes, there is
// nothing to raise and the bound is empty.
TEST(PrefixUpperBound, raises_the_last_byte_after_dropping_trailing_ff) {
    const BoundCase cases[] = {
        {"culture_color:__base__:", "culture_color:__base__;"},
        {"a", "b"},
        {"a\xFF", "b"},
        {"a\xFE\xFF\xFF", "a\xFF"},
        {"\xFF\xFF", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(prefix_upper_bound(c.prefix), c.bound) << c.prefix;
}

struct PrefixCase {
    std::string prefix;
    std::vector<std::string> keys;
};

// In a LIKE pattern "a_b:" would also match "aXb:x", and "a%" would match "abc:z". The key with
// ";x" sorts just past the bound of "__base__:" and must stay out, while a key equal to the prefix
// belongs in. "\xFF" exercises the listing with an empty bound.
TEST_F(SettingsDb, prefix_listing_takes_every_prefix_character_literally) {
    const char* stored[] = {
        "culture_color:__base__",   "culture_color:__base__:alpha",
        "culture_color:__base__;x", "culture_color:D:\\mods\\x:alpha",
        "culture_color:a_b:x",      "culture_color:aXb:x",
        "culture_color:a%b:y",      "culture_color:abc:z",
        "culture_color:a_b:",
    };
    for (const char* k : stored) ASSERT_TRUE(set_setting(k, "1 2 3"));
    const PrefixCase cases[] = {
        {"culture_color:__base__:", {"culture_color:__base__:alpha"}},
        {"culture_color:a_b:", {"culture_color:a_b:", "culture_color:a_b:x"}},
        {"culture_color:a%", {"culture_color:a%b:y"}},
        {"culture_color:D:\\mods\\x:", {"culture_color:D:\\mods\\x:alpha"}},
        {"culture_color:nobody:", {}},
        {"\xFF", {}},
    };
    for (const auto& c : cases) {
        auto pairs = list_settings_with_prefix(c.prefix);
        ASSERT_TRUE(pairs) << pairs.error();
        std::vector<std::string> keys;
        for (const auto& [k, v] : *pairs) keys.push_back(k);
        // Order counts here: "a_b:x" is stored before "a_b:" but is expected after it, in key
        // order.
        EXPECT_EQ(keys, c.keys) << c.prefix;
    }
}

TEST_F(SettingsDb, a_value_stored_as_a_blob_fails_the_read_with_its_key) {
    // Creates the file and table that the direct insert below needs.
    ASSERT_TRUE(set_setting("seed", "x"));
    // The blob holds the bytes of "hi", so only its storage type, not its content, makes the read
    // fail.
    exec_on(settings_file(), "INSERT INTO settings (key, value) VALUES ('num', X'6869')");
    auto value = get_setting("num");
    ASSERT_FALSE(value);
    EXPECT_TRUE(value.error().starts_with("Failed to read setting num: ")) << value.error();
    // One unreadable row fails the whole listing rather than being skipped.
    auto listed = list_settings_with_prefix("n");
    ASSERT_FALSE(listed);
    EXPECT_TRUE(listed.error().starts_with("Failed to read setting row: ")) << listed.error();
}

TEST_F(SettingsDb, a_write_waits_for_a_lock_another_connection_holds_briefly) {
    ASSERT_TRUE(set_setting("k", "before"));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(settings_file().c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // From here the connection belongs to the thread, which commits and closes it after 400 ms
    // while the write below is waiting.
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    });
    auto written = set_setting("k", "after");
    // Joined before any assertion, because an early return with a joinable thread would end the
    // process.
    release.join();
    ASSERT_TRUE(written) << written.error();
    EXPECT_EQ(*get_setting("k"), "after");
}

TEST_F(SettingsDb, an_update_changes_the_stored_value_and_a_failed_change_stores_nothing) {
    // Builds a change that appends its tail to the old value, or to "(none)" when the key is
    // absent, so the final text records which value each update saw.
    auto append = [](const char* tail) {
        return [tail](const std::optional<std::string>& old) -> Result<std::string> {
            return old.value_or("(none)") + tail;
        };
    };
    ASSERT_TRUE(update_setting("k", append("+1")));
    ASSERT_TRUE(update_setting("k", append("+2")));
    EXPECT_EQ(*get_setting("k"), "(none)+1+2");

    auto refused = update_setting("k", [](const std::optional<std::string>&) -> Result<std::string> {
        return fail("Failed to serialize: no");
    });
    ASSERT_FALSE(refused);
    // The callback's error comes back unchanged, with no prefix added by the store.
    EXPECT_EQ(refused.error(), "Failed to serialize: no");
    EXPECT_EQ(*get_setting("k"), "(none)+1+2");
    // The transaction was rolled back, not left holding the lock.
    ASSERT_TRUE(set_setting("k", "free"));
}

TEST_F(SettingsDb, an_update_takes_the_write_lock_before_it_reads) {
    // Another connection is in the middle of its own change: the update
    // must wait for it and start from its value, not from the one before.
    ASSERT_TRUE(set_setting("k", "before"));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(settings_file().c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // An immediate transaction takes the write lock but, with a rollback journal, still lets
    // others read the committed "before". An exclusive one would block the early read this test is
    // meant to expose.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "UPDATE settings SET value = 'other' WHERE key = 'k'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    });
    auto updated = update_setting("k", [](const std::optional<std::string>& old) -> Result<std::string> {
        return old.value_or("(none)") + "+mine";
    });
    release.join();
    ASSERT_TRUE(updated) << updated.error();
    // An update that read before locking would have started from "before" and could not produce
    // this text.
    EXPECT_EQ(*get_setting("k"), "other+mine");
}

TEST_F(SettingsDb, a_file_that_is_no_database_fails_every_operation_with_the_initialisation_error_only) {
    // One text is shorter than SQLite's 100-byte file header, the other long enough to contain a
    // full one; both must give the same message.
    for (const std::string& garbage : {std::string("not a database"), std::string(4096, '\x5A')}) {
        fs::create_directories(settings_file().parent_path());
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before the store opens it.
        std::ofstream(settings_file(), std::ios::binary | std::ios::trunc) << garbage;
        // SQLite reads the header only when a statement first needs it, so the failure appears
        // while initializing rather than while opening.
        const std::string expected = "Failed to initialize database: file is not a database";

        auto read = get_setting("k");
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error(), expected);
        auto write = set_setting("k", "v");
        ASSERT_FALSE(write);
        EXPECT_EQ(write.error(), expected);
        auto removed = delete_setting("k");
        ASSERT_FALSE(removed);
        EXPECT_EQ(removed.error(), expected);
        auto listed = list_settings_with_prefix("k:");
        ASSERT_FALSE(listed);
        EXPECT_EQ(listed.error(), expected);
        // The callback would succeed, so the error can only come from the database.
        auto updated = update_setting(
            "k", [](const std::optional<std::string>&) -> Result<std::string> { return std::string("v"); });
        ASSERT_FALSE(updated);
        EXPECT_EQ(updated.error(), expected);
        auto opened = open_settings_db();
        ASSERT_FALSE(opened);
        EXPECT_EQ(opened.error(), expected);

        // None of the six failed calls may have repaired, replaced or extended the file.
        EXPECT_EQ(file_bytes(settings_file()), garbage);
    }
}

TEST_F(SettingsDb, folder_errors_name_the_step_that_failed) {
    // A regular file occupies the folder's path, so creating the directory fails before any
    // database is opened.
    write_file("data/com.rktoolkit.app", "a file where the folder belongs");
    auto blocked = get_setting("k");
    ASSERT_FALSE(blocked);
    EXPECT_TRUE(blocked.error().starts_with("Failed to create app data directory: ")) << blocked.error();

    // With both variables gone no base folder can be worked out, and the error comes from that
    // earlier step instead of from directory creation.
    set_env("XDG_DATA_HOME", nullptr);
    set_env("HOME", nullptr);
    auto unresolved = set_setting("k", "v");
    ASSERT_FALSE(unresolved);
    EXPECT_EQ(unresolved.error(), "Failed to resolve app data directory: HOME is not set");
}

TEST_F(SettingsDb, a_database_path_that_is_a_folder_fails_to_open) {
    // The parent folder exists, so the directory step passes and the failure moves on to opening
    // the database.
    make_dir("data/com.rktoolkit.app/rk_diverar.db");
    auto read = get_setting("k");
    ASSERT_FALSE(read);
    EXPECT_TRUE(read.error().starts_with("Failed to open database: ")) << read.error();
}

}  // namespace
}  // namespace rk::projects
