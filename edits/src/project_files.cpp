// Reading one layered file for the preview.
#include "project_files.hpp"

#include <system_error>

#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/root_links.hpp"
#include "gamefiles/src/whole_file.hpp"
#include "journaled_commit.hpp"
#include "project_text.hpp"

namespace rk::edits {

// A binary file still gets a "text" key, holding an empty string, so only "binary" tells it from
// an empty text file.
void to_json(Json& j, const ProjectFileContent& content) {
    j = Json::object();
    j["file"] = content.file;
    j["origin"] = content.origin;
    j["text"] = content.text;
    j["binary"] = content.binary;
}

Result<ProjectFileContent> read_project_text(const gamefiles::GameContext& context, std::string_view rel) {
    const std::string file(rel);
    // The path is checked before the lookup, so one that leaves the root is never resolved and
    // ends in the same error as a missing file.
    const auto found = gamefiles::leaves_root(rel) ? std::nullopt : gamefiles::resolve_layered_file(context, rel);
    if (!found) return fail("File not found: " + file);

    ProjectFileContent content;
    content.file = file;
    // Without a project folder, or for a file found outside it, the origin keeps its default,
    // Base.
    if (context.mod_root && gamefiles::lies_inside(*found, *context.mod_root)) content.origin = gamefiles::FileOrigin::Mod;
    // Decided before any read, so an unreadable binary file still succeeds.
    if (!is_text_extension(rel)) {
        content.binary = true;
        return content;
    }
    std::error_code ec;
    auto bytes = gamefiles::read_whole_file(*found, ec);
    if (!bytes) return fail("Failed to read " + file + ": " + ec.message());
    content.text = decode_project_text(*bytes, is_yml_path(rel));
    return content;
}

}  // namespace rk::edits
