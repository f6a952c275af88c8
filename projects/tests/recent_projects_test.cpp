// The recent-projects list: identity keys, display names, order, trimming,
// the stored form read back entry by entry, and the commands' load, change
// and store on a real settings database, overlapping calls of threads and of
// processes included.
#include "projects/src/recent_projects.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <iostream>
#include <set>
#include <thread>

#include "projects/src/settings_db.hpp"
#include "user_folders_fixture.hpp"

namespace rk::projects {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::system_clock;

// Leaving out the project, or passing nullopt, gives the path /mods/ plus the name, not a
// base-game entry. A test that wants a base-game entry has to reset project_path afterwards.
RecentProject entry(std::string name, std::int64_t last_opened, bool pinned = false,
                    std::optional<std::string> project = std::nullopt, std::string install = "/games/rk4") {
    RecentProject e;
    e.project_path = project ? project : std::optional<std::string>("/mods/" + name);
    e.install_path = std::move(install);
    e.display_name = std::move(name);
    e.last_opened = last_opened;
    e.pinned = pinned;
    return e;
}

// Runs `call(i)` in `count` child processes that start together (each waits
// on a pipe until the parent closes it) and gives each child's exit code:
// separate processes share no lock but the database's.
std::vector<int> run_in_processes(int count, const std::function<Result<void>(int)>& call) {
    // The pipe carries no data. When it cannot be made, the empty result fails the callers'
    // comparison with twenty zeros.
    int gate[2];
    if (::pipe(gate) != 0) return {};
    std::vector<pid_t> children;
    for (int i = 0; i < count; ++i) {
        pid_t child = ::fork();
        // A child inherits both ends and has to close its copy of the writing end, or its own read
        // would never see the end of the pipe. The parent keeps its copy open until the last fork,
        // so no child gets past the read before the others exist.
        if (child == 0) {
            ::close(gate[1]);
            char byte;
            // The read returns 0 once no writing end is open any more, and that ends the wait. It
            // is repeated only when a signal interrupts it.
            while (::read(gate[0], &byte, 1) < 0 && errno == EINTR) {
            }
            auto done = call(i);
            // The child leaves through _exit, which runs no destructors or exit handlers of the
            // copied test program and flushes no streams. The message therefore has to be flushed
            // here.
            if (!done) std::cerr << "process " << i << ": " << done.error() << std::endl;
            ::_exit(done ? 0 : 1);
        }
        // A failed fork adds no child, so the result is shorter than count and the comparison in
        // the test fails.
        if (child > 0) children.push_back(child);
    }
    ::close(gate[0]);
    ::close(gate[1]);
    // The parent waits for each child, so the list is read after the last one has finished.
    std::vector<int> codes;
    for (pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child ended by a signal gives -1, which sets it apart from the 1 of a call that
        // returned an error.
        codes.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
    return codes;
}

std::vector<std::string> names(const std::vector<RecentProject>& list) {
    std::vector<std::string> out;
    for (const auto& e : list) out.push_back(e.display_name);
    return out;
}

struct KeyCase {
    std::optional<std::string> project;
    std::string install;
    std::string key;
};

TEST(RecentProjectKey, spellings_of_one_folder_share_a_key) {
    // Backslashes become slashes, letters are lowered beyond ASCII too, and trailing separators
    // go, so "/" ends up empty. With a project the installation plays no part in the key. Without
    // one the key is the installation behind a prefix, so the game folder opened as base game and
    // the same folder opened as a project stay two entries.
    const KeyCase cases[] = {
        {"C:/Mods/Foo/", "/i", "c:/mods/foo"},
        {"c:\\mods\\FOO", "/other", "c:/mods/foo"},
        {"/home/u/Mods/Foo//", "/i", "/home/u/mods/foo"},
        {"/home/u/\xC3\x84RGER", "/i", "/home/u/\xC3\xA4rger"},
        {"/", "/i", ""},
        {std::nullopt, "C:\\Games\\Game", "__base__|c:/games/game"},
        {std::nullopt, "c:/games/game/", "__base__|c:/games/game"},
        {std::nullopt, "/games/rk4", "__base__|/games/rk4"},
        {"/games/rk4", "/games/rk4", "/games/rk4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(recent_project_key(c.project, c.install), c.key) << c.project.value_or("(none)") << " " << c.install;
}

TEST(UnixMillis, whole_milliseconds_and_zero_before_1970) {
    const system_clock::time_point epoch{};
    EXPECT_EQ(unix_millis(epoch), 0);
    // 1,500,999 microseconds are 1500.999 milliseconds, and the fraction is cut off, not rounded.
    EXPECT_EQ(unix_millis(epoch + std::chrono::microseconds(1'500'999)), 1500);
    // Times before the epoch are clamped to 0 and do not turn negative.
    EXPECT_EQ(unix_millis(epoch - milliseconds(1)), 0);
    EXPECT_EQ(unix_millis(epoch - std::chrono::hours(24 * 365)), 0);
    EXPECT_EQ(unix_millis(epoch + std::chrono::seconds(1'700'000'000)), 1'700'000'000'000);
}

struct OrderCase {
    const char* what;
    std::vector<RecentProject> list;
    std::vector<std::string> sorted;
};

TEST(SortRecentProjects, pinned_first_then_newest_and_stable) {
    // In the first row B is the newest with 300 but comes last: the pinned entries go ahead of it,
    // and between them C with 200 precedes A with 100. The row with the extreme values would come
    // out reversed if times were compared as unsigned numbers, or by a subtraction that overflows.
    const OrderCase cases[] = {
        {"pins and times", {entry("A", 100, true), entry("B", 300), entry("C", 200, true)}, {"C", "A", "B"}},
        {"equal times keep their order", {entry("old", 5), entry("x", 9), entry("new", 5)}, {"x", "old", "new"}},
        {"equal pinned times keep their order", {entry("p1", 5, true), entry("p2", 5, true)}, {"p1", "p2"}},
        {"negative is older than positive",
         {entry("neg", -20), entry("zero", 0), entry("pos", 1)},
         {"pos", "zero", "neg"}},
        {"signed, not unsigned", {entry("min", INT64_MIN), entry("max", INT64_MAX)}, {"max", "min"}},
        {"pinned old beats unpinned new", {entry("new", 1000), entry("old", 1, true)}, {"old", "new"}},
    };
    // The case is copied because the sort works in place and the table is const.
    for (auto c : cases) {
        sort_recent_projects(c.list);
        EXPECT_EQ(names(c.list), c.sorted) << c.what;
    }
}

TEST(SortRecentProjects, long_lists_with_equal_keys_keep_their_order) {
    // Long enough that an unstable sort would reorder equal entries.
    std::vector<RecentProject> list;
    std::vector<std::string> newer, older;
    for (int i = 0; i < 60; ++i) {
        std::string name = "e" + std::to_string(i);
        // Every third entry gets the time 50 and the rest get 10, which makes 20 newer and 40
        // older entries in alternating runs.
        list.push_back(entry(name, i % 3 == 0 ? 50 : 10));
        (i % 3 == 0 ? newer : older).push_back(name);
    }
    sort_recent_projects(list);
    // The expected order is the newer names followed by the older ones, each group in the order it
    // was inserted.
    newer.insert(newer.end(), older.begin(), older.end());
    EXPECT_EQ(names(list), newer);
}

TEST(TrimRecentProjects, keeps_every_pin_and_fifteen_unpinned) {
    // The counts lie around the limit of fifteen. With 16 unpinned entries behind the 20 pins, 35
    // remain and the last one is u14; with 14 nothing is cut and the last one is u13.
    for (std::size_t unpinned : {14u, 15u, 16u, 30u}) {
        std::vector<RecentProject> list;
        for (int p = 0; p < 20; ++p) list.push_back(entry("pin" + std::to_string(p), 0, true));
        for (std::size_t i = 0; i < unpinned; ++i) list.push_back(entry("u" + std::to_string(i), 0));
        trim_recent_projects(list);
        ASSERT_EQ(list.size(), 20 + std::min<std::size_t>(unpinned, 15)) << unpinned;
        EXPECT_EQ(list.back().display_name, "u" + std::to_string(std::min<std::size_t>(unpinned, 15) - 1));
    }
    // The walk counts unpinned entries wherever pins sit between them.
    std::vector<RecentProject> mixed;
    // The list runs u0, p0, u1, p1 and so on. Only u15 is the sixteenth unpinned entry, so it goes
    // while p15 behind it stays: 15 unpinned and 16 pinned make 31.
    for (int i = 0; i < 16; ++i) {
        mixed.push_back(entry("u" + std::to_string(i), 0));
        mixed.push_back(entry("p" + std::to_string(i), 0, true));
    }
    trim_recent_projects(mixed);
    EXPECT_EQ(mixed.size(), 31u);
    EXPECT_EQ(mixed.back().display_name, "p15");
}

TEST(DedupeRecentProjects, removes_every_match_and_inherits_a_pin) {
    // The entries a and c spell one folder in two ways, and the pin is on the second of them, so
    // the walk must not stop at the first match. Foo2 shares the beginning of the key but not the
    // whole key, and stays.
    std::vector<RecentProject> list = {entry("a", 1, false, "C:/Mods/Foo/"), entry("b", 2),
                                       entry("c", 3, true, "c:\\mods\\foo"), entry("d", 4, false, "/mods/Foo2")};
    bool pinned = false;
    dedupe_recent_projects(list, recent_project_key(std::string("C:\\MODS\\FOO"), "/any"), pinned);
    EXPECT_EQ(names(list), (std::vector<std::string>{"b", "d"}));
    EXPECT_TRUE(pinned);

    // Without a match the flag keeps the value the caller gave it, and the list is unchanged.
    bool stays = false;
    dedupe_recent_projects(list, "nothing", stays);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_FALSE(stays);
}

struct DecodeCase {
    const char* what;
    std::string text;
    std::vector<std::string> names;
};

TEST(DecodeRecentProjects, a_damaged_element_is_left_out_alone) {
    const std::string good_a =
        R"({"projectPath":"/m/a","installPath":"/i","displayName":"A","lastOpened":1,"pinned":false,"missing":false})";
    // This element leaves out projectPath, pinned and missing, which are the keys that may be
    // absent, and has a negative time, which is allowed.
    const std::string good_b = R"({"installPath":"/i","displayName":"B","lastOpened":-7})";
    // The element under test sits between two good ones, so a result of A and B shows that it was
    // dropped alone and that reading went on behind it.
    auto list_of = [&](const std::string& middle) { return "[" + good_a + "," + middle + "," + good_b + "]"; };
    // An optional key may be absent, but when present it needs the right type, so a null pinned
    // drops the element. lastOpened must be written as a plain integer: 2.0 and 1.7e12 are
    // refused, and so is 9223372036854775808, one more than a signed 64-bit number can hold. A
    // known key given twice drops the element, while an unknown one may repeat. When the text as a
    // whole is not one array, or something follows it, the result is empty.
    const DecodeCase cases[] = {
        {"valid",
         list_of(R"({"projectPath":null,"installPath":"/i","displayName":"M","lastOpened":2})"),
         {"A", "M", "B"}},
        {"extra keys skipped",
         list_of(R"({"installPath":"/i","displayName":"M","lastOpened":2,"colour":[1,{"x":[]}],"colour":1})"),
         {"A", "M", "B"}},
        {"displayName absent", list_of(R"({"installPath":"/i","lastOpened":2})"), {"A", "B"}},
        {"installPath absent", list_of(R"({"displayName":"M","lastOpened":2})"), {"A", "B"}},
        {"lastOpened absent", list_of(R"({"installPath":"/i","displayName":"M"})"), {"A", "B"}},
        {"pinned null", list_of(R"({"installPath":"/i","displayName":"M","lastOpened":2,"pinned":null})"), {"A", "B"}},
        {"missing as text",
         list_of(R"({"installPath":"/i","displayName":"M","lastOpened":2,"missing":"no"})"),
         {"A", "B"}},
        {"lastOpened with exponent",
         list_of(R"({"installPath":"/i","displayName":"M","lastOpened":1.7e12})"),
         {"A", "B"}},
        {"lastOpened with fraction", list_of(R"({"installPath":"/i","displayName":"M","lastOpened":2.0})"), {"A", "B"}},
        {"lastOpened above 64 bits",
         list_of(R"({"installPath":"/i","displayName":"M","lastOpened":9223372036854775808})"),
         {"A", "B"}},
        {"projectPath a number",
         list_of(R"({"projectPath":5,"installPath":"/i","displayName":"M","lastOpened":2})"),
         {"A", "B"}},
        {"key given twice",
         list_of(R"({"installPath":"/i","displayName":"M","lastOpened":2,"displayName":"N"})"),
         {"A", "B"}},
        {"key case matters", list_of(R"({"installpath":"/i","displayName":"M","lastOpened":2})"), {"A", "B"}},
        {"element not an object", list_of(R"("text")"), {"A", "B"}},
        {"element an array", list_of(R"(["/m","/i","M",2,false,false])"), {"A", "B"}},
        {"spaces around the array", "  \n" + list_of(R"(null)") + "\t ", {"A", "B"}},
        {"not JSON", "[{oops", {}},
        {"an object, not an array", good_a, {}},
        {"text after the array", "[" + good_a + "] x", {}},
        {"empty text", "", {}},
        {"empty array", "[]", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(names(decode_recent_projects(c.text)), c.names) << c.what;

    // The keys left out of the second element must come back as no project path, not pinned and
    // not missing.
    auto decoded = decode_recent_projects("[" + good_a + "," + good_b + "]");
    ASSERT_EQ(decoded.size(), 2u);
    EXPECT_EQ(decoded[1].project_path, std::nullopt);
    EXPECT_EQ(decoded[1].last_opened, -7);
    EXPECT_FALSE(decoded[1].pinned);
    EXPECT_FALSE(decoded[1].missing);
}

TEST(DecodeRecentProjects, a_deeply_nested_extra_value_neither_fails_nor_exhausts_the_stack) {
    // A reader that calls itself for each level would need 200,000 nested calls here. The value
    // belongs to an unknown key, so it has to be skipped and its element kept.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    auto list = decode_recent_projects(R"([{"installPath":"/i","displayName":"A","lastOpened":1,"x":)" + deep + "}]");
    EXPECT_EQ(names(list), std::vector<std::string>{"A"});
}

TEST(EncodeRecentProjects, compact_with_every_key_in_order) {
    std::vector<RecentProject> list = {entry("A", 5, true, "/m/a"),
                                       entry("Base game @ /i", -1, false, std::nullopt, "/i")};
    // entry() turned the missing project into a /mods/ path, so it is cleared here to get a
    // base-game entry that is written as null.
    list[1].project_path.reset();
    auto text = encode_recent_projects(list);
    ASSERT_TRUE(text) << text.error();
    // The whole text is compared, so a changed key order, added white space or a dropped null or
    // false value would show.
    EXPECT_EQ(
        *text,
        R"([{"projectPath":"/m/a","installPath":"/games/rk4","displayName":"A","lastOpened":5,"pinned":true,"missing":false},)"
        R"({"projectPath":null,"installPath":"/i","displayName":"Base game @ /i","lastOpened":-1,"pinned":false,"missing":false}])");
    // Reading the text back must give an equal list, the null path and the negative time included.
    EXPECT_EQ(decode_recent_projects(*text), list);
}

using RecentProjects = UserFoldersTest;

TEST_F(RecentProjects, display_name_from_the_descriptor_else_the_folder) {
    write_file("mods/blank_first/descriptor.mod", "name = \"  \"\nname = \"Later\"\n");
    write_file("mods/spaced/descriptor.mod", "version = 1\nname = \"  My Mod  \"\n");
    write_file("mods/block/descriptor.mod", "name = { a }\nname = \"Later\"\n");
    write_file("mods/other_file/thing.mod", "name = \"From Thing\"\n");
    make_dir("mods/none/common");
    struct Case {
        std::optional<std::string> project;
        std::string name;
    };
    const std::string m = (root() / "mods").string();
    // The first name key decides: when it is blank or a block, the folder name is used and the
    // later text is not. A usable name keeps its outer spaces. A folder that no longer exists
    // still gets its last component, and Windows separators are split as well. "/" and "/mods/.."
    // have no last name and are answered whole. The base-game text keeps the installation path as
    // given, with its trailing slash.
    const Case cases[] = {
        {m + "/blank_first", "blank_first"},
        {m + "/spaced", "  My Mod  "},
        {m + "/block", "block"},
        {m + "/other_file", "From Thing"},
        {m + "/none/", "none"},
        {m + "/gone", "gone"},
        {"C:\\Mods\\Bar\\", "Bar"},
        {"/mods/x/.", "x"},
        {"/", "/"},
        {"/mods/..", "/mods/.."},
        {std::nullopt, "Base game @ /games/rk4/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(recent_display_name(c.project, "/games/rk4/"), c.name) << c.project.value_or("(none)");
}

TEST_F(RecentProjects, recording_two_spellings_keeps_one_entry_with_the_later_values) {
    write_file("Mods/Foo/descriptor.mod", "name = \"Foo Mod\"\n");
    std::string first = (root() / "Mods/Foo/").string();
    // This spelling differs in case from the folder on disk. It has the same key, but where names
    // are case-sensitive no descriptor is found under it, so the display name becomes FOO.
    std::string later = (root() / "mods/FOO").string();
    ASSERT_TRUE(record_recent_project("/games/a", first));
    // The list is read before the second call so that the replaced entry can still be compared.
    auto before = *load_recent_projects();
    ASSERT_TRUE(record_recent_project("/games/b", later));
    auto list = *load_recent_projects();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].project_path, later);
    EXPECT_EQ(list[0].install_path, "/games/b");
    EXPECT_EQ(list[0].display_name, "FOO");
    // Both calls may fall within one millisecond, so the times may be equal.
    EXPECT_GE(list[0].last_opened, before[0].last_opened);
    EXPECT_EQ(before[0].display_name, "Foo Mod");
}

TEST_F(RecentProjects, base_game_and_project_entries_of_one_folder_are_separate) {
    // The second call has the same base-game key and replaces the first entry, so its spelling is
    // the one shown. The third names that folder as a project, which gives another key and a
    // second entry.
    ASSERT_TRUE(record_recent_project("C:\\Games\\Game", std::nullopt));
    ASSERT_TRUE(record_recent_project("c:/games/game/", std::nullopt));
    ASSERT_TRUE(record_recent_project("/x", std::string("C:\\Games\\Game")));
    auto list = *load_recent_projects();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].display_name, "Base game @ c:/games/game/");
    // Two calls can get the same time, and the sort keeps equal entries in order, so a new entry
    // has to go in ahead of the old ones to come first here.
    EXPECT_EQ(list[0].display_name, "Game");
}

TEST_F(RecentProjects, a_pin_survives_recording_again_under_another_installation) {
    ASSERT_TRUE(store_recent_projects({entry("Foo", 1, true, "/mods/foo", "/old"), entry("Bar", 2)}));
    // The old entry is found by its project alone, since neither the case of the path nor the
    // other installation matters. Its pin passes to the new entry, which takes its place with the
    // new paths.
    ASSERT_TRUE(record_recent_project("/new", std::string("/MODS/foo/")));
    auto list = *load_recent_projects();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[0].pinned);
    EXPECT_EQ(list[0].install_path, "/new");
    EXPECT_EQ(list[0].project_path, "/MODS/foo/");
}

TEST_F(RecentProjects, recording_past_fifteen_drops_the_oldest_unpinned_only) {
    std::vector<RecentProject> stored;
    // The times run from 1000 for u0 down to 986 for u14, so u14 is the oldest unpinned entry. The
    // pins are older still and show that age does not count against them.
    for (int i = 0; i < 15; ++i) stored.push_back(entry("u" + std::to_string(i), 1000 - i));
    for (int i = 0; i < 3; ++i) stored.push_back(entry("p" + std::to_string(i), i, true));
    sort_recent_projects(stored);
    ASSERT_TRUE(store_recent_projects(stored));
    ASSERT_TRUE(record_recent_project("/games/rk4", std::string("/mods/new")));
    auto list = *load_recent_projects();
    // The new entry makes sixteen unpinned ones, and u14 is cut: three pins and fifteen others
    // make 18. The order is p2, p1, p0, new, u0 and so on down to u13.
    ASSERT_EQ(list.size(), 18u);
    EXPECT_EQ(names(list)[0], "p2");
    EXPECT_EQ(names(list)[3], "new");
    EXPECT_EQ(list.back().display_name, "u13");
}

TEST_F(RecentProjects, unpinning_an_entry_behind_the_fifteen_newest_removes_it) {
    // The pinned entry has the time 1 and the others 100 to 114. Once unpinned it sorts last as
    // the sixteenth unpinned entry, so the trim within the same call removes it.
    std::vector<RecentProject> stored = {entry("old", 1, true)};
    for (int i = 0; i < 15; ++i) stored.push_back(entry("u" + std::to_string(i), 100 + i));
    sort_recent_projects(stored);
    ASSERT_TRUE(store_recent_projects(stored));
    // The installation differs from the stored one, but with a project given the key does not
    // depend on it.
    ASSERT_TRUE(set_recent_project_pinned("/elsewhere", std::string("/mods/old"), false));
    auto list = *load_recent_projects();
    EXPECT_EQ(list.size(), 15u);
    EXPECT_EQ(names(list).front(), "u14");
    EXPECT_EQ(names(list).back(), "u0");
}

TEST_F(RecentProjects, pinning_keeps_last_opened_and_reorders) {
    ASSERT_TRUE(store_recent_projects({entry("a", 30), entry("b", 20), entry("c", 10)}));
    ASSERT_TRUE(set_recent_project_pinned("/games/rk4", std::string("/mods/c"), true));
    auto list = *load_recent_projects();
    EXPECT_EQ(names(list), (std::vector<std::string>{"c", "a", "b"}));
    // Pinning is not opening: c moves to the front by its pin while its time stays 10.
    EXPECT_EQ(list[0].last_opened, 10);
}

TEST_F(RecentProjects, pinning_nothing_still_stores_sorted_and_trimmed_while_removing_nothing_changes_nothing) {
    std::vector<RecentProject> unsorted;
    for (int i = 0; i < 17; ++i) unsorted.push_back(entry("u" + std::to_string(i), i));
    // Storing neither sorts nor trims, so the seventeen entries are kept with the oldest first.
    ASSERT_TRUE(store_recent_projects(unsorted));

    // No entry has this key, and the list must come back exactly as it was, still unsorted and
    // over the limit.
    ASSERT_TRUE(remove_recent_project("/games/rk4", std::string("/mods/none")));
    EXPECT_EQ(*load_recent_projects(), unsorted);

    // Nothing matches here either, but pinning sorts and trims the list before storing it. The
    // times 16 down to 2 are kept, and u1 and u0 fall off.
    ASSERT_TRUE(set_recent_project_pinned("/games/rk4", std::string("/mods/none"), true));
    auto list = *load_recent_projects();
    ASSERT_EQ(list.size(), 15u);
    EXPECT_EQ(list.front().display_name, "u16");
    EXPECT_EQ(list.back().display_name, "u2");
}

TEST_F(RecentProjects, removing_takes_every_entry_with_the_key_and_does_not_sort) {
    // The entries a and a2 share a key, so both go. The remaining b and c have the times 1 and 9,
    // and a sort would have put c first.
    ASSERT_TRUE(store_recent_projects(
        {entry("b", 1), entry("a", 5, false, "/Mods/A"), entry("c", 9), entry("a2", 7, false, "/mods/a/")}));
    ASSERT_TRUE(remove_recent_project("/anything", std::string("/MODS/A")));
    EXPECT_EQ(names(*load_recent_projects()), (std::vector<std::string>{"b", "c"}));
}

TEST_F(RecentProjects, text_that_is_no_list_reads_empty_and_the_next_record_replaces_it) {
    ASSERT_TRUE(set_setting("recent_projects", "{not json"));
    auto listed = list_recent_projects();
    ASSERT_TRUE(listed) << listed.error();
    EXPECT_TRUE(listed->empty());
    // Listing is a pure read: the text that could not be decoded is still there until a command
    // stores a new list.
    EXPECT_EQ(*get_setting("recent_projects"), "{not json");
    ASSERT_TRUE(record_recent_project("/games/rk4", std::nullopt));
    EXPECT_EQ(load_recent_projects()->size(), 1u);
}

TEST_F(RecentProjects, one_damaged_stored_element_does_not_cost_the_rest) {
    // The second element has a fractional time and is left out when read. Recording then adds to
    // what could be read, so the pinned Kept stays in front of the new entry.
    ASSERT_TRUE(set_setting("recent_projects",
                            R"([{"installPath":"/i","displayName":"Kept","lastOpened":50,"pinned":true},)"
                            R"({"installPath":"/i","displayName":"Damaged","lastOpened":1.5}])"));
    ASSERT_TRUE(record_recent_project("/games/rk4", std::string("/mods/new")));
    EXPECT_EQ(names(*load_recent_projects()), (std::vector<std::string>{"Kept", "new"}));
}

TEST_F(RecentProjects, listing_marks_missing_folders_without_storing_it) {
    fs::path game = make_installation("games/rk4");
    fs::path gone_game = make_dir("games/emptied");
    write_file("mods/with_descriptor/descriptor.mod", "name = \"D\"\n");
    make_dir("mods/with_map/map");
    write_file("mods/gfx_is_a_file/gfx", "");
    make_dir("mods/lost");
    // The lambda gives the full path as an optional, the form entry() takes for a project.
    auto project = [&](const char* rel) { return std::optional<std::string>((root() / rel).string()); };
    // The times fall from 9 to 2, so the entries are already in sorted order and the flags below
    // can be compared by position.
    std::vector<RecentProject> stored = {
        entry("base", 9, false, std::nullopt, game.string()),
        entry("base gone", 8, false, std::nullopt, gone_game.string()),
        entry("descriptor", 7, false, project("mods/with_descriptor"), game.string()),
        entry("map", 6, false, project("mods/with_map"), game.string()),
        entry("gfx file", 5, false, project("mods/gfx_is_a_file"), game.string()),
        entry("lost", 4, false, project("mods/lost"), game.string()),
        entry("absent", 3, false, project("mods/absent"), game.string()),
        entry("good project, gone game", 2, false, project("mods/with_map"), gone_game.string()),
    };
    // entry() gave these two a project path, which has to go before they count as base-game
    // entries.
    stored[0].project_path.reset();
    stored[1].project_path.reset();
    ASSERT_TRUE(store_recent_projects(stored));
    auto listed = list_recent_projects();
    ASSERT_TRUE(listed) << listed.error();
    std::vector<bool> missing;
    for (const auto& e : *listed) missing.push_back(e.missing);
    // An entry is missing when its installation or its project is. The emptied game folder exists
    // but holds no game, and it marks the last entry too, although that project is intact. A file
    // named gfx and an empty folder do not count as projects.
    EXPECT_EQ(missing, (std::vector<bool>{false, true, false, false, true, true, true, true}));
    // The flags were worked out for the answer alone, so the stored entries still say false.
    auto reloaded = load_recent_projects();
    ASSERT_TRUE(reloaded);
    for (const auto& e : *reloaded) EXPECT_FALSE(e.missing) << e.display_name;
}

TEST_F(RecentProjects, a_list_that_cannot_be_written_as_json_leaves_the_stored_text) {
    ASSERT_TRUE(store_recent_projects({entry("a", 1)}));
    // The first star opens the result, the second the optional text inside it.
    std::string before = **get_setting("recent_projects");
    // The byte FF does not occur in UTF-8, so the list cannot be turned into JSON. That has to
    // fail before the database is written, which the unchanged text below confirms.
    auto stored = store_recent_projects({entry("bad \xFF byte", 2)});
    ASSERT_FALSE(stored);
    EXPECT_TRUE(stored.error().starts_with("Failed to serialize recent projects: ")) << stored.error();
    EXPECT_EQ(**get_setting("recent_projects"), before);
}

TEST_F(RecentProjects, twenty_overlapping_records_lose_no_update) {
    // Twenty pinned entries, so the trim keeps them all; each call refreshes
    // one of them, and a lost update would leave its old installation behind.
    std::vector<RecentProject> seeded;
    for (int i = 0; i < 20; ++i)
        seeded.push_back(entry("m" + std::to_string(i), i + 1, true, "/mods/m" + std::to_string(i), "/old"));
    ASSERT_TRUE(store_recent_projects(seeded));
    std::vector<std::thread> calls;
    // The list has its full size before the threads start and each thread writes just its own
    // slot, so no lock is needed here.
    std::vector<std::string> errors(20);
    for (int i = 0; i < 20; ++i) {
        // The index is captured by value because the loop goes on changing i while the thread
        // runs.
        calls.emplace_back([i, &errors] {
            auto done = record_recent_project("/new", "/mods/m" + std::to_string(i));
            if (!done) errors[i] = done.error();
        });
    }
    // The errors and the stored list may be read only after the last thread has finished.
    for (auto& t : calls) t.join();
    for (const auto& e : errors) EXPECT_EQ(e, "");
    auto list = *load_recent_projects();
    ASSERT_EQ(list.size(), 20u);
    for (const auto& e : list) {
        // If two calls had loaded the same list and stored it one after the other, the first
        // change would be gone and its entry would still say /old.
        EXPECT_EQ(e.install_path, "/new") << *e.project_path;
        EXPECT_TRUE(e.pinned) << *e.project_path;
    }
}

TEST_F(RecentProjects, twenty_processes_recording_at_once_keep_the_fifteen_a_sequential_run_keeps) {
    // A fresh settings folder: the processes also race to create the file.
    auto codes = run_in_processes(20, [](int i) { return record_recent_project("/games/rk4", "/mods/m" + std::to_string(i)); });
    // A call that failed, a child that crashed and a fork that did not happen would all break this
    // comparison.
    EXPECT_EQ(codes, std::vector<int>(20, 0));
    auto list = *load_recent_projects();
    ASSERT_EQ(list.size(), 15u);
    std::set<std::string> keys;
    for (const auto& e : list) keys.insert(recent_project_key(e.project_path, e.install_path));
    // Fifteen different keys show that no project was stored twice.
    EXPECT_EQ(keys.size(), 15u);
    // Entries recorded in the same millisecond may have equal times, so the order is checked as
    // not rising.
    for (std::size_t i = 1; i < list.size(); ++i) EXPECT_GE(list[i - 1].last_opened, list[i].last_opened);
}

TEST_F(RecentProjects, twenty_processes_changing_the_list_at_once_lose_no_update) {
    // As with threads: twenty pinned entries, each process refreshes one.
    std::vector<RecentProject> seeded;
    for (int i = 0; i < 20; ++i)
        seeded.push_back(entry("m" + std::to_string(i), i + 1, true, "/mods/m" + std::to_string(i), "/old"));
    ASSERT_TRUE(store_recent_projects(seeded));
    // Each process loads, changes and stores the whole list, so these steps must run as one unit
    // across processes too, or one store would undo another.
    auto codes = run_in_processes(20, [](int i) { return record_recent_project("/new", "/mods/m" + std::to_string(i)); });
    EXPECT_EQ(codes, std::vector<int>(20, 0));
    auto list = *load_recent_projects();
    ASSERT_EQ(list.size(), 20u);
    for (const auto& e : list) {
        // An entry still showing /old would be an update that another process overwrote. The pin
        // must have been taken over from the seeded entry, as the call itself sets none.
        EXPECT_EQ(e.install_path, "/new") << *e.project_path;
        EXPECT_TRUE(e.pinned) << *e.project_path;
    }
}

}  // namespace
}  // namespace rk::projects
