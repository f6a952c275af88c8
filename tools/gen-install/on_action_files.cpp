// common/on_actions: hooks the engine fires, in a dozen files. Most list
// triggered-only events, some pick one by weight (a weight of 0 names no
// event) and some run effects of their own; a hook comes back in several
// files and now and then twice in one. The mod shadows the first file,
// its hooks firing the mod's events as well, and adds a file of its own.
#include <string>
#include <vector>

#include "script_content.hpp"

namespace gen_install {

namespace {

const std::vector<std::string> kHooks = {
    "on_startup", "on_monthly_pulse", "on_yearly_pulse", "on_bi_yearly_pulse", "on_thri_yearly_pulse",
    "on_five_year_pulse", "on_decade_pulse", "on_new_monarch", "on_monarch_death", "on_regent", "on_new_heir",
    "on_heir_death", "on_new_consort", "on_abdicate", "on_battle_won_country", "on_battle_lost_country",
    "on_siege_won_country", "on_siege_lost_country", "on_province_religion_converted",
    "on_province_culture_converted", "on_colonization", "on_explore_coast", "on_declare_war", "on_war_won",
    "on_war_lost", "on_peace_actor", "on_peace_recipient", "on_annexed", "on_integrate", "on_diplomatic_annex",
    "on_religion_change", "on_primary_culture_changed", "on_government_change", "on_adm_development",
    "on_dip_development", "on_mil_development", "on_conquer_province", "on_rebels_take_province",
    "on_great_power_enter", "on_great_power_leave", "on_extend_regency", "on_lost_hre", "on_fort_built",
    "on_enforce_rebel_demands", "on_state_edict_enacted"};

// The id of a triggered-only event of `pool`, or of the game's.
std::string hook_event_id(ContentRun& run, const std::vector<PlannedEvent>& pool) {
    if (!pool.empty() && run.random.chance(0.6)) return run.random.pick(pool).id;
    return run.writer.triggered_event().id;
}

std::string hook_text(ContentRun& run, const std::string& hook, const std::vector<PlannedEvent>& pool) {
    Random& r = run.random;
    std::string t = hook + " = {\n";
    const double roll = r.unit();
    const bool events = roll < 0.75;
    const bool random_events = roll >= 0.6 && roll < 0.95;
    if (events) {
        t += "\tevents = {\n";
        for (int n = 1 + static_cast<int>(r.skewed_below(8)); n > 0; --n) t += "\t\t" + hook_event_id(run, pool) + "\n";
        t += "\t}\n";
    }
    if (random_events) {
        t += "\trandom_events = {\n";
        for (int n = 1 + static_cast<int>(r.below(5)); n > 0; --n)
            t += "\t\t" + std::to_string(r.between(1, 20) * 25) + " = " + hook_event_id(run, pool) + "\n";
        if (r.chance(0.5)) t += "\t\t" + std::to_string(r.between(1, 10) * 100) + " = 0\n";
        t += "\t}\n";
    }
    if ((!events && !random_events) || r.chance(0.2)) t += run.writer.effects("\t", 1 + static_cast<int>(r.below(2)), false);
    return t + "}\n\n";
}

}  // namespace

void write_on_actions(ContentRun& run) {
    Random& r = run.random;
    const int hooks = run.world.scale.on_action_hooks;
    const auto files = static_cast<std::size_t>(std::max(3, hooks / 20));
    std::vector<std::vector<std::string>> in_file(files);
    for (int h = 0; h < hooks; ++h) {
        std::string hook;
        if (h < static_cast<int>(kHooks.size())) hook = kHooks[static_cast<std::size_t>(h)];
        else if (r.chance(0.7)) hook = r.pick(kHooks);
        else hook = "on_" + make_words(r, 1) + "_" + make_words(r, 1);
        in_file[static_cast<std::size_t>(h) < files ? static_cast<std::size_t>(h) : r.below(static_cast<std::uint32_t>(files))]
            .push_back(hook);
    }
    std::vector<std::string> names;
    for (std::size_t f = 0; f < files; ++f) {
        names.push_back((f < 10 ? "0" : "") + std::to_string(f) + "_" + make_words(r, 1) + "_on_actions" +
                        (f + 1 == files ? ".TXT" : ".txt"));
        std::string t = content_file_head(r, f);
        for (const std::string& hook : in_file[f]) t += hook_text(run, hook, {});
        run.game.write("common/on_actions/" + names[f], content_file_text(t, f));
    }

    std::vector<PlannedEvent> mod_triggered;
    for (const PlannedEvent& e : run.mod_events)
        if (e.triggered_only) mod_triggered.push_back(e);
    std::string shadow = "# changed by the mod\n";
    for (const std::string& hook : in_file[0]) shadow += hook_text(run, hook, mod_triggered);
    run.mod.write("common/on_actions/" + names[0], shadow);
    std::string own = content_file_head(r, 1);
    for (int h = 0; h < 8; ++h) own += hook_text(run, r.pick(kHooks), mod_triggered);
    run.mod.write("common/on_actions/zz_mod_on_actions.txt", own);
}

}  // namespace gen_install
