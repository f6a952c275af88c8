// Tests of the geography network: first claims between the levels, the
// region's areas, monsoons and other keys, the area's colour and provinces,
// missing files and the answer's shape.
#include "map/src/geo_network.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gamedata/src/key_color.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::map {
namespace {

using gamefiles::test::GameTree;

// A member without a value means the file is not written at all, which is a different case from an
// empty file.
struct GeoFiles {
    std::optional<std::string> area, region, superregion;
};

// Writes the given files into a new base game tree and reads the network from it. The result is
// returned after the tree is gone, so tests look only at the network itself.
GeoNetwork network_of(const GeoFiles& files, const gamefiles::LocMap& loc = {}) {
    GameTree t;
    if (files.area) t.write("game/map/area.txt", *files.area);
    if (files.region) t.write("game/map/region.txt", *files.region);
    if (files.superregion) t.write("game/map/superregion.txt", *files.superregion);
    return read_geo_network(t.open(false), loc);
}

// "key>claimant" per record, "-" for none.
template <class Record, class Field>
std::vector<std::string> claims(const std::vector<Record>& records, Field field) {
    std::vector<std::string> out;
    // The field is a pointer to a member, so one helper serves the superregion of a region and the
    // region of an area alike. It must name an optional string, since value_or supplies the dash.
    for (const Record& r : records) out.push_back(r.key + ">" + (r.*field).value_or("-"));
    return out;
}

// The upward link goes to the first parent in file order that lists the key. With s1 = { r } s2 =
// { q r } the region r stays with s1, and s2 claims only q.
TEST(GeoNetwork, the_first_claim_in_file_order_wins) {
    struct Case {
        const char* behaviour;
        GeoFiles files;
        std::vector<std::string> regions;
        std::vector<std::string> areas;
    };
    // The expected lists follow the order of the records in their own file, not the order of the
    // claims. In the scalar case areas = none is the first areas entry, so the block after it is
    // not looked at and the area stays unclaimed.
    const Case cases[] = {
        {"a region in two superregions",
         {"a = { 1 }", "r = { areas = { a } } q = { }", "s1 = { r } s2 = { q r }"},
         {"r>s1", "q>s2"},
         {"a>r"}},
        {"an area in two regions",
         {"a = { 1 } b = { 2 }", "r1 = { areas = { a } } r2 = { areas = { b a } }", std::nullopt},
         {"r1>-", "r2>-"},
         {"a>r1", "b>r2"}},
        {"only the first areas block of a region",
         {"a = { 1 } b = { 2 } c = { 3 }", "r = { areas = { a b } areas = { c } }", std::nullopt},
         {"r>-"},
         {"a>r", "b>r", "c>-"}},
        {"a scalar first areas entry hides a later block",
         {"a = { 1 }", "r = { areas = none areas = { a } }", std::nullopt},
         {"r>-"},
         {"a>-"}},
        {"keys compare exactly", {"a = { 1 }", "r = { areas = { A } }", "s = { R }"}, {"r>-"}, {"a>-"}},
        {"two blocks of one key share the lookups",
         {"a = { 1 } a = { 2 }", "r = { areas = { a } } r = { }", "s = { r }"},
         {"r>s", "r>s"},
         {"a>r", "a>r"}},
        {"keyed items of a superregion are no regions", {std::nullopt, "r = { }", "s = { x = r { r } }"}, {"r>-"}, {}},
        {"a missing superregion file", {"a = { 1 }", "r = { areas = { a } }", std::nullopt}, {"r>-"}, {"a>r"}},
    };
    for (const Case& c : cases) {
        const GeoNetwork network = network_of(c.files);
        EXPECT_EQ(claims(network.regions, &GeoRegion::superregion), c.regions) << c.behaviour;
        EXPECT_EQ(claims(network.areas, &GeoArea::region), c.areas) << c.behaviour;
    }
}

// The downward lists are not filtered by who won the claim. s2 still lists r1, which s1 claimed
// first, and a region that names an area twice keeps it twice.
TEST(GeoNetwork, claimed_keys_stay_listed_by_every_claimant) {
    const GeoNetwork network =
        network_of({"a = { 1 }", "r1 = { areas = { a a } } r2 = { areas = { a } }", "s1 = { r1 r2 } s2 = { r1 }"});
    ASSERT_EQ(network.regions.size(), 2u);
    EXPECT_EQ(network.regions[0].areas, (std::vector<std::string>{"a", "a"}));
    EXPECT_EQ(network.regions[1].areas, (std::vector<std::string>{"a"}));
    ASSERT_EQ(network.superregions.size(), 2u);
    EXPECT_EQ(network.superregions[0].regions, (std::vector<std::string>{"r1", "r2"}));
    EXPECT_EQ(network.superregions[1].regions, (std::vector<std::string>{"r1"}));
}

// A monsoon range takes its start and end from the first two bare words of its block, and a
// missing word becomes an empty string. Every monsoon block gives a range, but a scalar monsoon
// gives none.
TEST(GeoNetwork, monsoons_and_other_keys_of_a_region) {
    struct Case {
        const char* behaviour;
        const char* region;
        std::vector<MonsoonRange> monsoon;
        std::vector<std::string> raw_extra;
    };
    // In the third case from = 1 and { 2 } are passed over, so the range begins at 00.05.01, and
    // the third date is ignored. The keys areas and monsoon never count as other keys, and the
    // rest appear once each in order of first use: weight, then x.
    const Case cases[] = {
        {"two ranges, the second without an end, and two colours",
         "r = { areas = { a } monsoon = { 00.06.01 00.09.30 } color = { 1 2 3 } monsoon = { 00.11.01 } "
         "color = { 4 5 6 } }",
         {{"00.06.01", "00.09.30"}, {"00.11.01", ""}},
         {"color"}},
        {"a scalar monsoon and an empty one", "r = { monsoon = yes monsoon = { } }", {{"", ""}}, {}},
        {"keyed items inside a range are no words", "r = { monsoon = { from = 1 { 2 } 00.05.01 00.08.01 00.09.01 } }",
         {{"00.05.01", "00.08.01"}},
         {}},
        {"other keys once each, scalar or block, bare items none",
         "r = { weight = 2 bare areas = { a } x = { } { 1 } weight = 3 monsoon = { } areas = { b } }",
         {{"", ""}},
         {"weight", "x"}},
    };
    for (const Case& c : cases) {
        const GeoNetwork network = network_of({std::nullopt, c.region, std::nullopt});
        // Asserted because front() below needs a record to be there.
        ASSERT_EQ(network.regions.size(), 1u) << c.behaviour;
        const GeoRegion& region = network.regions.front();
        EXPECT_EQ(region.monsoon, c.monsoon) << c.behaviour;
        // The flag follows the number of ranges, not their content: an empty monsoon block sets it
        // although both of its dates are empty.
        EXPECT_EQ(region.has_monsoon, !c.monsoon.empty()) << c.behaviour;
        EXPECT_EQ(region.raw_extra, c.raw_extra) << c.behaviour;
    }
}

// Provinces are the bare words that read as unsigned 32-bit ids, in file order with repeats kept.
// The colour is taken from the first color entry only, so color = yes hides the block further on.
TEST(GeoNetwork, colour_and_provinces_of_an_area) {
    struct Case {
        const char* behaviour;
        const char* area;
        std::optional<gamefiles::Rgb> color;
        std::vector<std::uint32_t> provinces;
    };
    // In the first case 13 is read despite its plus sign, while -14 and abc are dropped. A
    // fraction is scaled by 255 and rounded, so 0.5 gives 127.5 and then 128. 4294967296 is one
    // above the 32-bit limit and is dropped, where wrapping would have turned it into province 0.
    const Case cases[] = {
        {"a scalar colour first, then signed and unread words", "a = { color = yes 12 +13 -14 abc 12 color = { 1 2 3 } }",
         std::nullopt, {12, 13, 12}},
        {"a colour block", "a = { color = { 10 20 30 } 5 }", gamefiles::Rgb{10, 20, 30}, {5}},
        {"fractions scale to bytes", "a = { color = { 1.0 0.5 0 } }", gamefiles::Rgb{255, 128, 0}, {}},
        {"a colour block of two numbers", "a = { color = { 1 2 } 7 }", std::nullopt, {7}},
        {"a lone plus, overflow and the largest id", "a = { + 4294967296 4294967295 { 3 } k = 4 }", std::nullopt,
         {4294967295u}},
    };
    for (const Case& c : cases) {
        const GeoNetwork network = network_of({c.area, std::nullopt, std::nullopt});
        ASSERT_EQ(network.areas.size(), 1u) << c.behaviour;
        EXPECT_EQ(network.areas.front().color, c.color) << c.behaviour;
        EXPECT_EQ(network.areas.front().provinces, c.provinces) << c.behaviour;
    }
}

// A record needs a key and a block, at each of the three levels. An empty block is enough, so
// real_area is kept, while the scalar, the bare block and the bare word around it are skipped
// without an error.
TEST(GeoNetwork, only_keyed_blocks_make_records) {
    const GeoNetwork network =
        network_of({"stray_area = 5\n{ 6 }\nreal_area = { }\nword", "r = yes", "s = { } t = 1"});
    ASSERT_EQ(network.areas.size(), 1u);
    EXPECT_EQ(network.areas.front().key, "real_area");
    EXPECT_TRUE(network.regions.empty());
    ASSERT_EQ(network.superregions.size(), 1u);
    EXPECT_EQ(network.superregions.front().key, "s");
}

// Only north_area has an entry in the map; the other names are built from the keys, at all three
// levels.
TEST(GeoNetwork, names_come_from_the_given_localisation) {
    const gamefiles::LocMap loc = {{"north_area", "The North"}};
    const GeoNetwork network =
        network_of({"north_area = { } south_sea_area = { }", "north_region = { }", "big_superregion = { }"}, loc);
    ASSERT_EQ(network.areas.size(), 2u);
    EXPECT_EQ(network.areas[0].name, "The North");
    EXPECT_EQ(network.areas[1].name, "South Sea Area");
    EXPECT_EQ(network.regions.front().name, "North Region");
    EXPECT_EQ(network.superregions.front().name, "Big Superregion");
}

// Replacement works on whole files. The mod's area.txt removes base_area altogether, while
// region.txt still comes from the base game, and its claim is matched against the areas of the
// mod.
TEST(GeoNetwork, the_mod_file_replaces_the_base_file_per_level) {
    GameTree t;
    t.write("game/map/area.txt", "base_area = { 1 }");
    t.write("game/map/region.txt", "base_region = { areas = { mod_area } }");
    t.write("mod/map/area.txt", "mod_area = { 2 }");
    const GeoNetwork network = read_geo_network(t.open(true), {});
    EXPECT_EQ(claims(network.areas, &GeoArea::region), (std::vector<std::string>{"mod_area>base_region"}));
}

// The byte E9 followed by an underscore is not valid UTF-8, so it becomes the three bytes of
// U+FFFD, and the block is still read. In both literals the underscore also ends the hex escape; a
// hex digit in its place would be taken into the escape.
TEST(GeoNetwork, text_that_is_not_utf8_is_read_with_replacements) {
    const GeoNetwork network = network_of({std::string("caf\xE9_area = { 3 }"), std::nullopt, std::nullopt});
    ASSERT_EQ(network.areas.size(), 1u);
    EXPECT_EQ(network.areas.front().key, "caf\xEF\xBF\xBD_area");
    EXPECT_EQ(network.areas.front().provinces, (std::vector<std::uint32_t>{3}));
}

// The superregion file is absent here, yet its path is still named in the answer, next to an empty
// list and a null superregion.
TEST(GeoNetwork, answers_with_fields_in_order_and_fixed_file_names) {
    const GeoNetwork network = network_of({"a = { color = { 1 2 3 } 4 }",
                                           "r = { areas = { a } monsoon = { 00.06.01 00.09.30 } extra = 1 }",
                                           std::nullopt});
    // Works out the hash colour from the key, so the expected text does not depend on particular
    // colour values. It is a separate field from color, which holds what the file itself gives.
    const auto color = [](std::string_view key) { return Json(gamedata::unpack_rgb(gamedata::key_color(key))).dump(); };
    // Compared as text and not as parsed JSON, so that moving a field in the answer makes the test
    // fail.
    EXPECT_EQ(Json(network).dump(),
              R"({"areas":[{"key":"a","name":"A","color":[1,2,3],"hash_color":)" + color("a") +
                  R"(,"provinces":[4],"region":"r","source_file":"map/area.txt"}],)"
                  R"("regions":[{"key":"r","name":"R","hash_color":)" +
                  color("r") +
                  R"(,"areas":["a"],"superregion":null,"has_monsoon":true,)"
                  R"("monsoon":[{"start":"00.06.01","end":"00.09.30"}],"raw_extra":["extra"],)"
                  R"("source_file":"map/region.txt"}],"superregions":[],"area_file":"map/area.txt",)"
                  R"("region_file":"map/region.txt","superregion_file":"map/superregion.txt"})");
}

}  // namespace
}  // namespace rk::map
