// decisions: country_decisions blocks in a few dozen files, one in ten
// files with a second block. A decision shows when its potential holds,
// can be taken when its allow holds, and has an effect and an ai_will_do
// with modifiers; a few are major or highlight provinces. The mod shadows
// two files, keeping their decisions and adding some, and adds three of
// its own.
#include <string>
#include <vector>

#include "script_content.hpp"

namespace gen_install {

namespace {

// Openings for decision keys. One is picked at random for each key, so adding or reordering
// entries changes the generated keys.
const std::vector<std::string> kDecisionVerbs = {"form_", "found_", "restore_", "adopt_", "embrace_", "enact_", "build_",
                                         "claim_", "unite_", "reform_", "invite_", "establish_"};

// Builds one decision from a key. Apart from the key, the text is drawn afresh on every call, so
// the same key passed twice keeps its name and its flag but generally gets another body.
std::string decision_text(ContentRun& run, const std::string& key) {
    Random& r = run.random;
    ScriptWriter& w = run.writer;
    std::string t = "\t" + key + " = {\n";
    if (r.chance(0.05)) t += "\t\tmajor = yes\n";
    t += "\t\tpotential = {\n";
    // One draw decides between three cases: below 0.3 a tag test, from 0.3 to 0.5 a flag test, and
    // for the other half neither, leaving just the drawn conditions.
    const double kind = r.unit();
    if (kind < 0.3) t += "\t\t\ttag = " + r.pick(run.world.countries).tag + "\n";
    else if (kind < 0.5) t += "\t\t\tNOT = { has_country_flag = " + key + "_done }\n";
    t += w.conditions("\t\t\t", 1 + static_cast<int>(r.below(3)), false) + "\t\t}\n";
    if (r.chance(0.1))
        t += "\t\tprovinces_to_highlight = {\n\t\t\tprovince_id = " + std::to_string(w.condition_writer().land_province()) +
             "\n\t\t}\n";
    t += "\t\tallow = {\n" + w.conditions("\t\t\t", 1 + static_cast<int>(r.below(4)), false) + "\t\t}\n";
    t += "\t\teffect = {\n" + w.effects("\t\t\t", 1 + static_cast<int>(r.below(4)), false);
    // The flag has the name that the potential may test above, so a decision that drew both hides
    // itself once taken.
    if (r.chance(0.5)) t += "\t\t\tset_country_flag = " + key + "_done\n";
    t += "\t\t}\n\t\tai_will_do = {\n\t\t\tfactor = " + std::to_string(r.below(3)) + "\n";
    // The count is drawn once and run down to zero, so the draws inside the loop don't change it;
    // a draw of 0 leaves the bare factor.
    for (int m = static_cast<int>(r.skewed_below(4)); m > 0; --m)
        t += "\t\t\tmodifier = {\n\t\t\t\tfactor = " + std::string(r.chance(0.5) ? "0" : "2") + "\n" +
             w.conditions("\t\t\t\t", 1, false) + "\t\t\t}\n";
    t += "\t\t}\n";
    // Multiples of 50, from 50 to 400.
    if (r.chance(0.2)) t += "\t\tai_importance = " + std::to_string(r.between(1, 8) * 50) + "\n";
    return t + "\t}\n\n";
}

// The decisions in one container, or in two for one file in ten.
std::string decisions_file_text(ContentRun& run, const std::vector<std::string>& keys, const std::string& head, std::size_t index) {
    std::string t = head + "country_decisions = {\n\n";
    for (std::size_t k = 0; k < keys.size(); ++k) {
        // The split falls before the middle key: five keys give containers of two and three. With
        // a single key the middle is 0, and k > 0 prevents an empty first container.
        if (index % 10 == 6 && k == keys.size() / 2 && k > 0) t += "}\n\ncountry_decisions = {\n\n";
        t += decision_text(run, keys[k]);
    }
    return t + "}\n";
}

std::string new_decision_key(ContentRun& run) {
    return run.fresh_key(run.random.pick(kDecisionVerbs), run.random.chance(0.3) ? "_decision" : "");
}

}  // namespace

// Keys are dealt out to files first and the texts written afterwards, because the mod's shadow
// files need the finished key lists and file names again. The draws share run.random, so an added
// or moved draw changes what follows it.
void write_decisions(ContentRun& run) {
    Random& r = run.random;
    const Scale& s = run.world.scale;
    const auto files = static_cast<std::size_t>(s.decision_files);
    std::vector<std::vector<std::string>> keys(files);
    for (int i = 0; i < s.decisions; ++i) {
        // The first decisions go one to each file, so no file stays empty while there are at least
        // as many decisions as files. Of the rest, about half are spread evenly and half by the
        // skewed draw, which makes the sizes uneven.
        const std::size_t f = static_cast<std::size_t>(i) < files ? static_cast<std::size_t>(i)
                              : r.chance(0.5) ? r.skewed_below(static_cast<std::uint32_t>(files))
                                              : r.below(static_cast<std::uint32_t>(files));
        const std::string key = new_decision_key(run);
        keys[f].push_back(key);
        // One base decision in fifty goes without localisation.
        if (r.chance(0.98)) {
            run.decision_loc.add(key + "_title", make_name(r) + " " + make_words(r, 1));
            run.decision_loc.add(key + "_desc", make_words(r, 12 + static_cast<int>(r.below(20))));
        }
    }
    const std::vector<std::string> stems = content_file_stems(r, static_cast<int>(files), "_decisions");
    std::vector<std::string> names;
    for (std::size_t f = 0; f < files; ++f) {
        names.push_back(content_file_name(stems[f], f, files));
        run.game.write("decisions/" + names[f],
                       content_file_text(decisions_file_text(run, keys[f], content_file_head(r, f), f), f));
    }

    for (std::size_t k = 0; k < 2 && k < files; ++k) {
        // Two different files where there are at least two: with 40 files, indices 1 and 21. The
        // remainder keeps the index in range when there is just one file.
        const std::size_t f = (1 + k * files / 2) % files;
        std::vector<std::string> shadow = keys[f];
        for (int n = 0; n < 3; ++n) {
            shadow.push_back(new_decision_key(run));
            run.mod_key_loc(shadow.back());
        }
        // The base file's name is reused, since a mod file replaces the game's file of the same
        // path; the copied keys keep the base decisions present.
        run.mod.write("decisions/" + names[f], decisions_file_text(run, shadow, "# changed by the mod\n", f));
    }
    for (std::size_t f = 0; f < 3; ++f) {
        std::vector<std::string> own;
        // The bound is drawn again before each pass, so the loop ends at the first draw that n has
        // reached: at least 10 decisions and at most 29.
        for (int n = 0; n < 10 + static_cast<int>(r.below(20)); ++n) {
            own.push_back(new_decision_key(run));
            run.mod_key_loc(own.back());
        }
        run.mod.write("decisions/zz_mod_" + std::to_string(f) + "_decisions.txt",
                      content_file_text(decisions_file_text(run, own, content_file_head(r, f), f), f));
    }
}

}  // namespace gen_install
