/*
 * Answers three questions about events: where one is fired from, which number is free next in a
 * namespace, and for which countries its trigger holds. References are gathered from two kinds of
 * source, calls found by searching parsed scripts and ids listed by on-action hooks, and end up in
 * one list. The other two lean on the event reader and the trigger evaluator and add the edge
 * cases.
 */
#include "event_references.hpp"

#include <limits>
#include <utility>

#include "content_cache.hpp"
#include "eval_world.hpp"
#include "events.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/memo_cache.hpp"
#include "layered_scripts.hpp"
#include "on_actions.hpp"
#include "trigger_file.hpp"

namespace rk::content {

void to_json(Json& j, const EventReference& v) {
    j = Json::object();
    j["file"] = v.file;
    j["kind"] = v.kind;
    j["origin"] = v.origin;
    j["location"] = v.location;
    if (v.hook) j["hook"] = *v.hook;
    if (v.via) j["via"] = *v.via;
}

std::vector<EventReference> find_event_references_in_files(const gamefiles::GameContext& context, std::string_view id) {
    std::vector<EventReference> references;
    std::vector<std::string> kinds;
    for (std::string_view folder : {"events", "decisions", "missions"}) {
        for_each_script_file(context, folder, [&](const ScriptFile& file) {
            // The vector is reused across files and its strings are moved out below, so it has to
            // be emptied before each search.
            kinds.clear();
            find_event_calls(file.entries, id, kinds);
            for (std::string& kind : kinds) {
                references.push_back({file.file, std::move(kind), file.origin, std::string(folder), {}, {}});
            }
        });
    }
    for (const OnActionHook& hook : *cached_on_actions(context)) {
        for (const std::string& listed : hook.events) {
            if (listed != id) continue;
            references.push_back({hook.file, "", hook.origin, "on_actions", hook.hook, "events"});
            // One reference per hook and list is enough, so an id repeated in events is reported
            // once. A hook that names it in both lists still gives two references, told apart by
            // via.
            break;
        }
        for (const RandomEventEntry& entry : hook.random_events) {
            if (entry.id != id) continue;
            references.push_back({hook.file, "", hook.origin, "on_actions", hook.hook, "random_events"});
            break;
        }
    }
    return references;
}

Result<std::uint64_t> next_event_id(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                    std::string_view event_namespace) {
    return next_event_id(read_events(context, loc), event_namespace);
}

Result<std::uint64_t> next_event_id(const std::vector<GameEvent>& events, std::string_view event_namespace) {
    std::optional<std::uint64_t> highest;
    for (const GameEvent& event : events) {
        // Events whose id has no readable number cannot take part in the maximum. Namespaces are
        // compared exactly, letter case included.
        if (!event.number || event.event_namespace != event_namespace) continue;
        if (!highest || *event.number > *highest) highest = event.number;
    }
    if (!highest) return std::uint64_t{1};
    // Checked before adding, since unsigned arithmetic would wrap round to 0. Otherwise gaps are
    // not filled: 3, 10 and 7 give 11, not 4.
    if (*highest == std::numeric_limits<std::uint64_t>::max()) {
        return fail("No free event number in namespace " + std::string(event_namespace));
    }
    return *highest + 1;
}

Result<TriggerEvaluation> evaluate_event(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                         const gamefiles::GameDate& date, std::string_view file,
                                         const edits::BlockPath& trigger_path) {
    if (!trigger_path.empty()) return evaluate_trigger_in_file(context, loc, date, file, trigger_path);
    // No trigger: nothing to parse, but a file that cannot be read is still an error.
    if (auto bytes = gamefiles::read_layered_file(context, file); !bytes) return bytes.failure();
    return evaluate_for_all_countries({}, *eval_world_at(context, loc, date));
}

}  // namespace rk::content
