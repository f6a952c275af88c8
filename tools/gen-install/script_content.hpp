// What the writers of scripted content share: the events and scripted
// effects planned before any text is written (so that every file can fire
// any event and call any effect), the statements their blocks are made of,
// and the English localisation they collect.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "conditions.hpp"
#include "world.hpp"

namespace gen_install {

struct PlannedEvent {
    std::string id;
    std::string space;  // the namespace its file declares for it
    bool province = false;
    bool triggered_only = false;
    bool hidden = false;
    // A hidden event may go without title, description and options.
    bool titled = true;
};

// The events of the game's files, planned before their text is written.
struct EventPlan {
    std::vector<PlannedEvent> events;
    std::vector<std::vector<std::size_t>> files;  // into events, in file order
    std::vector<std::string> spaces;
    std::vector<std::uint64_t> next_number;       // per namespace, the first number not used
};

struct PlannedEffect {
    std::string name;
    std::vector<std::string> params;  // without the dollar signs
};

// English localisation as a .yml file's text, a key at a time.
struct LocFile {
    std::string text = "\xEF\xBB\xBFl_english:\n";
    void add(const std::string& key, const std::string& value);
    void comment(const std::string& line);
};

// Statements of trigger and effect blocks, each line indented by `in` and
// ending in a line break.
class ScriptWriter {
public:
    ScriptWriter(const World& world, const std::vector<std::string>& dlcs, const std::vector<std::string>& triggers,
                 const std::vector<PlannedEvent>& events, const std::vector<PlannedEffect>& effects, Random& random);

    // Conditions in country or province scope: the evaluator's own, the
    // scripted triggers' and now and then a key nobody defines.
    std::string conditions(const std::string& in, int count, bool province_scope);
    std::string effects(const std::string& in, int count, bool province_scope);
    // A weight block of an object, indented one tab: `base` = low..high
    // (left out when base is empty), then modifier = { factor = x condition }
    // blocks, at least one.
    std::string weight(const std::string& key, const std::string& base, int low, int high);
    // A call of a triggered-only event from the given scope.
    std::string event_call(const std::string& in, bool province_scope);
    // A call of a scripted effect, with values for its parameters.
    std::string effect_call(const std::string& in, std::size_t effect);
    // A triggered-only event's id.
    const PlannedEvent& triggered_event();
    // Scripted effects call only the effects before them: no effect calls
    // itself, however deep the calls go.
    void limit_effect_calls(std::size_t count) { effect_limit_ = count; }
    ConditionWriter& condition_writer() { return conditions_; }

private:
    std::string effect(const std::string& in, bool province_scope);
    std::string value_for(const std::string& param);

    const World& world_;
    const std::vector<std::string>& triggers_;
    const std::vector<PlannedEffect>& effects_;
    std::vector<std::size_t> triggered_;
    const std::vector<PlannedEvent>& events_;
    Random& random_;
    ConditionWriter conditions_;
    std::size_t effect_limit_ = SIZE_MAX;
};

// Everything one run of the content writers reads and fills.
struct ContentRun {
    const World& world;
    const OutputTree& game;
    const OutputTree& mod;
    ScriptWriter& writer;
    Random& random;
    std::vector<std::string> event_pictures;  // sprite names with "_eventPicture"
    std::vector<std::string> mission_icons;   // sprite names starting "mission_"
    LocFile event_loc, decision_loc, mission_loc;  // the game's
    LocFile mod_loc;
    std::set<std::string> keys;  // decision, series and mission keys, none twice
    // The mod's own events, which only the mod's hooks fire.
    std::vector<PlannedEvent> mod_events;

    // The localisation of a decision or mission key of the mod, now and then
    // left out.
    void mod_key_loc(const std::string& key);
    // A fresh key of the words, the prefix and the suffix.
    std::string fresh_key(const std::string& prefix, const std::string& suffix);
};

// A statement of an object, indented one tab: key = value, or key = { body }.
std::string line_text(const std::string& key, const std::string& value);
std::string block_text(const std::string& key, const std::string& body);

// A file name of the words: now and then capitalised as hand-made files
// are.
std::vector<std::string> content_file_stems(Random& random, int count, const std::string& suffix);
// The folder's comment lines: some in UTF-8, one in twenty-three with a
// Latin-1 byte, as files saved by other editors have them.
std::string content_file_head(Random& random, std::size_t index);
// The file's name: the stem with ".txt", one in the folder ".TXT".
std::string content_file_name(const std::string& stem, std::size_t index, std::size_t count);
// The text with CRLF line ends for one file in nine.
std::string content_file_text(const std::string& text, std::size_t index);

void write_events(ContentRun& run, EventPlan& plan);
// An events file's text: the head, the namespaces of the events, then the
// events; each event's keys go to loc with the chance `localised`.
std::string events_file_text(ContentRun& run, const std::vector<PlannedEvent>& events, const std::string& head,
                             LocFile& loc, double localised);
void write_decisions(ContentRun& run);
void write_missions(ContentRun& run);
void write_on_actions(ContentRun& run);
void write_scripted_effects(ContentRun& run, const std::vector<PlannedEffect>& effects);
// The mechanics folders of common/ in the game and the mod, the events
// their objects fire and their localisation; icons are mostly the game's
// sprites.
void write_mechanics(ContentRun& run, const std::vector<std::string>& sprites);
// common/estates, common/estate_privileges and common/estate_agendas as
// the world plans them, and their localisation; the writer and the
// generator are the estates' own.
void write_estates(const World& world, ScriptWriter& writer, Random& random, const OutputTree& game);
// common/rebel_types' second file, of rebel factions with the lines and
// blocks a faction has, in the game and in the mod, whose folder replaces
// the game's; and their localisation.
void write_rebel_factions(const World& world, ScriptWriter& writer, Random& random, const OutputTree& game,
                          const OutputTree& mod);

}  // namespace gen_install
