// common/scripted_effects: effects in a dozen or so files, two in five
// taking parameters written as $name$ (one in three of those using one
// twice, or naming it in a comment too), each effect calling only effects
// before it. The mod shadows the second file, adding effects, and adds a
// file of its own.
#include <string>
#include <vector>

#include "script_content.hpp"

namespace gen_install {

namespace {

std::string effect_param_statement(const std::string& param) {
    if (param == "amount") return "\tadd_treasury = $amount$\n";
    if (param == "flag") return "\tset_country_flag = $flag$\n";
    if (param == "target") return "\tadd_trust = {\n\t\twho = $target$\n\t\tvalue = 10\n\t}\n";
    if (param == "modifier") return "\tadd_country_modifier = {\n\t\tname = $modifier$\n\t\tduration = 3650\n\t}\n";
    if (param == "province") return "\t$province$ = {\n\t\tadd_base_tax = 1\n\t}\n";
    return "\tadd_years_of_income = $years$\n";
}

std::string scripted_effect_text(ContentRun& run, const PlannedEffect& effect, std::size_t index) {
    Random& r = run.random;
    run.writer.limit_effect_calls(index);
    std::string t;
    if (r.chance(0.08)) t += "# " + make_words(r, 3 + static_cast<int>(r.below(4))) + "\n";
    t += effect.name + " = {\n";
    for (const std::string& param : effect.params) t += effect_param_statement(param);
    if (!effect.params.empty() && r.chance(0.3)) {
        const std::string& again = r.pick(effect.params);
        t += r.chance(0.5) ? "\t# uses $" + again + "$ once more\n" : effect_param_statement(again);
    }
    t += run.writer.effects("\t", (effect.params.empty() ? 1 : 0) + static_cast<int>(r.below(4)), false);
    run.writer.limit_effect_calls(SIZE_MAX);
    return t + "}\n\n";
}

}  // namespace

void write_scripted_effects(ContentRun& run, const std::vector<PlannedEffect>& effects) {
    Random& r = run.random;
    const auto files = static_cast<std::size_t>(std::max(2, static_cast<int>(effects.size()) / 40));
    std::vector<std::vector<std::size_t>> in_file(files);
    for (std::size_t i = 0; i < effects.size(); ++i) {
        const std::size_t f = i < files ? i : r.chance(0.5) ? r.skewed_below(static_cast<std::uint32_t>(files))
                                                             : r.below(static_cast<std::uint32_t>(files));
        in_file[f].push_back(i);
    }
    std::vector<std::string> names;
    for (std::size_t f = 0; f < files; ++f) {
        names.push_back((f < 10 ? "0" : "") + std::to_string(f) + "_" + make_words(r, 1) + "_effects" +
                        (f + 1 == files ? ".TXT" : ".txt"));
        std::string t = content_file_head(r, f);
        for (std::size_t i : in_file[f]) t += scripted_effect_text(run, effects[i], i);
        run.game.write("common/scripted_effects/" + names[f], content_file_text(t, f));
    }

    // The mod's copy of the second file keeps its effects, rewritten, and
    // adds some; the mod's own file holds more. They call any of the
    // game's effects.
    std::string shadow = "# changed by the mod\n";
    for (std::size_t i : in_file[1]) shadow += scripted_effect_text(run, effects[i], i);
    std::string own = content_file_head(r, 0);
    for (int n = 0; n < 20; ++n) {
        PlannedEffect effect;
        effect.name = "mod_" + make_words(r, 1) + "_" + std::to_string(n) + "_effect";
        if (n % 3 == 0) effect.params = {"amount"};
        (n < 5 ? shadow : own) += scripted_effect_text(run, effect, effects.size());
    }
    run.mod.write("common/scripted_effects/" + names[1], shadow);
    run.mod.write("common/scripted_effects/zz_mod_effects.txt", own);
}

}  // namespace gen_install
