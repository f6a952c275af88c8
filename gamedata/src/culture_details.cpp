// Reading one culture for the culture panel.
#include "culture_details.hpp"

#include <algorithm>
#include <array>

#include "group_lists.hpp"
#include "group_member_file.hpp"
#include "core/src/json_optional.hpp"
#include "raw_blocks.hpp"
#include "start_usage.hpp"
#include "gamefiles/src/script_queries.hpp"

namespace rk::gamedata {

namespace {

using gamefiles::ScriptEntries;
using gamefiles::ScriptEntry;

// Handed to find_group_member_file as the test for an entry that may be a culture: a scalar inside
// a group does not count, whatever its key.
bool is_culture_entry(const ScriptEntry& entry) { return entry.value.is_block; }

// Tells raw_remainder which keys already have fields of their own in CultureDetails. A key that
// gains a field has to be added here as well, or its entry would still be treated as one that no
// field models.
bool is_modelled_culture_key(std::string_view key) {
    return key == "primary" || key == "male_names" || key == "female_names" || key == "dynasty_names";
}

// Judges the first entry of the key alone: a scalar male_names followed by a male_names block
// gives false.
bool first_is_block(const ScriptEntries& entries, std::string_view key) {
    const ScriptEntry* entry = gamefiles::find_entry(entries, key);
    return entry && entry->value.is_block;
}

// Where each name list goes: its key, the culture's fields, the group's.
struct NameListFields {
    const char* key;
    // These are pointers to members, so that one loop in load_culture_details can fill the three
    // lists of the culture, the three of its group and the flag of each.
    std::vector<std::string> CultureDetails::*names;
    bool CultureDetails::*present;
    std::vector<std::string> CultureDetails::*group_names;
    bool CultureDetails::*group_present;
};

// The order within a row matters: both list pointers have the same type, and so do both flag
// pointers, so a swapped pair would still compile and put the group's names in the culture's
// field.
constexpr std::array<NameListFields, 3> kNameLists = {{
    {"male_names", &CultureDetails::male_names, &CultureDetails::male_names_present, &CultureDetails::group_male_names,
     &CultureDetails::group_male_names_present},
    {"female_names", &CultureDetails::female_names, &CultureDetails::female_names_present,
     &CultureDetails::group_female_names, &CultureDetails::group_female_names_present},
    {"dynasty_names", &CultureDetails::dynasty_names, &CultureDetails::dynasty_names_present,
     &CultureDetails::group_dynasty_names, &CultureDetails::group_dynasty_names_present},
}};

// Fills the four country fields of d in one pass over the country histories. The two samples are
// independent: a country that has the culture as its primary and also accepts it is counted in
// both.
void count_countries(const gamefiles::GameContext& context, std::string_view key, CultureDetails& d) {
    UsageSample<std::string> primary;
    UsageSample<std::string> accepted;
    visit_country_histories(context, [&](const std::string& tag, const ScriptEntries& entries) {
        // A history without primary_culture gives an empty optional, which equals no key, so that
        // country is not counted.
        if (std::optional<std::string> culture = gamefiles::find_scalar(entries, "primary_culture");
            culture == key)
            primary.add(tag);
        // A history can hold several add_accepted_culture lines, so the entries are searched
        // beyond the first such line. One match is enough, which adds a tag once even when the
        // same culture is listed twice.
        const bool accepts = std::any_of(entries.begin(), entries.end(), [&](const ScriptEntry& e) {
            return e.key == "add_accepted_culture" && !e.value.is_block && e.value.scalar == key;
        });
        if (accepts) accepted.add(tag);
    });
    d.primary_count = primary.count;
    d.primary_tags = std::move(primary.sample);
    d.accepted_count = accepted.count;
    d.accepted_tags = std::move(accepted.sample);
}

}  // namespace

// The three optional fields go through put_optional; everything else is written even when it is
// empty, false or zero, so a reader can count on those keys being there.
void to_json(Json& j, const CultureDetails& v) {
    j = Json::object();
    j["key"] = v.key;
    j["group_key"] = v.group_key;
    j["group_name"] = v.group_name;
    j["localized_name"] = v.localized_name;
    put_optional(j, "primary", v.primary);
    j["male_names"] = v.male_names;
    j["female_names"] = v.female_names;
    j["dynasty_names"] = v.dynasty_names;
    j["male_names_present"] = v.male_names_present;
    j["female_names_present"] = v.female_names_present;
    j["dynasty_names_present"] = v.dynasty_names_present;
    j["group_male_names"] = v.group_male_names;
    j["group_female_names"] = v.group_female_names;
    j["group_dynasty_names"] = v.group_dynasty_names;
    j["group_male_names_present"] = v.group_male_names_present;
    j["group_female_names_present"] = v.group_female_names_present;
    j["group_dynasty_names_present"] = v.group_dynasty_names_present;
    put_optional(j, "group_graphical_culture", v.group_graphical_culture);
    put_optional(j, "group_second_graphical_culture", v.group_second_graphical_culture);
    j["raw_remainder"] = v.raw_remainder;
    j["source_file"] = v.source_file;
    j["raw_block_text"] = v.raw_block_text;
    j["primary_count"] = v.primary_count;
    j["primary_tags"] = v.primary_tags;
    j["accepted_count"] = v.accepted_count;
    j["accepted_tags"] = v.accepted_tags;
    j["province_count"] = v.province_count;
    j["sample_provinces"] = v.sample_provinces;
}

Result<CultureDetails> load_culture_details(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                            std::string_view key) {
    // The name lists of a group are blocks too, and is_culture_entry looks at nothing but the
    // block form. Setting keys therefore have to be refused before the search, or one of them
    // could be taken for a culture.
    if (is_culture_group_setting(key)) return fail("Not a culture: " + std::string(key));
    const std::optional<GroupMemberFile> file =
        find_group_member_file(context, "common/cultures", key, is_culture_entry);
    if (!file) return fail("Culture not found: " + std::string(key));

    // These references may point into file, so it has to stay alive and unchanged until the last
    // of them has been read.
    const auto& group = file->group_key();
    const ScriptEntries& group_block = file->group_block();
    const ScriptEntries& culture = file->member_block();
    const std::string culture_key(key);
    CultureDetails d;
    d.key = culture_key;
    d.group_key = group;
    d.group_name = gamefiles::loc_or_humanized(loc, group);
    d.localized_name = gamefiles::loc_or_humanized(loc, key);
    d.primary = gamefiles::find_scalar(culture, "primary");

    for (const NameListFields& list : kNameLists) {
        // The words come from the file's bytes by key path, the flag from the parsed entries. An
        // empty "male_names = { }" thus gives no names but a true flag, which tells it from a list
        // that is missing.
        d.*list.names = read_raw_name_list(file->bytes, {group, culture_key, list.key}, file->encoding);
        d.*list.present = first_is_block(culture, list.key);
        // The path leaves out the culture key, so it leads to the list that stands directly in the
        // group.
        d.*list.group_names = read_raw_name_list(file->bytes, {group, list.key}, file->encoding);
        d.*list.group_present = first_is_block(group_block, list.key);
    }
    d.group_graphical_culture = gamefiles::find_scalar(group_block, "graphical_culture");
    d.group_second_graphical_culture = gamefiles::find_scalar(group_block, "second_graphical_culture");
    d.raw_remainder = raw_remainder(culture, is_modelled_culture_key);
    d.source_file = "common/cultures/" + file->file_name;
    // A failed search is no error: the record is still returned with all its other fields.
    if (std::optional<ByteSpan> span = find_block_span(file->bytes, {group, culture_key}))
        d.raw_block_text = span_text(file->bytes, *span, file->encoding);

    // The pointer to member selects the field of the province state that is compared with the key.
    UsageSample<std::uint32_t> provinces = count_start_provinces(context, &ProvinceStateAtDate::culture, key);
    d.province_count = provinces.count;
    d.sample_provinces = std::move(provinces.sample);
    count_countries(context, key, d);
    return d;
}

}  // namespace rk::gamedata
