// Apart from the folder walk, so that a table can be made from text alone.
#include "scripted_triggers.hpp"
#include "trigger_eval.hpp"

namespace rk::content {

void add_file_triggers(ScriptedTriggerTable& table, std::string_view text) {
    for (edits::NamedNodeList& named : edits::parse_top_level_nodes(text)) {
        if (named.too_large) named.nodes.push_back(unbuilt_block(named.body));
        table.try_emplace(std::move(named.name), std::move(named.nodes));
    }
}

}  // namespace rk::content
