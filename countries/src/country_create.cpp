// Planning a new country: its character is taken from the capital, its
// owner and its culture, with fixed values wherever those give nothing.
#include "country_create.hpp"

#include <array>
#include <optional>
#include <tuple>
#include <utility>

#include "core/src/ascii_case.hpp"
#include "core/src/text_decode.hpp"
#include "gamedata/src/culture_details.hpp"
#include "gamedata/src/key_color.hpp"
#include "gamefiles/src/country_history_index.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/localisation.hpp"
#include "gamefiles/src/northgate.hpp"
#include "gamefiles/src/script_word.hpp"
#include "gamefiles/src/shared_loaders.hpp"
#include "gamefiles/src/start_date.hpp"
#include "gamefiles/src/text_case.hpp"
#include "gamefiles/src/white_space.hpp"
#include "map/src/province_political.hpp"
#include "map/src/tga_writer.hpp"

namespace rk::countries {

namespace {

using gamefiles::ScriptEntries;
using gamefiles::ScriptEntry;

// Used whole when a culture yields no male names at all. The list must never be empty, because
// build_country_scaffold takes a hash modulo its size. Its twelve entries just fill the twelve
// monarch names that country_text writes.
const std::vector<std::string> FALLBACK_FIRST_NAMES{"John",   "William", "Henry",  "Charles",   "Robert", "Edward",
                                                    "Philip", "Louis",   "Frederick", "George", "Albert", "Otto"};
const std::vector<std::string> FALLBACK_DYNASTY_NAMES{"von Hohenberg", "de la Marche", "Aldenburg",
                                                      "Marsend",       "Reinhardt",    "Falkenrath"};

constexpr std::uint32_t FLAG_SIZE = 128;
// Rows 0 to 84 take the full colour, which leaves 43 of the 128 rows for the darker shade.
constexpr std::uint32_t FLAG_UPPER_ROWS = 85;
// Subtracted from the start year only when that year is above 34. A start in year 35 gives birth
// year 1, and so does any earlier start.
constexpr std::uint32_t RULER_AGE = 34;

// Both views point at string literals in the table of government_of, so copies of a row stay valid
// wherever they are kept.
struct Government {
    std::string_view government;
    std::string_view reform;
};

// Picks government and reform as a pair, so the reform written always belongs to the government
// beside it. The comparison is exact, letter case included. An absent or unlisted government gets
// the first row, monarchy with feudalism_reform, so that row must stay first.
Government government_of(const std::optional<std::string>& owner_government) {
    static constexpr std::array<Government, 4> known{{{"monarchy", "feudalism_reform"},
                                                      {"republic", "oligarchy_reform"},
                                                      {"theocracy", "leading_clergy_reform"},
                                                      {"tribal", "tribal_despotism"}}};
    if (owner_government)
        for (const Government& row : known)
            if (*owner_government == row.government) return row;
    return known[0];
}

// Consulted only when the owner's history names no technology group. An absent religion equals
// none of the literals and so ends at "western", like any religion not listed here.
std::string_view technology_group_for(const std::optional<std::string>& religion) {
    if (religion == "sunni" || religion == "shiite" || religion == "ibadi") return "muslim";
    if (religion == "orthodox") return "eastern";
    return "western";
}

// A name of a culture's lists, bare when it is one word, else quoted.
std::string name_line(const std::string& name) {
    // The check's result serves only as a yes or no here: a refused name is quoted instead of
    // ending the plan, unlike the bare values that build_country_scaffold checks.
    return "\t" + (gamefiles::check_script_word(name, "name") ? name : gamefiles::quoted_script_text(name)) + "\n";
}

// What the culture contributes to the new country. Once culture_character returns it, neither list
// is empty, and the ruler's pick relies on that.
struct Character {
    std::string graphical_culture;
    std::vector<std::string> first_names;
    std::vector<std::string> dynasty_names;
};

// Each name list falls back by itself in three steps: the culture's own, its group's, then the
// fixed names. A culture that is absent or fails to load is no error; it leaves "westerngfx" and
// both fixed lists.
Character culture_character(const gamefiles::GameContext& context, const std::optional<std::string>& culture) {
    Character character{"westerngfx", {}, {}};
    if (culture) {
        // Only the name lists and the graphical culture are read here, which
        // no localisation changes: the display names are left untranslated.
        const gamefiles::LocMap no_texts;
        if (Result<gamedata::CultureDetails> details = gamedata::load_culture_details(context, no_texts, *culture)) {
            // Lists are replaced whole, never merged: a culture with a single male name keeps just
            // that one, and the group's list is not added to it.
            character.first_names = details->male_names.empty() ? details->group_male_names : details->male_names;
            character.dynasty_names =
                details->dynasty_names.empty() ? details->group_dynasty_names : details->dynasty_names;
            if (details->group_graphical_culture) character.graphical_culture = *details->group_graphical_culture;
        }
    }
    if (character.first_names.empty()) character.first_names = FALLBACK_FIRST_NAMES;
    if (character.dynasty_names.empty()) character.dynasty_names = FALLBACK_DYNASTY_NAMES;
    return character;
}

// Builds the whole country file. The graphical culture goes in bare, so the caller has to run
// check_script_word on it before calling; names and the adjective are quoted here where they need
// it.
std::string country_text(const Character& character, const gamefiles::Rgb& color, const std::string& adjective) {
    const std::string rgb = std::to_string(color.r) + " " + std::to_string(color.g) + " " + std::to_string(color.b);
    std::string text = "graphical_culture = " + character.graphical_culture + "\n\n";
    text += "color = { " + rgb + " }\n";
    text += "revolutionary_colors = { " + rgb + " }\n\n";
    text += "monarch_names = {\n";
    // The number falls by 8 per name: 100, 92, 84, down to 12 for the twelfth. The arithmetic is
    // unsigned, so a limit raised past 13 would wrap: index 12 still gives 4, but index 13 would
    // give a huge number instead of -4.
    for (std::size_t i = 0; i < character.first_names.size() && i < 12; ++i)
        text += "\t" + gamefiles::quoted_script_text(character.first_names[i] + " #0") + " = " +
                std::to_string(100 - 8 * i) + "\n";
    text += "}\n\nleader_names = {\n";
    for (std::size_t i = 0; i < character.dynasty_names.size() && i < 12; ++i)
        text += name_line(character.dynasty_names[i]);
    text += "}\n\nship_names = {\n";
    // Ships reuse the male first names, ten at most, so a shorter list simply gives fewer ships.
    for (std::size_t i = 0; i < character.first_names.size() && i < 10; ++i)
        text += name_line(character.first_names[i]);
    text += "}\n\narmy_names = {\n\t\"Army of $PROVINCE$\"\n}\n\n";
    text += "fleet_names = {\n\t" + gamefiles::quoted_script_text(adjective + " Fleet") + "\n}\n";
    return text;
}

// Everything history_text writes. Technology group, unit type, religion and primary culture are
// written bare and must have passed check_script_word; ruler and dynasty are quoted when written,
// so they may hold blanks.
struct HistoryValues {
    Government government;
    std::string technology_group;
    std::optional<std::string> unit_type;
    std::string religion;
    std::string primary_culture;
    std::uint32_t capital_id = 0;
    std::string ruler;
    std::string dynasty;
    gamefiles::GameDate start;
};

std::string history_text(const HistoryValues& v) {
    std::string text = "government = " + std::string(v.government.government) + "\n";
    text += "add_government_reform = " + std::string(v.government.reform) + "\n";
    text += "government_rank = 1\n";
    text += "technology_group = " + v.technology_group + "\n";
    // Without an owner history that names a unit type the line is left out altogether; no default
    // is made up for it.
    if (v.unit_type) text += "unit_type = " + *v.unit_type + "\n";
    text += "religion = " + v.religion + "\n";
    text += "primary_culture = " + v.primary_culture + "\n";
    text += "capital = " + std::to_string(v.capital_id) + "\n\n";
    // The ruler reigns from the game's start, born some 34 years before it
    // (1410.1.1 for a start in 1444), never after it.
    const std::uint32_t birth_year = v.start.year > RULER_AGE ? v.start.year - RULER_AGE : 1;
    // The monarch sits inside a block keyed by the start date, while the statements above it are
    // undated.
    text += gamefiles::to_string(v.start) + " = {\n\tmonarch = {\n";
    text += "\t\tname = " + gamefiles::quoted_script_text(v.ruler) + "\n";
    text += "\t\tdynasty = " + gamefiles::quoted_script_text(v.dynasty) + "\n";
    text += "\t\tbirth_date = " + std::to_string(birth_year) + ".1.1\n\t\tadm = 3\n\t\tdip = 3\n\t\tmil = 3\n\t}\n}\n";
    return text;
}

// Owner and controller: replaced where the start value is written, added
// at the top level where it is not.
edits::CountryScaffoldEdit set_or_insert(const std::string& file, const std::optional<std::string>& start,
                                         const std::string& key, const std::string& tag) {
    // Only the presence of the start value matters, not what it is. The set edit addresses an
    // existing statement by its key, and the insert's empty path means the file's top level.
    if (start) return {edits::SetScalar{file, {key}, tag, false}};
    return {edits::InsertStatement{file, {}, key + " = " + tag}};
}

}  // namespace

void to_json(Json& j, const CountryScaffold& v) {
    j = Json::object();
    j["tag"] = v.tag;
    j["color"] = Json::array({v.color.r, v.color.g, v.color.b});
    j["capital_id"] = v.capital_id;
    j["name"] = v.name;
    j["adjective"] = v.adjective;
    j["country_file"] = v.country_file;
    j["history_file"] = v.history_file;
    j["flag_file"] = v.flag_file;
    j["edits"] = v.edits;
}

// Walks the name byte by byte and drops whatever is not kept, so "Åland" becomes "land". Only the
// space character counts as a blank: a tab is dropped without leaving a gap.
std::string country_file_stem(std::string_view name, std::string_view tag) {
    std::string stem;
    bool blank_pending = false;
    for (const char c : name) {
        if (c == ' ') {
            // A blank is only remembered here and written before the next kept character, so none
            // can lead or trail. A dropped character does not clear it: "A & B" gives "A B".
            blank_pending = !stem.empty();
        } else if (core::is_ascii_alnum(c) || c == '-' || c == '_') {
            if (blank_pending) stem += ' ';
            blank_pending = false;
            stem += c;
        }
    }
    if (stem.empty()) return std::string(tag);
    // "{tag} - " before it, " {tag}.txt" after it at the longest.
    const std::size_t around = 2 * tag.size() + std::string_view(" - ").size() + std::string_view(" .txt").size();
    // For a three-letter tag the reserve is 6 + 3 + 5 = 14 bytes. It covers the tag that
    // build_country_scaffold may append to the stem later, so that step needs no second length
    // check.
    if (stem.size() + around > gamefiles::kFileNameBytes) {
        // The stem is pure ASCII by now, so cutting at any byte cannot split a character. The cut
        // can fall just after a blank, which is why trailing blanks are stripped next.
        stem.resize(gamefiles::kFileNameBytes > around ? gamefiles::kFileNameBytes - around : 0);
        while (!stem.empty() && stem.back() == ' ') stem.pop_back();
        if (stem.empty()) return std::string(tag);
    }
    return stem;
}

Result<std::vector<std::uint8_t>> new_country_flag(const gamefiles::Rgb& color) {
    const std::array<std::uint8_t, 3> upper{color.r, color.g, color.b};
    // Multiplying before dividing matters, since 6 / 10 alone is 0 in integers. The product is an
    // int, so it does not overflow a byte: 255 gives 1530, then 153, and 200 gives 120.
    const std::array<std::uint8_t, 3> lower{static_cast<std::uint8_t>(color.r * 6 / 10),
                                            static_cast<std::uint8_t>(color.g * 6 / 10),
                                            static_cast<std::uint8_t>(color.b * 6 / 10)};
    std::vector<std::uint8_t> rgb;
    // 128 × 128 pixels of three bytes, 49152 in all, reserved once so that the loop never
    // reallocates.
    rgb.reserve(std::size_t{FLAG_SIZE} * FLAG_SIZE * 3);
    for (std::uint32_t y = 0; y < FLAG_SIZE; ++y)
        for (std::uint32_t x = 0; x < FLAG_SIZE; ++x) {
            const std::array<std::uint8_t, 3>& pixel = y < FLAG_UPPER_ROWS ? upper : lower;
            rgb.insert(rgb.end(), pixel.begin(), pixel.end());
        }
    Result<std::vector<std::uint8_t>> tga = map::encode_tga_rgb(rgb, FLAG_SIZE, FLAG_SIZE);
    if (!tga) return fail("Failed to encode flag TGA: " + tga.error());
    return tga;
}

// Plans in dependent steps: typed texts, capital, tag, then the colour, character and files that
// hang on the tag. Every refusal returns before the scaffold is filled, so a caller gets a
// complete plan or an error, never a part of one.
Result<CountryScaffold> build_country_scaffold(const gamefiles::GameContext& context, std::uint32_t capital_id,
                                               std::string_view typed_name, std::string_view typed_adjective,
                                               const TagSet& excluded) {
    // Both end up between quotes, in the country file and the localisation.
    const std::string name(gamefiles::trim_unicode_space(typed_name));
    const std::string adjective(gamefiles::trim_unicode_space(typed_adjective));
    if (name.empty()) return fail("The new country needs a name");
    for (const auto& [typed, trimmed, subject] :
         {std::tuple{typed_name, std::string_view(name), "The country name"},
          std::tuple{typed_adjective, std::string_view(adjective), "The country adjective"}}) {
        // The offset of the trimmed text within the typed one. It trims the typed view again
        // because the difference only has meaning between pointers into the same buffer, and the
        // trimmed copy has its own.
        const auto at = static_cast<std::size_t>(gamefiles::trim_unicode_space(typed).data() - typed.data());
        if (std::optional<std::string> refusal = gamefiles::plain_name_refusal(typed, at, trimmed, subject))
            return fail(*refusal);
    }

    std::optional<map::ProvincePolitical> capital;
    for (map::ProvincePolitical& row : map::load_province_political(context, std::nullopt))
        if (row.id == capital_id) {
            // The row is moved out of a temporary list, and the loop ends at once so that the
            // emptied row is not looked at again.
            capital = std::move(row);
            break;
        }
    if (!capital) return fail("Capital province " + std::to_string(capital_id) + " not found in map definitions");
    if (capital->water) return fail("Capital must be a land province (a water province was selected)");
    if (capital->wasteland) return fail("Capital must be a land province (an impassable wasteland was selected)");

    // Both come from the capital province's own history, not from its owner. A file that is
    // missing or cannot be parsed leaves them absent, and the defaults further down apply.
    std::optional<std::string> religion;
    std::optional<std::string> culture;
    if (std::optional<std::filesystem::path> path = gamefiles::resolve_layered_file(context, capital->file))
        if (std::optional<ScriptEntries> history = gamefiles::read_and_parse_file(*path)) {
            religion = gamefiles::find_scalar(*history, "religion");
            culture = gamefiles::find_scalar(*history, "culture");
        }

    // The tag is settled before the rest because the colour, the ruler's pick, the file names and
    // the localisation keys all derive from it.
    Result<std::string> chosen_tag = choose_country_tag(context, name, excluded);
    if (!chosen_tag) return chosen_tag.failure();
    const std::string tag = std::move(*chosen_tag);
    const gamefiles::Rgb color = choose_country_color(context, tag);

    // Stays absent for an unowned capital or an owner without a history file. The new country is
    // then a monarchy, takes its technology group from the religion and has no unit type.
    std::optional<ScriptEntries> owner_history;
    if (capital->owner)
        if (std::optional<gamefiles::CountryHistoryFile> file = gamefiles::find_country_history_file(context, *capital->owner))
            owner_history = gamefiles::parse_script(core::decode_utf8_lossy(file->bytes));

    HistoryValues history;
    history.government = government_of(owner_history ? gamefiles::find_scalar(*owner_history, "government") : std::nullopt);
    std::optional<std::string> technology_group;
    if (owner_history) {
        technology_group = gamefiles::find_scalar(*owner_history, "technology_group");
        history.unit_type = gamefiles::find_scalar(*owner_history, "unit_type");
    }
    // The owner's group wins over the religion: an orthodox capital under a "western" owner gives
    // "western", and "eastern" only when the owner names none.
    history.technology_group = technology_group.value_or(std::string(technology_group_for(religion)));

    const Character character = culture_character(context, culture);
    history.primary_culture = culture.value_or("saxon");
    history.religion = religion.value_or("catholic");
    history.capital_id = capital_id;
    history.start = gamefiles::resolve_start_date(context);
    // Hashing the tag instead of drawing at random gives the same ruler for the same tag and lists
    // on every planning. The "d" gives the dynasty a hash of its own. The pick ranges over the
    // full list, so it may be a name beyond the twelve in the country file.
    history.ruler = character.first_names[gamedata::fnv1a_32(tag) % character.first_names.size()];
    history.dynasty = character.dynasty_names[gamedata::fnv1a_32(tag + "d") % character.dynasty_names.size()];
    // Copied bare from the mod's files into the new ones.
    using Copied = std::pair<const std::string*, std::string_view>;
    // These are written without quotes, so a value that is not a single word would change the
    // statements around it. The fixed defaults pass through the same check.
    for (const auto& [value, what] : {Copied{&character.graphical_culture, "graphical culture"},
                                      Copied{&history.technology_group, "technology group"},
                                      Copied{&history.religion, "religion"}, Copied{&history.primary_culture, "culture"}})
        if (Result<void> checked = gamefiles::check_script_word(*value, what); !checked) return checked.failure();
    if (history.unit_type)
        if (Result<void> checked = gamefiles::check_script_word(*history.unit_type, "unit type"); !checked)
            return checked.failure();

    // A file of that name already in the game or the mod would be replaced
    // or hidden on save, so the tag sets the stem apart.
    std::string stem = country_file_stem(name, tag);
    // With the tag ABC, a taken "Grand Duchy" becomes "Grand Duchy ABC", and the history file is
    // then "ABC - Grand Duchy ABC.txt".
    if (gamefiles::resolve_layered_file(context, "common/countries/" + stem + ".txt")) stem += " " + tag;

    Result<std::vector<std::uint8_t>> flag = new_country_flag(color);
    if (!flag) return flag.failure();

    CountryScaffold scaffold;
    scaffold.tag = tag;
    scaffold.color = color;
    scaffold.capital_id = capital_id;
    scaffold.name = name;
    scaffold.adjective = adjective;
    scaffold.country_file = "common/countries/" + stem + ".txt";
    scaffold.history_file = "history/countries/" + tag + " - " + stem + ".txt";
    scaffold.flag_file = "gfx/flags/" + tag + ".tga";
    const std::string& province_file = capital->file;
    // The tag line names the country file relative to "common/", so it and country_file must be
    // built from the same stem. Deletion takes a country's files only if its line stands in this
    // same tag file, and it removes the same two localisation keys, so changes here have to be
    // matched there.
    scaffold.edits = {
        {edits::AppendText{std::string(PROGRAM_COUNTRY_TAGS_FILE), tag + " = \"countries/" + stem + ".txt\"\n"}},
        {edits::CreateFile{scaffold.country_file, country_text(character, color, adjective)}},
        {edits::CreateFile{scaffold.history_file, history_text(history)}},
        set_or_insert(province_file, capital->owner, "owner", tag),
        set_or_insert(province_file, capital->controller, "controller", tag),
        {edits::InsertStatement{province_file, {}, "add_core = " + tag}},
        {edits::LocOverride{tag, name}},
        {edits::LocOverride{tag + "_ADJ", adjective}},
        {edits::BinaryAsset{scaffold.flag_file, std::move(*flag)}},
    };
    return scaffold;
}

Result<CountryScaffold> prepare_country_scaffold(const gamefiles::GameContext& context, std::uint32_t capital_id,
                                                 const std::string& name, const std::string& adjective,
                                                 const std::vector<std::string>& exclude_tags) {
    TagSet excluded;
    // Upper-cased because the planner expects its excluded tags in that form; a tag left in lower
    // case could be missed and handed out twice.
    for (const std::string& tag : exclude_tags) excluded.insert(gamefiles::to_unicode_upper(tag));
    return build_country_scaffold(context, capital_id, name, adjective, excluded);
}

}  // namespace rk::countries
