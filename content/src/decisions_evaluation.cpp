// Judging a decision's conditions, apart from its reader: the listing needs
// no evaluation world.
#include "decisions.hpp"

#include "gamefiles/src/layered_files.hpp"
#include "trigger_file.hpp"

namespace rk::content {

// Gathers the statements of both blocks into one list, potential first, so that one evaluation per
// country covers the two together. A file that cannot be read is returned as the failure before an
// evaluation world is asked for.
Result<TriggerEvaluation> evaluate_decision(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                            const gamefiles::GameDate& date, std::string_view file,
                                            const edits::BlockPath& potential_path,
                                            const edits::BlockPath& allow_path) {
    auto bytes = gamefiles::read_layered_file(context, file);
    if (!bytes) return bytes.failure();
    std::vector<edits::ScriptNode> nodes;
    for (const edits::BlockPath* path : {&potential_path, &allow_path}) {
        // An empty path adds no statements; when both are empty, the list handed on is empty too.
        if (path->empty()) continue;
        for (edits::ScriptNode& node : trigger_block_nodes(*bytes, *path)) nodes.push_back(std::move(node));
    }
    return evaluate_for_all_countries(nodes, *eval_world_at(context, loc, date));
}

}  // namespace rk::content
