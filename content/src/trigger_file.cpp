/*
 * Turns a block path in a script file into trigger nodes and judges them for the countries that
 * exist at a date. evaluate_trigger_in_file reads the bytes through the layered files, passes them
 * to trigger_block_nodes and judges the result against the world from eval_world_at. Both
 * trigger_block_nodes overloads go through one helper and differ in whether the caller supplies
 * the top-level index and encoding.
 */
#include "trigger_file.hpp"

#include "eval_world.hpp"
#include "edits/src/script_tree.hpp"
#include "gamefiles/src/layered_files.hpp"

namespace rk::content {

namespace {

// The block's nodes as `find` gives them, or the unbuilt stand-in.
template <class Find>
std::vector<edits::ScriptNode> nodes_or_unbuilt(std::string_view bytes, const edits::BlockPath& path,
                                                const edits::TopLevelIndex* index, Find&& find) {
    std::vector<edits::ScriptNode> nodes;
    if (auto block = find()) {
        // An empty find can mean a missing block or an unbuildable one, so the path is then
        // located by span alone. Only when that fails too does the result stay empty.
        nodes = std::move(block->nodes);
    } else if (auto span = edits::locate_block(bytes, path, index)) {
        // The block is there but its tree was too large to build.
        nodes.push_back(unbuilt_block(edits::span_text(bytes, *span)));
    }
    return nodes;
}

}  // namespace

std::vector<edits::ScriptNode> trigger_block_nodes(std::string_view bytes, const edits::BlockPath& path) {
    return nodes_or_unbuilt(bytes, path, nullptr, [&] { return edits::find_block_nodes(bytes, path); });
}

std::vector<edits::ScriptNode> trigger_block_nodes(std::string_view bytes, const edits::BlockPath& path,
                                                   const edits::TopLevelIndex& index,
                                                   gamefiles::TextEncoding encoding) {
    return nodes_or_unbuilt(bytes, path, &index, [&] { return edits::find_block_nodes(bytes, path, index, encoding); });
}

std::shared_ptr<const EvalWorld> eval_world_at(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                               const gamefiles::GameDate& date) {
    const gamefiles::CacheKey key = gamefiles::cache_key(context);
    // The key is the install path, the mod path and the date; `loc` is passed along but is not
    // part of it.
    return cached_eval_world({key.install_path, key.mod_path, date}, context, loc);
}

Result<TriggerEvaluation> evaluate_trigger_in_file(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                                   const gamefiles::GameDate& date, std::string_view file,
                                                   const edits::BlockPath& path) {
    auto bytes = gamefiles::read_layered_file(context, file);
    // Returns before any world is asked for.
    if (!bytes) return bytes.failure();
    return evaluate_for_all_countries(trigger_block_nodes(*bytes, path), *eval_world_at(context, loc, date));
}

}  // namespace rk::content
