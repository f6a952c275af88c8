// events: country and province events in a few hundred files of uneven
// size, each declaring its namespaces. Triggered-only events wait for an
// option, a decision, a mission or a hook to fire them; the others carry a
// trigger and a mean time to happen with modifiers. Some are hidden, a few
// of those without title or options; a few ids have no number. The mod
// shadows four files, keeping their events and adding some, and adds
// files of its own, some of its events without localisation.
#include <algorithm>
#include <string>
#include <vector>

#include "script_content.hpp"

namespace gen_install {

namespace {

// Pictures no sprite defines, as events copied from other mods name them.
const std::vector<std::string> kPicturesWithoutSprite = {"BATTLE_eventPicture", "COURT_eventPicture",
                                                   "TRADE_eventPicture", "RELIGION_eventPicture"};
const std::vector<std::string> kEventFactors = {"0", "0.1", "0.5", "0.75", "0.9", "1.25", "1.5", "2", "3"};
// Option keys skip the letter d, which the description key ends in.
constexpr const char* kOptionLetters = "abcefgh";

std::string event_mtth_text(ContentRun& run, bool province) {
    Random& r = run.random;
    std::string t = "\tmean_time_to_happen = {\n";
    const double unit = r.unit();
    if (unit < 0.7) t += "\t\tmonths = " + std::to_string(r.between(6, 600)) + "\n";
    else if (unit < 0.95) t += "\t\tyears = " + (r.chance(0.2) ? std::string("2.5") : std::to_string(r.between(1, 100))) + "\n";
    else t += "\t\tdays = " + std::to_string(r.between(30, 3650)) + "\n";
    for (int m = static_cast<int>(r.skewed_below(6)); m > 0; --m) {
        t += "\t\tmodifier = {\n\t\t\tfactor = " + r.pick(kEventFactors) + "\n";
        t += run.writer.conditions("\t\t\t", 1 + static_cast<int>(r.below(2)), province) + "\t\t}\n";
    }
    return t + "\t}\n";
}

std::string pick_event_picture(ContentRun& run) {
    if (!run.event_pictures.empty() && run.random.chance(0.9)) return run.random.pick(run.event_pictures);
    return run.random.pick(kPicturesWithoutSprite);
}

// The event's text; its keys go to loc unless `localise` is false.
std::string event_text(ContentRun& run, const PlannedEvent& e, LocFile& loc, bool localise) {
    Random& r = run.random;
    ScriptWriter& w = run.writer;
    std::string t;
    if (r.chance(0.05)) t += "# " + make_words(r, 3 + static_cast<int>(r.below(5))) + "\n";
    t += std::string(e.province ? "province_event" : "country_event") + " = {\n\tid = " + e.id + "\n";
    if (e.titled) {
        const std::string quote = r.chance(0.1) ? "\"" : "";
        t += "\ttitle = " + quote + e.id + ".t" + quote + "\n";
        if (localise) loc.add(e.id + ".t", make_name(r) + " " + make_words(r, 2));
        if (r.chance(0.03)) {
            // The description chosen by a trigger: no single key.
            t += "\tdesc = {\n\t\ttrigger = {\n" + w.conditions("\t\t\t", 1, e.province) + "\t\t}\n\t\tdesc = " +
                 e.id + ".d\n\t}\n\tdesc = {\n\t\tdesc = " + e.id + ".d2\n\t}\n";
            if (localise) loc.add(e.id + ".d2", make_words(r, 12));
        } else {
            t += "\tdesc = " + quote + e.id + ".d" + quote + "\n";
        }
        if (localise) loc.add(e.id + ".d", make_words(r, 10 + static_cast<int>(r.below(30))));
        if (r.chance(0.95)) t += "\tpicture = " + pick_event_picture(run) + "\n";
    }
    if (e.hidden) t += "\thidden = yes\n";
    if (e.triggered_only) t += "\tis_triggered_only = yes\n";
    if (r.chance(0.12)) t += "\tfire_only_once = yes\n";
    if (r.chance(0.03)) t += "\tmajor = yes\n";
    if (!e.triggered_only || r.chance(0.3)) {
        t += "\n\ttrigger = {\n" + w.conditions("\t\t", 1 + static_cast<int>(r.below(4)), e.province) + "\t}\n";
    }
    if (!e.triggered_only) t += "\n" + event_mtth_text(run, e.province);
    if (!e.titled || r.chance(0.15))
        t += "\n\timmediate = {\n" + w.effects("\t\t", 1 + static_cast<int>(r.below(3)), e.province) + "\t}\n";
    if (e.titled) {
        const int options = e.hidden ? 1 : 1 + static_cast<int>(r.skewed_below(4));
        for (int k = 0; k < options; ++k) {
            const std::string name = e.id + "." + kOptionLetters[k];
            t += "\n\toption = {\n\t\tname = " + name + "\n";
            if (localise) loc.add(name, make_words(r, 2 + static_cast<int>(r.below(5))));
            if (k > 0 && r.chance(0.15)) t += "\t\ttrigger = {\n" + w.conditions("\t\t\t", 1, e.province) + "\t\t}\n";
            if (options > 1 && r.chance(0.3)) {
                t += "\t\tai_chance = {\n\t\t\tfactor = " + std::to_string(r.between(1, 10) * 10) + "\n";
                if (r.chance(0.5))
                    t += "\t\t\tmodifier = {\n\t\t\t\tfactor = " + r.pick(kEventFactors) + "\n" +
                         w.conditions("\t\t\t\t", 1, e.province) + "\t\t\t}\n";
                t += "\t\t}\n";
            }
            // The first option fires another event one time in four.
            if (k == 0 && r.chance(0.25)) t += w.event_call("\t\t", e.province);
            t += w.effects("\t\t", 1 + static_cast<int>(r.below(3)), e.province) + "\t}\n";
        }
    }
    if (r.chance(0.04)) t += "\n\tafter = {\n" + w.effects("\t\t", 1, e.province) + "\t}\n";
    return t + "}\n\n";
}

PlannedEvent new_mod_event(Random& random, const std::string& space, std::uint64_t number) {
    PlannedEvent e;
    e.space = space;
    e.id = space + "." + std::to_string(number);
    e.province = random.chance(0.2);
    e.triggered_only = random.chance(0.5);
    return e;
}

}  // namespace

std::string events_file_text(ContentRun& run, const std::vector<PlannedEvent>& events, const std::string& head,
                             LocFile& loc, double localised) {
    std::vector<std::string> spaces;
    for (const PlannedEvent& e : events)
        if (std::find(spaces.begin(), spaces.end(), e.space) == spaces.end()) spaces.push_back(e.space);
    std::string t = head;
    for (const std::string& space : spaces) t += "namespace = " + space + "\n";
    t += "\n";
    for (const PlannedEvent& e : events) t += event_text(run, e, loc, run.random.chance(localised));
    return t;
}

void write_events(ContentRun& run, EventPlan& plan) {
    Random& r = run.random;
    const std::size_t files = plan.files.size();
    const std::vector<std::string> stems = content_file_stems(r, static_cast<int>(files), "_events");
    std::vector<std::string> names;
    for (std::size_t f = 0; f < files; ++f) {
        names.push_back(content_file_name(stems[f], f, files));
        std::vector<PlannedEvent> events;
        for (std::size_t i : plan.files[f]) events.push_back(plan.events[i]);
        // One base event in fifty goes without localisation.
        run.game.write("events/" + names[f],
                       content_file_text(events_file_text(run, events, content_file_head(r, f), run.event_loc, 0.98), f));
    }

    // The mod's copies of four files: the same events rewritten, and two
    // new ones behind them in the file's first namespace.
    for (std::size_t k = 0; k < 4 && k < files; ++k) {
        const std::size_t f = (3 + k * files / 4) % files;
        std::vector<PlannedEvent> events;
        for (std::size_t i : plan.files[f]) events.push_back(plan.events[i]);
        const std::size_t space = f % plan.spaces.size();
        for (int n = 0; n < 2; ++n) {
            events.push_back(new_mod_event(r, plan.spaces[space], plan.next_number[space]++));
            run.mod_events.push_back(events.back());
        }
        run.mod.write("events/" + names[f], events_file_text(run, events, "# changed by the mod\n", run.mod_loc, 0.85));
    }
    // Files of the mod's own, in namespaces of its own.
    const int own = std::max(2, static_cast<int>(files) / 30);
    for (int f = 0; f < own; ++f) {
        const std::string space = "mod_" + make_words(r, 1) + std::to_string(f);
        std::vector<PlannedEvent> events;
        for (int n = 1; n <= 8 + static_cast<int>(r.below(12)); ++n) {
            events.push_back(new_mod_event(r, space, static_cast<std::uint64_t>(n)));
            run.mod_events.push_back(events.back());
        }
        run.mod.write("events/zz_mod_" + std::to_string(f) + "_events.txt",
                      content_file_text(events_file_text(run, events, content_file_head(r, static_cast<std::size_t>(f)),
                                                  run.mod_loc, 0.85),
                                        static_cast<std::size_t>(f)));
    }
}

}  // namespace gen_install
