// The project, export, launch and fork commands as the dispatcher runs them:
// arguments read in order and rejected before any file is touched, optional
// and required mod paths, and the records answered as JSON.
#include "projects/src/commands.hpp"
#include "recording_app.hpp"
#include "user_folders_fixture.hpp"

namespace rk::projects {
namespace {

namespace fs = std::filesystem;

// The constructor fills one command table, and the tests look commands up in it by name as the
// dispatcher does, so each test covers the reading of arguments, the command itself and its JSON
// answer together.
class ProjectCommands : public UserFoldersTest {
protected:
    ProjectCommands() { register_projects_commands(table_, edits::game_file_writers()); }

    // Both outcomes come back as text: an answer as compact JSON, a refusal with "error: " in
    // front. One EXPECT_EQ can therefore check either, and a failing test prints the message
    // itself.
    std::string call(const std::string& name, const std::string& args) {
        const core::CommandRow* row = table_.find(name);
        if (!row) return "no such command";
        core::CallArgs call_args = Json::parse(args);
        RecordingApp app;
        auto answer = row->run(core::CommandCall{name, call_args, app});
        if (!answer) return "error: " + answer.error();
        // std::get throws when the answer holds something other than Json, so a command that
        // answers in another form fails the test here.
        return std::get<Json>(*answer).dump();
    }

    // args with every @ replaced by root()
    std::string call_at(const std::string& name, std::string args) {
        // The search starts at the front again after each replacement, so root() must not contain
        // an @ itself. The path goes into the JSON text as it is, so it must not need escaping
        // either.
        for (std::size_t at; (at = args.find('@')) != std::string::npos;) args.replace(at, 1, root().string());
        return call(name, args);
    }

    core::CommandTable table_;
};

struct ArgCase {
    const char* command;
    const char* args;
    const char* error;
};

TEST_F(ProjectCommands, bad_arguments_are_refused_before_any_work) {
    make_installation("game");
    // An absent key and a null are told apart: without edits the key is reported missing, while
    // null is reported as the wrong type. The refused value is quoted in the message, as with the
    // integer `5`. In the export_and_launch row modPath names a folder that does not exist, yet
    // the answer is about dryRun, so arguments are read before paths are looked at.
    const ArgCase cases[] = {
        {"save_project", R"({"installPath":"@/game","targetDir":"@/new"})",
         "invalid args `edits` for command `save_project`: command save_project missing required key edits"},
        {"save_project", R"({"installPath":"@/game","targetDir":"@/new","edits":null})",
         "invalid args `edits` for command `save_project`: invalid type: null, expected a sequence"},
        {"export_to_game", R"({"installPath":"@/game","modPath":null})",
         "invalid args `modPath` for command `export_to_game`: invalid type: null, expected a string"},
        {"export_and_launch", R"({"installPath":"@/game","modPath":"@/new"})",
         "invalid args `dryRun` for command `export_and_launch`: command export_and_launch missing required key "
         "dryRun"},
        {"scaffold_blank_project", R"({"installPath":"@/game","targetDir":5})",
         "invalid args `targetDir` for command `scaffold_blank_project`: invalid type: integer `5`, expected a "
         "string"},
        {"start_fork", R"({"installPath":"@/game","sourcePath":"@/game","name":"n","slug":"s","fullCopy":"yes"})",
         "invalid args `fullCopy` for command `start_fork`: invalid type: string \"yes\", expected a boolean"},
        {"rename_project", R"({"name":"x"})",
         "invalid args `modPath` for command `rename_project`: command rename_project missing required key modPath"},
    };
    for (const ArgCase& c : cases) {
        EXPECT_EQ(call_at(c.command, c.args), std::string("error: ") + c.error) << c.command << " " << c.args;
        EXPECT_FALSE(fs::exists(root() / "new")) << c.command << " " << c.args;
    }
    // One bad element rejects the whole list, also the good edit before it.
    std::string unknown_kind = call_at("save_project", R"({"installPath":"@/game","targetDir":"@/new","edits":[)"
                                                       R"({"kind":"createFile","file":"a.txt","text":""},)"
                                                       R"({"kind":"noSuchKind"}]})");
    // Just the beginning is compared, since the message goes on after the comma.
    const std::string refused =
        "error: invalid args `edits` for command `save_project`: unknown variant `noSuchKind`, ";
    EXPECT_EQ(unknown_kind.substr(0, refused.size()), refused);
    EXPECT_FALSE(fs::exists(root() / "new"));
    // The refused save must leave the user's data folder alone as well as the target.
    EXPECT_FALSE(fs::exists(data_home() / "Northgate"));
}

TEST_F(ProjectCommands, save_without_any_folder_and_with_both) {
    make_installation("game");
    // An absent path and a null one count the same here, unlike the null modPath that
    // export_to_game refuses.
    EXPECT_EQ(call_at("save_project", R"({"installPath":"@/game","edits":[]})"), "error: No project folder selected");
    EXPECT_EQ(call_at("save_project", R"({"installPath":"@/game","modPath":null,"targetDir":null,"edits":[]})"),
              "error: No project folder selected");
    // With both folders given the mod path is used. The empty edit list answers an empty list of
    // changed files, but the descriptor is still written.
    EXPECT_EQ(call_at("save_project", R"({"installPath":"@/game","modPath":"@/a","targetDir":"@/b","edits":[]})"),
              "[]");
    EXPECT_TRUE(fs::is_regular_file(root() / "a" / "descriptor.mod"));
    EXPECT_FALSE(fs::exists(root() / "b"));
}

TEST_F(ProjectCommands, records_answer_their_keys_in_order) {
    make_installation("game");
    make_dir("proj/common");
    // The unknown key app is accepted and ignored. The folder has no .mod file, so the name comes
    // from the folder and the version keys are null.
    EXPECT_EQ(call_at("open_mod", R"({"path":"@/proj","app":"ignored"})"),
              R"({"path":")" + (root() / "proj").string() +
                  R"(","name":"proj","version":null,"supported_version":null,"tags":[],"replace_paths":[],)"
                  R"("has_descriptor":false,"directories":["common"],"files":[]})");
    // A dry run reports the load file and the executable it would use, with launched false.
    EXPECT_EQ(call_at("export_and_launch", R"({"installPath":"@/game","modPath":"@/proj","dryRun":true})"),
              R"({"name":"proj","enabledMod":"mod/proj.mod","dlcLoadPath":")" +
                  (data_home() / "Northgate" / "Realmkeeper IV" / "dlc_load.json").string() + R"(","exe":")" +
                  (root() / "game" / "rk4.exe").string() + R"(","dryRun":true,"launched":false})");
    write_file("src/x.txt", "12345");
    // The one file holds five bytes, hence both sizes are 5. The comparison stops before the
    // number of free bytes, which depends on the disk.
    const std::string plan = R"j({"name":"src (Fork)","slug":"src","sizeSkip":5,"sizeFull":5,"freeBytes":)j";
    EXPECT_EQ(call_at("prepare_fork", R"({"sourcePath":"@/src"})").substr(0, plan.size()), plan);
    EXPECT_EQ(call("cancel_fork", R"({"anything":1})"), "null");
    // The name is answered as a JSON string, so the quotes belong to the expected text.
    EXPECT_EQ(call_at("validate_project", R"({"path":"@/proj"})"), R"("proj")");
}

}  // namespace
}  // namespace rk::projects
