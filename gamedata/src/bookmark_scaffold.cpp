// The new-bookmark scaffold: a file stem free of existing bookmark files and
// localisation keys, and a file text in which every typed value is checked or
// normalised, so that nothing the user types adds statements to the file.
#include "bookmark_scaffold.hpp"

#include <algorithm>

#include "core/src/ascii_case.hpp"
#include "core/src/ascii_slug.hpp"
#include "gamefiles/src/defines.hpp"
#include "gamefiles/src/game_date.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/script_word.hpp"
#include "bookmarks.hpp"
#include "country_tag_check.hpp"

namespace rk::gamedata {

namespace {

constexpr std::string_view kFilePrefix = "zz_rktoolkit_";

struct ScaffoldNames {
    std::string file_name;
    std::string name_key;
    std::string desc_key;
};

ScaffoldNames names_for(const std::string& stem) {
    const std::string upper = core::to_ascii_upper(stem);
    return {std::string(kFilePrefix) + stem + ".txt", "BM_RKTK_" + upper + "_NAME", "BM_RKTK_" + upper + "_DESC"};
}

// The first of slug, slug_2, slug_3, ... whose file is not in the folder
// (base or mod) and whose keys the localisation does not hold.
ScaffoldNames free_names(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                         const std::string& slug) {
    const std::vector<gamefiles::LayeredDirEntry> files = gamefiles::list_layered_dir(context, kBookmarkFolder);
    auto taken = [&](const ScaffoldNames& names) {
        const bool file_taken = std::any_of(files.begin(), files.end(), [&](const gamefiles::LayeredDirEntry& f) {
            return f.name == names.file_name;
        });
        return file_taken || loc.contains(names.name_key) || loc.contains(names.desc_key);
    };
    return names_for(
        core::first_free_name(slug, "_", [&](const std::string& stem) { return taken(names_for(stem)); }));
}

}  // namespace

void to_json(Json& j, const BookmarkScaffold& v) {
    j = Json::object();
    j["file"] = v.file;
    j["text"] = v.text;
    j["nameKey"] = v.name_key;
    j["descKey"] = v.desc_key;
    j["outOfRange"] = v.out_of_range;
    j["rangeStart"] = v.range_start;
    j["rangeEnd"] = v.range_end;
}

// Per code point: the bytes of one multi-byte UTF-8 character (a lead byte
// and its continuation bytes) become a single "_".
std::string slugify_bookmark_name(std::string_view name) {
    return core::ascii_slug(name, core::SlugGaps::OneEachCharacter, "bookmark");
}

Result<BookmarkScaffold> build_bookmark_scaffold(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                                 std::string_view name, std::string_view date,
                                                 std::optional<std::uint32_t> center,
                                                 const std::vector<std::string>& countries, bool make_default) {
    const std::optional<gamefiles::GameDate> parsed = gamefiles::parse_game_date(date);
    if (!parsed) return fail("Invalid date: " + std::string(date));
    for (const std::string& country : countries)
        if (auto valid = validate_country_tag(country); !valid) return valid.failure();

    const ScaffoldNames names = free_names(context, loc, slugify_bookmark_name(name));
    if (Result<void> checked = gamefiles::check_file_name(names.file_name, "bookmark file name"); !checked)
        return checked.failure();
    // Once the date parsed, only white space can stand beside its digits, "+"
    // and "."; such a text is written in its plain form so no line break or
    // other blank reaches the file.
    const std::string date_text = date.find_first_not_of("0123456789+.") == std::string_view::npos
                                      ? std::string(date)
                                      : gamefiles::to_string(*parsed);

    BookmarkScaffold scaffold;
    scaffold.file = std::string(kBookmarkFolder) + "/" + names.file_name;
    scaffold.text = "bookmark = {\n";
    scaffold.text += "\tname = \"" + names.name_key + "\"\n";
    scaffold.text += "\tdesc = \"" + names.desc_key + "\"\n";
    scaffold.text += "\tdate = " + date_text + "\n";
    if (center) scaffold.text += "\tcenter = " + std::to_string(*center) + "\n";
    if (make_default) scaffold.text += "\tdefault = yes\n";
    for (const std::string& country : countries) scaffold.text += "\tcountry = " + country + "\n";
    scaffold.text += "}\n";
    scaffold.name_key = names.name_key;
    scaffold.desc_key = names.desc_key;

    gamefiles::DefineDates range = gamefiles::load_define_dates(context);
    const std::optional<gamefiles::GameDate> start = gamefiles::parse_game_date(range.start_date);
    const std::optional<gamefiles::GameDate> end = gamefiles::parse_game_date(range.end_date);
    scaffold.out_of_range = (start && *parsed < *start) || (end && *parsed > *end);
    scaffold.range_start = std::move(range.start_date);
    scaffold.range_end = std::move(range.end_date);
    return scaffold;
}

}  // namespace rk::gamedata
