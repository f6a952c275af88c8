// Forking a mod: the proposed names, the refused folder names and other
// checks that come before anything is made, the descriptor rewrite byte for
// byte, the free-space rule, and the whole event sequences of a fork that
// succeeds, is canceled half-way or fails, with the target gone after the
// last two, and links, pipes and sockets in the source left out of the copy.
#include "projects/src/fork.hpp"
#include "projects/src/fork_descriptor.hpp"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <limits>

#include "projects/src/launcher_export.hpp"
#include "recording_app.hpp"
#include "user_folders_fixture.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::projects {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using gamefiles::test::read_text;

// Pairs a mod's display name with the folder name expected from it when no such folder exists yet.
struct FolderNameCase {
    const char* name;
    const char* folder;
};

TEST(ForkFolderName, letters_and_digits_with_single_underscores) {
    // Letters are lowered, and a run of other characters becomes one underscore, dropped at either
    // end: "A--B..C" gives "a_b_c". Only ASCII counts as a letter, so the two bytes of the umlaut
    // in the second row vanish with the leading underscores and leave "rger_2". A name with
    // nothing usable falls back to "fork".
    const FolderNameCase cases[] = {
        {"Better Trade & Colonies", "better_trade_colonies"},
        {"__\xC3\x84rger 2!", "rger_2"},
        {"!!!", "fork"},
        {"", "fork"},
        {"A--B..C", "a_b_c"},
        {"Mod 2 (Fork)", "mod_2_fork"},
    };
    // A mod folder that does not exist has no names taken, so no number is added to the results.
    fs::path none = "/nonexistent/mod";
    for (const FolderNameCase& c : cases) EXPECT_EQ(fork_folder_name(none, c.name), c.folder) << c.name;
}

TEST(ForkFolderName, taken_names_are_numbered_from_two) {
    // The process id keeps test runs going on at the same time out of each other's folder; the
    // removal that follows clears what an earlier run with the same id may have left.
    fs::path mods = fs::temp_directory_path() / ("rk-fork-names-" + std::to_string(::getpid()));
    fs::remove_all(mods);
    fs::create_directories(mods / "better_trade_colonies");
    EXPECT_EQ(fork_folder_name(mods, "Better Trade & Colonies"), "better_trade_colonies-2");
    // The next free number is found by existence, not by kind: with the folder and then "-2"
    // taken, the result must be "-3", even though "-2" is a plain file.
    std::ofstream(mods / "better_trade_colonies-2") << "a file takes the name too";
    EXPECT_EQ(fork_folder_name(mods, "Better Trade & Colonies"), "better_trade_colonies-3");
    fs::remove_all(mods);
}

TEST(ForkFolderNameProblem, only_one_plain_folder_name_is_accepted) {
    // The control characters go beyond the ASCII ones below the space: \x7F is DEL, and \xC2\x85
    // is the UTF-8 form of U+0085, which a check of single low bytes would let through.
    const char* refused[] = {"a/b",       "a\\b",        "/abs",       ".",           "..",     "../up",
                             "tab\there", "line\nbreak", "say \"hi\"", "nel\xC2\x85", "del\x7F"};
    for (const char* name : refused) {
        auto problem = fork_folder_name_problem(name);
        ASSERT_TRUE(problem) << name;
        EXPECT_EQ(*problem, "The folder name \"" + std::string(name) +
                                "\" cannot be used: it must be one plain folder name, without \"/\", \"\\\", double "
                                "quotes or control characters, and not \".\" or \"..\".");
    }
    // Dots are refused just for the exact names "." and "..", so "..." and ".hidden" pass, as do
    // spaces, a colon and letters outside ASCII.
    for (const char* name : {"my_fork", "with space", ".hidden", "...", "\xC3\x84rger", "a:b"})
        EXPECT_EQ(fork_folder_name_problem(name), std::nullopt) << name;
    // "{folder}.mod" within the file system's 255 bytes.
    EXPECT_EQ(fork_folder_name_problem(std::string(251, 'f')), std::nullopt);
    // 252 bytes plus the four of ".mod" make 256, one too many, while 251 just fits. The message
    // cuts the name to its first 60 bytes and adds "...", so a huge name does not flood it.
    EXPECT_EQ(fork_folder_name_problem(std::string(252, 'f')),
              "Invalid folder name \"" + std::string(60, 'f') +
                  "...\": a name that becomes a file name cannot be longer than 251 bytes");
}

// The expected text in after assumes the new name "New" and the path "/mods/new", which the loop
// passes for each row.
struct RewriteCase {
    const char* what;
    std::string before;
    std::string after;
};

TEST(RewriteDescriptor, name_and_path_lines_replaced_all_else_kept) {
    // A line is replaced when the text before its "=" is exactly name or path once blanks are
    // trimmed, so "  name = x" matches, but "Name", "name x = y" and a bare "name" do not. The
    // whole line goes, indentation and trailing comment included, while its line ending stays. A
    // missing path line is appended, ending in a plain line feed even after CRLF lines; a missing
    // name line is not.
    const RewriteCase cases[] = {
        {"name, path and a tags block", "name=\"Old\"\npath=\"C:/old\"\ntags={\n\t\"Map\"\n}\n",
         "name=\"New\"\npath=\"/mods/new\"\ntags={\n\t\"Map\"\n}\n"},
        {"carriage returns kept on replaced lines", "name = \"Old\" # c\r\nversion = \"1\"\r\n",
         "name=\"New\"\r\nversion = \"1\"\r\npath=\"/mods/new\"\n"},
        {"a path line appended after a line feed", "version=\"1\"", "version=\"1\"\npath=\"/mods/new\"\n"},
        {"the last line replaced without a terminator", "name=\"Old\"", "name=\"New\"\npath=\"/mods/new\"\n"},
        {"no name line gets none", "version=\"1\"\n", "version=\"1\"\npath=\"/mods/new\"\n"},
        {"empty", "", "path=\"/mods/new\"\n"},
        {"indented, repeated and inside a block", "  name = x\n{\n\tpath\t= y\n\tname=z\n}\n",
         "name=\"New\"\n{\npath=\"/mods/new\"\nname=\"New\"\n}\n"},
        {"lines that only look like it", "names = \"a\"\nName = \"b\"\nname\n name x = y\n# name = \"c\"\n\n",
         "names = \"a\"\nName = \"b\"\nname\n name x = y\n# name = \"c\"\n\npath=\"/mods/new\"\n"},
        {"other bytes stay undecoded", "# caf\xE9\nname=\"\xE9\"\n", "# caf\xE9\nname=\"New\"\npath=\"/mods/new\"\n"},
    };
    // The rewrite works on bytes: the row with a lone \xE9, which is not valid UTF-8, must pass
    // without an error and keep its comment line as it was.
    for (const RewriteCase& c : cases) EXPECT_EQ(rewrite_descriptor(c.before, "New", "/mods/new"), c.after) << c.what;
}

TEST(RewriteDescriptor, names_are_written_in_utf8) {
    EXPECT_EQ(rewrite_descriptor("name=\"x\"\n", "Caf\xC3\xA9 \xE6\x97\xA5", "/p"),
              "name=\"Caf\xC3\xA9 \xE6\x97\xA5\"\npath=\"/p\"\n");
}

TEST(ForkFreeSpace, the_size_plus_a_twentieth_plus_64_mib) {
    constexpr std::uint64_t MiB = 1024 * 1024;
    const std::string message = "Not enough free space: the fork needs about 100 MiB but the drive has ";
    // The space required for 100 MiB is 100 + 5 + 64 = 169 MiB, yet the message names just the 100
    // MiB of the copy itself.
    EXPECT_EQ(free_space_problem(100 * MiB, 150 * MiB), message + "150 MiB free.");
    // One byte short of the 169 MiB is refused, and the free space is rounded down to 168, so the
    // message does not show a figure that would have been enough.
    EXPECT_EQ(free_space_problem(100 * MiB, 169 * MiB - 1), message + "168 MiB free.");
    EXPECT_EQ(free_space_problem(100 * MiB, 169 * MiB), std::nullopt);
    // An empty copy still has to leave the fixed 64 MiB, and having exactly that much is
    // sufficient.
    EXPECT_EQ(free_space_problem(0, 64 * MiB), std::nullopt);
    constexpr std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    // The margins would push this sum past 64 bits. Wrapped round, it would become a small number
    // and let almost any drive pass; it has to stop at the maximum instead, so that max is enough
    // and max - 1 is not.
    EXPECT_EQ(free_space_problem(max - 10, max), std::nullopt);
    EXPECT_TRUE(free_space_problem(max - 10, max - 1));
}

// The tests fork from root()/src into the mod folder below the fixture's data folder, and read the
// outcome from the events a RecordingApp collected and from the files on disk.
class Fork : public UserFoldersTest {
protected:
    // Only computes the path and creates nothing, so tests can use its absence as proof that a
    // step left the disk alone.
    fs::path mod_folder() const { return data_home() / "Northgate" / "Realmkeeper IV" / "mod"; }

    // A source with the entries a plain fork copies and leaves out, in an
    // order that differs from the listing's.
    fs::path make_source() {
        // The sizes differ (3, 1, 2 and 4 bytes beside the descriptor), so a running total tells
        // which files were copied. "B.txt", "a" and "a.txt" fix the order as bytewise, capitals
        // first. ".GitHub" and "art.PSD" check that the names left out are matched without regard
        // to case.
        write_file("src/descriptor.mod", "name = \"Source Mod\"\npath = \"old\"\n");
        write_file("src/a.txt", "aa");
        write_file("src/B.txt", "BBB");
        write_file("src/a", "a");
        write_file("src/sub/c.txt", "cccc");
        write_file("src/.git/HEAD", "ref");
        write_file("src/sub/.GitHub/ci.yml", "x");
        write_file("src/art.PSD", "psd");
        return root() / "src";
    }

    // The parameters run slug, then name, while ForkRequest takes the name first; both are
    // strings, so a mix-up would compile. The closing false asks for a plain fork, not a full
    // copy. Each call also makes the game installation the request points to.
    ForkRequest request(const std::string& slug, const std::string& name = "My Fork") {
        return ForkRequest{make_installation("game").string(), (root() / "src").string(), name, slug, false};
    }

    // One transcript line: the event's name, a space, the payload as JSON and a line feed.
    // Expected sequences are made by adding these up.
    static std::string progress(std::uint64_t copied, std::uint64_t total, const std::string& file) {
        return "fork-progress " + Json(ForkProgress{copied, total, file}).dump() + "\n";
    }

    // Forks a source whose only files are a.txt ("aa") and sub/b.txt ("bbb")
    // among entries the fork leaves out, and checks that the fork completes
    // with just those two and its descriptor; gives the copy's folder.
    fs::path expect_only_the_real_files_forked(const std::string& slug) {
        auto plan = prepare_fork((root() / "src").string());
        // A fatal assertion needs a function returning void, and this one returns a path, so the
        // check is non-fatal and the if below guards the use of plan.
        EXPECT_TRUE(plan) << plan.error();
        if (plan) {
            // 2 + 3 bytes. The full size is the same, so the other entries are not counted even
            // for a full copy.
            EXPECT_EQ(plan->size_skip, 5u);
            EXPECT_EQ(plan->size_full, 5u);
        }
        RecordingApp app;
        // With an interval of 0ms no progress event is held back, which the tests expecting one
        // event per file rely on.
        EXPECT_TRUE(start_fork(app, request(slug), 0ms));
        EXPECT_TRUE(app.wait_for_finish());
        fs::path target = mod_folder() / slug;
        // A file in a subfolder is reported by its bare name, "b.txt". The source has no
        // descriptor, so the one written into the copy adds nothing to the total and has no
        // progress event of its own.
        EXPECT_EQ(app.transcript(), progress(0, 5, "") + progress(2, 5, "a.txt") + progress(5, 5, "b.txt") +
                                        "fork-finished " +
                                        Json(ForkFinished{std::nullopt, false, target.string(), "My Fork"}).dump() +
                                        "\n");
        EXPECT_EQ(read_text(target / "a.txt"), "aa");
        EXPECT_EQ(read_text(target / "sub" / "b.txt"), "bbb");
        std::vector<std::string> copied;
        std::error_code ec;
        // With the error code, a target that is missing gives an empty list and a failed
        // comparison below instead of an exception. The order of a directory walk is unspecified,
        // hence the sort before comparing.
        for (auto it = fs::recursive_directory_iterator(target, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            copied.push_back(it->path().lexically_relative(target).string());
        std::sort(copied.begin(), copied.end());
        EXPECT_EQ(copied, (std::vector<std::string>{"a.txt", "descriptor.mod", "sub", "sub/b.txt"}));
        return target;
    }
};

TEST_F(Fork, prepare_proposes_names_and_measures_both_sizes) {
    write_file("src/descriptor.mod", "name = \"Better Trade & Colonies\"\n");
    write_file("src/common/x.txt", "12345");
    write_file("src/.git/HEAD", "ref");
    write_file("src/gfx/big.psd", "psdpsd");
    auto plan = prepare_fork((root() / "src").string());
    ASSERT_TRUE(plan) << plan.error();
    EXPECT_EQ(plan->name, "Better Trade & Colonies (Fork)");
    // The folder name comes from the source's own name. Taken from the proposed name with
    // "(Fork)", it would have ended in "_fork".
    EXPECT_EQ(plan->slug, "better_trade_colonies");
    // 33 is the byte count of the descriptor written above, line feed included. The full size adds
    // 3 for .git/HEAD and 6 for big.psd.
    EXPECT_EQ(plan->size_skip, 5u + 33u);
    EXPECT_EQ(plan->size_full, 5u + 33u + 3u + 6u);
    EXPECT_GT(plan->free_bytes, 0u);
    // Preparing is a pure look: it proposes and measures but must not create the mod folder.
    EXPECT_FALSE(fs::exists(mod_folder()));

    fs::create_directories(mod_folder() / "better_trade_colonies");
    EXPECT_EQ(prepare_fork((root() / "src").string())->slug, "better_trade_colonies-2");
}

TEST_F(Fork, prepare_names_a_source_by_its_folder_else_mod) {
    write_file("Plain Folder/x.txt", "x");
    EXPECT_EQ(prepare_fork((root() / "Plain Folder").string())->name, "Plain Folder (Fork)");
    // A downloaded name loses what a descriptor line cannot hold.
    write_file("broken/descriptor.mod", "name = \"Two\nLines\tTab\"\n");
    // The line break and the tab are removed, not turned into spaces, so the words run together.
    EXPECT_EQ(prepare_fork((root() / "broken").string())->name, "TwoLinesTab (Fork)");
    make_dir("p/sub");
    // The path leads to the folder p, but its last part is "..", which is no name to offer, so the
    // fallback "Mod" is used. The subfolder has to exist for the path to resolve.
    auto nameless = prepare_fork((root() / "p" / "sub" / "..").string());
    ASSERT_TRUE(nameless) << nameless.error();
    EXPECT_EQ(nameless->name, "Mod (Fork)");
    EXPECT_EQ(nameless->slug, "mod");
    write_file("file", "x");
    EXPECT_EQ(prepare_fork((root() / "file").string()).error(), (root() / "file").string() + " is not a folder.");
}

TEST_F(Fork, a_fork_copies_in_name_order_reports_each_file_and_registers_the_copy) {
    fs::path source = make_source();
    RecordingApp app;
    // The blanks around the folder name are trimmed before use: the copy lands in "my_fork".
    ASSERT_TRUE(start_fork(app, request("  my_fork "), 0ms));
    ASSERT_TRUE(app.wait_for_finish());
    fs::path target = mod_folder() / "my_fork";
    std::uint64_t d = read_text(source / "descriptor.mod").size();
    // The terms stand in copying order: B.txt, a, a.txt, the descriptor, sub/c.txt. The descriptor
    // counts with its size in the source, although the rewritten one in the copy has another
    // length.
    std::uint64_t total = 3 + 1 + 2 + d + 4;
    // Starts with a zero event without a file name, then reports after each file the bytes copied
    // so far. Entries left out of a plain fork neither appear nor count, so the last figure
    // reaches the total.
    EXPECT_EQ(app.transcript(), progress(0, total, "") + progress(3, total, "B.txt") + progress(4, total, "a") +
                                    progress(6, total, "a.txt") + progress(6 + d, total, "descriptor.mod") +
                                    progress(total, total, "c.txt") + "fork-finished " +
                                    Json(ForkFinished{std::nullopt, false, target.string(), "My Fork"}).dump() + "\n");
    EXPECT_EQ(read_text(target / "descriptor.mod"), "name=\"My Fork\"\npath=\"" + target.string() + "\"\n");
    EXPECT_EQ(read_text(target / "sub" / "c.txt"), "cccc");
    EXPECT_FALSE(fs::exists(target / ".git"));
    EXPECT_FALSE(fs::exists(target / "sub" / ".GitHub"));
    EXPECT_FALSE(fs::exists(target / "art.PSD"));
    // The launcher file is named after the fork's display name, not after its folder, and points
    // to the copy by its full path.
    EXPECT_EQ(read_text(mod_folder() / "My Fork.mod"), "name=\"My Fork\"\npath=\"" + target.string() + "\"\n");
    // Rewriting must touch the copy's descriptor and leave the source's as it was.
    EXPECT_EQ(read_text(source / "descriptor.mod"), "name = \"Source Mod\"\npath = \"old\"\n");
}

TEST_F(Fork, a_full_copy_takes_what_a_plain_fork_leaves_out) {
    make_source();
    RecordingApp app;
    ForkRequest full = request("full");
    full.full_copy = true;
    ASSERT_TRUE(start_fork(app, full));
    ASSERT_TRUE(app.wait_for_finish());
    for (const char* rel : {".git/HEAD", "sub/.GitHub/ci.yml", "art.PSD"})
        EXPECT_TRUE(fs::is_regular_file(mod_folder() / "full" / rel)) << rel;
}

TEST_F(Fork, a_cancel_half_way_stops_before_the_next_entry_and_removes_the_copy) {
    fs::path source = make_source();
    RecordingApp app;
    // The handler runs inside the fork's own event, so the cancel is set before the fork can go on
    // to a.txt, the next entry. That makes the stopping point the same on each run.
    app.on_event = [](const std::string& event, const Json& payload) {
        if (event == "fork-progress" && payload["currentFile"] == "a") cancel_fork();
    };
    ASSERT_TRUE(start_fork(app, request("canceled"), 0ms));
    ASSERT_TRUE(app.wait_for_finish());
    std::uint64_t total = 10 + read_text(source / "descriptor.mod").size();
    // The last payload is spelled out as text to pin its shape: a cancel is no error, and path and
    // name are null because there is no copy to point to.
    EXPECT_EQ(app.transcript(), progress(0, total, "") + progress(3, total, "B.txt") + progress(4, total, "a") +
                                    "fork-finished {\"error\":null,\"canceled\":true,\"path\":null,\"name\":null}\n");
    EXPECT_FALSE(fs::exists(mod_folder() / "canceled"));
    EXPECT_FALSE(fs::exists(mod_folder() / "My Fork.mod"));
    EXPECT_TRUE(fs::is_regular_file(source / "a"));
}

TEST_F(Fork, a_copy_failure_ends_the_fork_and_removes_the_copy) {
    write_file("src/a.txt", "aa");
    write_file("src/c.txt", "c");
    // A named pipe put in a listed file's place is no file the copy can take.
    RecordingApp app;
    // The file is swapped once a.txt has been copied, by which time c.txt is already listed and
    // counted. This shows that an entry's kind is checked again at copy time; opening a pipe that
    // has no writer for reading could otherwise block the fork.
    app.on_event = [&](const std::string& event, const Json& payload) {
        if (event != "fork-progress" || payload["currentFile"] != "a.txt") return;
        fs::remove(root() / "src" / "c.txt");
        ASSERT_EQ(::mkfifo((root() / "src" / "c.txt").c_str(), 0644), 0);
    };
    ASSERT_TRUE(start_fork(app, request("failed"), 0ms));
    ASSERT_TRUE(app.wait_for_finish());
    std::uint64_t total = 2 + 1;
    // The total still includes the byte of c.txt, 2 + 1 = 3, though it was not copied. Unlike a
    // cancel, a failure carries a message and leaves canceled false.
    EXPECT_EQ(app.transcript(), progress(0, total, "") + progress(2, total, "a.txt") + "fork-finished " +
                                    Json(ForkFinished{"Failed to copy " + (root() / "src" / "c.txt").string() +
                                                          ": it is neither a file nor a folder",
                                                      false, std::nullopt, std::nullopt})
                                        .dump() +
                                    "\n");
    EXPECT_FALSE(fs::exists(mod_folder() / "failed"));
}

TEST_F(Fork, pipes_and_sockets_are_left_out_and_the_fork_completes) {
    write_file("src/a.txt", "aa");
    write_file("src/sub/b.txt", "bbb");
    const char* left_out[] = {"pipe", "sub/pipe", "socket"};
    ASSERT_EQ(::mkfifo((root() / "src" / "pipe").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo((root() / "src" / "sub" / "pipe").c_str(), 0644), 0);
    const std::string socket_path = (root() / "src" / "socket").string();
    // sun_path is a small fixed array, and the copy below does not check bounds, so a long
    // temporary folder must end the test here. Strictly less keeps one byte for the closing zero,
    // which address{} has already put there.
    ASSERT_LT(socket_path.size(), sizeof(sockaddr_un::sun_path));
    int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::copy(socket_path.begin(), socket_path.end(), address.sun_path);
    // bind creates the socket's entry in the file system, and that entry stays after the
    // descriptor is closed, so the fork meets it as a leftover file.
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ::close(sock);

    fs::path target = expect_only_the_real_files_forked("special");
    for (const char* rel : left_out) EXPECT_FALSE(fs::exists(fs::symlink_status(target / rel))) << rel;
}

TEST_F(Fork, links_are_left_out_and_the_fork_completes_with_the_real_files) {
    write_file("src/a.txt", "aa");
    write_file("src/sub/b.txt", "bbb");
    write_file("home/secret.txt", "the user's own file");
    write_file("outside/x.txt", "x");
    // Links to a file outside, to a folder, to nothing, inside the source,
    // up out of it, and one under a name a plain fork skips anyway.
    const std::pair<const char*, fs::path> links[] = {
        {"secret_link", root() / "home" / "secret.txt"},
        {"folder_link", root() / "outside"},
        {"dangling", root() / "gone"},
        {"sub/inner_link", "../a.txt"},
        {"sub/up", ".."},
        {".git", root() / "outside"},
    };
    // A relative target is resolved from the link's own folder: "../a.txt" in sub is src/a.txt,
    // and ".." in sub is src itself, a loop for any walk that followed links.
    for (const auto& [name, points_to] : links) fs::create_symlink(points_to, root() / "src" / name);

    fs::path target = expect_only_the_real_files_forked("linked");
    // symlink_status looks at the link itself. A plain fs::exists follows it and would answer
    // false for a copied dangling link, hiding the very thing tested.
    for (const auto& [name, points_to] : links)
        EXPECT_FALSE(fs::exists(fs::symlink_status(target / name))) << name;
}

TEST_F(Fork, a_launcher_file_that_cannot_be_written_removes_the_copy) {
    make_source();
    RecordingApp app;
    // With ".mod" this makes 304 bytes, more than a file name may have. The folder name "long" is
    // fine, so the fork starts and fails only when it writes the launcher file.
    std::string long_name(300, 'n');
    ASSERT_TRUE(start_fork(app, request("long", long_name)));
    ASSERT_TRUE(app.wait_for_finish());
    std::vector<RecordingApp::Event> events = app.events();
    ASSERT_FALSE(events.empty());
    // Just the last event is compared: this fork runs with the default interval, so which progress
    // events come before it is not fixed.
    EXPECT_EQ(
        events.back().second.dump(),
        Json(ForkFinished{"Failed to write " + (mod_folder() / (long_name + ".mod")).string() + ": File name too long",
                          false, std::nullopt, std::nullopt})
            .dump());
    EXPECT_FALSE(fs::exists(mod_folder() / "long"));
}

TEST_F(Fork, a_target_that_appeared_meanwhile_is_neither_copied_into_nor_removed) {
    make_source();
    write_file("late/mine.txt", "the user's own file");
    ProgressReporter reporter{nullptr, std::chrono::steady_clock::now(), 0ms};
    std::atomic<bool> no_cancel{false};
    // Called directly, because start_fork already refuses a folder that exists and would not get
    // this far. It stands for a folder made between that check and the copy.
    auto outcome = run_fork_copy(root() / "src", root() / "late", false, 10, reporter, no_cancel);
    ASSERT_FALSE(outcome);
    // Creating the target must fail when it exists. A call that accepts an existing folder would
    // go on to mix the copy with the user's files.
    EXPECT_EQ(outcome.error(), "Failed to create " + (root() / "late").string() + ": File exists");
    // The clean-up after a failure may remove just a folder the copy made itself; here it made
    // none.
    EXPECT_EQ(read_text(root() / "late" / "mine.txt"), "the user's own file");
    EXPECT_FALSE(fs::exists(root() / "late" / "a.txt"));
}

TEST_F(Fork, an_empty_source_gives_one_progress_event_and_a_descriptor) {
    make_dir("src");
    RecordingApp app;
    ASSERT_TRUE(start_fork(app, request("empty")));
    ASSERT_TRUE(app.wait_for_finish());
    fs::path target = mod_folder() / "empty";
    // With nothing to copy, the one progress event is the opening one, at 0 of 0.
    EXPECT_EQ(app.transcript(), progress(0, 0, "") + "fork-finished " +
                                    Json(ForkFinished{std::nullopt, false, target.string(), "My Fork"}).dump() + "\n");
    // An empty descriptor gains a path line but no name line, so the name appears in the finishing
    // event and not in this file.
    EXPECT_EQ(read_text(target / "descriptor.mod"), "path=\"" + target.string() + "\"\n");
}

// Folder name first, then display name, in the order request takes them.
struct RefusalCase {
    const char* what;
    std::string slug;
    std::string name;
    std::string error;
};

TEST_F(Fork, refusals_come_before_anything_is_made) {
    make_source();
    // The folder name is trimmed before it is checked: blanks and a tab count as empty, and " .. "
    // is reported as "..".
    const RefusalCase cases[] = {
        {"a blank folder name", " \t ", "N", "Please choose a folder name for the fork."},
        {"a folder name with a separator", "../outside", "N",
         "The folder name \"../outside\" cannot be used: it must be one plain folder name, without \"/\", \"\\\", "
         "double quotes or control characters, and not \".\" or \"..\"."},
        {"dot-dot", " .. ", "N",
         "The folder name \"..\" cannot be used: it must be one plain folder name, without \"/\", \"\\\", double "
         "quotes or control characters, and not \".\" or \"..\"."},
        {"a name with a line break", "ok", "two\nlines",
         "The fork's name cannot contain double quotes, line breaks or control characters."},
    };
    RecordingApp app;
    for (const RefusalCase& c : cases) {
        ForkRequest r = request(c.slug, c.name);
        auto started = start_fork(app, r);
        ASSERT_FALSE(started) << c.what;
        EXPECT_EQ(started.error(), c.error) << c.what;
    }
    ForkRequest not_a_folder = request("ok");
    not_a_folder.source_path = (root() / "src" / "a.txt").string();
    EXPECT_EQ(start_fork(app, not_a_folder).error(), not_a_folder.source_path + " is not a folder.");
    // Five refusals later the mod folder has still not been created, so the checks ran ahead of
    // any writing.
    EXPECT_FALSE(fs::exists(mod_folder()));

    fs::create_directories(mod_folder() / "taken");
    EXPECT_EQ(start_fork(app, request(" taken ")).error(),
              "A folder named \"taken\" already exists in your mod folder. Choose another name.");

    // The user's data folder holds the mod folder: copying it into itself.
    ForkRequest into_itself = request("inside");
    // The target would be Northgate/Realmkeeper IV/mod/inside below this source, so the copy would
    // be writing into the tree it is reading.
    into_itself.source_path = data_home().string();
    EXPECT_EQ(start_fork(app, into_itself).error(), "Cannot fork " + data_home().string() + " into " +
                                                        (mod_folder() / "inside").string() +
                                                        ": the new folder would lie inside the folder being copied.");
    EXPECT_FALSE(fs::exists(mod_folder() / "inside"));

    // Left to the end, because without these variables the mod folder can no longer be found and
    // the refusals above would not be reached.
    set_env("HOME", nullptr);
    set_env("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(start_fork(app, request("ok")).error(), "Failed to resolve Documents folder: HOME is not set");
    // A refused start reports through its return value alone, with no finishing event, and must
    // not leave the fork marked as running.
    EXPECT_TRUE(app.events().empty());
    EXPECT_FALSE(fork_in_progress());
}

TEST_F(Fork, one_fork_at_a_time_and_an_old_cancel_never_stops_a_new_fork) {
    make_source();
    std::mutex gate;
    // Taken before the fork starts, so its first event has to wait. Without this, a quick fork
    // could finish before the checks on a running one were made.
    std::unique_lock hold(gate);
    RecordingApp app;
    // The first fork waits in its first event until the test lets it go.
    app.on_event = [&gate](const std::string& event, const Json& payload) {
        // Just the opening event has an empty file name. The lock is released again at once; it
        // serves only to wait for the test.
        if (event == "fork-progress" && payload["currentFile"] == "") std::lock_guard wait(gate);
    };
    ASSERT_TRUE(start_fork(app, request("first")));
    EXPECT_TRUE(fork_in_progress());
    EXPECT_EQ(start_fork(app, request("second")).error(), "A fork is already in progress.");
    // The arguments are checked before the running fork is, so a blank folder name gets its own
    // message even now.
    EXPECT_EQ(start_fork(app, request(" ")).error(), "Please choose a folder name for the fork.");
    // Must come before the wait: the fork is blocked on this lock, and waiting for its end while
    // holding it would not return.
    hold.unlock();
    ASSERT_TRUE(app.wait_for_finish());
    EXPECT_FALSE(fs::exists(mod_folder() / "second"));

    // No fork is running, so this cancel has nothing to stop. The next start has to discard it, or
    // the new fork would end as canceled.
    cancel_fork();
    // A second app keeps the two forks' events apart and has no handler that waits on the gate.
    // Its start succeeds only if the first fork is no longer marked as running once
    // wait_for_finish returns.
    RecordingApp next;
    ASSERT_TRUE(start_fork(next, request("after_cancel")));
    ASSERT_TRUE(next.wait_for_finish());
    EXPECT_EQ(next.events().back().second["canceled"], false);
    EXPECT_TRUE(fs::is_directory(mod_folder() / "after_cancel"));
}

}  // namespace
}  // namespace rk::projects
