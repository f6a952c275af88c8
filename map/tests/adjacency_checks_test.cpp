// Tests of the adjacency checks: sea straits through land, strait ends that
// are not coastal land, pairs connected twice, and the map inputs they read.
#include "map/src/adjacency_checks.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamefiles/src/memo_cache.hpp"
#include "gamefiles/tests/temp_tree.hpp"
#include "test_bitmaps.hpp"
#include "testdata_install.hpp"

namespace rk::map {
namespace {

AdjRow row(std::int64_t from, std::int64_t to, std::string kind, std::int64_t through) {
    return AdjRow{from, to, std::move(kind), through, -1, -1, -1, -1, ""};
}

// The defaulted comparison needs all three fields equal, so a finding with the right text but the
// wrong row index still fails its case.
struct Issue {
    std::string severity;
    std::string message;
    std::uint64_t row;
    friend bool operator==(const Issue&, const Issue&) = default;
};

// The order is kept, so comparing the result also pins the sequence in which the checks report,
// both within a row and from row to row.
std::vector<Issue> plain(const std::vector<AdjacencyIssue>& issues) {
    std::vector<Issue> out;
    for (const AdjacencyIssue& i : issues) out.push_back({i.severity, i.message, i.row});
    return out;
}

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of Issue;
// without it a failed comparison would print raw bytes instead of the message.
void PrintTo(const Issue& i, std::ostream* os) { *os << i.severity << " " << i.message << " @" << i.row; }

// Water 7 and 8; coastal land 1, 2, 5 and 6; 3 is inland.
const WaterSet kWater = {7, 8};
// An id in neither set, such as 3, counts as neither water nor coast: as an end it is warned
// about, and as a through province it is an error.
const ProvinceIdSet kCoastal = {1, 2, 5, 6};

TEST(AdjacencyChecks, findings_per_row) {
    struct Case {
        std::string name;
        std::vector<AdjRow> rows;
        std::vector<Issue> issues;
        // A case that stops after its issues takes these defaults; a trailing {} puts an empty set
        // in their place, as the last two cases do.
        WaterSet water = kWater;
        ProvinceIdSet coastal = kCoastal;
    };
    // The strait checks run when the kind is exactly "sea": "Sea" and " sea" pass with through
    // province 1. The duplicate check ignores kind and direction, keeps the first row of a pair
    // and words its message from the later row. 1 + 2^32 is 4294967297, whose low 32 bits are 1, a
    // coastal id, so that row has no finding.
    const std::vector<Case> cases = {
        {"no rows", {}, {}},
        {"a good strait", {row(1, 2, "sea", 7)}, {}},
        {"both ends -1: skipped, even repeated", {row(-1, -1, "sea", 3), row(-1, -1, "sea", 3)}, {}},
        {"through none",
         {row(5, 6, "sea", -1)},
         {{"error", "Sea strait 5\u21926: through province -1 is not a water province", 0}}},
        {"through land",
         {row(1, 2, "sea", 3)},
         {{"error", "Sea strait 1\u21922: through province 3 is not a water province", 0}}},
        {"an inland end",
         {row(3, 2, "sea", 8)},
         {{"warning", "Sea strait 3\u21922: endpoint 3 is not a coastal land province", 0}}},
        {"one end -1 is still checked",
         {row(-1, 6, "sea", 7)},
         {{"warning", "Sea strait -1\u21926: endpoint -1 is not a coastal land province", 0}}},
        {"ids above 32 bits are looked up by their low bits", {row(1 + (std::int64_t{1} << 32), 2, "sea", 7)}, {}},
        {"order within a row: through, from, to, duplicate",
         {row(3, 4, "land", -1), row(4, 3, "sea", 1)},
         {{"error", "Sea strait 4\u21923: through province 1 is not a water province", 1},
          {"warning", "Sea strait 4\u21923: endpoint 4 is not a coastal land province", 1},
          {"warning", "Sea strait 4\u21923: endpoint 3 is not a coastal land province", 1},
          {"warning", "Duplicate adjacency 4\u21943 (also row 0)", 1}}},
        {"other kinds get no strait checks",
         {row(3, 4, "Sea", 1), row(5, 9, "land", 1), row(6, 10, "canal", 1), row(1, 11, "lake", 1),
          row(1, 12, " sea", 1)},
         {}},
        {"a pair in either order, any kind",
         {row(1, 2, "sea", 7), row(5, 6, "land", -1), row(9, 9, "lake", -1), row(2, 1, "canal", -1)},
         {{"warning", "Duplicate adjacency 2\u21941 (also row 0)", 3}}},
        {"three times: both name the first row",
         {row(1, 2, "land", -1), row(2, 1, "land", -1), row(1, 2, "land", -1)},
         {{"warning", "Duplicate adjacency 2\u21941 (also row 0)", 1},
          {"warning", "Duplicate adjacency 1\u21942 (also row 0)", 2}}},
        {"no water: every strait blocked",
         {row(1, 2, "sea", 7)},
         {{"error", "Sea strait 1\u21922: through province 7 is not a water province", 0}},
         {}},
        {"no coast: every strait end warned",
         {row(1, 2, "sea", 7)},
         {{"warning", "Sea strait 1\u21922: endpoint 1 is not a coastal land province", 0},
          {"warning", "Sea strait 1\u21922: endpoint 2 is not a coastal land province", 0}},
         kWater,
         {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plain(validate_adjacency_rows(c.rows, c.water, c.coastal)), c.issues) << c.name;
}

TEST(AdjacencyChecks, issue_json_keys_in_order) {
    EXPECT_EQ(Json(AdjacencyIssue{"warning", "m", 3}).dump(), R"({"severity":"warning","message":"m","row":3})");
}

TEST(AdjacencyChecks, run_reads_water_and_coast_of_the_map) {
    const gamefiles::GameContext context = test::testdata_install();
    // Positions in this list are the row numbers expected below. Row 1 fails on end 4 alone and
    // row 2 on its through province alone, so in this map 3, 5 and 9 are coastal land, which
    // differs from the sets above.
    Result<std::vector<AdjacencyIssue>> issues =
        run_adjacency_checks(context, {row(1, 6, "sea", 7), row(3, 4, "sea", 8), row(9, 5, "sea", 2)});
    ASSERT_TRUE(issues.ok()) << issues.error();
    EXPECT_EQ(plain(*issues),
              (std::vector<Issue>{{"warning", "Sea strait 3\u21924: endpoint 4 is not a coastal land province", 1},
                                  {"error", "Sea strait 9\u21925: through province 2 is not a water province", 2}}));
}

TEST(AdjacencyChecks, run_fails_with_the_map_files) {
    gamefiles::test::GameTree no_default_map;
    no_default_map.write("game/map/definition.csv", "1;1;1;1;A;x\n");
    // The row list is empty, yet the call fails: the map files are read even when there is nothing
    // to check.
    Result<std::vector<AdjacencyIssue>> failed = run_adjacency_checks(no_default_map.open(false), {});
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error(), "File not found: map/default.map");

    gamefiles::test::GameTree no_bitmap;
    no_bitmap.write("game/map/default.map", "sea_starts = { 2 }\n");
    no_bitmap.write("game/map/definition.csv", "1;1;1;1;A;x\n");
    // One context serves both calls below, so a failure remembered from the first would show up in
    // the second.
    const gamefiles::GameContext context = no_bitmap.open(false);
    Result<std::vector<AdjacencyIssue>> no_map = run_adjacency_checks(context, {});
    ASSERT_FALSE(no_map.ok());
    // The failure is not kept: once the bitmap is there the checks run.
    no_bitmap.write("game/map/provinces.bmp", test::bmp_rgb(2, 1, {1, 1, 1, 2, 2, 2}));
    // Province 2 gets its line here because the second pixel of the bitmap has its colour, 2,2,2;
    // default.map already names it as sea.
    no_bitmap.write("game/map/definition.csv", "1;1;1;1;A;x\n2;2;2;2;B;x\n");
    // In the 2 × 1 picture province 1 touches water province 2, so it is coastal and both ends
    // pass. A row from a province to itself is not a finding.
    Result<std::vector<AdjacencyIssue>> after = run_adjacency_checks(context, {row(1, 1, "sea", 2)});
    ASSERT_TRUE(after.ok()) << after.error();
    EXPECT_TRUE(after->empty());
}

}  // namespace
}  // namespace rk::map
