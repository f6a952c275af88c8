#include "trigger_file.hpp"

#include "eval_world.hpp"
#include "edits/src/span_parser.hpp"
#include "gamefiles/src/layered_files.hpp"

namespace rk::content {

Result<TriggerEvaluation> evaluate_trigger_in_file(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                                   const gamefiles::GameDate& date, std::string_view file,
                                                   const edits::BlockPath& path) {
    auto bytes = gamefiles::read_layered_file(context, file);
    if (!bytes) return bytes.failure();
    std::vector<edits::ScriptNode> nodes;
    if (auto block = edits::find_block_nodes(*bytes, path)) {
        nodes = std::move(block->nodes);
    } else if (auto span = edits::locate_block(*bytes, path)) {
        // The block is there but its tree was too large to build.
        nodes.push_back(unbuilt_block(edits::span_text(*bytes, *span)));
    }
    const gamefiles::CacheKey key = gamefiles::cache_key(context);
    const auto world = cached_eval_world({key.install_path, key.mod_path, date}, context, loc);
    return evaluate_for_all_countries(nodes, *world);
}

}  // namespace rk::content
