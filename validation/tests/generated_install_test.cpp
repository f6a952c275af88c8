// The generated installation is clean for the checks but for the faults its
// generator planted: each domain finds exactly those, alone and with the mod.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "validation/tests/generated_install.hpp"
#include "validation/tests/validation_rows.hpp"

namespace rk::validation {
namespace {

// Runs the validate command and turns its answer into "severity\tmessage" lines, the form
// expected() gives. Both sides are sorted, so the order of the findings does not count.
std::vector<std::string> found(std::string_view domain, bool with_mod) {
    const test::GeneratedInstall& install = test::generated_install();
    Json args = {{"installPath", install.game()}, {"domain", domain}};
    if (with_mod) args["modPath"] = install.mod();
    const std::string answer = test::call("validate", args);
    std::vector<std::string> lines;
    // An answer that is not JSON becomes the only line, so the comparison fails and prints that
    // text instead of throwing in parse.
    if (!Json::accept(answer)) return {answer};
    for (const Json& issue : Json::parse(answer)) {
        lines.push_back(issue["severity"].get<std::string>() + "\t" + issue["message"].get<std::string>());
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

TEST(GeneratedInstall, the_map_checks_find_exactly_the_planted_faults) {
    const test::GeneratedInstall& install = test::generated_install();
    // ok stays false when the generator exits with an error, and faults is then empty, so nothing
    // below could be compared.
    ASSERT_TRUE(install.ok) << "gen-install failed";
    for (const char* domain : {"areas", "continents", "climate"}) {
        for (bool with_mod : {false, true}) {
            const std::vector<std::string> expected = install.expected(domain, with_mod);
            // Without this, a domain the manifest does not list would pass whenever the check
            // finds nothing.
            EXPECT_FALSE(expected.empty()) << domain << ": nothing planted";
            EXPECT_EQ(found(domain, with_mod), expected) << domain << (with_mod ? " with the mod" : " alone");
        }
    }
}

}  // namespace
}  // namespace rk::validation
