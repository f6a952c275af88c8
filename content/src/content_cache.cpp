#include "content_cache.hpp"

#include <utility>

#include "edits/src/span_parser.hpp"
#include "core/src/fan_out.hpp"
#include "gamefiles/src/memo_cache.hpp"
#include "gamefiles/src/northgate.hpp"
#include "layered_scripts.hpp"
#include "trigger_file.hpp"

namespace rk::content {

using gamefiles::CacheKey;
using gamefiles::CacheSlot;
using gamefiles::SharedLocMap;

namespace {

// Records and the localisation they were made with, watched, not held: a
// cache entry must not keep an emptied map alive.
template <class T>
struct LocBoundRecords {
    std::weak_ptr<const gamefiles::LocMap> loc;
    std::vector<T> records;
    // The list view's answer, written once: a list opened again costs a copy.
    std::string rows_json;
};

template <class T>
using LocBoundCache = gamefiles::MemoCache<CacheKey, LocBoundRecords<T>>;

// Records read without localisation, to be localised by `localise`, and
// the list's rows written by rows(records, loc).
template <class T, class Read, class Localise, class Rows>
std::shared_ptr<const LocBoundRecords<T>> loc_bound(LocBoundCache<T>& cache, const gamefiles::GameContext& context,
                                                    Read&& read, Localise&& localise, Rows&& rows) {
    static const gamefiles::LocMap no_loc;
    SharedLocMap loc;
    auto value = cache.get_or_compute_unless(
        gamefiles::cache_key(context),
        [&](const LocBoundRecords<T>& stored) {
            loc = gamefiles::cached_localisation(context);
            return stored.loc.lock() != loc;
        },
        [&] {
            LocBoundRecords<T> made;
            // The localisation loads while the files are read: after a clear
            // neither waits for the other.
            core::fan_out_items(2, [&](std::size_t i) {
                if (i == 0) {
                    if (!loc) loc = gamefiles::cached_localisation(context);
                } else {
                    made.records = read(context, no_loc);
                }
            });
            // Half a million title lookups on a large mod: on every core.
            core::fan_out_ranges(made.records.size(), 512, [&](std::size_t begin, std::size_t end) {
                for (std::size_t i = begin; i < end; ++i) localise(made.records[i], *loc);
            });
            made.loc = loc;
            made.rows_json = rows(made.records, *loc);
            return made;
        });
    return value;
}

template <class T>
SharedRecords<T> records_of(const std::shared_ptr<const LocBoundRecords<T>>& value) {
    return SharedRecords<T>(value, &value->records);
}

template <class T>
SharedText rows_of(const std::shared_ptr<const LocBoundRecords<T>>& value) {
    return SharedText(value, &value->rows_json);
}

std::shared_ptr<const LocBoundRecords<GameEvent>> events_value(const gamefiles::GameContext& context) {
    static LocBoundCache<GameEvent> cache(CacheSlot::Events);
    return loc_bound(cache, context, read_events, localise_event,
                     [](const std::vector<GameEvent>& events, const gamefiles::LocMap&) { return event_rows_json(events); });
}

std::shared_ptr<const LocBoundRecords<MissionSeries>> series_value(const gamefiles::GameContext& context) {
    static LocBoundCache<MissionSeries> cache(CacheSlot::MissionSeries);
    return loc_bound(
        cache, context, read_mission_series,
        [](MissionSeries& series, const gamefiles::LocMap& loc) {
            for (Mission& mission : series.missions) mission.texts = title_texts(loc, mission.key);
        },
        [](const std::vector<MissionSeries>& series, const gamefiles::LocMap&) { return series_rows_json(series); });
}

std::shared_ptr<const LocBoundRecords<Decision>> decisions_value(const gamefiles::GameContext& context) {
    static LocBoundCache<Decision> cache(CacheSlot::Decisions);
    // Decisions hold no texts: only their rows' titles are localised.
    return loc_bound(
        cache, context, [](const gamefiles::GameContext& c, const gamefiles::LocMap&) { return read_decisions(c); },
        [](Decision&, const gamefiles::LocMap&) {}, decision_rows_json);
}

}  // namespace

SharedRecords<GameEvent> cached_events(const gamefiles::GameContext& context) {
    return records_of(events_value(context));
}
SharedText cached_event_rows(const gamefiles::GameContext& context) { return rows_of(events_value(context)); }

SharedRecords<MissionSeries> cached_mission_series(const gamefiles::GameContext& context) {
    return records_of(series_value(context));
}
SharedText cached_series_rows(const gamefiles::GameContext& context) { return rows_of(series_value(context)); }

SharedRecords<Decision> cached_decisions(const gamefiles::GameContext& context) {
    return records_of(decisions_value(context));
}
SharedText cached_decision_rows(const gamefiles::GameContext& context) { return rows_of(decisions_value(context)); }

SharedRecords<OnActionHook> cached_on_actions(const gamefiles::GameContext& context) {
    static gamefiles::MemoCache<CacheKey, std::vector<OnActionHook>> cache(CacheSlot::OnActions);
    return cache.get_or_compute(gamefiles::cache_key(context), [&] { return read_on_actions(context); });
}

SharedRecords<ScriptedDefinition> cached_scripted_definitions(const gamefiles::GameContext& context) {
    static gamefiles::MemoCache<CacheKey, std::vector<ScriptedDefinition>> cache(CacheSlot::ScriptedDefinitions);
    return cache.get_or_compute(gamefiles::cache_key(context), [&] { return read_scripted_definitions(context); });
}

namespace {

// The series of one file with their potential nodes. The file's top level
// is indexed once, so that finding each series' block does not scan the
// file from its start.
std::vector<SeriesPotential> file_potentials(const ScriptFolderFile& listed, std::string bytes) {
    // Titles play no part here: the series are read without localisation.
    static const gamefiles::LocMap no_loc;
    // The blocks are found in the bytes as written; a file of valid UTF-8 is
    // not copied for it.
    const DecodedBytes text(std::move(bytes));
    const std::string_view written = text.written();
    const edits::TopLevelIndex index(written);
    const gamefiles::TextEncoding encoding = gamefiles::detect_text_encoding(written);
    const ScriptFile parsed{listed.file, listed.origin, gamefiles::parse_script(text.decoded())};
    std::vector<SeriesPotential> out;
    for (MissionSeries& series : read_series_file(parsed, no_loc)) {
        SeriesPotential row{std::move(series.key), std::move(series.file), {}};
        if (series.has_potential) row.nodes = trigger_block_nodes(written, series.potential_path, index, encoding);
        out.push_back(std::move(row));
    }
    return out;
}

}  // namespace

Result<SharedRecords<SeriesPotential>> cached_series_potentials(const gamefiles::GameContext& context) {
    static gamefiles::MemoCache<CacheKey, std::vector<SeriesPotential>> cache(CacheSlot::SeriesPotentials);
    return cache.get_or_try_compute(gamefiles::cache_key(context), [&]() -> Result<std::vector<SeriesPotential>> {
        const std::vector<ScriptFolderFile> files = list_script_files(context, kMissionsFolder);
        std::vector<Result<std::vector<SeriesPotential>>> per_file;
        per_file.reserve(files.size());
        for (std::size_t i = 0; i < files.size(); ++i) per_file.emplace_back(std::vector<SeriesPotential>{});
        core::fan_out_items(files.size(), [&](std::size_t i) {
            Result<std::string> bytes = read_script_file(files[i]);
            if (!bytes) per_file[i] = bytes.failure();
            else per_file[i] = file_potentials(files[i], std::move(*bytes));
        });
        std::vector<SeriesPotential> out;
        for (auto& rows : per_file) {
            if (!rows) return rows.failure();
            for (SeriesPotential& row : *rows) out.push_back(std::move(row));
        }
        return out;
    });
}

}  // namespace rk::content
