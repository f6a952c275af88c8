// The fixture of the tests that save a project through save_project with the
// application's writer table (the map's rewriters included): the command
// table, calls of its rows and the saved files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/src/command_table.hpp"
#include "map/src/commands.hpp"
#include "map/src/save_rewriters.hpp"
#include "projects/src/commands.hpp"
#include "projects/tests/recording_app.hpp"
#include "projects/tests/user_folders_fixture.hpp"
#include "test_bitmaps.hpp"

namespace rk::map::test {

class MapSaveTest : public projects::UserFoldersTest {
protected:
    MapSaveTest() {
        register_map_commands(table_, {}, {});
        projects::register_projects_commands(table_, with_map_rewriters(edits::game_file_writers()));
    }

    // The pixels of a 4 × 2 bitmap, red with blue at (3, 1).
    static std::vector<std::uint8_t> red_with_blue_corner() {
        std::vector<std::uint8_t> rgb = solid_rgb(4, 2, {200, 0, 0});
        rgb[7 * 3] = 0;
        rgb[7 * 3 + 2] = 200;
        return rgb;
    }

    Result<Json> call(const char* command, const Json& args) {
        core::CallArgs call_args = args;
        projects::RecordingApp app;
        auto answer = table_.find(command)->run(core::CommandCall{command, call_args, app});
        if (!answer) return answer.failure();
        return std::get<Json>(*answer);
    }

    // Saves the edits over the installation "game" into the project "proj".
    Result<Json> save(const Json& edits) {
        return call("save_project", {{"installPath", (root() / "game").string()},
                                     {"targetDir", (root() / "proj").string()},
                                     {"edits", edits}});
    }

    std::string saved(const std::filesystem::path& rel) {
        std::ifstream in(root() / "proj" / rel, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    core::CommandTable table_;
};

}  // namespace rk::map::test
