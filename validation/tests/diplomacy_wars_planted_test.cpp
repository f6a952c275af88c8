// The diplomacy and wars checks on the generated tree find exactly the
// faults gen-install planted, for the game alone and with its mod (which
// replaces history/diplomacy with nothing).
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "validation/tests/gen_install_tree.hpp"
#include "validation/tests/validation_rows.hpp"

namespace rk::validation {
namespace planted_cases {

// "{severity}\t{message}" of each issue, sorted.
std::vector<std::string> found(const std::string& domain, bool with_mod) {
    const test::GeneratedTree& tree = test::generated_tree();
    Json args = {{"domain", domain}, {"installPath", tree.game()}};
    if (with_mod) args["modPath"] = tree.mod();
    const std::string answer = test::call("validate", args);
    EXPECT_EQ(answer.rfind("ERROR", 0), std::string::npos) << answer;
    std::vector<std::string> lines;
    if (answer.rfind("ERROR", 0) == 0) return lines;
    for (const Json& issue : Json::parse(answer))
        lines.push_back(issue["severity"].get<std::string>() + "\t" + issue["message"].get<std::string>());
    std::sort(lines.begin(), lines.end());
    return lines;
}

TEST(PlantedFaults, diplomacy_and_wars_find_what_gen_install_planted) {
    ASSERT_TRUE(test::generated_tree().written);
    for (const char* domain : {"diplomacy", "wars"}) {
        for (bool with_mod : {false, true}) {
            const std::vector<std::string> planted = test::generated_tree().planted(domain, with_mod);
            if (!with_mod) EXPECT_FALSE(planted.empty()) << domain << ": the manifest lists the planted faults";
            EXPECT_EQ(found(domain, with_mod), planted) << domain << (with_mod ? " with the mod" : " alone");
        }
    }
}

}  // namespace planted_cases
}  // namespace rk::validation
