// Command rows of the edit model: argument lists and conversion only; the
// work is in the modules.
#include "commands.hpp"

#include "block_commands.hpp"
#include "file_diff.hpp"
#include "gamefiles/src/game_context_param.hpp"
#include "known_keywords.hpp"
#include "project_changes.hpp"
#include "project_files.hpp"
#include "project_search.hpp"

namespace rk::edits {

namespace {

// Trees are answered as pre-written JSON: a block may nest deeper than a
// recursive JSON writer copes with.
Result<core::JsonText> block_json(Result<ParsedBlock> block) {
    // A failed load passes on its own error; the writer below runs only when there is a block to
    // dereference.
    if (!block) return block.failure();
    core::JsonText json;
    write_parsed_block_json(*block, json.text);
    return json;
}

template <class Row>
Json table_json(std::span<const Row> rows) {
    // Starting from an array keeps the answer a list even when the table has no rows.
    Json j = Json::array();
    for (const Row& row : rows) j.push_back(row);
    return j;
}

}  // namespace

void register_edits_commands(core::CommandTable& table, const SaveWriters& writers) {
    // The descriptors after each handler stand in the order of its parameters. Neighbours of one
    // type, such as query and scope in search_project, could be swapped without a compile error
    // and would then receive each other's values.
    core::add_command(
        table, "parse_script_block",
        [](const gamefiles::GameContext& context, std::string file, BlockPath path) {
            return block_json(load_script_block(context, file, path));
        },
        gamefiles::game_context(), core::required<std::string>("file"), core::required<BlockPath>("path"));
    // The handler holds its own copy of writers because it runs after this function has returned,
    // when the caller's object may be gone.
    core::add_command(
        table, "parse_script_block_with_edits",
        [writers](const gamefiles::GameContext& context, std::string file, BlockPath path,
                  std::vector<TypedEdit> edits) {
            return block_json(load_script_block_with_edits(context, file, path, edits, writers));
        },
        gamefiles::game_context(), core::required<std::string>("file"), core::required<BlockPath>("path"),
        core::required<std::vector<TypedEdit>>("edits"));
    // Unbalanced text is a successful answer with valid false and the first problem in error, not
    // a failed command. No game context is asked for, since the check reads the text alone.
    core::add_command(
        table, "validate_script_text",
        [](std::string text) -> Result<ScriptValidation> { return check_script_text(text); },
        core::required<std::string>("text"));
    core::add_command(table, "get_known_effects", []() -> Result<Json> { return table_json(known_effects()); });
    core::add_command(table, "get_known_triggers", []() -> Result<Json> { return table_json(known_triggers()); });
    core::add_command(table, "get_known_modifiers", []() -> Result<Json> { return table_json(known_modifiers()); });
    core::add_command(
        table, "get_project_changes",
        [](const gamefiles::GameContext& context) {
            return list_project_changes(context);
        },
        gamefiles::game_context());
    // An added or binary file answers sizes without lines. Otherwise the command fails when the
    // table is too large: 40000 differing lines against 40000 need 625 words a row, 200000000
    // bytes, and pass, while 50000 against 50000 need 782 words a row, 312800000 bytes, over the
    // limit of 268435456.
    core::add_command(
        table, "get_file_diff",
        [](const gamefiles::GameContext& context, std::string rel) {
            return diff_project_file(context, rel);
        },
        gamefiles::game_context(), core::required<std::string>("rel"));
    core::add_command(
        table, "read_project_file",
        [](const gamefiles::GameContext& context, std::string rel) {
            return read_project_text(context, rel);
        },
        gamefiles::game_context(), core::required<std::string>("rel"));
    // Only folder may be left out, and the handler then gets an empty optional; offset and limit
    // must come with every call.
    core::add_command(
        table, "search_project",
        [](const gamefiles::GameContext& context, std::string query, std::string scope,
           std::optional<std::string> folder, std::uint64_t offset, std::uint64_t limit) {
            return search_project_files(context, query, scope, folder, offset, limit);
        },
        gamefiles::game_context(), core::required<std::string>("query"), core::required<std::string>("scope"),
        core::optional<std::string>("folder"), core::required<std::uint64_t>("offset"),
        core::required<std::uint64_t>("limit"));
}

}  // namespace rk::edits
