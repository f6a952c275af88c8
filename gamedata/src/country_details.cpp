// One country as the country panel shows it, read afresh from the layered
// game files on every call.
#include "country_details.hpp"

#include <algorithm>
#include <utility>

#include "core/src/ascii_case.hpp"
#include "core/src/json_optional.hpp"
#include "core/src/text_decode.hpp"
#include "country_tag_check.hpp"
#include "definition_names.hpp"
#include "first_block_values.hpp"
#include "gamefiles/src/country_history_index.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/script_queries.hpp"
#include "gamefiles/src/shared_loaders.hpp"
#include "history_queries.hpp"
#include "numbers.hpp"

namespace rk::gamedata {

namespace {

using gamefiles::GameContext;
using gamefiles::GameDate;
using gamefiles::LocMap;
using gamefiles::ScriptEntries;
using gamefiles::ScriptEntry;

// The name of a country file path: its last component without the
// extension; a leading dot alone is not an extension.
std::optional<std::string> country_file_stem(std::string_view path) {
    // Both kinds of slash separate components: "countries/Sweden.txt" gives "Sweden.txt" here and
    // "Sweden" in the end. A path that ends in a slash has an empty last component and so gives no
    // name.
    const std::size_t slash = path.find_last_of("/\\");
    const std::string_view component = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (component.empty() || component == "." || component == "..") return std::nullopt;
    // The last dot decides, so "A.B.txt" becomes "A.B", while ".txt" has its dot at position 0 and
    // stays whole.
    const std::size_t dot = component.rfind('.');
    return std::string(dot == std::string_view::npos || dot == 0 ? component : component.substr(0, dot));
}

// The value of the tag's first entry in the tag table, when it is a text.
std::optional<std::string> tag_table_path(const GameContext& context, std::string_view tag) {
    const ScriptEntries table = gamefiles::load_layered_folder_scripts(context, "common/country_tags");
    return gamefiles::find_scalar(table, tag);
}

// Only the first revolutionary_colors entry counts: if it is a scalar, the field stays absent even
// when a block follows. The values are kept as plain numbers and are not parsed as a colour the
// way color is.
std::optional<std::vector<std::int64_t>> read_revolutionary_colors(const ScriptEntries& entries) {
    const ScriptEntry* entry = gamefiles::find_entry(entries, "revolutionary_colors");
    if (!entry || !entry->value.is_block) return std::nullopt;
    return first_three_whole_numbers(entry->value.block);
}

// Fills the fields that come from the country file. The name pools are read from the raw bytes,
// everything else from entries parsed out of the decoded text, so the bytes must be passed in
// undecoded.
void read_country_file(CountryDetails& details, const std::string& bytes) {
    details.name_pools = read_name_pools(bytes);
    const ScriptEntries entries = gamefiles::parse_script(core::decode_utf8_lossy(bytes));
    if (const ScriptEntry* color = gamefiles::find_entry(entries, "color"); color && color->value.is_block)
        details.color = gamefiles::parse_color_triple(color->value.block);
    details.revolutionary_colors = read_revolutionary_colors(entries);
    details.graphical_culture = gamefiles::find_scalar(entries, "graphical_culture");
    details.historical_idea_groups = keyless_values_of_first_block(entries, "historical_idea_groups");
    details.historical_units = keyless_values_of_first_block(entries, "historical_units");
}

// Sets the starting values from the history file's top-level statements. It assigns each of its
// fields outright, so it has to run before the dated statements; run afterwards, it would wipe out
// their changes.
void read_undated_values(CountryDetails& d, const ScriptEntries& entries) {
    using gamefiles::find_scalar;
    d.capital = first_number<std::uint32_t>(entries, "capital", parse_u32);
    d.government = find_scalar(entries, "government");
    d.religion = find_scalar(entries, "religion");
    d.primary_culture = find_scalar(entries, "primary_culture");
    d.technology_group = find_scalar(entries, "technology_group");
    d.unit_type = find_scalar(entries, "unit_type");
    d.national_focus = find_scalar(entries, "national_focus");
    d.government_rank = first_number<std::int64_t>(entries, "government_rank", parse_i64);
    d.mercantilism = first_number<double>(entries, "mercantilism", parse_f64);
    // A missing elector gives an empty optional, which is unequal to "yes", so the flag becomes
    // false just as for any other text.
    d.elector = find_scalar(entries, "elector") == "yes";
    d.government_reforms = keyed_scalar_values(entries, "add_government_reform");
    d.accepted_cultures = keyed_scalar_values(entries, "add_accepted_culture");
}

// One text statement of a dated block; a value that does not parse leaves
// the field as it was.
void apply_dated_statement(CountryDetails& d, std::string_view key, const std::string& value) {
    if (key == "capital") {
        if (auto id = parse_u32(value)) d.capital = id;
    } else if (key == "elector") {
        // Unlike the numbers, this has no value that is ignored: anything but "yes" clears the
        // flag, so "no" in a later block undoes an earlier "yes".
        d.elector = value == "yes";
    } else if (key == "religion") {
        d.religion = value;
    } else if (key == "unit_type") {
        d.unit_type = value;
    } else if (key == "government") {
        d.government = value;
    } else if (key == "national_focus") {
        d.national_focus = value;
    } else if (key == "primary_culture") {
        d.primary_culture = value;
    } else if (key == "technology_group") {
        d.technology_group = value;
    } else if (key == "mercantilism") {
        if (auto number = parse_f64(value)) d.mercantilism = number;
    } else if (key == "government_rank") {
        if (auto rank = parse_i64(value)) d.government_rank = rank;
    } else if (key == "add_accepted_culture") {
        // The list statements edit what is already there instead of replacing it. An add followed
        // by a remove of the same culture leaves it out, while the reverse order keeps it, so the
        // order in which blocks are applied matters.
        add_unique_entry(d.accepted_cultures, value);
    } else if (key == "add_government_reform") {
        add_unique_entry(d.government_reforms, value);
    } else if (key == "remove_accepted_culture") {
        remove_matching_entries(d.accepted_cultures, value);
    }
}

// The capital's name from map/definition.csv: the last non-empty name of the
// id. Unlike the province table, the colour fields need not be numbers, and
// unlike the province panel's rule, an empty name does not count.
std::optional<std::string> definition_capital_name(const GameContext& context, std::uint32_t id) {
    // Candidates "Stockholm", "" and "Uppsala" give "Uppsala"; "Stockholm" followed by "" stays
    // "Stockholm". Without a non-empty candidate the result is absent.
    std::optional<std::string> name;
    for (std::string& candidate : definition_names_of(context, id))
        if (!candidate.empty()) name = std::move(candidate);
    return name;
}

// For id 1 the localisation key is "PROV1". A localised entry wins even when its text is empty,
// and the definition file is consulted only when the key is missing.
std::optional<std::string> capital_name(const GameContext& context, const LocMap& loc, std::uint32_t id) {
    const auto localised = loc.find("PROV" + std::to_string(id));
    if (localised != loc.end()) return std::string(localised->second);
    return definition_capital_name(context, id);
}

// Keeps an absent key absent, so the panel can tell a value that was never set from one that
// merely lacks a localised name.
std::optional<std::string> humanized_if_set(const LocMap& loc, const std::optional<std::string>& key) {
    if (!key) return std::nullopt;
    return gamefiles::loc_or_humanized(loc, *key);
}

// Fills what comes from the tag's history file: first the undated values, then the dated
// statements up to the view date, then what depends on both. Without a history file it returns at
// once and these fields keep their defaults.
void read_history(CountryDetails& d, const GameContext& context, const LocMap& loc, const GameDate& view_date) {
    const std::optional<gamefiles::CountryHistoryFile> file = gamefiles::find_country_history_file(context, d.tag);
    if (!file) return;
    d.history_file = "history/countries/" + file->file_name;
    const ScriptEntries entries = gamefiles::parse_script(core::decode_utf8_lossy(file->bytes));

    read_undated_values(d, entries);
    const std::vector<DatedEntries> blocks = dated_blocks_up_to(entries, view_date);
    // Only keyed scalars are applied here, each over the result of the blocks before it: capital =
    // 1 and then capital = 2 ends as 2. Block statements are passed over; the characters are read
    // from the same list of blocks further down.
    for (const DatedEntries& block : blocks)
        for (const ScriptEntry& entry : *block.entries)
            if (entry.key && entry.value.is_scalar()) apply_dated_statement(d, *entry.key, entry.value.scalar);

    // Looked up only after the dated blocks, because one of them may have moved the capital.
    if (d.capital) d.capital_name = capital_name(context, loc, *d.capital);
    // Rivals and friends are read from the file's entries without the view date, so they are the
    // same for every date.
    d.historical_rivals = keyed_scalar_values(entries, "historical_rival");
    d.historical_friends = keyed_scalar_values(entries, "historical_friend");
    d.dated_blocks = collect_dated_blocks(entries, view_date);
    d.ruler = read_character(blocks, CharacterRole::Ruler);
    // Needs to know whether a ruler was found, so it must come after the ruler is read.
    d.ruler_reason = ruler_reason_text(entries, d.ruler.has_value(), view_date);
    d.queen = read_character(blocks, CharacterRole::Consort);
    d.heir = read_character(blocks, CharacterRole::Heir);
}

}  // namespace

// Fields that can be absent go through put_optional; the others are written directly, so an empty
// list stays a list. A field added to the struct reaches the answer only through a line of its own
// here.
void to_json(Json& j, const CountryDetails& v) {
    j = Json::object();
    j["tag"] = v.tag;
    j["name"] = v.name;
    j["localized_name"] = v.localized_name;
    put_optional(j, "adjective", v.adjective);
    put_optional(j, "color", v.color);
    put_optional(j, "country_file", v.country_file);
    put_optional(j, "history_file", v.history_file);
    put_optional(j, "revolutionary_colors", v.revolutionary_colors);
    put_optional(j, "graphical_culture", v.graphical_culture);
    put_optional(j, "government", v.government);
    put_optional(j, "government_name", v.government_name);
    put_optional(j, "government_rank", v.government_rank);
    put_optional(j, "religion", v.religion);
    put_optional(j, "religion_name", v.religion_name);
    put_optional(j, "primary_culture", v.primary_culture);
    put_optional(j, "primary_culture_name", v.primary_culture_name);
    put_optional(j, "technology_group", v.technology_group);
    put_optional(j, "technology_group_name", v.technology_group_name);
    put_optional(j, "unit_type", v.unit_type);
    put_optional(j, "national_focus", v.national_focus);
    put_optional(j, "mercantilism", v.mercantilism);
    j["elector"] = v.elector;
    j["government_reforms"] = v.government_reforms;
    j["accepted_cultures"] = v.accepted_cultures;
    j["historical_rivals"] = v.historical_rivals;
    j["historical_friends"] = v.historical_friends;
    put_optional(j, "capital", v.capital);
    put_optional(j, "capital_name", v.capital_name);
    put_optional(j, "ruler", v.ruler);
    put_optional(j, "ruler_reason", v.ruler_reason);
    put_optional(j, "queen", v.queen);
    put_optional(j, "heir", v.heir);
    j["name_pools"] = v.name_pools;
    j["historical_idea_groups"] = v.historical_idea_groups;
    j["historical_units"] = v.historical_units;
    put_optional(j, "ideas", v.ideas);
    j["dated_blocks"] = v.dated_blocks;
}

// Works in stages: the tag check, the country file, the history, then the display names. The names
// come last because they are looked up from keys that the history may have changed, and the
// country's localised name falls back on the name set from the file path.
Result<CountryDetails> load_country_details(const GameContext& context, const LocMap& loc, std::string_view tag,
                                            const GameDate& view_date) {
    if (Result<void> valid = validate_country_tag(tag); !valid) return valid.failure();
    CountryDetails d;
    d.tag = std::string(tag);

    // A tag missing from the table is no error: the tag itself serves as the name, and the history
    // is still read.
    if (const std::optional<std::string> path = tag_table_path(context, tag)) {
        d.country_file = "common/" + *path;
        d.name = country_file_stem(*path).value_or(d.tag);
        // The path is already stored at this point, so the panel shows where the country file is
        // expected even when reading it fails.
        if (Result<std::string> bytes = gamefiles::read_layered_file(context, *d.country_file))
            read_country_file(d, *bytes);
    } else {
        d.name = d.tag;
    }

    read_history(d, context, loc, view_date);

    // With "SWE" declared as "countries/Sweden.txt" and no localisation for "SWE", this gives
    // "Sweden".
    d.localized_name = gamefiles::loc_or(loc, d.tag, d.name);
    // The adjective has no fallback: without an entry such as "SWE_ADJ" it stays absent.
    if (const auto adjective = loc.find(d.tag + "_ADJ"); adjective != loc.end()) d.adjective = adjective->second;
    d.government_name = humanized_if_set(loc, d.government);
    d.religion_name = humanized_if_set(loc, d.religion);
    d.primary_culture_name = humanized_if_set(loc, d.primary_culture);
    d.technology_group_name = humanized_if_set(loc, d.technology_group);
    d.ideas = find_national_ideas(context, loc, d.tag);
    return d;
}

}  // namespace rk::gamedata
