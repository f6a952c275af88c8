#include "layered_scripts.hpp"

#include <system_error>

#include "core/src/ascii_case.hpp"
#include "edits/src/span_parser.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/root_links.hpp"
#include "gamefiles/src/text_decode.hpp"
#include "gamefiles/src/whole_file.hpp"

namespace rk::content {

void for_each_script_file(const gamefiles::GameContext& context, std::string_view folder,
                          const std::function<void(const ScriptFile&)>& visit) {
    for (const gamefiles::LayeredDirEntry& entry : gamefiles::list_layered_dir(context, folder)) {
        if (!core::to_ascii_lower(entry.name).ends_with(".txt")) continue;
        std::error_code error;
        std::optional<std::string> bytes = gamefiles::read_whole_file(entry.path, error);
        if (!bytes) continue;
        gamefiles::decode_utf8_lossy_in_place(*bytes);
        ScriptFile file;
        file.file = std::string(folder) + "/" + entry.name;
        if (context.mod_root && gamefiles::lies_inside(entry.path, *context.mod_root)) {
            file.origin = gamefiles::FileOrigin::Mod;
        }
        file.entries = gamefiles::parse_script(*bytes);
        visit(file);
    }
}

std::string first_block_element(const gamefiles::ScriptEntries& entries, std::string_view key) {
    std::uint64_t before = 0;
    for (const gamefiles::ScriptEntry& entry : entries) {
        if (!entry.key) continue;
        if (*entry.key == key) return entry.value.is_block ? edits::path_element(key, before) : std::string(key);
        if (entry.value.is_block && core::equals_ignore_ascii_case(*entry.key, key)) ++before;
    }
    return std::string(key);
}

}  // namespace rk::content
