// Every family's new object, written into a project file between two
// neighbours of its family, reads back as one object of its key, and an edit
// addressed through that object's editKey changes its own block only.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "edits/src/apply_edits.hpp"
#include "edits/src/typed_edit.hpp"
#include "gamefiles/tests/temp_tree.hpp"
#include "mechanics/src/mechanic_families.hpp"
#include "mechanics/src/mechanic_scaffold.hpp"
#include "mechanics/src/mechanics_loader.hpp"

namespace rk::mechanics {
namespace {

// The first `key = value` line of a scaffold's text, found by its lines
// alone rather than by the script reader: the keys of the blocks around
// it, and the line's place.
struct FirstScalarLine {
    std::vector<std::string> blocks;
    std::string key;
    std::size_t value_start = 0;
    std::size_t value_end = 0;
};

std::optional<FirstScalarLine> first_scalar_line(const std::string& text) {
    FirstScalarLine found;
    std::size_t start = text.find('\n');
    while (start != std::string::npos && start < text.size()) {
        ++start;
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = std::string_view(text).substr(start, end - start);
        const std::size_t indent = line.find_first_not_of('\t');
        const std::string_view body = indent == std::string_view::npos ? "" : line.substr(indent);
        const std::size_t equals = body.find(" = ");
        if (body == "}") {
            if (!found.blocks.empty()) found.blocks.pop_back();
        } else if (equals != std::string_view::npos && body.ends_with("{")) {
            found.blocks.emplace_back(body.substr(0, equals));
        } else if (equals != std::string_view::npos && body.find_first_of("{}") == std::string_view::npos) {
            found.key = std::string(body.substr(0, equals));
            found.value_start = start + indent + equals + 3;
            found.value_end = end;
            return found;
        }
        start = end;
    }
    return std::nullopt;
}

std::string scaffold_text(const MechanicFamilySpec& row, std::string_view key) {
    Result<MechanicScaffold> scaffold = build_mechanic_scaffold(row.key, key, "muslim");
    EXPECT_TRUE(scaffold.ok()) << row.key << ": " << scaffold.error();
    return scaffold.ok() ? scaffold->object.text : "";
}

TEST(ScaffoldRoundTrip, every_family_reads_back_and_edits_its_own_block) {
    for (const MechanicFamilySpec& row : MECHANIC_FAMILIES) {
        SCOPED_TRACE(std::string(row.key));
        Result<MechanicScaffold> scaffold = build_mechanic_scaffold(row.key, "my_key", "muslim");
        ASSERT_TRUE(scaffold.ok()) << scaffold.error();
        const std::string& file = scaffold->object.file;
        const std::string& text = scaffold->object.text;
        // Before it, an object whose key differs in letter case only, which
        // a path compares alike; after it, one with the same lines.
        const std::string before = scaffold_text(row, "My_Key") + "\n";
        const std::string after = "\n" + scaffold_text(row, "my_key_after") + "\n";
        std::string head = before;
        std::string tail = after;
        if (row.group_nested) {
            head = "muslim = {\n\treligious_schools = {\n" + before;
            tail = after + "\t}\n}\n";
        }
        const gamefiles::test::GameTree tree;
        tree.write("mod/" + file, head + text + tail);
        const gamefiles::GameContext context = tree.open(true);

        Result<MechanicsList> list = load_mechanics(context, {}, row.key);
        ASSERT_TRUE(list.ok()) << list.error();
        std::vector<const MechanicObject*> found;
        for (const MechanicObject& object : list->objects) {
            if (object.key == "my_key") found.push_back(&object);
        }
        ASSERT_EQ(found.size(), 1u);
        const MechanicObject& object = *found.front();
        EXPECT_EQ(object.file, file);
        EXPECT_EQ(object.origin, gamefiles::FileOrigin::Mod);
        EXPECT_EQ(object.group, row.group_nested ? std::optional<std::string>("muslim") : std::nullopt);

        const std::optional<FirstScalarLine> line = first_scalar_line(text);
        ASSERT_TRUE(line.has_value()) << text;
        edits::BlockPath path;
        if (row.group_nested) path = {"muslim", std::string(kSchoolsContainer)};
        path.push_back(object.edit_key);
        path.insert(path.end(), line->blocks.begin(), line->blocks.end());
        path.push_back(line->key);
        const std::vector<edits::TypedEdit> queued = {{edits::SetScalar{file, path, "77", false}}};
        Result<std::string> edited = edits::apply_edits_in_memory(context, file, queued, edits::game_file_writers());
        ASSERT_TRUE(edited.ok()) << edited.error();

        std::string expected_text = text;
        expected_text.replace(line->value_start, line->value_end - line->value_start, "77");
        EXPECT_EQ(*edited, head + expected_text + tail);
    }
}

}  // namespace
}  // namespace rk::mechanics
