/*
 * Turns event script files into records for the editor and searches script trees for calls that
 * fire a given event. Reading a file goes block by block: the plain fields first, then the block's
 * path, then options and sub-block paths built on it, and last the localised texts. Paths are
 * numbered with letter case folded although only exact spellings become records, so counting
 * always comes before filtering. The records are written out either in full or as shorter rows for
 * a list.
 */
#include "events.hpp"

#include <utility>

#include "core/src/ascii_case.hpp"
#include "core/src/json_text_writer.hpp"
#include "edits/src/script_tree.hpp"
#include "edits/src/span_parser.hpp"
#include "gamefiles/src/script_queries.hpp"
#include "layered_scripts.hpp"
#include "script_records.hpp"

namespace rk::content {

using gamefiles::ScriptEntries;
using gamefiles::ScriptEntry;

namespace {

// An event's text keys are optional: no key, no text.
std::optional<std::string> event_loc_text(const gamefiles::LocMap& loc, const std::optional<std::string>& key) {
    return key ? loc_text(loc, *key) : std::nullopt;
}

// months over years over days, wherever each stands in the block.
void read_event_mtth(const ScriptEntries& block, GameEvent& event) {
    // The order of the units decides, not the order in the file: a block with days = 5 followed by
    // months = 12 gives months and 12.
    for (std::string_view unit : {"months", "years", "days"}) {
        if (auto value = gamefiles::find_scalar(block, unit)) {
            event.mtth_base_unit = std::string(unit);
            event.mtth_base_value = std::move(value);
            break;
        }
    }
    // Counts only modifier blocks directly in this block, not those nested deeper.
    for (const ScriptEntry& entry : block) {
        if (entry.key && *entry.key == "modifier" && entry.value.is_block) ++event.mtth_modifier_count;
    }
}

void read_event_options(const ScriptEntries& block, GameEvent& event) {
    // Blocks spelled Option or OPTION count too: a path reaches its block
    // with letter case folded.
    std::uint64_t before = 0;
    for (const ScriptEntry& entry : block) {
        if (!entry.key || !entry.value.is_block || !core::equals_ignore_ascii_case(*entry.key, "option")) continue;
        // Numbered before the spelling test. For the blocks Option, option, option, the first
        // takes 0 and is dropped, and the other two keep 1 and 2, the numbers a path lookup will
        // count to.
        const std::uint64_t n = before++;
        if (*entry.key != "option") continue;
        EventOption option;
        option.name_key = gamefiles::find_scalar(entry.value.block, "name");
        // Copied from the event, so the event's own path must be set before this function is
        // called.
        option.path = event.path;
        option.path.push_back(edits::path_element("option", n));
        event.options.push_back(std::move(option));
    }
}

// Fills what the block alone can tell. File, origin, kind, paths, options and localised texts are
// left for read_event_file. A block without a scalar id gives no event.
std::optional<GameEvent> read_event(const ScriptEntries& block) {
    const std::optional<std::string> id = gamefiles::find_scalar(block, "id");
    if (!id) return std::nullopt;
    GameEvent event;
    event.id = *id;
    EventIdParts parts = split_event_id(event.id);
    event.event_namespace = std::move(parts.event_namespace);
    event.number = parts.number;
    event.is_triggered_only = is_yes(block, "is_triggered_only");
    event.fire_only_once = is_yes(block, "fire_only_once");
    event.hidden = is_yes(block, "hidden");
    event.major = is_yes(block, "major");
    event.title_key = gamefiles::find_scalar(block, "title");
    event.desc_key = gamefiles::find_scalar(block, "desc");
    event.picture = gamefiles::find_scalar(block, "picture");
    if (const ScriptEntry* mtth = gamefiles::find_entry(block, "mean_time_to_happen"); mtth && mtth->value.is_block) {
        read_event_mtth(mtth->value.block, event);
    }
    event.has_trigger = has_block(block, "trigger");
    event.has_mtth = has_block(block, "mean_time_to_happen");
    return event;
}

}  // namespace

void to_json(Json& j, const EventOption& v) {
    j = Json::object();
    j["nameKey"] = v.name_key ? Json(*v.name_key) : Json(nullptr);
    j["nameLoc"] = v.name_loc ? Json(*v.name_loc) : Json(nullptr);
    j["path"] = v.path;
}

void to_json(Json& j, const GameEvent& v) {
    j = Json::object();
    j["id"] = v.id;
    j["namespace"] = v.event_namespace;
    j["number"] = v.number ? Json(*v.number) : Json(nullptr);
    j["file"] = v.file;
    j["origin"] = v.origin;
    j["kind"] = v.kind;
    j["isTriggeredOnly"] = v.is_triggered_only;
    j["fireOnlyOnce"] = v.fire_only_once;
    j["hidden"] = v.hidden;
    j["major"] = v.major;
    j["titleKey"] = v.title_key ? Json(*v.title_key) : Json(nullptr);
    j["descKey"] = v.desc_key ? Json(*v.desc_key) : Json(nullptr);
    j["title"] = v.title;
    j["titleLoc"] = v.title_loc ? Json(*v.title_loc) : Json(nullptr);
    j["descLoc"] = v.desc_loc ? Json(*v.desc_loc) : Json(nullptr);
    j["picture"] = v.picture ? Json(*v.picture) : Json(nullptr);
    j["mtthBaseUnit"] = v.mtth_base_unit ? Json(*v.mtth_base_unit) : Json(nullptr);
    j["mtthBaseValue"] = v.mtth_base_value ? Json(*v.mtth_base_value) : Json(nullptr);
    j["mtthModifierCount"] = v.mtth_modifier_count;
    j["options"] = v.options;
    j["path"] = v.path;
    j["triggerPath"] = v.trigger_path;
    j["mtthPath"] = v.mtth_path;
    j["hasTrigger"] = v.has_trigger;
    j["hasMtth"] = v.has_mtth;
}

// Writes every localised field anew, absent ones included, so it can be run again on the same
// event with another map. The title falls back to the id and is therefore set even when no text is
// found.
void localise_event(GameEvent& event, const gamefiles::LocMap& loc) {
    event.title_loc = event_loc_text(loc, event.title_key);
    event.desc_loc = event_loc_text(loc, event.desc_key);
    event.title = event.title_loc ? *event.title_loc : event.id;
    for (EventOption& option : event.options) option.name_loc = event_loc_text(loc, option.name_key);
}

// Carries fewer fields than to_json, leaving out options, texts and mean time. Each row keeps file
// and path, the pair with which find_event gets the full record.
std::string event_rows_json(const std::vector<GameEvent>& events) {
    core::RowsText rows;
    for (const GameEvent& v : events) {
        rows.begin_row();
        rows.field("id", v.id);
        rows.field("namespace", v.event_namespace);
        rows.field("number", v.number);
        rows.field("title", v.title);
        rows.field("file", v.file);
        rows.field("origin", gamefiles::origin_text(v.origin));
        rows.field("kind", v.kind);
        rows.field("isTriggeredOnly", v.is_triggered_only);
        rows.field("path", v.path);
        rows.end_row();
    }
    return std::move(rows).finish();
}

Result<GameEvent> find_event(const std::vector<GameEvent>& events, std::string_view file,
                             const std::vector<std::string>& path) {
    return find_record(events, file, path, "Event");
}

// Splits at the last dot: a.b.7 gives namespace a.b and number 7. Without a dot the whole id
// serves as both, so 123 gives namespace 123 and number 123. When the digits cannot be read, as in
// foo.bar, the namespace foo is still returned, without a number.
EventIdParts split_event_id(std::string_view id) {
    EventIdParts parts;
    const std::size_t dot = id.rfind('.');
    std::string_view digits = id;
    if (dot == std::string_view::npos) {
        parts.event_namespace = std::string(id);
    } else {
        parts.event_namespace = std::string(id.substr(0, dot));
        digits = id.substr(dot + 1);
    }
    // One leading plus is accepted; a plus with nothing after it leaves no digits and so no
    // number.
    if (digits.starts_with('+')) digits.remove_prefix(1);
    if (digits.empty()) return parts;
    std::uint64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return parts;
        const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
        // Tests whether value * 10 + digit would still fit, before computing it. At
        // 1844674407370955161 a digit 5 gives exactly the largest 64-bit value and passes; for a
        // digit 6 the limit drops to 1844674407370955160 and the number is given up.
        if (value > (UINT64_MAX - digit) / 10) return parts;
        value = value * 10 + digit;
    }
    parts.number = value;
    return parts;
}

void read_event_file(const ScriptFile& file, const gamefiles::LocMap& loc, std::vector<GameEvent>& into) {
    // Keys counted with letter case folded, as paths are resolved; only the
    // exact spellings are events.
    std::uint64_t country_blocks = 0;
    std::uint64_t province_blocks = 0;
    for (const ScriptEntry& entry : file.entries) {
        if (!is_keyed_block(entry)) continue;
        std::uint64_t* counter = nullptr;
        if (core::equals_ignore_ascii_case(*entry.key, "country_event")) counter = &country_blocks;
        else if (core::equals_ignore_ascii_case(*entry.key, "province_event")) counter = &province_blocks;
        if (!counter) continue;
        // Taken before the checks on spelling and id, so blocks that yield no event still use up a
        // number. If the first country_event has no id, the second is still numbered 1.
        const std::uint64_t n = (*counter)++;
        const bool country = *entry.key == "country_event";
        if (!country && *entry.key != "province_event") continue;
        std::optional<GameEvent> event = read_event(entry.value.block);
        if (!event) continue;
        event->file = file.file;
        event->origin = file.origin;
        event->kind = country ? "country" : "province";
        // Has to be set before the options are read and the two sub-paths are copied from it.
        event->path = {edits::path_element(*entry.key, n)};
        read_event_options(entry.value.block, *event);
        event->trigger_path = event->path;
        // Added whether or not the event has a trigger block; has_trigger tells the two cases
        // apart. The same goes for mtth_path and has_mtth.
        event->trigger_path.push_back(first_block_element(entry.value.block, "trigger"));
        event->mtth_path = event->path;
        event->mtth_path.push_back(first_block_element(entry.value.block, "mean_time_to_happen"));
        // Comes after the options are read, because it fills in their names too.
        localise_event(*event, loc);
        into.push_back(std::move(*event));
    }
}

namespace {

// Tells a definition from a call, as both use the same keys: a title or an option directly in the
// block marks a definition.
bool is_event_definition(const ScriptEntries& block) {
    for (const ScriptEntry& entry : block) {
        if (entry.key && (*entry.key == "title" || *entry.key == "option")) return true;
    }
    return false;
}

}  // namespace

// Walks the tree depth first, in file order, with a stack of its own, so deep nesting does not use
// up the call stack. Appends one kind for each call and keeps duplicates, so a file that fires the
// event twice gives two entries. kinds is not cleared here.
void find_event_calls(const ScriptEntries& entries, std::string_view id, std::vector<std::string>& kinds) {
    struct Frame {
        const ScriptEntries* entries;
        std::size_t next;
    };
    std::vector<Frame> stack{{&entries, 0}};
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == top.entries->size()) {
            stack.pop_back();
            continue;
        }
        // next moves on before any child is pushed, so once the child is done the walk resumes at
        // the entry after it.
        const ScriptEntry& entry = (*top.entries)[top.next++];
        if (!entry.value.is_block) continue;
        const ScriptEntries& block = entry.value.block;
        // A definition is not counted as a call, but its contents are still searched below, which
        // is how calls inside its options are found.
        if (entry.key && !block.empty() && (*entry.key == "country_event" || *entry.key == "province_event") &&
            !is_event_definition(block)) {
            const ScriptEntry* first_id = gamefiles::find_entry(block, "id");
            if (first_id && !first_id->value.is_block && first_id->value.scalar == id) {
                kinds.emplace_back(*entry.key == "country_event" ? "country" : "province");
            }
        }
        // Pushed for every block, matched or not. The push may move the frames in memory, which
        // would leave the reference top dangling.
        stack.push_back({&block, 0});  // `top` is not used past this point
    }
}

// Each file is read into a vector of its own, and the callback shares only the localisation map,
// which it does not change.
std::vector<GameEvent> read_events(const gamefiles::GameContext& context, const gamefiles::LocMap& loc) {
    return read_script_files<GameEvent>(list_script_files(context, kEventsFolder),
                                        [&](const ScriptFolderFile& listed, std::string bytes) {
                                            std::vector<GameEvent> events;
                                            read_event_file(parse_script_file(listed, std::move(bytes)), loc, events);
                                            return events;
                                        });
}

}  // namespace rk::content
