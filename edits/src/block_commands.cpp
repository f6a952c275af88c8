// The bodies of the script block commands.
#include "block_commands.hpp"

#include "apply_edits.hpp"
#include "core/src/json_optional.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "journaled_commit.hpp"

namespace rk::edits {

void to_json(Json& j, const ScriptValidation& validation) {
    j = Json::object();
    j["valid"] = validation.valid;
    put_optional(j, "error", validation.error);
}

// Looks the path up in the file as it is on disk, so pending edits do not show here;
// load_script_block_with_edits covers those. A failed read is handed back unchanged.
Result<ParsedBlock> load_script_block(const gamefiles::GameContext& context, std::string_view file, const BlockPath& path) {
    if (gamefiles::leaves_root(file)) return fail("File not found: " + std::string(file));
    auto bytes = gamefiles::read_layered_file(context, file);
    if (!bytes) return bytes.failure();
    return find_block_nodes(*bytes, path);
}

// Parses the bytes the edits would leave, without writing them, so a block that a pending edit
// inserts can be found before any save.
Result<ParsedBlock> load_script_block_with_edits(const gamefiles::GameContext& context, std::string_view file,
                                                 const BlockPath& path, const std::vector<TypedEdit>& edits,
                                                 const SaveWriters& writers) {
    // The in-memory preview starts a missing file empty; a path leading out
    // of the game folders must not even look like one.
    if (gamefiles::leaves_root(file)) return fail("File not found: " + std::string(file));
    auto bytes = apply_edits_in_memory(context, file, edits, writers);
    if (!bytes) return bytes.failure();
    return find_block_nodes(*bytes, path);
}

// One pass that follows only quotes, comments and braces and stops at the first fault. Braces
// inside a string or a comment never reach the depth count.
ScriptValidation check_script_text(std::string_view text) {
    auto invalid = [](std::string message) { return ScriptValidation{false, std::move(message)}; };
    std::int32_t depth = 0;
    std::size_t line = 1;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
        } else if (c == '"') {
            std::size_t j = i + 1;
            while (j < text.size() && text[j] != '"' && text[j] != '\n') ++j;
            // Tested before text[j] is read, since j may be one past the last character here.
            if (j == text.size()) return invalid("Unterminated string at end of text");
            if (text[j] == '\n') return invalid("Unterminated string on line " + std::to_string(line));
            i = j + 1;
            continue;
        } else if (c == '#') {
            // The line feed that ends the comment is counted on the next turn.
            while (i < text.size() && text[i] != '\n') ++i;
            continue;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}') {
            // Checked at each brace because totals alone would miss bad order: "} {" ends at depth
            // 0 but fails here at -1.
            if (--depth < 0) return invalid("Unmatched '}' on line " + std::to_string(line));
        }
        ++i;
    }
    // Only unclosed blocks can remain here: "a = { b = {" leaves depth 2 and reports "2 unclosed
    // '{' blocks".
    if (depth != 0)
        return invalid(std::to_string(depth) + " unclosed '{' block" + (depth == 1 ? "" : "s"));
    return {};
}

}  // namespace rk::edits
