// The family loader on small trees the tests write: which blocks are
// objects, the editKey and text of each, the family rules of idea groups,
// subject types, governments and religious schools, and the listing.
#include "mechanics/src/mechanics_loader.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gamefiles/tests/temp_tree.hpp"

namespace rk::mechanics {
namespace {

using gamefiles::test::GameTree;
using gamefiles::test::TreeFiles;

// An installation with these files, and the mod beside it with its own.
struct MechanicsTree : GameTree {
    // Paths are given relative to the game or mod folder, and the two prefixes keep a file of the
    // same name in both apart. Without a second list no mod file is written.
    MechanicsTree(const TreeFiles& base, const TreeFiles& mod = {}) {
        for (const auto& [rel, bytes] : base) write("game/" + rel, bytes);
        for (const auto& [rel, bytes] : mod) write("mod/" + rel, bytes);
    }
    // A failed load is recorded as a test failure and gives an empty list, so the caller runs on.
    // Tests that index into the objects therefore need their own ASSERT on the size first. With
    // with_mod false the installation is read alone.
    MechanicsList load(std::string_view family, bool with_mod = true) const {
        Result<MechanicsList> list = load_mechanics(open(with_mod), {}, family);
        EXPECT_TRUE(list.ok()) << list.error();
        return list.ok() ? *list : MechanicsList{};
    }
};

// Gives the rows as "key=value" joined by spaces, in their order, and an empty string for an
// object without rows.
std::string self_rows_of(const MechanicObject& object) {
    std::string out;
    for (const KeyValueRow& row : object.self_rows) out += (out.empty() ? "" : " ") + row.key + "=" + row.value;
    return out;
}

// "key editKey file" per object.
std::vector<std::string> identities(const MechanicsList& list) {
    std::vector<std::string> out;
    // The order of the list is kept and nothing is merged, so comparing with the result also
    // checks sorting and repeated objects.
    for (const MechanicObject& object : list.objects) {
        out.push_back(object.key + " " + object.edit_key + " " + object.file);
    }
    return out;
}

TEST(MechanicsLoader, each_keyed_block_is_an_object_with_the_edit_key_that_reaches_it) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> objects;
        // The source text of each object, braces included, in step with objects. It is empty where
        // the block has no closing brace.
        std::vector<std::string> raws;
    };
    // The number in an editKey counts the earlier blocks of the same key in the file, ignoring
    // case, and the first has none. In the second case Foo is block 0, foo is block 1 and FOO is
    // block 2, which gives Foo, foo#1 and FOO#2, each with its own spelling. In the first case the
    // scalar foo = 1 is skipped, so the block after it is foo#1 and not foo#2.
    const Case cases[] = {
        {"a scalar line between two blocks is not counted", "foo = { }\nfoo = 1\nfoo = { a = 1 }\n",
         {"foo foo common/disasters/a.txt", "foo foo#1 common/disasters/a.txt"}, {"{ }", "{ a = 1 }"}},
        {"keys differing in case count as one", "Foo = { x = 1 }\nfoo = { y = 2 }\nFOO = { z = 3 }\n",
         {"Foo Foo common/disasters/a.txt", "foo foo#1 common/disasters/a.txt", "FOO FOO#2 common/disasters/a.txt"},
         {"{ x = 1 }", "{ y = 2 }", "{ z = 3 }"}},
        {"keyless entries and top-level lines are no objects", "stray\n{ a = 1 }\nline = yes\nbar = { }\n",
         {"bar bar common/disasters/a.txt"}, {"{ }"}},
        {"a block left open is read, its text is not found", "bar = { }\nopen = { a = 1\n",
         {"bar bar common/disasters/a.txt", "open open common/disasters/a.txt"}, {"{ }", ""}},
    };
    for (const Case& c : cases) {
        // A new tree for each case keeps the blocks of one text from being listed or counted with
        // those of another.
        const MechanicsTree tree(TreeFiles{{"common/disasters/a.txt", c.text}});
        const MechanicsList list = tree.load("disasters");
        EXPECT_EQ(identities(list), c.objects) << c.name;
        std::vector<std::string> raws;
        for (const MechanicObject& object : list.objects) raws.push_back(object.raw);
        EXPECT_EQ(raws, c.raws) << c.name;
    }
}

TEST(MechanicsLoader, files_are_the_txt_files_of_the_merged_folder) {
    // The base and the mod are merged by file name: shadowed.txt is in both and the mod's copy is
    // read in place of the base's, while the mod's a.txt is simply added. The .bak file and the
    // file in the subfolder must not appear.
    const MechanicsTree tree(
        TreeFiles{{"common/disasters/b.txt", "in_b = { }\nshared = { }\n"},
         {"common/disasters/CASTE.TXT", "caste = { }\n"},
         {"common/disasters/notes.txt.bak", "bak = { }\n"},
         {"common/disasters/sub/inner.txt", "inner = { }\n"},
         {"common/disasters/shadowed.txt", "old = { }\n"}},
        {{"common/disasters/a.txt", "shared = { }\n"}, {"common/disasters/shadowed.txt", "new = { }\n"}});
    // CASTE.TXT shows two things: the extension matches in any case, and files sort by byte value,
    // where capitals come before a.txt. The key shared is in two differently named files, so both
    // blocks stay.
    EXPECT_EQ(identities(tree.load("disasters")),
              (std::vector<std::string>{"caste caste common/disasters/CASTE.TXT", "shared shared common/disasters/a.txt",
                                        "in_b in_b common/disasters/b.txt", "shared shared common/disasters/b.txt",
                                        "new new common/disasters/shadowed.txt"}));
    std::vector<std::string> origins;
    for (const MechanicObject& object : tree.load("disasters").objects) origins.emplace_back(gamefiles::origin_text(object.origin));
    // These line up with the list above: CASTE.TXT from the base, a.txt from the mod, two blocks
    // of b.txt from the base, and shadowed.txt from the mod that replaced it.
    EXPECT_EQ(origins, (std::vector<std::string>{"base", "mod", "base", "base", "mod"}));
    for (const MechanicObject& object : tree.load("disasters", false).objects) {
        EXPECT_EQ(object.origin, gamefiles::FileOrigin::Base) << object.key;
    }
}

TEST(MechanicsLoader, a_mod_that_replaces_the_folder_lists_only_its_files) {
    // The two files have different names, so ordinary shadowing would leave base.txt in the list;
    // it is the replace_path line that removes it.
    const MechanicsTree tree(TreeFiles{{"common/disasters/base.txt", "base_one = { }\n"}},
                             {{"descriptor.mod", "name = \"M\"\nreplace_path = \"common/disasters\"\n"},
                              {"common/disasters/mine.txt", "mine = { }\n"}});
    EXPECT_EQ(identities(tree.load("disasters")), (std::vector<std::string>{"mine mine common/disasters/mine.txt"}));
}

TEST(MechanicsLoader, unreadable_files_are_passed_over_and_bad_bytes_replaced) {
    // The bytes e9 and e0 do not form valid UTF-8 where they stand. One is inside a value and two
    // are in a key, since the raw text and the identity of an object are both affected.
    const MechanicsTree tree(
        TreeFiles{{"common/disasters/b.txt", "ok = { name = \"caf\xe9\" }\nd\xe9j\xe0 = { a = 1 }\n"}});
    // This file sorts before b.txt, so the loader has to get past the failure to reach the good
    // one.
    tree.unreadable("game/common/disasters/a.txt");
    const MechanicsList list = tree.load("disasters");
    ASSERT_EQ(identities(list), (std::vector<std::string>{"ok ok common/disasters/b.txt",
                                                          "d\uFFFDj\uFFFD d\uFFFDj\uFFFD common/disasters/b.txt"}));
    // EF BF BD is U+FFFD, the replacement character, written in UTF-8: the single byte e9 has
    // become these three.
    EXPECT_EQ(list.objects[0].raw, "{ name = \"caf\xEF\xBF\xBD\" }");
    // A key that is not UTF-8 still finds its block.
    EXPECT_EQ(list.objects[1].raw, "{ a = 1 }");
}

TEST(MechanicsLoader, the_same_key_in_two_files_keeps_its_key_in_both) {
    // Counting starts again in each file, so the second foo is not foo#1. An editKey identifies a
    // block only together with its file.
    const MechanicsTree tree(TreeFiles{{"common/disasters/a.txt", "foo = { }\n"}, {"common/disasters/b.txt", "foo = { }\n"}});
    EXPECT_EQ(identities(tree.load("disasters")),
              (std::vector<std::string>{"foo foo common/disasters/a.txt", "foo foo common/disasters/b.txt"}));
}

TEST(MechanicsLoader, family_rules_decide_which_blocks_are_objects) {
    struct Case {
        const char* family;
        const char* folder;
        std::string text;
        std::vector<std::string> objects;
    };
    // An idea group needs a category with a plain value, and the first category entry decides:
    // block is left out although a second one says ADM, while late shows that other lines may come
    // before it. Blocks left out still count towards the number, so the foo that remains is foo#1.
    // The disasters case shows that default and pre_dharma_mapping are ordinary keys in a family
    // without such a rule.
    const Case cases[] = {
        {"governments", "common/governments",
         "pre_dharma_mapping = { a = b }\nmonarchy = { }\npre_dharma_mapping = { }\nmonarchy = { }\n",
         {"monarchy monarchy", "monarchy monarchy#1"}},
        {"idea_groups", "common/ideas",
         "none = { bonus = { } }\nblock = { category = { } category = ADM }\nempty = { }\n"
         "adm = { category = ADM }\nlate = { free = yes category = DIP }\n",
         {"adm adm", "late late"}},
        {"idea_groups", "common/ideas", "foo = { bonus = { } }\nfoo = { category = ADM }\n", {"foo foo#1"}},
        {"subject_types", "common/subject_types", "default = { }\nvassal = { }\ndummy = { }\n", {"vassal vassal"}},
        {"disasters", "common/disasters", "default = { }\npre_dharma_mapping = { }\n",
         {"default default", "pre_dharma_mapping pre_dharma_mapping"}},
    };
    for (const Case& c : cases) {
        const MechanicsTree tree(TreeFiles{{std::string(c.folder) + "/a.txt", c.text}});
        std::vector<std::string> objects;
        // The file is left out of the text because each case has just one.
        for (const MechanicObject& object : tree.load(c.family).objects) objects.push_back(object.key + " " + object.edit_key);
        EXPECT_EQ(objects, c.objects) << c.family << ": " << c.text;
    }
}

TEST(MechanicsLoader, subject_types_defined_twice_keep_the_fuller_definition_at_the_first_place) {
    struct Case {
        const char* name;
        std::string a;
        std::string b;
        std::vector<std::string> objects;
        // Checked against the first object, which is vassal in all the cases because a.txt opens
        // with it and the winner takes that place.
        std::string raw_of_vassal;
    };
    // In the first case the definition in a.txt sets two values and the one in b.txt three, so the
    // text and file of b.txt win, but vassal stays ahead of other. One value against one is a tie,
    // and the earlier stays. The last case compares two blocks of one file, and the winner keeps
    // the number that reaches it, vassal#1.
    const Case cases[] = {
        {"the later sets more", "vassal = { copy_from = x base_liberty_desire = 1 }\nother = { }\n",
         "vassal = { copy_from = x base_liberty_desire = 1 relative_power_class = 1 }\n",
         {"vassal vassal common/subject_types/b.txt", "other other common/subject_types/a.txt"},
         "{ copy_from = x base_liberty_desire = 1 relative_power_class = 1 }"},
        {"a tie keeps the earlier", "vassal = { copy_from = x }\n", "vassal = { rule = yes }\n",
         {"vassal vassal common/subject_types/a.txt"}, "{ copy_from = x }"},
        {"the earlier sets more", "vassal = { copy_from = x own = 1 }\n", "vassal = { }\n",
         {"vassal vassal common/subject_types/a.txt"}, "{ copy_from = x own = 1 }"},
        {"twice in one file keeps the later's editKey", "vassal = { }\nvassal = { copy_from = y }\n", "",
         {"vassal vassal#1 common/subject_types/a.txt"}, "{ copy_from = y }"},
    };
    for (const Case& c : cases) {
        // One file is in the installation and the other in the mod, so the rule is tested across
        // both. Earlier and later follow the file names, a.txt before b.txt.
        const MechanicsTree tree(TreeFiles{{"common/subject_types/a.txt", c.a}}, {{"common/subject_types/b.txt", c.b}});
        const MechanicsList list = tree.load("subject_types");
        EXPECT_EQ(identities(list), c.objects) << c.name;
        // front() on an empty list is undefined, so the test stops here if nothing was loaded.
        ASSERT_FALSE(list.objects.empty()) << c.name;
        EXPECT_EQ(list.objects.front().raw, c.raw_of_vassal) << c.name;
    }
    // Other families keep every definition.
    const MechanicsTree tree(TreeFiles{{"common/policies/a.txt", "p = { }\np = { monarch_power = ADM }\n"}});
    // The second policy sets more than the first, which under the rule for subject types would
    // leave one object; here both remain.
    EXPECT_EQ(tree.load("policies").objects.size(), 2u);
}

TEST(MechanicsLoader, religious_schools_come_from_the_religion_groups) {
    // Schools lie two levels down, inside the religious_schools block of a top-level group. The
    // text also holds what must be passed over: a scalar line among the schools, a second
    // religious_schools block in the same group, a religious_schools with a plain value and a
    // group with none.
    const MechanicsTree tree(
        TreeFiles{{"common/religions/00_religion.txt",
          "muslim = {\n\treligious_schools = {\n\t\ta_school = { picture = \"p\" }\n\t\tb_school = { }\n"
          "\t\tline = yes\n\t}\n\treligious_schools = { late = { } }\n}\n"
          "christian = { religious_schools = no }\nempty = { }\n"},
         {"common/religions/01_more.txt", "eastern = { x = 1 religious_schools = { c_school = { rule = 1 } } }\n"}});
    const MechanicsList list = tree.load("religious_schools");
    EXPECT_EQ(identities(list), (std::vector<std::string>{"a_school a_school common/religions/00_religion.txt",
                                                          "b_school b_school common/religions/00_religion.txt",
                                                          "c_school c_school common/religions/01_more.txt"}));
    ASSERT_EQ(list.objects.size(), 3u);
    // The outer key is kept as the group, since the key and editKey of a school do not mention it.
    EXPECT_EQ(list.objects[0].group, "muslim");
    EXPECT_EQ(list.objects[0].raw, "{ picture = \"p\" }");
    // The scalar's value comes without its quotes, while the raw text above keeps them.
    EXPECT_EQ(list.objects[0].scalars.at(0).value, "p");
    EXPECT_EQ(list.objects[2].group, "eastern");
    // The text is that of the school's own block, not of the group or the religious_schools block
    // around it.
    EXPECT_EQ(list.objects[2].raw, "{ rule = 1 }");
    EXPECT_EQ(self_rows_of(list.objects[2]), "rule=1");
    EXPECT_TRUE(list.meta.group_nested);
}

TEST(MechanicsLoader, answers_the_descriptor_and_refuses_an_unknown_family) {
    // Without any files there is no folder for the family to read, and that must give an empty
    // list, not an error.
    const MechanicsTree tree(TreeFiles{});
    const MechanicsList empty = tree.load("ages");
    EXPECT_TRUE(empty.objects.empty());
    EXPECT_EQ(empty.meta.id, "ages");
    // The descriptor is complete although no file was read, so it does not depend on what the
    // folder holds.
    EXPECT_EQ(empty.meta.sub_groups.size(), 2u);
    for (const char* family : {"foo", "Disasters", ""}) {
        // Called directly because the tree's load() counts a refusal as a test failure and drops
        // the message.
        Result<MechanicsList> answer = load_mechanics(tree.open(true), {}, family);
        ASSERT_FALSE(answer.ok()) << family;
        EXPECT_EQ(answer.error(), std::string("Unknown mechanics family: ") + family);
    }
}

}  // namespace
}  // namespace rk::mechanics
