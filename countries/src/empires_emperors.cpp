// Reading the emperor successions of history/diplomacy.
#include "empires_emperors.hpp"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "core/src/json_optional.hpp"
#include "core/src/json_text_writer.hpp"
#include "gamedata/src/country_tags.hpp"
#include "gamedata/src/diplomatic_relations.hpp"
#include "gamedata/src/layered_script_files.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/text_case.hpp"
#include "gamefiles/src/white_space.hpp"

namespace rk::countries {

// The kind is the lookup key and the emperor key selects the statements. The file named here is
// only reported as the place to write: successions are read from the whole history/diplomacy
// folder.
const EmpireKind EMPIRE_KINDS[2] = {
    {"hre", "emperor", "history/diplomacy/hre.txt"},
    {"celestial", "celestial_emperor", "history/diplomacy/celestial_empire.txt"},
};

core::JsonText emperor_timeline_json(const EmperorTimeline& v) {
    core::JsonObjectWriter out;
    // Each entry's field names, marks and numbers, and its texts unescaped:
    // the text is hundreds of thousands of entries in a big file.
    constexpr std::size_t kEntryFixedBytes = 160;
    // An estimate made in one pass so the buffer is reserved once, with 256 bytes for the fields
    // outside the list. An entry with a 10-byte date, a 3-byte tag, a 7-byte name and no file adds
    // 160 + 20 = 180.
    std::size_t bytes = 256;
    for (const EmperorEntry& entry : v.entries) {
        bytes += kEntryFixedBytes + entry.date.size() + entry.tag.size() + entry.name.size() +
                 (entry.file ? entry.file->size() : 0);
    }
    out.reserve(bytes);
    out.field("kind", v.kind);
    out.field("emperorKey", v.emperor_key);
    out.field("writeFile", v.write_file);
    out.field("writeFileExists", v.write_file_exists);
    out.list("entries", v.entries);
    out.field("date", gamefiles::to_string(v.date));
    out.field("current", json_or_null(v.current));
    out.field("currentName", json_or_null(v.current_name));
    return std::move(out).finish();
}

namespace {

// The game writes "---" for an empty throne.
bool is_vacancy(std::string_view tag) { return tag.find_first_not_of('-') == std::string_view::npos; }

std::vector<Succession> collect_successions(const gamefiles::GameContext& context, std::string_view emperor_key) {
    std::vector<Succession> found;
    gamedata::for_each_layered_script_file(context, "history/diplomacy", gamedata::KeepText::No,
                                           [&](gamedata::NamedScriptFile&& file) {
                                               // Every file appends to the same vector, so before
                                               // the sort the successions stand in file order and,
                                               // for one file, in the order they were appended.
                                               append_file_successions(file.entries, emperor_key,
                                                                       "history/diplomacy/" + file.name, found);
                                           });
    // Successions of different files are interleaved by date here, and load_emperor_timeline
    // depends on it: it takes the last one not after the viewed date as current. The sort must
    // stay stable so that entries equal in date and index keep the order they were collected in.
    std::ranges::stable_sort(found, [](const Succession& a, const Succession& b) {
        if (a.at != b.at) return a.at < b.at;
        return a.entry.occurrence_index < b.entry.occurrence_index;
    });
    return found;
}

std::unordered_set<std::string> defined_tags(const gamefiles::GameContext& context) {
    std::unordered_set<std::string> tags;
    for (const gamedata::CountryTagEntry& entry : gamedata::collect_country_tag_entries(context)) {
        // Trimmed and upper-cased because the timeline looks tags up in upper case; a tag stored
        // as written in lower case would never match.
        tags.insert(gamefiles::to_unicode_upper(gamefiles::trim_unicode_space(entry.tag)));
    }
    return tags;
}

// Subjects of the relations in force at the date: the flag says what the
// emperor is at the date the timeline is viewed at.
std::unordered_set<std::string> subject_tags(const gamefiles::GameContext& context, const gamefiles::GameDate& date) {
    std::unordered_set<std::string> tags;
    for (const gamedata::DiplomaticRelation& relation : gamedata::load_diplomatic_relations(context, date)) {
        // Only the second country of a dependency counts as the subject. A relation that names no
        // second country is passed over before it is dereferenced.
        if (relation.relation_type == "dependency" && relation.second && relation.active_at_start) {
            tags.insert(gamefiles::to_unicode_upper(*relation.second));
        }
    }
    return tags;
}

}  // namespace

Result<EmperorTimeline> load_emperor_timeline(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                              std::string_view kind, const gamefiles::GameDate& date) {
    // The kind is checked before any file is read, so an unknown one fails without the cost of
    // parsing the folder.
    const auto row = std::ranges::find(EMPIRE_KINDS, kind, &EmpireKind::kind);
    if (row == std::end(EMPIRE_KINDS)) return fail("Unknown empire kind: " + std::string(kind));

    // The relations first: they parse the same folder, and so need not be
    // held beside the successions.
    const std::unordered_set<std::string> defined = defined_tags(context);
    const std::unordered_set<std::string> subjects = subject_tags(context, date);
    std::vector<Succession> successions = collect_successions(context, row->emperor_key);

    EmperorTimeline timeline;
    timeline.kind = std::string(kind);
    timeline.emperor_key = std::string(row->emperor_key);
    timeline.write_file = std::string(row->write_file);
    timeline.date = date;
    timeline.entries.reserve(successions.size());
    for (Succession& succession : successions) {
        EmperorEntry& entry = succession.entry;
        // A succession on the viewed date itself already counts as having happened; only strictly
        // later ones are marked.
        entry.post_selected = succession.at > date;
        // An empty tag counts as vacant as well, since it holds no character other than a dash. A
        // vacancy is marked valid so that it does not show as an undefined country, and its name
        // is the text as written.
        const bool vacant = is_vacancy(entry.tag);
        if (vacant) {
            entry.valid_tag = true;
            entry.name = entry.tag;
        } else {
            const std::string upper = gamefiles::to_unicode_upper(entry.tag);
            entry.valid_tag = defined.contains(upper);
            entry.is_subject = subjects.contains(upper);
            entry.name = gamefiles::loc_or_humanized(loc, upper);
        }
        // Each succession up to the date overwrites the one before, so the last one stands after
        // the loop, and a vacancy clears the holder. With HAB in 1440, "---" in 1450 and BOH in
        // 1460, the year 1445 gives HAB, 1455 gives nobody and 1470 gives BOH.
        if (!entry.post_selected) {
            timeline.current = vacant ? std::nullopt : std::optional<std::string>(entry.tag);
        }
        // The move comes last because entry refers into the succession, and the tag read just
        // above would be gone after it.
        timeline.entries.push_back(std::move(entry));
    }
    // Emptied by the moves, but as large as the entries: handed back before
    // the answer is written.
    std::vector<Succession>().swap(successions);
    if (timeline.current) {
        // The holder's tag is kept as the file writes it, and only the name lookup uses upper
        // case, the same way the entries get their names.
        timeline.current_name = gamefiles::loc_or_humanized(loc, gamefiles::to_unicode_upper(*timeline.current));
    }
    // Looked up through the layered files, and reported apart from the entries, which may all come
    // from other files of the folder.
    timeline.write_file_exists = gamefiles::resolve_layered_file(context, row->write_file).has_value();
    return timeline;
}

}  // namespace rk::countries
