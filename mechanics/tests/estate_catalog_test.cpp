// The estate catalog on small trees the tests write: the whole answer
// against its golden record, then the reading rules of each field, the
// listing and the new objects' templates read back.
#include "mechanics/src/estate_catalog.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gamefiles/tests/temp_tree.hpp"
#include "mechanics/src/estate_scaffold.hpp"
#include "mechanics_rows.hpp"

namespace rk::mechanics {
namespace {

using gamefiles::test::GameTree;
using gamefiles::test::TreeFiles;

// Paths are given relative to each layer's root, so one tree can hold estates, privileges, agendas
// and localisation, and the same path in both lists makes the mod's file replace the base one.
struct EstateTree : GameTree {
    EstateTree(const TreeFiles& base, const TreeFiles& mod = {}) {
        for (const auto& [rel, bytes] : base) write("game/" + rel, bytes);
        for (const auto& [rel, bytes] : mod) write("mod/" + rel, bytes);
    }
    EstateCatalog load() const { return build_estate_catalog(open(true), {}); }
};

// The objects of one file of the row's folder.
std::vector<EstateObject> read_one(const EstateKindSpec& row, std::string_view text) {
    // No tree is written: the text goes straight to the reader under an invented path in the row's
    // folder. This tests the reading rules apart from the listing and merging of files.
    std::vector<EstateObject> objects;
    read_estate_file(row, std::string(text), std::string(row.folder) + "/a.txt", gamefiles::FileOrigin::Base, {}, objects);
    return objects;
}

// Finds a field by its exact key. The known fields of a kind are listed even when the script lacks
// them, with present set to false, so null means that the kind has no such field at all. The
// pointer refers into the object and is valid only while that object lives.
const ScalarField* scalar(const EstateObject& object, std::string_view key) {
    for (const ScalarField& field : object.scalars) {
        if (field.key == key) return &field;
    }
    return nullptr;
}

// Modifier blocks come before script blocks, whatever their order in the script. That is why an
// estate's trigger is expected after its modifiers, although the template writes it before them.
std::vector<std::string> present_blocks(const EstateObject& object) {
    std::vector<std::string> names;
    for (const ModifierBlock& block : object.modifier_blocks) {
        if (block.present) names.emplace_back(block.name);
    }
    for (const ScriptBlock& block : object.script_blocks) {
        if (block.present) names.emplace_back(block.name);
    }
    return names;
}

TEST(EstateCatalog, the_answer_matches_its_golden_record) {
    const EstateTree tree(TreeFiles{
        {"common/estates/00_estates.txt",
         "estate_church = {\n\ticon = 2\n\tcolor = { 200 200 0 }\n\ttrigger = { always = yes }\n"
         "\tcountry_modifier_happy = { global_tax_modifier = 0.1 inner = { a = 1 } }\n\tbase_influence = 10\n"
         "\tprivileges = { p_a p_b x = y }\n\tagendas = { ag_one }\n\tprovince_independence_weight = { factor = 1 }\n}\n"},
        {"common/estate_privileges/00_privileges.txt",
         "p_a = {\n\ticon = privilege_a\n\tloyalty = 0.1\n\tcooldown_years = { }\n\tcolor = { 1 2 3 }\n"
         "\tis_valid = { }\n\ton_granted = { add_prestige = 1 }\n\tai_will_do = { factor = 1 }\n}\n"},
        {"common/estate_agendas/00_agendas.txt",
         "ag_one = { icon = my_icon max_days_active = 30 modifier = { } task_requirements = { } pre_effect = { } "
         "selection_weight = { factor = 1 } }\n"},
        {"localisation/estates_l_english.yml",
         "l_english:\n estate_church:0 \"Clergy\"\n estate_church_desc:0 \"The church.\"\n"},
    });
    // The null modPath asks for the base game alone.
    const std::string answer = test::call("get_estates", {{"installPath", tree.path("game")}, {"modPath", nullptr}});
    const Json golden = Json::parse(gamefiles::test::read_text(gamefiles::test::testdata_root().parent_path() /
                                                               "mechanics/tests/golden/estate_catalog.json"),
                                    nullptr, false);
    // Without this check a malformed golden file would only show up as a confusing difference in
    // text.
    ASSERT_FALSE(golden.is_discarded());
    // Compared as text, so that the order of the fields counts.
    EXPECT_EQ(answer, golden.dump()) << answer;
}

// Each row reads a text with one object and states every field that the row's kind could affect.
// raw_extra lists the keys the kind does not claim; a claimed key stays out of it even when its
// value could not be used, as with "privileges = none".
TEST(EstateCatalog, fields_follow_the_reading_rules) {
    struct Case {
        const char* name;
        // Held by reference because the loop compares its address with estate_kind_row(), which a
        // copy would never equal.
        const EstateKindSpec& row;
        std::string text;
        std::optional<std::string> icon;
        std::optional<gamefiles::Rgb> color;
        std::vector<std::string> privileges;
        std::vector<std::string> raw_extra;
        std::vector<std::string> present;
    };
    // Where a key is repeated, the first occurrence decides, even if it is unusable: "color = red"
    // gives no colour although a proper block follows. In the fraction row 0.5 of 255 is 127.5 and
    // comes out as 128, while 1.0 gives 255. In the privileges list only bare words count, so the
    // pair x = y and the block after p_b are passed over. The quoted icon loses its outer spaces.
    const Case cases[] = {
        {"keyed lines in the privileges list are no privileges", estate_kind_row(),
         "e = { privileges = { p_a x = y p_b { q } } agendas = { a_1 } }", std::nullopt, std::nullopt,
         {"p_a", "p_b"}, {}, {}},
        {"a privileges line that is no block gives no list and is claimed", estate_kind_row(),
         "e = { privileges = none }", std::nullopt, std::nullopt, {}, {}, {}},
        {"the first privileges child decides", estate_kind_row(), "e = { privileges = no privileges = { p_a } }",
         std::nullopt, std::nullopt, {}, {}, {}},
        {"a colour line that is no block gives no colour", estate_kind_row(), "e = { color = red color = { 1 2 3 } }",
         std::nullopt, std::nullopt, {}, {}, {}},
        {"a colour of fractions is scaled", estate_kind_row(), "e = { color = { 0.5 0.5 1.0 } }", std::nullopt,
         gamefiles::Rgb{128, 128, 255}, {}, {}, {}},
        {"a colour of two numbers gives none", estate_kind_row(), "e = { color = { 1 2 } }", std::nullopt,
         std::nullopt, {}, {}, {}},
        {"a privilege's colour is not read and not claimed", privilege_kind_row(), "p = { color = { 1 2 3 } }",
         std::nullopt, std::nullopt, {}, {"color"}, {}},
        {"an agenda's icon is read although its kind has none", agenda_kind_row(), "a = { icon = \" my_icon \" }",
         "my_icon", std::nullopt, {}, {}, {}},
        {"an icon holding a block gives none", privilege_kind_row(), "p = { icon = { x } }", std::nullopt,
         std::nullopt, {}, {}, {}},
        {"trigger = yes is no trigger block", estate_kind_row(), "e = { trigger = yes land_ownership_modifier = { } }",
         std::nullopt, std::nullopt, {}, {}, {"land_ownership_modifier"}},
        {"a privilege lists its lists as unclaimed", privilege_kind_row(),
         "p = { privileges = { a } agendas = { b } can_revoke = { } on_invalid = { } }", std::nullopt, std::nullopt,
         {}, {"privileges", "agendas"}, {"can_revoke", "on_invalid"}},
        {"an agenda's blocks", agenda_kind_row(),
         "a = { modifier = { x = 1 } fail_if = { } invalid_trigger = { } provinces_to_highlight = { } "
         "immediate_effect = { } on_invalid = { } trigger = { } }",
         std::nullopt, std::nullopt, {}, {"trigger"},
         {"modifier", "fail_if", "invalid_trigger", "provinces_to_highlight", "immediate_effect", "on_invalid"}},
    };
    for (const Case& c : cases) {
        const std::vector<EstateObject> objects = read_one(c.row, c.text);
        // Checked before the first element is taken, since indexing an empty vector is undefined.
        ASSERT_EQ(objects.size(), 1u) << c.name;
        const EstateObject& object = objects[0];
        EXPECT_EQ(object.icon, c.icon) << c.name;
        EXPECT_EQ(object.color, c.color) << c.name;
        EXPECT_EQ(object.privileges, c.privileges) << c.name;
        EXPECT_EQ(object.raw_extra, c.raw_extra) << c.name;
        EXPECT_EQ(present_blocks(object), c.present) << c.name;
        // Only estates carry these two lists. For the other kinds the words must not leak into
        // them, even when the text has such blocks; there they count as unclaimed keys.
        if (&c.row != &estate_kind_row()) {
            EXPECT_TRUE(object.privileges.empty() && object.agendas.empty()) << c.name;
        }
    }
}

// A plain value, a bare word and a block without a key give no object. Repeated keys are all kept,
// in file order, and keys keep their letter case, so e_a appears twice and E_A stands as an object
// of its own.
TEST(EstateCatalog, objects_are_the_keyed_blocks_of_a_file_in_order) {
    const std::vector<EstateObject> objects =
        read_one(estate_kind_row(), "line = 1\nbare\n{ x = 1 }\ne_a = { a = 1 }\ne_b = { }\nE_A = { b = 2 }\ne_a = { c = 3 }\n");
    std::vector<std::string> keys;
    std::vector<std::string> raws;
    for (const EstateObject& object : objects) {
        keys.push_back(object.key);
        raws.push_back(object.raw);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"e_a", "e_b", "E_A", "e_a"}));
    // The text is found by the key alone, its letter case aside: every
    // object of the key reports the first block's.
    EXPECT_EQ(raws, (std::vector<std::string>{"{ a = 1 }", "{ }", "{ a = 1 }", "{ a = 1 }"}));
}

// The merged list is sorted by path, takes .TXT as well as .txt, and skips the readme. The mod's
// 10_shadowed.txt hides the base one completely, so e_shadowed never appears, whereas e_base is
// listed twice because two different files define it.
TEST(EstateCatalog, files_are_the_txt_files_of_the_merged_folders) {
    const EstateTree tree(
        TreeFiles{{"common/estates/00_estates.TXT", "e_base = { }\n"},
                  {"common/estates/10_shadowed.txt", "e_shadowed = { }\n"},
                  {"common/estates/readme.md", "e_readme = { }\n"},
                  {"common/estate_privileges/p.txt", "p_base = { }\n"}},
        TreeFiles{{"common/estates/10_shadowed.txt", "e_mod = { }\n"},
                  {"common/estates/20_more.txt", "e_base = { }\n"},
                  {"common/estate_agendas/a.txt", "a_mod = { }\n"}});
    // A folder that only one layer has is read as well: the privileges exist only in the base game
    // and the agendas only in the mod.
    const EstateCatalog catalog = tree.load();
    std::vector<std::string> estates;
    for (const EstateObject& o : catalog.estates) {
        // Key, path and layer are joined in one string, so a failure shows which file and layer an
        // object was taken from.
        estates.push_back(o.key + " " + o.file + " " + (o.origin == gamefiles::FileOrigin::Mod ? "mod" : "base"));
    }
    EXPECT_EQ(estates, (std::vector<std::string>{"e_base common/estates/00_estates.TXT base",
                                                 "e_mod common/estates/10_shadowed.txt mod",
                                                 "e_base common/estates/20_more.txt mod"}));
    ASSERT_EQ(catalog.privileges.size(), 1u);
    EXPECT_EQ(catalog.privileges[0].kind, "privilege");
    ASSERT_EQ(catalog.agendas.size(), 1u);
    EXPECT_EQ(catalog.agendas[0].file, "common/estate_agendas/a.txt");
}

TEST(EstateCatalog, bad_bytes_and_unreadable_files_never_fail_the_catalog) {
    // One invalid byte stands in the key and one in the icon. Each must be replaced wherever it is
    // reported, in the raw text too, while the unreadable file beside it adds no object and no
    // error.
    EstateTree tree(TreeFiles{{"common/estates/a.txt", "e\xFF = { icon = \xFE }\n"}});
    tree.unreadable("game/common/estates/b.txt");
    const EstateCatalog catalog = tree.load();
    ASSERT_EQ(catalog.estates.size(), 1u);
    EXPECT_EQ(catalog.estates[0].key, "e\xEF\xBF\xBD");
    EXPECT_EQ(catalog.estates[0].icon, "\xEF\xBF\xBD");
    EXPECT_EQ(catalog.estates[0].raw, "{ icon = \xEF\xBF\xBD }");
    // Written as JSON without a fault.
    EXPECT_NO_THROW(Json(catalog.estates).dump());
}

// Ties the scaffold to the reader: the text made for a new object of each kind is read with that
// kind's own row, so a change to a template or to a row that breaks their agreement fails here.
TEST(EstateCatalog, new_objects_read_back_as_their_templates_promise) {
    // Uses EXPECT and not ASSERT because the fatal macros return without a value, which a lambda
    // returning an object cannot do.
    const auto read_back = [](std::string_view kind) {
        Result<EstateScaffold> scaffold = build_estate_scaffold(kind, "new_key", std::nullopt);
        EXPECT_TRUE(scaffold.ok()) << scaffold.error();
        // The last branch takes whatever is neither an estate nor a privilege, so a misspelt kind
        // in this test would be read as an agenda.
        const EstateKindSpec& row = kind == "estate"      ? estate_kind_row()
                                    : kind == "privilege" ? privilege_kind_row()
                                                          : agenda_kind_row();
        EXPECT_EQ(scaffold->file, row.project_file);
        std::vector<EstateObject> objects = read_one(row, scaffold->text);
        EXPECT_EQ(objects.size(), 1u);
        // Gives an empty object when nothing was read, so the checks that follow fail on their
        // values instead of reading past the end of the vector.
        return objects.empty() ? EstateObject{} : objects[0];
    };

    const EstateObject estate = read_back("estate");
    EXPECT_EQ(estate.icon, "1");
    EXPECT_EQ(estate.color, (gamefiles::Rgb{128, 128, 128}));
    // Values are kept as the text of the script, hence "20" and "1.0" and no numbers.
    EXPECT_EQ(scalar(estate, "base_influence")->value, "20");
    EXPECT_EQ(scalar(estate, "influence_from_dev_modifier")->value, "1.0");
    // The template does not write this field, yet it is still listed, marked as absent.
    EXPECT_FALSE(scalar(estate, "contributes_to_curia_treasury")->present);
    EXPECT_EQ(present_blocks(estate),
              (std::vector<std::string>{"country_modifier_happy", "country_modifier_neutral", "country_modifier_angry",
                                        "land_ownership_modifier", "trigger"}));
    // The template writes both lists as empty blocks, so they are read and hold nothing.
    EXPECT_TRUE(estate.privileges.empty());
    EXPECT_TRUE(estate.agendas.empty());
    // The template writes this block, but the estate row does not claim it, so it is expected here
    // and not among the present blocks.
    EXPECT_EQ(estate.raw_extra, (std::vector<std::string>{"province_independence_weight"}));

    const EstateObject privilege = read_back("privilege");
    EXPECT_EQ(privilege.icon, "privilege_grant_autonomy");
    EXPECT_EQ(privilege.color, std::nullopt);
    std::vector<std::string> present_scalars;
    // Present means written, whatever the value: the template sets land_share and max_absolutism
    // to 0, and both still count.
    for (const ScalarField& field : privilege.scalars) {
        if (field.present) present_scalars.emplace_back(field.key);
    }
    EXPECT_EQ(present_scalars, (std::vector<std::string>{"land_share", "max_absolutism", "loyalty", "influence"}));
    // The template writes benefits and penalties after on_revoked; they come first here because
    // they are modifier blocks.
    EXPECT_EQ(present_blocks(privilege), (std::vector<std::string>{"benefits", "penalties", "is_valid", "can_select",
                                                                   "on_granted", "on_revoked"}));
    EXPECT_EQ(privilege.raw_extra, (std::vector<std::string>{"ai_will_do"}));

    const EstateObject agenda = read_back("agenda");
    // The agenda template has no icon line, so the icon is missing, not empty.
    EXPECT_EQ(agenda.icon, std::nullopt);
    EXPECT_EQ(present_blocks(agenda), (std::vector<std::string>{"can_select", "task_requirements",
                                                                "task_completed_effect", "failing_effect"}));
    EXPECT_EQ(agenda.raw_extra, (std::vector<std::string>{"selection_weight"}));
}

}  // namespace
}  // namespace rk::mechanics
