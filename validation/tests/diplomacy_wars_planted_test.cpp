// The diplomacy and wars checks on the generated tree find exactly the
// faults gen-install planted, for the game alone and with its mod (which
// replaces history/diplomacy with nothing).
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "validation/tests/generated_install.hpp"
#include "validation/tests/validation_rows.hpp"

namespace rk::validation {
namespace planted_cases {

// "{severity}\t{message}" of each issue, sorted; the error text alone when
// the command fails.
std::vector<std::string> found(const std::string& domain, bool with_mod) {
    const test::GeneratedInstall& install = test::generated_install();
    Json args = {{"domain", domain}, {"installPath", install.game()}};
    if (with_mod) args["modPath"] = install.mod();
    const std::string answer = test::call("validate", args);
    if (!Json::accept(answer)) return {answer};
    std::vector<std::string> lines;
    for (const Json& issue : Json::parse(answer))
        lines.push_back(issue["severity"].get<std::string>() + "\t" + issue["message"].get<std::string>());
    std::sort(lines.begin(), lines.end());
    return lines;
}

TEST(GeneratedInstall, diplomacy_and_wars_find_exactly_the_planted_faults) {
    ASSERT_TRUE(test::generated_install().ok) << "gen-install failed";
    for (const char* domain : {"diplomacy", "wars"}) {
        for (bool with_mod : {false, true}) {
            const std::vector<std::string> expected = test::generated_install().expected(domain, with_mod);
            if (!with_mod) EXPECT_FALSE(expected.empty()) << domain << ": nothing planted";
            EXPECT_EQ(found(domain, with_mod), expected) << domain << (with_mod ? " with the mod" : " alone");
        }
    }
}

}  // namespace planted_cases
}  // namespace rk::validation
