// The path a modder takes, through the command rows the UI calls, on a copy
// of testdata: a blank project, a save of a few edits into it, a rename, the
// launcher registration, a fork of a Workshop mod of the fake Steam root with
// its events, and another fork canceled half-way.
#include "projects/src/commands.hpp"
#include "recording_app.hpp"
#include "user_folders_fixture.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::projects {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using gamefiles::test::read_text;

class ModdersPath : public UserFoldersTest {
protected:
    ModdersPath() { register_projects_commands(table_, edits::game_file_writers()); }

    // The answer as JSON text, or "error: " and the error.
    std::string call(const std::string& name, const Json& args, core::AppHandle& app) {
        const core::CommandRow* row = table_.find(name);
        if (!row) return "no such command";
        core::CallArgs call_args = args;
        auto answer = row->run(core::CommandCall{name, call_args, app});
        if (!answer) return "error: " + answer.error();
        return std::get<Json>(*answer).dump();
    }
    std::string call(const std::string& name, const Json& args) {
        RecordingApp app;
        return call(name, args, app);
    }

    fs::path user_folder() const { return data_home() / "Northgate" / "Realmkeeper IV"; }

    core::CommandTable table_;
};

TEST_F(ModdersPath, blank_project_save_rename_export_fork_and_cancel) {
    // The installation of testdata, with launcher settings of its own.
    fs::path install = root() / "td" / "install";
    fs::create_directories(install.parent_path());
    fs::copy(repo_root() / "testdata" / "install", install, fs::copy_options::recursive);
    write_file("td/install/launcher-settings.json", R"({"gameId":"rk4","rawVersion":"v1.37.2.0"})");
    std::string governments_before = read_text(install / "common/governments/00_governments.txt");
    fs::path world = root() / "projects" / "World";

    EXPECT_EQ(call("scaffold_blank_project", {{"installPath", install.string()}, {"targetDir", world.string()}}),
              R"("World")");
    EXPECT_EQ(call("validate_project", {{"path", world.string()}}), R"("World")");

    Json edit_list = Json::parse(R"([
        {"kind": "createFile", "file": "history/countries/SWE - Sweden.txt",
         "text": "government = monarchy\ncapital = 1\n"},
        {"kind": "setScalar", "file": "history/countries/SWE - Sweden.txt", "path": ["capital"], "value": "2"},
        {"kind": "insertStatement", "file": "common/governments/00_governments.txt", "blockPath": ["some_type"],
         "statement": "color = { 1 2 3 }"}
    ])");
    EXPECT_EQ(call("save_project", {{"installPath", install.string()},
                                    {"modPath", world.string()},
                                    {"targetDir", nullptr},
                                    {"edits", edit_list}}),
              R"(["history/countries/SWE - Sweden.txt","common/governments/00_governments.txt"])");
    EXPECT_EQ(read_text(world / "history/countries/SWE - Sweden.txt"), "government = monarchy\ncapital = 2\n");
    std::string governments = read_text(world / "common/governments/00_governments.txt");
    EXPECT_NE(governments.find("some_type = { color = { 1 2 3 } }"), std::string::npos) << governments;
    EXPECT_EQ(read_text(install / "common/governments/00_governments.txt"), governments_before);

    EXPECT_EQ(call("rename_project", {{"modPath", world.string()}, {"name", "  Caf\xC3\xA9 World "}}),
              "\"Caf\xC3\xA9 World\"");
    EXPECT_EQ(read_text(world / "descriptor.mod").substr(0, 19), "name=\"Caf\xC3\xA9 World\"\n");

    EXPECT_EQ(call("export_to_game", {{"installPath", install.string()}, {"modPath", world.string()}}),
              "\"Caf\xC3\xA9 World\"");
    EXPECT_EQ(read_text(user_folder() / "mod" / "Caf\xC3\xA9 World.mod"),
              "name=\"Caf\xC3\xA9 World\"\nsupported_version=\"1.37.*\"\npath=\"" + world.string() + "\"\n");
    Json launched = Json::parse(
        call("export_and_launch", {{"installPath", install.string()}, {"modPath", world.string()}, {"dryRun", true}}));
    EXPECT_EQ(launched["enabledMod"], "mod/Caf\xC3\xA9 World.mod");
    EXPECT_EQ(launched["launched"], false);
    EXPECT_EQ(read_text(user_folder() / "dlc_load.json"),
              "{\"disabled_dlcs\":[],\"enabled_mods\":[\"mod/Caf\xC3\xA9 World.mod\"]}");

    // A Workshop mod of the fake Steam root, forked as the fork dialog does:
    // the plan first, then the fork with the proposed names.
    fs::path steam = copy_steam_root("home/.local/share/Steam");
    fs::path game = steam / "steamapps" / "common" / "Realmkeeper IV";
    fs::path item = steam / "steamapps" / "workshop" / "content" / "417093" / "2001";
    Json plan = Json::parse(call("prepare_fork", {{"sourcePath", item.string()}}));
    EXPECT_EQ(plan["name"], "Better Borders (Fork)");
    EXPECT_EQ(plan["slug"], "better_borders");
    EXPECT_EQ(plan["sizeSkip"], 89);
    EXPECT_EQ(plan["sizeFull"], 93);

    RecordingApp fork_app;
    EXPECT_EQ(call("start_fork",
                   {{"installPath", game.string()},
                    {"sourcePath", item.string()},
                    {"name", plan["name"]},
                    {"slug", plan["slug"]},
                    {"fullCopy", false}},
                   fork_app),
              "null");
    ASSERT_TRUE(fork_app.wait_for_finish());
    fs::path fork = user_folder() / "mod" / "better_borders";
    std::vector<RecordingApp::Event> events = fork_app.events();
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front().first + " " + events.front().second.dump(),
              R"(fork-progress {"copiedBytes":0,"totalBytes":89,"currentFile":""})");
    // Files in between are reported only when 80 ms have passed.
    const auto& last_progress = events[events.size() - 2];
    EXPECT_EQ(last_progress.first + " " + last_progress.second.dump(),
              R"(fork-progress {"copiedBytes":89,"totalBytes":89,"currentFile":"descriptor.mod"})");
    EXPECT_EQ(events.back().first + " " + events.back().second.dump(),
              R"(fork-finished {"error":null,"canceled":false,"path":")" + fork.string() +
                  R"j(","name":"Better Borders (Fork)"})j");
    EXPECT_EQ(read_text(fork / "descriptor.mod"),
              "name=\"Better Borders (Fork)\"\nsupported_version=\"1.37.*\"\n"
              "name=\"Better Borders (Fork)\"\npath=\"" +
                  fork.string() + "\"\n");
    EXPECT_EQ(read_text(fork / "common" / "borders.txt"), "border = yes\n");
    EXPECT_FALSE(fs::exists(fork / "gfx" / "art.psd"));
    EXPECT_EQ(read_text(user_folder() / "mod" / "Better Borders (Fork).mod"),
              "name=\"Better Borders (Fork)\"\nsupported_version=\"1.37.*\"\npath=\"" + fork.string() + "\"\n");

    // Another fork of the same item, a full copy, canceled through the
    // command as soon as its first file is reported: every file is reported
    // here, so the cancel lands between the first file and the second.
    Json second_plan = Json::parse(call("prepare_fork", {{"sourcePath", item.string()}}));
    EXPECT_EQ(second_plan["slug"], "better_borders-2");
    RecordingApp cancel_app;
    cancel_app.on_event = [this, &cancel_app](const std::string& event, const Json& payload) {
        if (event == "fork-progress" && payload["currentFile"] == "borders.txt") {
            EXPECT_EQ(call("cancel_fork", Json::object(), cancel_app), "null");
        }
    };
    ForkRequest second{game.string(), item.string(), second_plan["name"], second_plan["slug"], true};
    ASSERT_TRUE(start_fork(cancel_app, second, 0ms));
    ASSERT_TRUE(cancel_app.wait_for_finish());
    EXPECT_EQ(cancel_app.transcript(),
              "fork-progress {\"copiedBytes\":0,\"totalBytes\":93,\"currentFile\":\"\"}\n"
              "fork-progress {\"copiedBytes\":13,\"totalBytes\":93,\"currentFile\":\"borders.txt\"}\n"
              "fork-finished {\"error\":null,\"canceled\":true,\"path\":null,\"name\":null}\n");
    EXPECT_FALSE(fs::exists(user_folder() / "mod" / "better_borders-2"));
    EXPECT_TRUE(fs::is_regular_file(item / "gfx" / "art.psd"));

    // What the launcher lists at the end: the renamed project and the one
    // finished fork.
    std::vector<std::string> launcher_files;
    for (const auto& entry : fs::directory_iterator(user_folder() / "mod"))
        if (entry.is_regular_file()) launcher_files.push_back(entry.path().filename().string());
    std::sort(launcher_files.begin(), launcher_files.end());
    EXPECT_EQ(launcher_files, (std::vector<std::string>{"Better Borders (Fork).mod", "Caf\xC3\xA9 World.mod"}));
}

}  // namespace
}  // namespace rk::projects
