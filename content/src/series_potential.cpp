#include "series_potential.hpp"

#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "content_cache.hpp"
#include "core/src/fan_out.hpp"
#include "trigger_eval.hpp"
#include "trigger_file.hpp"

namespace rk::content {

void to_json(Json& j, const SeriesEvaluation& v) {
    j = Json::object();
    j["key"] = v.key;
    j["file"] = v.file;
    j["yes"] = v.yes;
    j["unknown"] = v.unknown;
    j["unevaluated"] = v.unevaluated;
}

Result<std::vector<SeriesEvaluation>> evaluate_series_potential(const gamefiles::GameContext& context,
                                                                const gamefiles::LocMap& loc,
                                                                const gamefiles::GameDate& date,
                                                                const std::optional<std::string>& tag) {
    // The world and the potential blocks are apart: after a clear both are
    // made at once.
    std::shared_ptr<const EvalWorld> world;
    std::optional<Result<SharedRecords<SeriesPotential>>> read;
    core::fan_out_items(2, [&](std::size_t i) {
        if (i == 0) world = eval_world_at(context, loc, date);
        else read = cached_series_potentials(context);
    });
    std::optional<EvalCountry> judged;
    if (tag) {
        const auto found = world->countries.find(*tag);
        judged = found != world->countries.end() ? found->second : EvalCountry{};
        judged->tag = *tag;
    }
    Result<SharedRecords<SeriesPotential>>& potentials = *read;
    if (!potentials) return potentials.failure();
    // Every country: the countries indexed once, so that each series is
    // judged once for all the countries its potential cannot tell apart.
    std::optional<CountryIndex> index;
    if (!judged) index.emplace(*world);
    std::vector<SeriesEvaluation> out;
    out.reserve((*potentials)->size());
    for (const SeriesPotential& series : **potentials) {
        SeriesEvaluation row{series.key, series.file, {}, {}, {}};
        if (judged) {
            auto [verdict, unevaluated] = evaluate_for_country(series.nodes, *judged, *world);
            if (verdict == TriggerVerdict::Yes) row.yes.push_back(*tag);
            if (verdict == TriggerVerdict::Unknown) row.unknown.push_back(*tag);
            row.unevaluated = std::move(unevaluated);
        } else {
            IndexedEvaluation evaluation = evaluate_indexed(series.nodes, *world, *index);
            const std::vector<const EvalCountry*>& countries = index->countries();
            auto put = [&](std::uint32_t at, TriggerVerdict verdict) {
                if (verdict == TriggerVerdict::Yes) row.yes.push_back(countries[at]->tag);
                if (verdict == TriggerVerdict::Unknown) row.unknown.push_back(countries[at]->tag);
            };
            if (evaluation.rest == TriggerVerdict::No) {
                for (const auto& [at, verdict] : evaluation.listed) put(at, verdict);
            } else {
                auto listed = evaluation.listed.begin();
                for (std::uint32_t at = 0; at < countries.size(); ++at) {
                    if (listed != evaluation.listed.end() && listed->first == at) put(at, (listed++)->second);
                    else put(at, evaluation.rest);
                }
            }
            row.unevaluated = std::move(evaluation.unevaluated);
        }
        out.push_back(std::move(row));
    }
    return out;
}

bool requirement_closes_cycle(const MissionSeries& series, std::string_view dependent, std::string_view prereq) {
    if (dependent == prereq) return true;
    std::unordered_map<std::string_view, const std::vector<std::string>*> requires_;
    for (const Mission& m : series.missions) requires_.insert_or_assign(m.key, &m.required_missions);
    std::vector<std::string_view> stack;
    if (auto found = requires_.find(prereq); found != requires_.end()) {
        stack.assign(found->second->begin(), found->second->end());
    }
    std::unordered_set<std::string_view> visited;
    while (!stack.empty()) {
        const std::string_view name = stack.back();
        stack.pop_back();
        if (!visited.insert(name).second) continue;
        if (name == dependent) return true;
        if (auto found = requires_.find(name); found != requires_.end()) {
            stack.insert(stack.end(), found->second->begin(), found->second->end());
        }
    }
    return false;
}

Result<bool> mission_link_creates_cycle(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                        std::string_view series_key, std::string_view file,
                                        std::string_view dependent, std::string_view prereq) {
    // Only the named file can hold the series: the others are not read.
    for (const ScriptFolderFile& listed : list_script_files(context, kMissionsFolder)) {
        if (listed.file != file) continue;
        Result<std::string> bytes = read_script_file(listed);
        if (!bytes) break;
        for (const MissionSeries& series : read_series_file(parse_script_file(listed, std::move(*bytes)), loc)) {
            if (series.key == series_key) return requirement_closes_cycle(series, dependent, prereq);
        }
        break;
    }
    return fail("Series not found: " + std::string(series_key) + " in " + std::string(file));
}

}  // namespace rk::content
