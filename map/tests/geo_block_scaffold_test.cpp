// Tests of the geography block templates, byte for byte.
#include "map/src/geo_block_scaffold.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rk::map {
namespace {

TEST(geo_block_scaffold, templates_are_exact_with_lf_tabs_and_no_final_lf) {
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"area keeps order and repeats", scaffold_province_list_text("new_area", {12, 7, 12}),
         "new_area = {\n\t12 7 12\n}"},
        {"empty list leaves the tab alone", scaffold_province_list_text("key", {}), "key = {\n\t\n}"},
        {"ids in plain decimal", format_province_list_block("a", {0, 4294967295u, 10}), "a = {\n\t0 4294967295 10\n}"},
        {"region", format_region_block("x_region", "y_area"), "x_region = {\n\tareas = {\n\t\ty_area\n\t}\n}"},
        {"superregion", format_superregion_block("s_superregion", "r_region"), "s_superregion = {\n\tr_region\n}"},
        {"keys are copied verbatim", format_region_block(" a {b} ", "c d"),
         " a {b}  = {\n\tareas = {\n\t\tc d\n\t}\n}"},
        {"member keys too", format_superregion_block("k", "}\"x"), "k = {\n\t}\"x\n}"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, c.expected) << c.name;
}

}  // namespace
}  // namespace rk::map
