// The key checks of new objects: what goes into script text as it is, and
// what also names a file of the project.
#include "mechanics/src/scaffold_key.hpp"

#include <gtest/gtest.h>

namespace rk::mechanics {
namespace {

TEST(ScaffoldKey, a_key_that_names_a_file_stays_in_its_folder) {
    struct Case {
        const char* key;
        bool script_key;
        bool file_key;
    };
    const Case cases[] = {
        {"my_monument", true, true},
        {"Grand-Wonder.2", true, true},
        {"\xc3\xa9glise", true, true},
        {"a.b", true, true},
        {"", false, false},
        {"a b", false, false},
        {"a=b", false, false},
        {"a/b", true, false},
        {"a\\b", true, false},
        {"..", true, false},
        {"a..b", true, false},
        {"../up", true, false},
        {"..\\up", true, false},
        {"/root", true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(check_scaffold_key(c.key).ok(), c.script_key) << c.key;
        const Result<void> file = check_file_scaffold_key(c.key);
        EXPECT_EQ(file.ok(), c.file_key) << c.key;
        if (!file.ok()) {
            EXPECT_EQ(file.error(), std::string("Invalid key: ") + c.key);
        }
    }
}

}  // namespace
}  // namespace rk::mechanics
