// Tests of the file held open for reads of its parts: the parts read back
// exactly, a part beyond the end fails rather than coming back short, and
// what cannot be read as a file is refused as read_whole_file refuses it.
#include "gamefiles/src/whole_file.hpp"

#include <sys/stat.h>

#include <string>

#include <gtest/gtest.h>

#include "gamefiles/tests/temp_tree.hpp"

namespace rk::gamefiles {
namespace {

using test::TempTree;

TEST(OpenFile, parts_read_back_and_a_part_past_the_end_fails) {
    TempTree t;
    const std::string bytes = "0123456789";
    std::error_code error;
    std::optional<OpenFile> file = OpenFile::open(t.write("a.bin", bytes), error);
    ASSERT_TRUE(file) << error.message();
    EXPECT_EQ(file->size(), bytes.size());
    const struct {
        std::uint64_t offset;
        std::size_t size;
        const char* expected;  // null: the read fails
    } cases[] = {{0, 10, "0123456789"}, {3, 4, "3456"}, {9, 1, "9"}, {10, 0, ""}, {8, 3, nullptr}, {20, 1, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.offset) + "+" + std::to_string(c.size));
        std::string out(c.size, '?');
        const bool read = file->read_at(c.offset, out, error);
        if (!c.expected) {
            EXPECT_FALSE(read);
            EXPECT_EQ(error.message(), "the file changed while it was read");
            continue;
        }
        EXPECT_TRUE(read) << error.message();
        EXPECT_EQ(out, c.expected);
    }
    std::optional<std::string> all = file->read_all(error);
    ASSERT_TRUE(all) << error.message();
    EXPECT_EQ(*all, bytes);
}

TEST(OpenFile, a_file_that_grew_since_it_was_opened_is_read_whole) {
    TempTree t;
    const auto path = t.write("grows.txt", "abc");
    std::error_code error;
    std::optional<OpenFile> file = OpenFile::open(path, error);
    ASSERT_TRUE(file) << error.message();
    t.write("grows.txt", "abcdefgh");
    EXPECT_EQ(file->read_all(error).value_or("<failed>"), "abcdefgh");
}

TEST(OpenFile, what_is_not_a_readable_file_is_refused) {
    TempTree t;
    t.write("folder/x.txt", "x");
    const auto pipe = t.root / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::error_code error;
    EXPECT_FALSE(OpenFile::open(t.root / "missing", error));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
    EXPECT_FALSE(OpenFile::open(pipe, error));
    EXPECT_EQ(error.message(), "not a regular file");
    // A folder opens, as read_whole_file's does, and its read reports it.
    std::optional<OpenFile> folder = OpenFile::open(t.root / "folder", error);
    ASSERT_TRUE(folder) << error.message();
    EXPECT_FALSE(folder->read_all(error));
    EXPECT_EQ(error, std::errc::is_a_directory);
}

}  // namespace
}  // namespace rk::gamefiles
