// The commands as the dispatcher runs them: argument reading (null and
// absent mod paths, rejected values that store nothing), the JSON answers,
// and a settings file that is no database answered unchanged by every
// command that reaches the store.
#include "projects/src/commands.hpp"

#include <fstream>

#include "projects/src/settings_db.hpp"
#include "user_folders_fixture.hpp"

namespace rk::projects {
namespace {

namespace fs = std::filesystem;

// Fills the app slot a CommandCall has to carry. Its emit drops what it is given, so the tests
// here judge a command by its answer alone.
class NoEvents : public core::AppHandle {
public:
    void emit(const std::string&, const Json&) override {}
};

// googletest builds a new fixture object for each test, so each one starts with its own freshly
// filled command table. Commands are reached by name through call, as text in and text out.
class Commands : public UserFoldersTest {
protected:
    Commands() { register_projects_commands(table_, edits::game_file_writers()); }

    // The answer as JSON text, or "error: " and the error.
    std::string call(const std::string& name, const std::string& args = "{}") {
        const core::CommandRow* row = table_.find(name);
        // This text has no "error: " prefix, so a misspelled or unregistered name cannot pass for
        // a refusal the command itself gave.
        if (!row) return "no such command";
        // The default "{}" is a call without arguments. A key left out and a key set to null
        // remain two different inputs here, and several tests depend on that difference.
        core::CallArgs call_args = Json::parse(args);
        NoEvents app;
        auto answer = row->run(core::CommandCall{name, call_args, app});
        if (!answer) return "error: " + answer.error();
        // std::get throws if the answer holds another alternative than Json, so call suits just
        // the commands that answer with JSON. dump gives JSON text: a stored string comes back
        // with its quotes, and an empty answer as null.
        return std::get<Json>(*answer).dump();
    }

    core::CommandTable table_;
};

TEST_F(Commands, absent_and_null_mod_paths_are_both_the_base_game) {
    EXPECT_EQ(call("set_selected_date", R"({"date":"1444.11.11"})"), "null");
    EXPECT_EQ(call("get_selected_date", R"({"modPath":null})"), R"("1444.11.11")");
    EXPECT_EQ(call("get_selected_date"), R"("1444.11.11")");
    // An empty string is not read as the base game: it finds nothing although the base game's date
    // is still stored at this point.
    EXPECT_EQ(call("get_selected_date", R"({"modPath":""})"), "null");
    // A null date is the way to clear the stored one; the read that follows gives null.
    EXPECT_EQ(call("set_selected_date", R"({"modPath":null,"date":null})"), "null");
    EXPECT_EQ(call("get_selected_date"), "null");

    EXPECT_EQ(call("record_recent_project", R"({"installPath":"/g"})"), "null");
    // An absent and a null projectPath mean the same entry, and so do "/g" and "/g/". This second
    // record therefore updates the first, which is why the list below has one row, with the later
    // spelling "/g/".
    EXPECT_EQ(call("record_recent_project", R"({"installPath":"/g/","projectPath":null})"), "null");
    // Pinning matches the path without regard to case: "/G" finds the row stored as "/g/" and
    // leaves its spelling alone.
    EXPECT_EQ(call("set_recent_project_pinned", R"({"installPath":"/G","pinned":true})"), "null");
    Json listed = Json::parse(call("list_recent_projects"));
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]["projectPath"], nullptr);
    EXPECT_EQ(listed[0]["installPath"], "/g/");
    EXPECT_EQ(listed[0]["pinned"], true);
    EXPECT_EQ(listed[0]["missing"], true);
    EXPECT_EQ(call("remove_recent_project", R"({"installPath":"/g"})"), "null");
    EXPECT_EQ(call("list_recent_projects"), "[]");
}

// The error column leaves out the "error: " prefix, which the loop puts in front before comparing.
struct RejectCase {
    const char* command;
    const char* args;
    const char* error;
};

TEST_F(Commands, ill_typed_arguments_are_rejected_before_anything_is_stored) {
    // Each row has one faulty or absent argument and is otherwise well formed, so the error has to
    // name exactly that argument. 256 is one above the largest u8, 255, and -1 is just below the
    // smallest. A null for a required argument is an invalid type, whereas a key left out is
    // reported as missing.
    const RejectCase cases[] = {
        {"set_view_toggle", R"({"key":"straits","value":"1"})",
         "invalid args `value` for command `set_view_toggle`: invalid type: string \"1\", expected a boolean"},
        {"set_ui_layout", R"({"installPath":"/g"})",
         "invalid args `value` for command `set_ui_layout`: command set_ui_layout missing required key value"},
        {"set_ui_layout", R"({"value":"{}"})",
         "invalid args `installPath` for command `set_ui_layout`: command set_ui_layout missing required key "
         "installPath"},
        {"get_ui_layout", R"({"installPath":"/g","modPath":7})",
         "invalid args `modPath` for command `get_ui_layout`: invalid type: integer `7`, expected a string"},
        {"set_culture_color_override", R"({"key":"swedish","r":256,"g":0,"b":0})",
         "invalid args `r` for command `set_culture_color_override`: invalid value: integer `256`, expected u8"},
        {"set_culture_color_override", R"({"key":"swedish","r":0,"g":-1,"b":0})",
         "invalid args `g` for command `set_culture_color_override`: invalid value: integer `-1`, expected u8"},
        {"set_culture_color_override", R"({"modPath":5,"key":"swedish","r":0,"g":0,"b":0})",
         "invalid args `modPath` for command `set_culture_color_override`: invalid type: integer `5`, expected a "
         "string"},
        {"record_recent_project", R"({"projectPath":"/m"})",
         "invalid args `installPath` for command `record_recent_project`: command record_recent_project missing "
         "required key installPath"},
        {"set_recent_project_pinned", R"({"installPath":"/g","projectPath":"/m","pinned":null})",
         "invalid args `pinned` for command `set_recent_project_pinned`: invalid type: null, expected a boolean"},
        {"set_selected_date", R"({"modPath":null,"date":1444})",
         "invalid args `date` for command `set_selected_date`: invalid type: integer `1444`, expected a string"},
        {"save_installation", R"({"path":null})",
         "invalid args `path` for command `save_installation`: invalid type: null, expected a string"},
    };
    for (const auto& c : cases) EXPECT_EQ(call(c.command, c.args), std::string("error: ") + c.error) << c.command;
    // Nothing ran, so not even the database file was created.
    EXPECT_FALSE(fs::exists(settings_file()));
}

TEST_F(Commands, a_selected_date_that_does_not_read_is_refused_and_the_stored_one_kept) {
    // A piece of a JSON object without its braces. The calls below put it together with a date,
    // giving for example {"modPath":"/m","date":"1492.10"}.
    const std::string mod = R"("modPath":"/m")";
    EXPECT_EQ(call("set_selected_date", "{" + mod + R"(,"date":"1444.11.11"})"), "null");
    // Two parts instead of three, an empty text, a trailing dot and dashes are refused. The empty
    // text is an error here, unlike null, which clears the date.
    for (const char* bad : {"1492.10", "1444.11", "", "1444.11.11.", "1444-11-11"}) {
        EXPECT_EQ(call("set_selected_date", "{" + mod + R"(,"date":")" + bad + "\"}"),
                  std::string("error: Invalid date: ") + bad);
    }
    // Five refused writes have passed since the date was stored, and it must still read back as it
    // was.
    EXPECT_EQ(call("get_selected_date", "{" + mod + "}"), R"("1444.11.11")");
    // Dates the game reads are kept as written.
    for (const char* good : {"1444.13.1", "57.1.1", " 1492.10.1 "}) {
        // Month 13, a two-digit year and surrounding spaces are accepted, and the read below
        // expects the same text back, spaces included, not a tidied form.
        EXPECT_EQ(call("set_selected_date", "{" + mod + R"(,"date":")" + good + "\"}"), "null") << good;
        EXPECT_EQ(call("get_selected_date", "{" + mod + "}"), "\"" + std::string(good) + "\"");
    }
}

TEST_F(Commands, answers_are_json_values_in_the_documented_shapes) {
    EXPECT_EQ(call("get_ui_layout", R"({"installPath":"/g"})"), "null");
    // The layout is opaque text to the command: a value that would not parse as JSON is stored and
    // comes back as a JSON string.
    EXPECT_EQ(call("set_ui_layout", R"({"installPath":"/g","value":"{not json at all"})"), "null");
    EXPECT_EQ(call("get_ui_layout", R"({"installPath":"/g","modPath":null})"), R"("{not json at all")");
    // The value is a string that happens to contain JSON. It must come back as that string, with
    // its inner quotes escaped, and not as an object.
    EXPECT_EQ(call("set_window_geometry", R"({"value":"{\"x\":1}"})"), "null");
    EXPECT_EQ(call("get_window_geometry"), R"("{\"x\":1}")");

    // A toggle that was not set answers null, which a caller can tell apart from a stored false.
    EXPECT_EQ(call("get_view_toggle", R"({"key":"straits"})"), "null");
    EXPECT_EQ(call("set_view_toggle", R"({"key":"straits","value":false})"), "null");
    EXPECT_EQ(call("get_view_toggle", R"({"key":"straits"})"), "false");

    EXPECT_EQ(call("list_culture_color_overrides"), "{}");
    EXPECT_EQ(call("set_culture_color_override", R"({"key":"swedish","r":12,"g":200,"b":7})"), "null");
    EXPECT_EQ(call("get_culture_color_override", R"({"key":"swedish"})"), "[12,200,7]");
    // The colour was set for the base game. A mod does not inherit it, so the same key under "/m"
    // gives null.
    EXPECT_EQ(call("get_culture_color_override", R"({"modPath":"/m","key":"swedish"})"), "null");
    EXPECT_EQ(call("list_culture_color_overrides", R"({"modPath":null})"), R"({"swedish":[12,200,7]})");
    EXPECT_EQ(call("clear_culture_color_override", R"({"key":"swedish"})"), "null");
    EXPECT_EQ(call("list_culture_color_overrides"), "{}");

    fs::path game = make_installation("game");
    EXPECT_EQ(call("get_saved_installation"), "null");
    // Building the arguments through Json escapes whatever characters the temporary path contains,
    // which pasting strings together would not do.
    EXPECT_EQ(call("save_installation", Json{{"path", game.string()}}.dump()), "null");
    EXPECT_EQ(call("get_saved_installation"), Json(game.string()).dump());
    EXPECT_EQ(call("clear_saved_installation"), "null");
    EXPECT_EQ(call("get_saved_installation"), "null");

    EXPECT_EQ(call("detect_installations"), "[]");
    // JSON parsing turns each doubled backslash into one, so the command sees a path with Windows
    // separators and must still recognise the workshop folder in it.
    EXPECT_EQ(call("is_workshop_path", R"({"path":"C:\\S\\steamapps\\workshop\\content\\417093\\1"})"), "true");
    // A path that merely looks like a Steam library is not enough: this folder does not exist, so
    // the answer is false, and listing its mods gives an empty list and no error.
    EXPECT_EQ(call("is_steam_backed_install", R"({"installPath":"/nowhere/steamapps/common/RK"})"), "false");
    EXPECT_EQ(call("list_workshop_mods", R"({"installPath":"/nowhere/steamapps/common/RK"})"), "[]");
}

TEST_F(Commands, each_project_keeps_its_own_layout) {
    // The rows are picked to collide if the two paths were simply joined into one key. With a
    // colon between them, "/g:x" and "y" give "/g:x:y", and so do "/g" and "x:y". The "__base__"
    // row does the same for a mod folder that could be mistaken for the base game's scope.
    const std::pair<const char*, const char*> projects[] = {
        {R"("installPath":"/g")", "base"},
        {R"("installPath":"/g","modPath":"/m/a")", "mod a"},
        {R"("installPath":"/g","modPath":"/m/b")", "mod b"},
        {R"("installPath":"/g2","modPath":"/m/a")", "mod a on another installation"},
        {R"("installPath":"/g","modPath":"__base__")", "a mod folder named like the base scope"},
        {R"("installPath":"/g:x","modPath":"y")", "paths that run together one way"},
        {R"("installPath":"/g","modPath":"x:y")", "paths that run together the other way"},
    };
    // All layouts are saved before the first one is read. Reading each back straight after its
    // save would not show a later project overwriting an earlier one.
    for (const auto& [scope, layout] : projects) {
        Json args = Json::parse(std::string("{") + scope + "}");
        args["value"] = layout;
        ASSERT_EQ(call("set_ui_layout", args.dump()), "null") << layout;
    }
    for (const auto& [scope, layout] : projects)
        EXPECT_EQ(call("get_ui_layout", std::string("{") + scope + "}"), Json(layout).dump()) << layout;
    // A mod without a layout gets null, not the layout of the base game on the same installation.
    EXPECT_EQ(call("get_ui_layout", R"({"installPath":"/g","modPath":"/m/c"})"), "null");
}

TEST_F(Commands, the_layout_once_shared_by_all_projects_is_never_read_and_goes_with_the_first_save) {
    // Written straight to the store, past the commands, because set_ui_layout saves under a
    // project and not under this bare key.
    ASSERT_TRUE(set_setting("ui_layout", R"({"version":1,"windows":[],"focusedWindowId":null})"));
    EXPECT_EQ(call("get_ui_layout", R"({"installPath":"/g","modPath":"/m/a"})"), "null");
    EXPECT_EQ(call("get_ui_layout", R"({"installPath":"/g"})"), "null");
    ASSERT_EQ(call("set_ui_layout", R"({"installPath":"/g","value":"x"})"), "null");
    // The outer layer says whether the read worked, the inner optional whether the key exists. A
    // save for one project is enough to remove the shared layout.
    EXPECT_EQ(*get_setting("ui_layout"), std::nullopt);
}

TEST_F(Commands, a_garbage_settings_file_gives_the_initialisation_error_from_every_settings_command) {
    // An output stream creates a file but not its folders, so the parent has to exist before the
    // garbage is written.
    fs::create_directories(settings_file().parent_path());
    const std::string garbage = "this is not an SQLite file, just text";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // first command opens the file.
    std::ofstream(settings_file(), std::ios::binary) << garbage;
    // A folder that really exists, so that save_installation has no path problem to report in
    // place of the database error.
    fs::path game = make_installation("game");
    const std::pair<const char*, std::string> calls[] = {
        {"get_saved_installation", "{}"},
        {"save_installation", Json{{"path", game.string()}}.dump()},
        {"clear_saved_installation", "{}"},
        {"list_recent_projects", "{}"},
        {"record_recent_project", R"({"installPath":"/g","projectPath":"/m"})"},
        {"remove_recent_project", R"({"installPath":"/g"})"},
        {"set_recent_project_pinned", R"({"installPath":"/g","pinned":true})"},
        {"list_culture_color_overrides", "{}"},
        {"get_culture_color_override", R"({"key":"k"})"},
        {"set_culture_color_override", R"({"key":"k","r":1,"g":2,"b":3})"},
        {"clear_culture_color_override", R"({"key":"k"})"},
        {"get_selected_date", "{}"},
        {"set_selected_date", R"({"date":"1444.11.11"})"},
        {"set_selected_date", R"({"date":null})"},
        {"get_view_toggle", R"({"key":"straits"})"},
        {"set_view_toggle", R"({"key":"straits","value":true})"},
        {"get_ui_layout", R"({"installPath":"/g"})"},
        {"set_ui_layout", R"({"installPath":"/g","value":"x"})"},
        {"get_window_geometry", "{}"},
        {"set_window_geometry", R"({"value":"x"})"},
    };
    // Reads, writes and removals must fail alike, as all of them need the store opened first.
    for (const auto& [name, args] : calls)
        EXPECT_EQ(call(name, args), "error: Failed to initialize database: file is not a database") << name;
    std::ifstream in(settings_file(), std::ios::binary);
    // Byte equality after the whole run shows that no failed opening emptied, replaced or repaired
    // the file, so whatever the user had there is still theirs.
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), garbage);
}

}  // namespace
}  // namespace rk::projects
