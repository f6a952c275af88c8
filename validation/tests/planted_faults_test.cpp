// The generated tree is clean for the trade-node, units and colonial checks
// but for the faults gen-install plants and lists, for the game alone and
// with its mod.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "validation/tests/generated_install.hpp"
#include "validation/tests/validation_rows.hpp"

namespace rk::validation {
namespace {

std::vector<std::string> sorted(std::vector<std::string> lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
}

TEST(PlantedFaults, trade_units_and_colonial_checks_find_what_gen_install_planted) {
    const test::GeneratedInstall& tree = test::generated_install();
    ASSERT_TRUE(tree.ok) << "gen-install failed";
    for (const char* domain : {"trade_nodes", "units", "colonial_regions", "trade_companies"}) {
        for (bool with_mod : {false, true}) {
            Json args = {{"installPath", tree.game()}, {"domain", domain}};
            if (with_mod) args["modPath"] = tree.mod();
            const std::string answer = test::call("validate", args);
            ASSERT_EQ(answer.rfind("ERROR", 0), std::string::npos) << answer;
            std::vector<std::string> found;
            for (const Json& issue : Json::parse(answer))
                found.push_back(issue["severity"].get<std::string>() + "\t" + issue["message"].get<std::string>());
            const std::vector<std::string> planted = tree.expected(domain, with_mod);
            EXPECT_FALSE(planted.empty()) << domain;
            EXPECT_EQ(sorted(found), planted) << domain << (with_mod ? " with the mod" : " alone");
        }
    }
}

}  // namespace
}  // namespace rk::validation
