// The estates of common/estates with the privileges and agendas they list,
// the objects of common/estate_privileges and common/estate_agendas in a
// file per estate (uneven sizes, the first object of each file with every
// statement), their English localisation, and the grants of privileges in
// country histories.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "script_content.hpp"

namespace gen_install {

namespace {

// The estates every game has, and their names; the others are made up.
const char* const kKnownEstates[][2] = {
    {"estate_nobles", "Nobility"}, {"estate_clergy", "Clergy"}, {"estate_burghers", "Burghers"}};

// A key of the estate's own: its key, then one or two words.
std::string estate_object_key(Random& random, std::set<std::string>& used, const std::string& estate) {
    // Draws until the key is new. The set is shared by estates, privileges and agendas, so no two
    // of them get the same key.
    for (;;) {
        std::string key = estate + "_" + make_words(random, 1);
        if (random.chance(0.5)) key += "_" + make_words(random, 1);
        if (used.insert(key).second) return key;
    }
}

// The objects of one kind, shared out among the estates: each has one, the
// first estates many more; then each estate's list names its own, leaving
// one now and then out, and now and then one of another estate's or one
// that no file defines.
void share_out(Random& random, std::set<std::string>& used, std::vector<Estate>& estates, int count,
               std::vector<std::string> Estate::*objects, std::vector<std::string> Estate::*list) {
    // The first n objects are dealt one to each estate in order, so count must be at least n for
    // none to go without. With 12 estates and 150 objects, 12 are dealt and 138 fall by chance,
    // about half of them by the skewed draw.
    const auto n = static_cast<std::uint32_t>(estates.size());
    for (int i = 0; i < count; ++i) {
        Estate& owner = estates[i < static_cast<int>(n) ? static_cast<std::uint32_t>(i)
                                : random.chance(0.5) ? random.skewed_below(n) : random.below(n)];
        (owner.*objects).push_back(estate_object_key(random, used, owner.key));
    }
    // A second pass, because an estate may borrow from any other and all objects have to be dealt
    // out by then.
    for (Estate& estate : estates) {
        const std::vector<std::string>& own = estate.*objects;
        // The first object is kept in the list without a draw, so a list is not left empty. A
        // later one is dropped about one time in 25, but its definition is still written.
        for (std::size_t k = 0; k < own.size(); ++k)
            if (k == 0 || !random.chance(0.04)) (estate.*list).push_back(own[k]);
        if (random.chance(0.3)) {
            const Estate& other = estates[random.below(n)];
            // When the draw lands on the estate itself, nothing is borrowed, which avoids listing
            // one of its own keys twice.
            if (&other != &estate) (estate.*list).push_back(random.pick(other.*objects));
        }
        // This key goes into the list but not into the objects, so no definition is written for
        // it. It is still entered in the used set, so no later object can take the name and define
        // it by accident.
        if (random.chance(0.25)) (estate.*list).push_back(estate_object_key(random, used, estate.key));
    }
}

}  // namespace

// Decides keys and lists before anything is written, so that the estate files, the object files
// and the grants in country histories can agree on them.
std::vector<Estate> plan_estates(const Scale& scale, std::uint64_t seed) {
    Random random{seed ^ 0x45535450ull};
    const int f = scale.registry_factor;
    // Multiplied before dividing to keep the fraction: a factor of 7 gives 84 / 10 = 8 estates, a
    // factor of 10 gives 12. The floor of 3 leaves room for the known estates.
    const int count = std::max(3, 12 * f / 10);
    std::set<std::string> used;
    std::vector<Estate> estates(static_cast<std::size_t>(count));
    for (std::size_t e = 0; e < estates.size(); ++e) {
        // The first three positions take the known keys, and write_estates names them by the same
        // positions. The others redraw while the key is taken.
        std::string& key = estates[e].key;
        if (e < 3) key = kKnownEstates[e][0];
        else
            do key = "estate_" + make_words(random, 1);
            while (used.count(key));
        used.insert(key);
    }
    // A factor of 10 gives 150 privileges and 250 agendas. The floors matter at a factor of 0,
    // where 3 estates still get 6 and 9. Privileges come first, and swapping the two calls would
    // change both.
    share_out(random, used, estates, std::max(2 * count, 150 * f / 10), &Estate::privilege_objects, &Estate::privileges);
    share_out(random, used, estates, std::max(3 * count, 250 * f / 10), &Estate::agenda_objects, &Estate::agendas);
    return estates;
}

PrivilegeGrants::PrivilegeGrants(const World& world, const Country& country)
    : world_(world), random_{world.seed ^ 0x47524E54ull}, grants_(false) {
    // Folds the tag into the state, so a country's grants depend on the seed and its tag and not
    // on the order in which countries are written.
    for (char c : country.tag) random_.state = random_.state * 0x100000001B3ull + static_cast<unsigned char>(c);
    // About a third of the countries grant privileges. With no privileges in the world the flag
    // stays false, which keeps grant() from picking out of an empty list.
    grants_ = !world.estate_privileges.empty() && random_.chance(0.33);
}

std::string PrivilegeGrants::grant(const std::string& indent) {
    return indent + "set_estate_privilege = " + random_.skewed_pick(world_.estate_privileges) + "\n";
}

// Up to two plain grants, then now and then one inside a condition. Picks are independent, so a
// privilege can come twice. dlc_names rebuilds its list from the world's seed with its own stream,
// so the name matches a descriptor and the rebuilding costs no draw here.
std::string PrivilegeGrants::top() {
    if (!grants_) return {};
    std::string t;
    for (int n = static_cast<int>(random_.below(3)); n > 0; --n) t += grant("");
    // Granted only with an expansion, as the game's own histories do.
    if (random_.chance(0.15))
        t += "if = {\n\tlimit = {\n\t\thas_dlc = \"" + random_.pick(dlc_names(world_)) + "\"\n\t}\n" + grant("\t") + "}\n";
    return t;
}

// The line is indented for a dated block that the caller has open. Countries without grants return
// before any draw.
std::string PrivilegeGrants::in_block() { return grants_ && random_.chance(0.12) ? grant("\t") : std::string(); }

// Closes a block of its own under the date it is given, so it belongs after a finished block and
// not inside one.
std::string PrivilegeGrants::after_block(const std::string& date) {
    return grants_ && random_.chance(0.03) ? date + " = {\n" + grant("\t") + "}\n" : std::string();
}

namespace {

const std::vector<std::string> kModifierValues = {"0.05", "0.1", "0.15", "0.2", "0.25", "-0.05", "-0.1", "1", "2", "-1"};

// Everything the writers of one run share.
struct EstateRun {
    // The references point at what write_estates was given, so a run must not outlive that call.
    // The modifier list and the localisation text belong to the run itself. write_estates fills
    // the fields by position, so their order matters.
    const World& world;
    ScriptWriter& writer;
    Random& random;
    const OutputTree& game;
    std::vector<std::string> modifiers;
    // Counts across all three folders, so whatever varies with the index carries on from one
    // folder to the next.
    std::size_t file_index = 0;
    LocFile loc;
};

// The estate's name without "estate_": its privileges' modifiers and its
// files are named by it.
std::string stem_of(const std::string& estate) { return estate.substr(estate.find('_') + 1); }

// One roll chooses the key: below 0.3 the estate's loyalty, from there to 0.4 its influence,
// otherwise a general modifier. Nothing stops a key from coming twice in a block. The default
// indent suits a block directly inside an object; deeper ones pass their own.
std::string modifier_lines(EstateRun& run, const std::string& estate, int count, const std::string& in = "\t\t") {
    std::string t;
    for (int i = 0; i < count; ++i) {
        const double roll = run.random.unit();
        const std::string key = roll < 0.3 ? stem_of(estate) + "_loyalty_modifier"
                                : roll < 0.4 ? stem_of(estate) + "_influence_modifier"
                                             : run.random.pick(run.modifiers);
        t += in + key + " = " + run.random.pick(kModifierValues) + "\n";
    }
    return t;
}

std::string list_block(const std::string& key, const std::vector<std::string>& items) {
    std::string body;
    for (const std::string& item : items) body += "\t\t" + item + "\n";
    return block_text(key, body);
}

// An object's statements, each now and then left out; the first object of
// a file has all, as the one a modder copies the others from.
struct ObjectText {
    // The text starts with the opening line of the object, and the function that fills it adds the
    // closing brace.
    EstateRun& run;
    bool complete;
    std::string text;

    // A complete object answers without drawing.
    bool has(double presence) { return complete || run.random.chance(presence); }
    // The statement is already built when it arrives here, so the draws made for it are spent even
    // if it is dropped. A comment with an accented name precedes about one kept statement in
    // fifty, in complete objects too.
    void add(double presence, const std::string& statement) {
        if (!has(presence)) return;
        if (run.random.chance(0.02)) text += "\t# " + accented_name(run.random) + ": " + make_words(run.random, 3) + "\n";
        text += statement;
    }
};

// Just the first estate is complete, though most statements here have a presence of 1 and are kept
// anyway.
std::string estate_text(EstateRun& run, const Estate& estate, std::size_t index) {
    ScriptWriter& w = run.writer;
    Random& r = run.random;
    ObjectText o{run, index == 0, estate.key + " = {\n"};
    o.add(1, line_text("icon", std::to_string(index + 1)));
    // One estate in seven has no colour of its own.
    if (index % 7 != 4) o.add(1, "\t" + color_block(r) + "\n");
    o.add(1, block_text("trigger", r.chance(0.1) ? "\t\talways = yes\n" : w.conditions("\t\t", r.between(1, 3), false)));
    o.add(1, block_text("country_modifier_happy", modifier_lines(run, estate.key, r.between(1, 3))));
    // Three times in ten the block is there but has no lines in it.
    o.add(1, block_text("country_modifier_neutral", r.chance(0.3) ? "" : modifier_lines(run, estate.key, 1)));
    o.add(1, block_text("country_modifier_angry", modifier_lines(run, estate.key, r.between(1, 3))));
    o.add(0.9, block_text("land_ownership_modifier", "\t\t" + stem_of(estate.key) + "_loyalty_modifier = 0.2\n"));
    o.add(0.5, line_text("independence_government", r.pick(run.world.governments)));
    o.add(0.9, w.weight("province_independence_weight", "factor", 1, 1));
    o.add(0.95, line_text("base_influence", std::to_string(5 * r.between(1, 4))));
    o.add(0.6, line_text("influence_from_dev_modifier", r.chance(0.5) ? "1.0" : "0.5"));
    if (estate.key == "estate_clergy") o.add(1, line_text("contributes_to_curia_treasury", "yes"));
    // These are the planned lists, not the objects, so the omissions, the borrowed keys and the
    // undefined ones from share_out show up here.
    o.add(1, list_block("privileges", estate.privileges));
    o.add(1, list_block("agendas", estate.agendas));
    return o.text + "}\n\n";
}

// The last argument of conditions and effects chooses province scope, as in the events; privileges
// pass false throughout.
std::string privilege_text(EstateRun& run, const std::string& estate, const std::string& key, bool complete) {
    ScriptWriter& w = run.writer;
    Random& r = run.random;
    ObjectText o{run, complete, key + " = {\n"};
    const std::string icon = "privilege_" + make_words(r, 1);
    o.add(0.97, line_text("icon", r.chance(0.1) ? "\"" + icon + "\"" : icon));
    o.add(0.4, line_text("land_share", std::to_string(5 * r.between(1, 4))));
    // Four in five lower the limit by 5 to 20, and the rest raise it by 5.
    o.add(0.6, line_text("max_absolutism", std::to_string(r.chance(0.8) ? -5 * r.between(1, 4) : 5)));
    o.add(0.9, line_text("loyalty", r.pick(kModifierValues)));
    o.add(0.8, line_text("influence", r.pick(kModifierValues)));
    o.add(0.3, line_text("cooldown_years", std::to_string(10 * r.between(1, 5))));
    o.add(0.4, block_text("is_valid", w.conditions("\t\t", r.between(1, 2), false)));
    o.add(0.8, block_text("can_select", w.conditions("\t\t", r.between(1, 3), false)));
    o.add(0.3, block_text("can_revoke", w.conditions("\t\t", 1, false)));
    o.add(0.6, block_text("on_granted", w.effects("\t\t", r.between(1, 2), false)));
    o.add(0.4, block_text("on_revoked", w.effects("\t\t", 1, false)));
    o.add(0.15, block_text("on_invalid", w.effects("\t\t", 1, false)));
    o.add(0.95, block_text("benefits", modifier_lines(run, estate, r.between(1, 3))));
    o.add(0.5, block_text("penalties", modifier_lines(run, estate, r.between(1, 2))));
    o.add(0.15, block_text("modifier_by_land_ownership", modifier_lines(run, estate, 1)));
    // The modifiers sit one level deeper than in the other blocks, hence the longer indent passed
    // along.
    o.add(0.1, block_text("conditional_modifier", "\t\ttrigger = {\n" + w.conditions("\t\t\t", 1, false) +
                                                 "\t\t}\n\t\tmodifier = {\n" + modifier_lines(run, estate, 1, "\t\t\t") + "\t\t}\n"));
    o.add(0.9, w.weight("ai_will_do", "factor", 1, 10));
    return o.text + "}\n\n";
}

std::string loyalty_effect(const std::string& key, const std::string& estate, int loyalty) {
    return block_text(key, "\t\tadd_estate_loyalty = {\n\t\t\testate = " + estate + "\n\t\t\tloyalty = " +
                          std::to_string(loyalty) + "\n\t\t}\n");
}

std::string agenda_text(EstateRun& run, const std::string& estate, const std::string& key, bool complete) {
    ScriptWriter& w = run.writer;
    Random& r = run.random;
    ObjectText o{run, complete, key + " = {\n"};
    o.add(0.02, line_text("icon", std::to_string(r.between(1, 12))));
    o.add(0.9, block_text("can_select", w.conditions("\t\t", r.between(1, 3), false)));
    o.add(0.9, w.weight("selection_weight", "factor", 1, 5));
    o.add(0.2, block_text("pre_effect", w.effects("\t\t", 1, false)));
    o.add(0.25, block_text("immediate_effect", w.effects("\t\t", 1, false)));
    // The one block of an agenda that tests provinces, so it asks for province conditions.
    o.add(0.3, block_text("provinces_to_highlight", w.conditions("\t\t", r.between(1, 2), true)));
    o.add(0.95, block_text("task_requirements", w.conditions("\t\t", r.between(1, 3), false)));
    o.add(0.3, block_text("fail_if", w.conditions("\t\t", 1, false)));
    o.add(0.3, block_text("invalid_trigger", w.conditions("\t\t", 1, false)));
    // Both effects name the estate that owns the agenda: finishing it gains 10 loyalty, failing it
    // costs 5.
    o.add(0.98, loyalty_effect("task_completed_effect", estate, 10));
    o.add(0.8, loyalty_effect("failing_effect", estate, -5));
    o.add(0.1, block_text("on_invalid", w.effects("\t\t", 1, false)));
    // One draw decides for the pair, so a time limit appears only beside a modifier. The limit
    // runs from 1825 to 3650 days. Unlike the statements above, these two are not built at all
    // when the draw fails.
    if (o.has(0.2)) {
        o.add(1, block_text("modifier", modifier_lines(run, estate, r.between(1, 2))));
        o.add(0.7, line_text("max_days_active", std::to_string(365 * r.between(5, 10))));
    }
    return o.text + "}\n\n";
}

// The name and description of an object, now and then left out.
void object_loc(EstateRun& run, const std::string& key) {
    // A single roll covers three outcomes: below 0.08 no text, from there to 0.25 a name without a
    // description, and above that both. A description therefore cannot occur without its name.
    const double roll = run.random.unit();
    if (roll < 0.08) return;
    run.loc.add(key, make_name(run.random) + " " + make_words(run.random, 1));
    if (roll >= 0.25) run.loc.add(key + "_desc", make_words(run.random, 8 + static_cast<int>(run.random.below(16))));
}

void write_file(EstateRun& run, const std::string& rel, const std::string& body) {
    // The index is taken once, so that the head and the rest of the file are made with the same
    // number.
    const std::size_t index = run.file_index++;
    run.game.write(rel, content_file_text(content_file_head(run.random, index) + body, index));
}

// One file per estate in the folder, named for it.
void write_object_files(EstateRun& run, const std::string& folder, const std::string& suffix,
                        std::vector<std::string> Estate::*objects,
                        std::string (*text)(EstateRun&, const std::string&, const std::string&, bool)) {
    run.loc.comment(folder);
    const std::vector<Estate>& estates = run.world.estates;
    for (std::size_t e = 0; e < estates.size(); ++e) {
        std::string body;
        // Walks the defined objects, not the list an estate names, so an object left out of its
        // list still gets a definition. The member pointer and the text function must be of the
        // same kind.
        const std::vector<std::string>& keys = estates[e].*objects;
        for (std::size_t k = 0; k < keys.size(); ++k) {
            if (run.random.chance(0.06)) body += "# " + make_words(run.random, 3 + static_cast<int>(run.random.below(5))) + "\n";
            // The first object of the file is the complete one; share_out sees to it that there is
            // one.
            body += text(run, estates[e].key, keys[k], k == 0);
            object_loc(run, keys[k]);
        }
        // Numbers are padded to two digits: index 8 gives 09, index 9 gives 10.
        const std::string stem = (e < 9 ? "0" : "") + std::to_string(e + 1) + "_" + stem_of(estates[e].key) + suffix;
        write_file(run, folder + "/" + content_file_name(stem, e, estates.size()), body);
    }
}

}  // namespace

void write_estates(const World& world, ScriptWriter& writer, Random& random, const OutputTree& game) {
    EstateRun run{world, writer, random, game, registry_modifier_keys(), 0, {}};
    // The two ends come from separate calls, so idea_modifier_keys has to keep returning the same
    // container by reference.
    run.modifiers.insert(run.modifiers.end(), idea_modifier_keys().begin(), idea_modifier_keys().end());

    // The game's estates in one file, those added later in a second.
    run.loc.comment("common/estates");
    const std::vector<Estate>& estates = world.estates;
    // Twelve estates split into 8 and 4. With 8 or fewer the second body stays empty, and then
    // neither a file name is drawn nor an index used up.
    const std::size_t first_file = std::min<std::size_t>(estates.size(), 8);
    std::string body[2];
    for (std::size_t e = 0; e < estates.size(); ++e) {
        body[e < first_file ? 0 : 1] += estate_text(run, estates[e], e);
        // Relies on the estates still being in planned order, the three known ones in front.
        run.loc.add(estates[e].key, e < 3 ? kKnownEstates[e][1] : make_name(random));
        run.loc.add(estates[e].key + "_desc", make_words(random, 10));
    }
    write_file(run, "common/estates/00_estates.txt", body[0]);
    if (!body[1].empty()) write_file(run, "common/estates/01_" + make_words(random, 1) + "_estates.txt", body[1]);

    write_object_files(run, "common/estate_privileges", "_privileges", &Estate::privilege_objects, privilege_text);
    write_object_files(run, "common/estate_agendas", "_agendas", &Estate::agenda_objects, agenda_text);
    // Written last, because the estates, privileges and agendas above all add their names to this
    // one text.
    game.write("localisation/estates_l_english.yml", run.loc.text);
}

}  // namespace gen_install
