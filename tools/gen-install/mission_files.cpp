// missions: a few hundred series of missions in a hundred files. A series
// sits in one of five slots; its potential names existing countries, their
// culture or religion, or holds for every country without a flag (the
// generic series). Its missions stand in rows by position; each requires
// the one above it and now and then another of its series or a mission of
// an earlier series, so the chains cross series but never close a ring.
// The mod shadows two files, adding a mission to each series, and adds
// three files of its own, some of its missions without localisation.
#include <string>
#include <vector>

#include "core/src/ascii_case.hpp"
#include "script_content.hpp"

namespace gen_install {

namespace {

const std::vector<std::string> kIconsWithoutSprite = {"mission_build_up_to_force_limit", "mission_unknown_icon"};

struct PlannedMission {
    std::string key;
    std::uint32_t position = 0;  // 0: written without one
    std::vector<std::string> required;
};

struct PlannedSeries {
    std::string key;
    bool generic = false;
    std::string tag;
    int slot = 1;
    std::vector<PlannedMission> missions;
};

std::string series_potential_text(ContentRun& run, const PlannedSeries& series) {
    Random& r = run.random;
    std::string t = "\tpotential = {\n";
    if (series.generic) {
        t += "\t\tNOT = { has_country_flag = " + series.key + "_taken }\n";
        if (r.chance(0.5)) t += "\t\tculture_group = " + r.pick(run.world.culture_groups).key + "\n";
    } else if (r.chance(0.25)) {
        t += "\t\tOR = {\n\t\t\ttag = " + series.tag + "\n\t\t\ttag = " + r.pick(run.world.countries).tag + "\n\t\t}\n";
    } else {
        t += "\t\ttag = " + series.tag + "\n";
    }
    if (r.chance(0.2)) t += run.writer.conditions("\t\t", 1, false);
    return t + "\t}\n";
}

std::string mission_text(ContentRun& run, const PlannedMission& m) {
    Random& r = run.random;
    ScriptWriter& w = run.writer;
    std::string t = "\t" + m.key + " = {\n\t\ticon = ";
    t += !run.mission_icons.empty() && r.chance(0.95) ? r.pick(run.mission_icons) : r.pick(kIconsWithoutSprite);
    t += "\n";
    if (m.position) t += "\t\tposition = " + std::to_string(m.position) + "\n";
    if (!m.required.empty()) {
        t += "\t\trequired_missions = {";
        for (const std::string& key : m.required) t += " " + key;
        t += " }\n";
    } else if (r.chance(0.8)) {
        t += "\t\trequired_missions = { }\n";
    }
    if (r.chance(0.03)) t += "\t\tcompleted_by = " + date_text(r.between(1450, 1700), r.between(1, 12), 1) + "\n";
    if (r.chance(0.2)) {
        t += "\t\tprovinces_to_highlight = {\n\t\t\tOR = {\n";
        for (int p = 1 + static_cast<int>(r.below(3)); p > 0; --p)
            t += "\t\t\t\tprovince_id = " + std::to_string(w.condition_writer().land_province()) + "\n";
        t += "\t\t\t}\n\t\t\tNOT = { owned_by = ROOT }\n\t\t}\n";
    }
    t += "\t\ttrigger = {\n" + w.conditions("\t\t\t", 1 + static_cast<int>(r.below(4)), false) + "\t\t}\n";
    t += "\t\teffect = {\n" + w.effects("\t\t\t", 1 + static_cast<int>(r.below(4)), false) + "\t\t}\n";
    return t + "\t}\n\n";
}

std::string series_text(ContentRun& run, const PlannedSeries& series) {
    Random& r = run.random;
    std::string t = series.key + " = {\n\tslot = " + std::to_string(series.slot) + "\n";
    t += std::string("\tgeneric = ") + (series.generic ? "yes" : "no") + "\n\tai = yes\n";
    if (!series.generic) t += "\thas_country_shield = yes\n";
    t += series_potential_text(run, series);
    if (r.chance(0.1)) t += "\tpotential_on_load = {\n" + run.writer.conditions("\t\t", 1, false) + "\t}\n";
    t += "\n";
    for (const PlannedMission& m : series.missions) t += mission_text(run, m);
    return t + "}\n\n";
}

std::string missions_file_text(ContentRun& run, const std::vector<PlannedSeries>& series, const std::string& head) {
    std::string t = head;
    for (const PlannedSeries& s : series) t += series_text(run, s);
    return t;
}

// A series of `count` missions; `earlier` are the series planned before
// it, whose missions it may require.
PlannedSeries plan_series(ContentRun& run, int count, const std::vector<PlannedSeries>& earlier) {
    Random& r = run.random;
    PlannedSeries series;
    series.generic = r.chance(0.2);
    series.tag = r.pick(run.world.countries).tag;
    series.slot = 1 + static_cast<int>(r.below(5));
    const std::string stem = series.generic ? "" : rk::core::to_ascii_lower(series.tag) + "_";
    series.key = run.fresh_key(stem, "_missions");
    std::uint32_t row = 0;
    for (int j = 0; j < count; ++j) {
        PlannedMission m;
        m.key = run.fresh_key(stem, "");
        // Mostly one mission a row; now and then a row left free, or two
        // missions side by side.
        if (j == 0 || !r.chance(0.02)) row += r.chance(0.1) ? 2 : 1;
        m.position = r.chance(0.03) ? 0 : row;
        if (j > 0) {
            const std::vector<PlannedMission>& above = series.missions;
            if (r.chance(0.85)) m.required.push_back(above.back().key);
            if (j > 1 && r.chance(0.2)) {
                const std::string& other = above[r.below(static_cast<std::uint32_t>(above.size() - 1))].key;
                if (m.required.empty() || m.required[0] != other) m.required.push_back(other);
            }
        }
        if (!earlier.empty() && r.chance(0.06)) {
            const PlannedSeries& other = earlier[r.below(static_cast<std::uint32_t>(earlier.size()))];
            if (!other.missions.empty()) m.required.push_back(r.pick(other.missions).key);
        }
        series.missions.push_back(std::move(m));
    }
    return series;
}

void localise_missions(ContentRun& run, const PlannedSeries& series, bool mod) {
    for (const PlannedMission& m : series.missions) {
        if (mod) {
            run.mod_key_loc(m.key);
        } else if (run.random.chance(0.98)) {
            run.mission_loc.add(m.key + "_title", make_name(run.random) + " " + make_words(run.random, 1));
            run.mission_loc.add(m.key + "_desc", make_words(run.random, 10 + static_cast<int>(run.random.below(20))));
        }
    }
}

}  // namespace

void write_missions(ContentRun& run) {
    Random& r = run.random;
    const Scale& s = run.world.scale;
    const auto files = static_cast<std::size_t>(s.mission_files);
    std::vector<PlannedSeries> all;
    std::vector<std::vector<std::size_t>> in_file(files);
    const int average = std::max(2, s.missions / s.mission_series);
    int planned = 0;
    for (int i = 0; i < s.mission_series; ++i) {
        // Half to one and a half times the share of the missions still to
        // plan, so the sizes vary and the total comes out right.
        const int share = std::max(2, (s.missions - planned) / (s.mission_series - i));
        const int count = share - share / 2 + static_cast<int>(r.below(static_cast<std::uint32_t>(share) + 1));
        planned += count;
        all.push_back(plan_series(run, count, all));
        localise_missions(run, all.back(), false);
        const std::size_t f = static_cast<std::size_t>(i) < files ? static_cast<std::size_t>(i)
                              : r.chance(0.5) ? r.skewed_below(static_cast<std::uint32_t>(files))
                                              : r.below(static_cast<std::uint32_t>(files));
        in_file[f].push_back(all.size() - 1);
    }
    const std::vector<std::string> stems = content_file_stems(r, static_cast<int>(files), "_missions");
    std::vector<std::string> names;
    for (std::size_t f = 0; f < files; ++f) {
        names.push_back(content_file_name(stems[f], f, files));
        std::vector<PlannedSeries> series;
        for (std::size_t i : in_file[f]) series.push_back(all[i]);
        run.game.write("missions/" + names[f], content_file_text(missions_file_text(run, series, content_file_head(r, f)), f));
    }

    // The mod's copies: each series gains a mission at its end.
    for (std::size_t k = 0; k < 2 && k < files; ++k) {
        const std::size_t f = (2 + k * files / 2) % files;
        std::vector<PlannedSeries> series;
        for (std::size_t i : in_file[f]) {
            PlannedSeries copy = all[i];
            PlannedMission m;
            m.key = run.fresh_key(copy.generic ? "" : rk::core::to_ascii_lower(copy.tag) + "_", "");
            m.position = copy.missions.empty() ? 1 : copy.missions.back().position + 1;
            if (!copy.missions.empty()) m.required.push_back(copy.missions.back().key);
            run.mod_key_loc(m.key);
            copy.missions.push_back(std::move(m));
            series.push_back(std::move(copy));
        }
        run.mod.write("missions/" + names[f], missions_file_text(run, series, "# changed by the mod\n"));
    }
    for (std::size_t f = 0; f < 3; ++f) {
        std::vector<PlannedSeries> series;
        for (int n = 0; n < 4; ++n) {
            series.push_back(plan_series(run, average, all));
            localise_missions(run, series.back(), true);
        }
        run.mod.write("missions/zz_mod_" + std::to_string(f) + "_missions.txt",
                      content_file_text(missions_file_text(run, series, content_file_head(r, f)), f));
    }
}

}  // namespace gen_install
