// Scripted content at the size of a large mod. The events and scripted
// effects are planned first, so that options, decisions, missions, hooks
// and effects can fire any event and call any effect; then each folder is
// written by its own writer, and the localisation of what they wrote last.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/src/ascii_case.hpp"
#include "script_content.hpp"

namespace gen_install {

namespace {

// Keys no table of the evaluator knows, as mods have them by the hundred.
const std::vector<std::string> kUnknownConditions = {
    "has_estate_privilege = estate_nobles_levies", "num_of_loans = 2", "has_opinion_modifier = { who = ROOT modifier = insulted }",
    "ruler_has_personality = just_personality", "mercantilism = 40", "has_active_policy = rk_trade_policy",
    "current_age = age_of_discovery", "is_in_league_war = no"};

// Whole statements without indent or line break, since effect() adds both. They must make sense in
// country scope, where a roll of 0.73 or more takes one of them.
const std::vector<std::string> kCountryEffects = {
    "add_stability = 1", "add_stability = -1", "add_adm_power = 50", "add_dip_power = 25", "add_mil_power = 75",
    "add_legitimacy = 10", "add_war_exhaustion = -2", "add_mercantilism = 1", "add_manpower = 2.5",
    "add_army_tradition = 5", "add_inflation = 1.5", "change_government_reform_progress = 25"};
// The same for province scope, taken at a roll of 0.55 or more.
const std::vector<std::string> kProvinceEffects = {
    "add_base_tax = 1", "add_base_production = 1", "add_base_manpower = 1", "add_unrest = 5",
    "add_devastation = -10", "add_local_autonomy = -5", "add_prosperity = 10", "add_nationalism = -5"};

}  // namespace

// Nothing is escaped and no key is checked for a repeat, so the value must hold no double quote or
// line break, and a key added twice gives two lines.
void LocFile::add(const std::string& key, const std::string& value) { text += " " + key + ":0 \"" + value + "\"\n"; }

void LocFile::comment(const std::string& line) { text += "\n # " + line + "\n"; }

// The world, triggers, events, effects and generator are kept as references, so they must outlive
// the writer.
ScriptWriter::ScriptWriter(const World& world, const std::vector<std::string>& dlcs,
                           const std::vector<std::string>& triggers, const std::vector<PlannedEvent>& events,
                           const std::vector<PlannedEffect>& effects, Random& random)
    : world_(world), triggers_(triggers), effects_(effects), events_(events), random_(random),
      conditions_(world, dlcs, random) {
    // The indexes are collected once, here. An event added later, or one whose triggered_only
    // changes later, is not picked up, so the plan has to be complete before a writer is made.
    for (std::size_t i = 0; i < events.size(); ++i)
        if (events[i].triggered_only) triggered_.push_back(i);
}

const PlannedEvent& ScriptWriter::triggered_event() {
    // Needs at least one triggered-only event, as there is nothing to draw from otherwise.
    // effect() checks for that before it calls event_call(); other callers have to know it from
    // the plan.
    return events_[triggered_[random_.below(static_cast<std::uint32_t>(triggered_.size()))]];
}

// Calls itself only from province scope and then asks for country scope, whose branches never
// recurse, so owner blocks nest one deep. In country scope an empty trigger list hands its rolls
// to the next branch: a roll of 0.1 then gives an unknown condition instead of a trigger call.
std::string ScriptWriter::conditions(const std::string& in, int count, bool province_scope) {
    std::string t;
    for (int c = 0; c < count; ++c) {
        const double roll = random_.unit();
        if (province_scope) {
            if (roll < 0.5) t += in + conditions_.province_leaf() + "\n";
            else if (roll < 0.6) t += in + "culture = " + random_.pick(world_.cultures) + "\n";
            else if (roll < 0.7) t += in + "religion = " + random_.pick(world_.religions) + "\n";
            else t += in + "owner = {\n" + conditions(in + "\t", 1 + static_cast<int>(random_.below(2)), false) + in + "}\n";
        } else if (roll < 0.18 && !triggers_.empty()) {
            // Each name is called with yes or no, so the list may hold only triggers without
            // parameters. write_scripted_triggers returns just those of the game's files.
            t += in + random_.pick(triggers_) + (random_.chance(0.85) ? " = yes\n" : " = no\n");
        } else if (roll < 0.24) {
            t += in + random_.pick(kUnknownConditions) + "\n";
        } else {
            t += conditions_.condition(in);
        }
    }
    return t;
}

std::string ScriptWriter::weight(const std::string& key, const std::string& base, int low, int high) {
    static const std::vector<std::string> kFactors = {"0", "0.25", "0.5", "0.75", "1.5", "2", "3"};
    std::string t;
    if (!base.empty()) t += "\t\t" + base + " = " + std::to_string(random_.between(low, high)) + "\n";
    // An empty base starts the count at one, so the block is never written without content. With a
    // base line the skewed draw alone decides, and there may be no modifier.
    for (int n = (base.empty() ? 1 : 0) + static_cast<int>(random_.skewed_below(3)); n > 0; --n)
        t += "\t\tmodifier = {\n\t\t\tfactor = " + random_.pick(kFactors) + "\n" + conditions("\t\t\t", 1, false) +
             "\t\t}\n";
    return block_text(key, t);
}

// The event is drawn first and the scope fitted to it. A country event fired from a province goes
// through its owner; a province event fired from a country goes through the capital or a random
// owned province. Without that block the event would be called in the wrong kind of scope.
std::string ScriptWriter::event_call(const std::string& in, bool province_scope) {
    const PlannedEvent& target = triggered_event();
    std::string call = std::string(target.province ? "province_event" : "country_event") + " = { id = " + target.id;
    if (random_.chance(0.3)) call += " days = " + std::to_string(random_.between(1, 365));
    call += " }";
    if (target.province == province_scope) return in + call + "\n";
    if (province_scope) return in + "owner = {\n" + in + "\t" + call + "\n" + in + "}\n";
    if (random_.chance(0.5))
        return in + "capital_scope = {\n" + in + "\t" + call + "\n" + in + "}\n";
    return in + "random_owned_province = {\n" + in + "\tlimit = { " + conditions_.province_leaf() + " }\n" + in +
           "\t" + call + "\n" + in + "}\n";
}

// The names are those of kEffectParams. An amount is a multiple of 25 from 25 to 500; a name
// without a line of its own, such as years, gets a number from 1 to 25.
std::string ScriptWriter::value_for(const std::string& param) {
    if (param == "amount") return std::to_string(random_.between(1, 20) * 25);
    if (param == "flag") return make_words(random_, 1) + "_flag";
    if (param == "target") return random_.pick(world_.countries).tag;
    if (param == "modifier") return make_words(random_, 1) + "_modifier";
    if (param == "province") return std::to_string(conditions_.land_province());
    return std::to_string(random_.between(1, 25));
}

std::string ScriptWriter::effect_call(const std::string& in, std::size_t effect) {
    const PlannedEffect& callee = effects_[effect];
    if (callee.params.empty()) return in + callee.name + " = yes\n";
    std::string t = in + callee.name + " = {";
    for (const std::string& param : callee.params) t += " " + param + " = " + value_for(param);
    return t + " }\n";
}

// One roll is compared with rising bounds, and a branch whose guard fails leaves its rolls to the
// next. With no triggered-only event and no callable effect, a roll of 0.05 gives an if block. A
// nesting branch holds one further effect, and at most 45 rolls in 100 nest, so the recursion dies
// out.
std::string ScriptWriter::effect(const std::string& in, bool province_scope) {
    const double roll = random_.unit();
    if (roll < 0.12 && !triggered_.empty()) return event_call(in, province_scope);
    // The limit is an index bound: while effect 3 is written only effects 0, 1 and 2 can be
    // called, and for effect 0 none can. The default, SIZE_MAX, opens the whole list.
    const std::size_t callable = std::min(effect_limit_, effects_.size());
    // Only country scope calls scripted effects, because their bodies are written as country
    // statements.
    if (roll < 0.22 && callable > 0 && !province_scope)
        return effect_call(in, random_.below(static_cast<std::uint32_t>(callable)));
    if (roll < 0.3) {
        return in + "if = {\n" + in + "\tlimit = {\n" + conditions(in + "\t\t", 1, province_scope) + in + "\t}\n" +
               effect(in + "\t", province_scope) + in + "}\n";
    }
    if (roll < 0.34) return in + "hidden_effect = {\n" + effect(in + "\t", province_scope) + in + "}\n";
    if (province_scope) {
        if (roll < 0.45) return in + "owner = {\n" + effect(in + "\t", false) + in + "}\n";
        if (roll < 0.55)
            return in + "add_province_modifier = {\n" + in + "\tname = " + make_words(random_, 1) + "_modifier\n" + in +
                   "\tduration = " + std::to_string(random_.between(1, 20) * 365) + "\n" + in + "}\n";
        return in + random_.pick(kProvinceEffects) + "\n";
    }
    if (roll < 0.42) return in + "add_prestige = " + std::to_string(random_.between(-10, 25)) + "\n";
    if (roll < 0.5) return in + "add_treasury = " + std::to_string(random_.between(1, 40) * 25) + "\n";
    if (roll < 0.56) return in + "set_country_flag = " + make_words(random_, 1) + "_flag\n";
    if (roll < 0.6)
        return in + "add_country_modifier = {\n" + in + "\tname = \"" + make_words(random_, 1) + "_modifier\"\n" + in +
               "\tduration = " + std::to_string(random_.between(1, 20) * 365) + "\n" + in + "}\n";
    if (roll < 0.65) return in + "add_core = " + std::to_string(conditions_.land_province()) + "\n";
    // A province number opens that province's scope, so the nested effect is asked for in province
    // scope.
    if (roll < 0.7)
        return in + std::to_string(conditions_.land_province()) + " = {\n" + effect(in + "\t", true) + in + "}\n";
    if (roll < 0.73) return in + "custom_tooltip = " + rk::core::to_ascii_upper(make_words(random_, 1)) + "_TT\n";
    return in + random_.pick(kCountryEffects) + "\n";
}

std::string ScriptWriter::effects(const std::string& in, int count, bool province_scope) {
    std::string t;
    for (int c = 0; c < count; ++c) t += effect(in, province_scope);
    return t;
}

// The insert both tests and reserves the key. Game and mod keys share one set, and the number of
// draws depends on how many keys collide, so keys taken earlier can shift all later text.
std::string ContentRun::fresh_key(const std::string& prefix, const std::string& suffix) {
    for (;;) {
        std::string key = prefix + make_words(random, 1) + "_" + make_words(random, 1) + suffix;
        if (keys.insert(key).second) return key;
    }
}

std::string line_text(const std::string& key, const std::string& value) { return "\t" + key + " = " + value + "\n"; }

// The body must already be indented and, unless empty, end in a line break, or the closing brace
// lands on its last line.
std::string block_text(const std::string& key, const std::string& body) { return "\t" + key + " = {\n" + body + "\t}\n"; }

std::vector<std::string> content_file_stems(Random& random, int count, const std::string& suffix) {
    std::vector<std::string> stems = make_keys(random, count, suffix);
    for (std::string& stem : stems)
        if (random.chance(0.15)) stem[0] = rk::core::ascii_upper(stem[0]);
    return stems;
}

std::string content_file_head(Random& random, std::size_t index) {
    std::string t = "# " + make_words(random, 3 + static_cast<int>(random.below(4))) + "\n";
    // The last literal is split because e is a hex digit and would otherwise be read as part of
    // the escape before it.
    if (index % 5 == 1) t += "# Bj\xC3\xB6rn's notes \xE2\x80\x93 r\xC3\xA9vis\xC3\xA9" "es\n";
    // Files 4, 27 and 50 get this line. File 96 meets both tests and so mixes the two encodings.
    if (index % 23 == 4) t += "# " + to_windows_1252("Fran\xC3\xA7ois' changes") + "\n";
    return t + "\n";
}

std::string content_file_name(const std::string& stem, std::size_t index, std::size_t count) {
    // Of ten files the one with index 4 gets the capitals, as 4 + 1 is 10 / 2. A folder of one
    // file has none, since 1 / 2 is 0.
    return stem + (index + 1 == count / 2 ? ".TXT" : ".txt");
}

std::string content_file_text(const std::string& text, std::size_t index) {
    return index % 9 == 4 ? with_crlf(text) : text;
}

void ContentRun::mod_key_loc(const std::string& key) {
    // One roll decides both lines: below 0.1 neither is written, from 0.1 to 0.15 the title alone,
    // above that both.
    const double roll = random.unit();
    if (roll < 0.1) return;
    mod_loc.add(key + "_title", make_name(random) + " " + make_words(random, 1));
    // Now and then a title without its description.
    if (roll >= 0.15) mod_loc.add(key + "_desc", make_words(random, 8));
}

namespace {

EventPlan plan_events(const Scale& s, Random& random) {
    EventPlan plan;
    const int files = s.event_files;
    // Fifty files share 20 namespaces. The floor of one matters for small scales, where two files
    // would give 4 / 5 = 0 and the remainders below would divide by zero.
    const int space_count = std::max(1, files * 2 / 5);
    static const std::vector<std::string> kSpaceSuffixes = {"_events", "_flavor", "_dynasty", "_religion", "_trade",
                                                            "_war", "_estates"};
    std::set<std::string> spaces;
    while (static_cast<int>(plan.spaces.size()) < space_count) {
        std::string space = make_words(random, 1) + random.pick(kSpaceSuffixes);
        if (spaces.insert(space).second) plan.spaces.push_back(space);
    }
    plan.next_number.assign(plan.spaces.size(), 1);
    plan.files.resize(static_cast<std::size_t>(files));
    std::set<std::string> bare_ids;
    for (int i = 0; i < s.events; ++i) {
        // The first events go one to each file, so no file stays empty as long as there are at
        // least as many events as files. Half of the rest are spread by the skewed draw and half
        // evenly.
        const auto f = static_cast<std::size_t>(
            i < files ? i : random.chance(0.5) ? random.skewed_below(static_cast<std::uint32_t>(files))
                                               : random.below(static_cast<std::uint32_t>(files)));
        // Now and then an event of another file's namespace: its file
        // declares two.
        const std::size_t space = random.chance(0.1) ? (f * 7 + 3) % plan.spaces.size() : f % plan.spaces.size();
        PlannedEvent event;
        event.space = plan.spaces[space];
        const double roll = random.unit();
        if (roll < 0.008) {
            // An id without a number: the word after the namespace, or no
            // namespace at all.
            do event.id = roll < 0.004 ? event.space + "." + make_words(random, 1) : make_words(random, 1) + "_" + make_words(random, 1);
            while (!bare_ids.insert(event.id).second);
        } else {
            // Only numbered ids advance the counter, so a namespace's numbers run from 1 without
            // gaps. After ids 1 and 2 it stands at 3, the first number free for events added
            // later.
            event.id = event.space + "." + std::to_string(plan.next_number[space]++);
        }
        event.province = random.chance(0.2);
        event.triggered_only = random.chance(0.55);
        event.hidden = random.chance(0.08);
        // Only hidden events can lose their title: 0.08 times 0.4, about three in a hundred.
        event.titled = !(event.hidden && random.chance(0.4));
        // Taken before the push, so the size is the index the event is about to get.
        plan.files[f].push_back(plan.events.size());
        plan.events.push_back(std::move(event));
    }
    return plan;
}

const std::vector<std::string> kEffectPrefixes = {"give_", "apply_", "grant_", "remove_", "set_up_", "start_", "end_"};
// value_for() and effect_param_statement() branch on these names. A new one needs a line in both,
// or it falls to their last case, whose statement always uses $years$.
const std::vector<std::string> kEffectParams = {"amount", "flag", "target", "modifier", "years", "province"};

std::vector<PlannedEffect> plan_effects(int count, Random& random) {
    std::set<std::string> names;
    std::vector<PlannedEffect> effects;
    while (static_cast<int>(effects.size()) < count) {
        PlannedEffect effect;
        effect.name = random.pick(kEffectPrefixes) + make_words(random, 1) + "_" + make_words(random, 1) +
                      (random.chance(0.5) ? "_effect" : "");
        if (!names.insert(effect.name).second) continue;
        if (random.chance(0.4)) {
            // Steps of two through six names keep up to three parameters distinct: starting at 5
            // gives 5, 1 and 3, which are province, flag and modifier. With four names the third
            // would repeat the first.
            const std::size_t first = random.below(static_cast<std::uint32_t>(kEffectParams.size()));
            for (std::size_t n = 1 + random.below(3), k = 0; k < n; ++k)
                effect.params.push_back(kEffectParams[(first + k * 2) % kEffectParams.size()]);
        }
        effects.push_back(std::move(effect));
    }
    return effects;
}

}  // namespace

void write_script_content(const World& world, const std::vector<std::string>& scripted_triggers,
                          const std::vector<std::string>& sprites, const OutputTree& game, const OutputTree& mod) {
    // The planning and the writers down to write_mechanics draw from this one generator in turn,
    // so an extra draw or a changed order alters everything written after it. The same seed and
    // scale give the same plan.
    Random random{world.seed ^ 0x53435054ull};
    EventPlan plan = plan_events(world.scale, random);
    const std::vector<PlannedEffect> effects = plan_effects(world.scale.scripted_effects, random);
    const std::vector<std::string> dlcs = dlc_names(world);
    ScriptWriter writer(world, dlcs, scripted_triggers, plan.events, effects, random);
    // The empty braces stand for the members after random, in their declared order. Each LocFile
    // still starts with its byte order mark and language line, which come from its default text.
    ContentRun run{world, game, mod, writer, random, {}, {}, {}, {}, {}, {}, {}, {}};
    for (const std::string& name : sprites) {
        if (name.find("_eventPicture") != std::string::npos) run.event_pictures.push_back(name);
        if (name.rfind("mission_", 0) == 0) run.mission_icons.push_back(name);
    }

    write_scripted_effects(run, effects);
    write_events(run, plan);
    write_decisions(run);
    write_missions(run);
    write_on_actions(run);

    // The localisation is complete only once the writers above have run. Whatever is added to
    // these four texts after this point does not reach the files.
    game.write("localisation/events/script_events_l_english.yml", run.event_loc.text);
    game.write("localisation/decisions/script_decisions_l_english.yml", run.decision_loc.text);
    game.write("localisation/missions/script_missions_l_english.yml", run.mission_loc.text);
    mod.write("localisation/zz_mod_script_l_english.yml", run.mod_loc.text);

    // Last, so that every file above stays as it was.
    write_mechanics(run, sprites);
    // With generators of their own, which leave every file above as it was.
    Random estate_random{world.seed ^ 0x45535441ull};
    // Shares the plan and the effects with the first writer but draws from the generator that
    // write_estates also receives, so the two take turns on one stream.
    ScriptWriter estate_writer(world, dlcs, scripted_triggers, plan.events, effects, estate_random);
    write_estates(world, estate_writer, estate_random, game);
    Random rebel_random{world.seed ^ 0x52454246ull};
    ScriptWriter rebel_writer(world, dlcs, scripted_triggers, plan.events, effects, rebel_random);
    write_rebel_factions(world, rebel_writer, rebel_random, game, mod);
}

}  // namespace gen_install
