// Reading one religion for the religion panel.
#include "religion_details.hpp"

#include <algorithm>

#include "first_block_values.hpp"
#include "group_lists.hpp"
#include "group_member_file.hpp"
#include "core/src/json_optional.hpp"
#include "numbers.hpp"
#include "raw_blocks.hpp"
#include "start_usage.hpp"
#include "gamefiles/src/script_queries.hpp"

namespace rk::gamedata {

namespace {

using gamefiles::ScriptEntries;
using gamefiles::ScriptEntry;

bool is_feature_key(std::string_view key) {
    return std::find(RELIGION_FEATURE_KEYS.begin(), RELIGION_FEATURE_KEYS.end(), key) != RELIGION_FEATURE_KEYS.end();
}

// Has to cover the keys load_religion_details reads into fields; one left out would show up both
// in its field and in the raw remainder. The value plays no part, so "fervor = no" is in neither
// the features nor the remainder, only in the raw block text.
bool is_modelled_religion_key(std::string_view key) {
    return key == "icon" || key == "date" || key == "color" || key == "country" || key == "heretic" ||
           key == "province" || is_feature_key(key);
}

// Three whole numbers are the colour as written, unclamped, so the panel
// shows what the file says; other forms go through the colour triple rule.
std::optional<std::array<std::int64_t, 3>> religion_color(const ScriptEntries& religion) {
    // Only the first color entry is looked at. If it is a scalar, the religion has no colour, even
    // when a later color entry is a block.
    const ScriptEntry* color = gamefiles::find_entry(religion, "color");
    if (!color || !color->value.is_block) return std::nullopt;
    // This form has to be tried before the colour triple rule for the numbers to stay as written:
    // { 300 0 10 } is returned as 300, 0, 10.
    if (std::optional<std::vector<std::int64_t>> whole = first_three_whole_numbers(color->value.block))
        return std::array<std::int64_t, 3>{(*whole)[0], (*whole)[1], (*whole)[2]};
    const std::optional<gamefiles::Rgb> rgb = gamefiles::parse_color_triple(color->value.block);
    if (!rgb) return std::nullopt;
    return std::array<std::int64_t, 3>{rgb->r, rgb->g, rgb->b};
}

}  // namespace

void to_json(Json& j, const ReligionDetails& v) {
    j = Json::object();
    j["key"] = v.key;
    j["group_key"] = v.group_key;
    j["group_name"] = v.group_name;
    j["localized_name"] = v.localized_name;
    put_optional(j, "color", v.color);
    put_optional(j, "icon", v.icon);
    j["country_modifiers"] = v.country_modifiers;
    j["province_modifiers"] = v.province_modifiers;
    j["heretics"] = v.heretics;
    put_optional(j, "enable_date", v.enable_date);
    j["features"] = v.features;
    j["raw_remainder"] = v.raw_remainder;
    j["source_file"] = v.source_file;
    j["raw_block_text"] = v.raw_block_text;
    j["country_count"] = v.country_count;
    j["province_count"] = v.province_count;
    j["sample_tags"] = v.sample_tags;
    j["sample_provinces"] = v.sample_provinces;
}

// Draws on three sources: the parsed religion block, the raw bytes of the same file, and the
// province and country histories. A religion that is not found is the one failure returned here;
// fields missing from the block stay empty.
Result<ReligionDetails> load_religion_details(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                              std::string_view key) {
    const std::optional<GroupMemberFile> file =
        find_group_member_file(context, "common/religions", key, is_religion_entry);
    if (!file) return fail("Religion not found: " + std::string(key));

    const auto& group = file->group_key();
    const ScriptEntries& religion = file->member_block();
    ReligionDetails d;
    d.key = std::string(key);
    d.group_key = group;
    d.group_name = gamefiles::loc_or_humanized(loc, group);
    d.localized_name = gamefiles::loc_or_humanized(loc, key);
    d.color = religion_color(religion);
    d.icon = first_number(religion, "icon", parse_i64);
    d.country_modifiers = scalar_rows_of_first_block(religion, "country");
    d.province_modifiers = scalar_rows_of_first_block(religion, "province");
    d.heretics = keyless_values_of_first_block(religion, "heretic");
    d.enable_date = gamefiles::find_scalar(religion, "date");
    // The comparison is exact, so a missing key and values such as "no" or "YES" leave the feature
    // out. Looping over the constant array rather than the block gives the fixed order and lists a
    // repeated key once.
    for (std::string_view feature : RELIGION_FEATURE_KEYS)
        if (gamefiles::find_scalar(religion, feature) == "yes") d.features.emplace_back(feature);
    d.raw_remainder = raw_remainder(religion, is_modelled_religion_key);
    d.source_file = "common/religions/" + file->file_name;
    // The path starts at the group, so the key is matched only as a direct child of that group's
    // block and not where the same word appears elsewhere in the file.
    if (std::optional<ByteSpan> span = find_block_span(file->bytes, {group, d.key}))
        d.raw_block_text = span_text(file->bytes, *span, file->encoding);

    // The member pointer picks which field of the start state is compared with the key; the
    // counting itself knows nothing of religions.
    UsageSample<std::uint32_t> provinces = count_start_provinces(context, &ProvinceStateAtDate::religion, key);
    d.province_count = provinces.count;
    d.sample_provinces = std::move(provinces.sample);
    UsageSample<std::string> countries;
    visit_country_histories(context, [&](const std::string& tag, const ScriptEntries& entries) {
        // Only the top level of the history is asked, so a religion set inside a dated block does
        // not count. A file without the statement gives an empty optional, which never equals the
        // key.
        if (gamefiles::find_scalar(entries, "religion") == key) countries.add(tag);
    });
    d.country_count = countries.count;
    d.sample_tags = std::move(countries.sample);
    return d;
}

}  // namespace rk::gamedata
