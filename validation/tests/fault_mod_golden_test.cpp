// validate_all on testdata's fault mod over the installation at the default
// date, against its golden answer: every finding of the nine checks, with
// its severity, its message and its jump, in the order the checks give them.
#include <string>

#include <gtest/gtest.h>

#include "gamefiles/tests/temp_tree.hpp"
#include "validation/tests/validation_rows.hpp"

namespace rk::validation {
namespace {

namespace fs = std::filesystem;

TEST(ValidationGolden, the_fault_mod_gives_the_golden_answer) {
    const fs::path testdata = gamefiles::test::testdata_root();
    const Json golden = Json::parse(gamefiles::test::read_text(testdata.parent_path() /
                                                               "validation/tests/golden/validate_all_faults.json"),
                                    nullptr, false);
    ASSERT_FALSE(golden.is_discarded());
    const std::string answer = test::call("validate_all", {{"installPath", (testdata / "install").string()},
                                                           {"modPath", (testdata / "mods/validation_faults").string()}});
    // Compared as text, so that the order of the reports, issues and fields counts.
    EXPECT_EQ(answer, golden.dump()) << answer;
}

}  // namespace
}  // namespace rk::validation
