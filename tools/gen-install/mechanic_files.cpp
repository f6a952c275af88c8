// The mechanics folders of common/ (disasters, ages, static modifiers, holy
// orders and the rest): each folder's objects in files of uneven length,
// written with their folder's statements, most of them now and then left
// out; comments, a few files saved with CRLF or in Windows-1252, one file
// per large folder named ".TXT". The events that disasters and institutions
// fire go into events files of their own. The mod copies some folders'
// first files, keeping their objects and adding some, and adds files of its
// own that redefine one of the game's objects, now and then twice in one
// file. Most names and descriptions have English localisation.
#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "core/src/ascii_case.hpp"
#include "mechanic_shapes.hpp"
#include "script_content.hpp"

namespace gen_install {

namespace {

// Modifiers beside the idea groups' own, which have no icon.
const std::vector<std::string> kMoreModifiers = {
    "local_unrest",      "land_forcelimit",    "naval_forcelimit", "prestige",        "legitimacy",
    "global_autonomy",   "war_exhaustion",     "technology_cost",  "diplomatic_upkeep", "ae_impact",
    "governing_capacity_modifier", "local_defensiveness", "diplomats", "liberty_desire", "local_autonomy"};

// Modifiers whose values are whole numbers, and those switched on or off.
const std::set<std::string> kWholeModifiers = {
    "merchants", "diplomats", "land_forcelimit", "naval_forcelimit", "local_unrest", "global_unrest", "prestige",
    "legitimacy", "liberty_desire", "harsh_treatment", "stability", "decrease_autonomy_command",
    "increase_autonomy_command", "seat_in_parliament", "strengthen_government", "diplomatic_upkeep", "fixed_rank"};
const std::set<std::string> kSwitchModifiers = {
    "may_build_supply_depot", "may_refill_garrison", "may_return_manpower_on_disband", "locked_government_type",
    "is_elective", "joins_overlords_wars", "can_be_annexed", "takes_diplo_slot", "has_power_projection"};

// The folders' objects, the game's first and then the mod's new ones.
struct Family {
    const MechanicShape& shape;
    std::vector<std::string> keys;
    std::size_t base_count = 0;
};

// The events that objects fire, to be defined in the events folder of the
// layer that first names them, in the order first named.
struct NamedEvents {
    std::vector<PlannedEvent> events;
    std::set<std::string> ids;

    void add(const std::string& space, const std::string& id) {
        if (!ids.insert(id).second) return;
        PlannedEvent event;
        event.id = id;
        event.space = space;
        event.triggered_only = true;
        events.push_back(std::move(event));
    }
};

struct MechanicRun {
    ContentRun& content;
    std::vector<std::string> icons;          // the game's icon sprites
    std::vector<RegistryFile> registry;
    std::vector<std::string> modifiers;      // the modifiers objects draw from
    std::vector<std::string> goods;          // trade goods a manufactory makes
    std::size_t file_index = 0;              // across the folders, for their heads and line ends
    LocFile game_loc, mod_loc;
};

std::string replaced(std::string text, const std::string& placeholder, const std::string& by) {
    for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + by.size()))
        text.replace(at, placeholder.size(), by);
    return text;
}

std::string filled(const std::string& text, const std::string& key) { return replaced(text, "{}", key); }

// Hundredths as the game writes decimals: 0.25, -0.1, 2 or 2.0.
std::string decimal_text(int hundredths, bool point_zero) {
    const int magnitude = std::abs(hundredths);
    std::string t = (hundredths < 0 ? "-" : "") + std::to_string(magnitude / 100);
    const int fraction = magnitude % 100;
    if (fraction) t += "." + std::string(fraction < 10 ? "0" : "") + std::to_string(fraction % 10 ? fraction : fraction / 10);
    else if (point_zero) t += ".0";
    return t;
}

std::string modifier_lines(MechanicRun& m, const std::vector<std::string>& pool, const std::string& in, int count) {
    Random& r = m.content.random;
    std::string t;
    for (int i = 0; i < count; ++i) {
        const std::string& key = r.pick(pool.empty() ? m.modifiers : pool);
        std::string value;
        if (kSwitchModifiers.count(key)) value = r.chance(0.8) ? "yes" : "no";
        else if (kWholeModifiers.count(key)) value = std::to_string(r.chance(0.2) ? -r.between(1, 3) : r.between(1, 5));
        else value = decimal_text((r.chance(0.2) ? -1 : 1) * 5 * r.between(1, 10), false);
        t += in + key + " = " + value + "\n";
    }
    return t;
}

// A new key of a sub-group entry, named in the layer's localisation most of the time.
std::string entry_key(MechanicRun& m, const std::string& prefix, LocFile& loc) {
    const std::string key = m.content.fresh_key(prefix, "");
    if (m.content.random.chance(0.85)) loc.add(key, make_name(m.content.random) + " " + make_words(m.content.random, 1));
    return key;
}

std::string objectives_text(MechanicRun& m, const Statement& s, LocFile& loc) {
    std::string t;
    for (int n = m.content.random.between(s.low, s.high); n > 0; --n)
        t += "\t\t" + entry_key(m, "obj_", loc) + " = {\n" +
             m.content.writer.conditions("\t\t\t", m.content.random.between(1, 3), false) + "\t\t}\n";
    return block_text(s.key, t);
}

std::string abilities_text(MechanicRun& m, const Statement& s, LocFile& loc) {
    Random& r = m.content.random;
    ScriptWriter& w = m.content.writer;
    std::string t;
    for (int n = r.between(s.low, s.high); n > 0; --n) {
        t += "\t\t" + entry_key(m, "ab_", loc) + " = {\n";
        if (r.chance(0.6)) t += "\t\t\tallow = {\n" + w.conditions("\t\t\t\t", 1, false) + "\t\t\t}\n";
        if (r.chance(0.9)) t += "\t\t\tmodifier = {\n" + modifier_lines(m, {}, "\t\t\t\t", r.between(1, 2)) + "\t\t\t}\n";
        if (r.chance(0.25)) t += "\t\t\teffect = {\n" + w.effects("\t\t\t\t", 1, false) + "\t\t\t}\n";
        if (r.chance(0.85)) t += "\t\t\tai_will_do = {\n\t\t\t\tfactor = " + std::to_string(r.between(0, 200)) + "\n\t\t\t}\n";
        if (r.chance(0.15)) t += "\t\t\trule = {\n\t\t\t\tcan_transfer_vassal_wargoal = yes\n\t\t\t}\n";
        t += "\t\t}\n";
    }
    return block_text(s.key, t);
}

std::string tokens_text(MechanicRun& m, const Statement& s) {
    Random& r = m.content.random;
    std::vector<std::string> tokens;
    for (int n = r.between(1, 3); n > 0; --n) {
        const std::string& token = r.pick(s.values);
        if (std::find(tokens.begin(), tokens.end(), token) == tokens.end()) tokens.push_back(token);
    }
    std::string t;
    for (const std::string& token : tokens) t += "\t\t" + token + "\n";
    return block_text(s.key, t);
}

std::string goods_text(MechanicRun& m, const Statement& s) {
    Random& r = m.content.random;
    std::string line;
    for (int n = r.between(1, 3); n > 0; --n) line += " " + r.pick(m.goods);
    return "\t" + s.key + " = {" + line + " }\n";
}

std::string provinces_text(MechanicRun& m, const Statement& s) {
    std::set<std::uint32_t> ids;
    for (int n = m.content.random.between(3, 30); n > 0; --n) ids.insert(m.content.writer.condition_writer().land_province());
    return block_text(s.key, id_lines({ids.begin(), ids.end()}, "\t\t"));
}

std::string registry_key(MechanicRun& m, const std::string& prefix) {
    std::vector<const std::string*> keys;
    for (const RegistryFile& file : m.registry)
        if (file.rel.rfind(prefix, 0) == 0)
            for (const std::string& key : file.keys) keys.push_back(&key);
    return *keys[m.content.random.below(static_cast<std::uint32_t>(keys.size()))];
}

std::string steps_text(MechanicRun& m, const Statement& s, const std::string& key) {
    Random& r = m.content.random;
    std::string t;
    for (int n = 1, count = r.between(s.low, s.high); n <= count; ++n)
        t += block_text(filled(replaced(s.values[0], "{n}", std::to_string(n)), key),
                        modifier_lines(m, {}, "\t\t", r.between(1, 2)) + s.values[1]);
    return t;
}

// The statement's text in the object of the given position in family.keys,
// or nothing; the events it fires go to `events`, the names of what it
// holds to `loc`.
std::string statement_text(MechanicRun& m, const Family& family, const Statement& s, std::size_t index,
                           NamedEvents& events, LocFile& loc) {
    Random& r = m.content.random;
    ScriptWriter& w = m.content.writer;
    const std::string& key = family.keys[index];
    switch (s.write) {
    case Write::Decimal: return line_text(s.key, decimal_text(r.between(s.low, s.high), r.chance(0.2)));
    case Write::Whole: return line_text(s.key, std::to_string(r.between(s.low, s.high)));
    case Write::YesNo: return line_text(s.key, r.chance(0.5) ? "yes" : "no");
    case Write::OneOf: return line_text(s.key, r.pick(s.values));
    case Write::Quoted: return line_text(s.key, "\"" + filled(r.pick(s.values), key) + "\"");
    case Write::Bare: return line_text(s.key, filled(r.pick(s.values), key));
    case Write::Date: return line_text(s.key, any_date_text(r, r.between(s.low, s.high), r.between(1, 12), r.between(1, 28)));
    case Write::Province: return line_text(s.key, std::to_string(w.condition_writer().land_province()));
    case Write::Registry: return line_text(s.key, registry_key(m, s.values[0]));
    case Write::Sibling: {
        std::size_t other = r.below(static_cast<std::uint32_t>(family.keys.size() - 1));
        return line_text(s.key, family.keys[other < index ? other : other + 1]);
    }
    case Write::Event:
    case Write::QuotedEvent: {
        const std::string& space = family.shape.event_space.empty() ? key : family.shape.event_space;
        const std::string id =
            space + "." + std::to_string(family.shape.event_space.empty() ? static_cast<std::size_t>(s.low) : index + 1);
        events.add(space, id);
        const bool quote = s.write == Write::QuotedEvent && r.chance(0.5);
        return line_text(s.key, quote ? "\"" + id + "\"" : id);
    }
    case Write::Modifiers:
        // Now and then an empty block, as a modder leaves one to fill later.
        return block_text(s.key, r.chance(0.03) ? "" : modifier_lines(m, s.values, "\t\t", r.between(1, 4)));
    case Write::Trigger:
        return block_text(s.key, r.chance(0.1) ? "\t\talways = yes\n" : w.conditions("\t\t", r.between(1, 3), false));
    case Write::ProvinceTrigger: return block_text(s.key, w.conditions("\t\t", r.between(1, 3), true));
    case Write::Effect: return block_text(s.key, w.effects("\t\t", r.between(1, 3), false));
    case Write::Weight: return w.weight(s.key, s.values.front(), s.low, s.high);
    case Write::Tokens: return tokens_text(m, s);
    case Write::Provinces: return provinces_text(m, s);
    case Write::Goods: return goods_text(m, s);
    case Write::Color: return r.chance(0.85) ? color_line(r, "\t") : "\t" + color_block(r) + "\n";
    case Write::SpriteIcon: {
        const std::string icon = !m.icons.empty() && r.chance(0.9) ? r.pick(m.icons) : "GFX_holy_order_" + make_words(r, 1);
        return line_text(s.key, r.chance(0.3) ? "\"" + icon + "\"" : icon);
    }
    case Write::OwnLines: {
        std::string t = modifier_lines(m, s.values, "\t", r.between(1, 4));
        // A line written twice: the second one adds to the first.
        if (r.chance(0.05)) t += t.substr(0, t.find('\n') + 1);
        return t;
    }
    case Write::Steps: return steps_text(m, s, key);
    case Write::Objectives: return objectives_text(m, s, loc);
    case Write::Abilities: return abilities_text(m, s, loc);
    case Write::Block: return line_text(s.key, filled(s.values[0], key));
    }
    return "";
}

// The events of the game's objects stay in the game's events file when the
// mod rewrites an object; only the mod's new objects fire events of the mod.
struct LayerEvents {
    NamedEvents game, mod;
};

std::string object_text(MechanicRun& m, const Family& family, std::size_t index, LayerEvents& layers, LocFile& loc) {
    Random& r = m.content.random;
    NamedEvents& events = index < family.base_count ? layers.game : layers.mod;
    std::string t;
    if (r.chance(0.06)) t += "# " + make_words(r, 3 + static_cast<int>(r.below(5))) + "\n";
    t += family.keys[index] + " = {\n";
    for (const Statement& s : family.shape.statements) {
        // The first object of a folder has every statement, as the one a
        // modder copies the others from.
        if (!r.chance(s.presence) && index > 0) continue;
        if (r.chance(0.02)) t += "\t# " + accented_name(r) + ": " + make_words(r, 3) + "\n";
        t += statement_text(m, family, s, index, events, loc);
    }
    return t + "}\n\n";
}

// The name and description of an object, each now and then left out.
void object_loc(MechanicRun& m, const MechanicShape& shape, const std::string& key, LocFile& loc) {
    Random& r = m.content.random;
    const double roll = r.unit();
    if (roll < 0.1) return;
    loc.add(key, make_name(r) + " " + make_words(r, 1));
    if (roll >= 0.3) loc.add(shape.desc_suffix ? key + "_desc" : "desc_" + key, make_words(r, 8 + static_cast<int>(r.below(16))));
}

// The head, encoding and line ends of the next file of the folders.
std::string finished_file(MechanicRun& m, const std::string& body) {
    const std::size_t index = m.file_index++;
    std::string text = content_file_head(m.content.random, index) + body;
    // One file in ten saved by an editor that writes Windows-1252; never one
    // whose head has letters that code page lacks.
    if (index % 10 == 7) text = to_windows_1252(text);
    return content_file_text(text, index);
}

std::vector<std::string> new_keys(MechanicRun& m, const MechanicShape& shape, std::size_t first_number, int count) {
    const std::size_t words = shape.key_pattern.find("{}");
    const std::string prefix = words == std::string::npos ? "" : shape.key_pattern.substr(0, words);
    const std::string suffix = words == std::string::npos ? "" : shape.key_pattern.substr(words + 2);
    std::vector<std::string> keys;
    for (int n = 0; n < count; ++n)
        keys.push_back(shape.key_pattern == "{n}" ? std::to_string(first_number + static_cast<std::size_t>(n))
                                                  : m.content.fresh_key(prefix, suffix));
    return keys;
}

// The file names of a folder; in one the game already fills, names that
// sort after its own.
std::vector<std::string> file_names(MechanicRun& m, const MechanicShape& shape, std::size_t files) {
    const std::string dir = "common/" + shape.folder + "/";
    const bool shared = std::any_of(m.registry.begin(), m.registry.end(),
                                    [&](const RegistryFile& file) { return file.rel.rfind(dir, 0) == 0; });
    std::vector<std::string> names;
    for (std::size_t f = 0; f < files; ++f) {
        std::string stem = std::to_string((shared ? 10 : 0) + f);
        if (stem.size() < 2) stem = "0" + stem;
        stem += "_" + (f == 0 && !shared ? shape.folder : make_words(m.content.random, 1));
        names.push_back(files >= 4 ? content_file_name(stem, f, files) : stem + ".txt");
    }
    return names;
}

void write_folder(MechanicRun& m, const MechanicShape& shape, LayerEvents& events) {
    Random& r = m.content.random;
    const int factor = m.content.world.scale.registry_factor;
    const int count = std::max(2, shape.count * factor / 10);
    const auto files = static_cast<std::size_t>(std::clamp((shape.files * factor + 9) / 10, 1, count));
    Family family{shape, new_keys(m, shape, 1, count), static_cast<std::size_t>(count)};
    const std::string dir = "common/" + shape.folder + "/";
    m.game_loc.comment(dir);
    std::vector<std::vector<std::size_t>> in_file(files);
    for (std::size_t i = 0; i < family.base_count; ++i) {
        const std::size_t f = i < files ? i : r.chance(0.5) ? r.skewed_below(static_cast<std::uint32_t>(files))
                                                            : r.below(static_cast<std::uint32_t>(files));
        in_file[f].push_back(i);
        object_loc(m, shape, family.keys[i], m.game_loc);
    }
    const std::vector<std::string> names = file_names(m, shape, files);
    for (std::size_t f = 0; f < files; ++f) {
        std::string body;
        for (std::size_t i : in_file[f]) body += object_text(m, family, i, events, m.game_loc);
        m.content.game.write(dir + names[f], finished_file(m, body));
    }
    if (!shape.mod_copy && !shape.mod_own) return;

    m.mod_loc.comment(dir);
    const int added = r.between(2, 4);
    for (const std::string& key : new_keys(m, shape, family.keys.size() + 1, shape.mod_copy && shape.mod_own ? 2 * added : added)) {
        family.keys.push_back(key);
        object_loc(m, shape, key, m.mod_loc);
    }
    std::size_t next = family.base_count;
    if (shape.mod_copy) {
        // The first file again, its objects rewritten, and new ones behind them.
        std::string body = "# changed by the mod\n\n";
        for (std::size_t i : in_file[0]) body += object_text(m, family, i, events, m.mod_loc);
        for (int n = 0; n < added; ++n) body += object_text(m, family, next++, events, m.mod_loc);
        m.content.mod.write(dir + names[0], body);
    }
    if (shape.mod_own) {
        // New objects, one of the game's redefined, now and then one of them twice.
        std::string body = content_file_head(r, 0);
        body += object_text(m, family, family.base_count - 1, events, m.mod_loc);
        if (m.content.random.chance(0.1)) m.mod_loc.add(family.keys[family.base_count - 1], make_name(r) + " Reworked");
        const std::size_t first_own = next;
        for (int n = 0; n < added; ++n) body += object_text(m, family, next++, events, m.mod_loc);
        if (r.chance(0.3)) body += "# merged from another version\n" + object_text(m, family, first_own, events, m.mod_loc);
        m.content.mod.write(dir + "zz_mod_" + shape.folder + "_more.txt", content_file_text(body, m.file_index++));
    }
}

// Every line that holds something, indented by `in` more.
std::string indented(const std::string& text, const std::string& in) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at) + 1;
        if (end > at + 1) out += in;
        out += text.substr(at, end - at);
        at = end;
    }
    return out;
}

// A religion group of its own in a third file of common/religions, with one
// religion that no country holds and schools that have every statement a
// school has.
void write_school_religion(MechanicRun& m) {
    Random& r = m.content.random;
    const World& world = m.content.world;
    const MechanicShape& shape = religious_school_shape();
    const int count = std::max(2, shape.count * world.scale.registry_factor / 10);
    const Family family{shape, new_keys(m, shape, 1, count), static_cast<std::size_t>(count)};
    const std::string group = m.content.fresh_key("", "ian");
    const std::string religion = m.content.fresh_key("", "ism");
    m.game_loc.comment("common/religions/02_religion_schools.txt");
    m.game_loc.add(group, make_name(r));
    m.game_loc.add(religion, make_name(r));
    std::string t = group + " = {\n\tdefender_of_faith = no\n\tcan_form_personal_unions = yes\n\tcenter_of_religion = " +
                    std::to_string(m.content.writer.condition_writer().land_province()) +
                    "\n\tflags_with_emblem_percentage = 50\n\tflag_emblem_index_range = { 140 150 }\n\n\treligious_schools = {\n";
    LayerEvents events;
    for (std::size_t i = 0; i < family.base_count; ++i) {
        object_loc(m, shape, family.keys[i], m.game_loc);
        t += indented(object_text(m, family, i, events, m.game_loc), "\t\t");
    }
    t += "\t}\n\n\t" + religion + " = {\n\t\t" + color_block(r) + "\n\t\ticon = " +
         std::to_string(world.religions.size() + 1) + "\n\t\tcountry = {\n" +
         modifier_lines(m, religion_modifier_keys(), "\t\t\t", r.between(1, 3)) + "\t\t}\n\t\theretic = { " +
         make_name(r) + " }\n\t}\n}\n";
    m.content.game.write("common/religions/02_religion_schools.txt", finished_file(m, t));
}

// The events of one events file, those the objects name and no more.
void write_events_file(MechanicRun& m, const OutputTree& out, const std::string& rel, const NamedEvents& named, LocFile& loc) {
    if (named.events.empty()) return;
    out.write(rel, events_file_text(m.content, named.events, content_file_head(m.content.random, m.file_index++), loc, 0.95));
}

}  // namespace

void write_mechanics(ContentRun& run, const std::vector<std::string>& sprites) {
    MechanicRun m{run, {}, registry_files(run.world), idea_modifier_keys(), {}, 0, {}, {}};
    for (const std::string& name : sprites)
        if (name.rfind("GFX_icon_", 0) == 0) m.icons.push_back(name);
    m.modifiers.insert(m.modifiers.end(), kMoreModifiers.begin(), kMoreModifiers.end());
    for (const std::string& good : run.world.trade_goods)
        if (good != "unknown") m.goods.push_back(good);

    for (const MechanicShape& shape : mechanic_shapes()) {
        LayerEvents events;
        write_folder(m, shape, events);
        if (shape.events_file.empty()) continue;
        m.game_loc.comment("events/" + shape.events_file);
        write_events_file(m, run.game, "events/" + shape.events_file, events.game, m.game_loc);
        std::string mod_file = "zz_mod_" + shape.events_file;
        mod_file[7] = rk::core::ascii_lower(mod_file[7]);
        write_events_file(m, run.mod, "events/" + mod_file, events.mod, m.mod_loc);
    }
    write_school_religion(m);
    run.game.write("localisation/mechanics_l_english.yml", m.game_loc.text);
    run.mod.write("localisation/zz_mod_mechanics_l_english.yml", m.mod_loc.text);
}

}  // namespace gen_install
