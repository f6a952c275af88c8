// common/scripted_triggers: files of uneven size in the game (one with its
// extension in capitals, one with CRLF line ends) and one in the mod,
// holding triggers that call each other as a large mod's do: each trigger
// calls triggers of lower levels only, so chains run up to six triggers deep,
// some take parameters, three call each other in a ring, one name is defined
// twice (the first definition is the one that counts) and one differs from
// another only in letter case.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "conditions.hpp"
#include "core/src/ascii_case.hpp"
#include "world.hpp"

namespace gen_install {

namespace {

constexpr int kTriggerLevels = 6;

// A parameter of a parametrised trigger and the condition its body puts it
// in.
struct TriggerParameter {
    const char* name;
    const char* condition;
};
const std::vector<TriggerParameter> kTriggerParameters = {
    {"who", "tag"}, {"faith", "religion"}, {"people", "primary_culture"}, {"province", "owns"}, {"year", "is_year"}};

struct PlannedTrigger {
    std::string name;
    int level = 0;
    std::vector<std::size_t> parameters;  // into kTriggerParameters; none for a trigger called with yes or no
    bool in_mod = false;                  // called by no trigger of the game
};

const std::vector<std::string> kTriggerPrefixes = {"is_", "has_", "can_", "should_", "may_", "wants_"};
class TriggerTextWriter {
public:
    TriggerTextWriter(const World& world, const std::vector<PlannedTrigger>& triggers,
                      const std::vector<std::string>& dlcs, Random& random)
        : world_(world), triggers_(triggers), random_(random), conditions_(world, dlcs, random) {
        for (std::size_t i = 0; i < triggers.size(); ++i)
            if (!triggers[i].in_mod) by_level_[triggers[i].level].push_back(i);
    }

    std::string body(const PlannedTrigger& trigger) {
        if (!trigger.parameters.empty()) return parametrised_body(trigger);
        std::string t;
        const bool big = random_.chance(0.07);
        const int count = big ? 8 + static_cast<int>(random_.below(10)) : 1 + static_cast<int>(random_.below(4));
        if (trigger.level > 0) t += "\t" + call(pick_at_level(trigger.level - 1)) + "\n";
        for (int c = 0; c < count; ++c) {
            if (trigger.level > 0 && random_.chance(0.3)) {
                const int level = static_cast<int>(random_.below(static_cast<std::uint32_t>(trigger.level)));
                if (random_.chance(0.3))
                    t += "\tOR = {\n\t\t" + call(pick_at_level(level)) + "\n\t\t" + conditions_.leaf() + "\n\t}\n";
                else
                    t += "\t" + call(pick_at_level(level)) + "\n";
            } else {
                t += conditions_.condition("\t");
            }
        }
        return t;
    }

    // The body of a trigger on the ring: a condition or the next trigger.
    std::string ring_body(const std::string& next) {
        return "\tOR = {\n\t\t" + conditions_.leaf() + "\n\t\t" + next + " = yes\n\t}\n";
    }

private:
    std::size_t pick_at_level(int level) {
        const std::vector<std::size_t>& at = by_level_[level];
        return at[random_.below(static_cast<std::uint32_t>(at.size()))];
    }

    std::string call(std::size_t callee) {
        const PlannedTrigger& trigger = triggers_[callee];
        if (trigger.parameters.empty()) return trigger.name + (random_.chance(0.2) ? " = no" : " = yes");
        std::string t = trigger.name + " = {";
        for (std::size_t p : trigger.parameters) t += " " + std::string(kTriggerParameters[p].name) + " = " + value_for(p);
        return t + " }";
    }

    std::string value_for(std::size_t parameter) {
        const std::string condition = kTriggerParameters[parameter].condition;
        if (condition == "tag") return random_.pick(world_.countries).tag;
        if (condition == "religion") return random_.pick(world_.religions);
        if (condition == "primary_culture") return random_.pick(world_.cultures);
        if (condition == "owns") return std::to_string(conditions_.land_province());
        return std::to_string(random_.between(1450, 1750));
    }

    std::string parametrised_body(const PlannedTrigger& trigger) {
        std::string t;
        for (std::size_t p : trigger.parameters)
            t += "\t" + std::string(kTriggerParameters[p].condition) + " = $" + kTriggerParameters[p].name + "$\n";
        if (random_.chance(0.5)) t += conditions_.condition("\t");
        return t;
    }

    const World& world_;
    const std::vector<PlannedTrigger>& triggers_;
    Random& random_;
    ConditionWriter conditions_;
    std::vector<std::size_t> by_level_[kTriggerLevels];
};

std::vector<PlannedTrigger> plan_triggers(Random& random, int count) {
    // More triggers at the low levels than at the high ones; every level has some.
    static const double kLevelShares[kTriggerLevels] = {0.35, 0.60, 0.77, 0.88, 0.95, 1.0};
    std::set<std::string> names;
    std::vector<PlannedTrigger> triggers;
    for (int i = 0; i < count; ++i) {
        PlannedTrigger trigger;
        const double at = (i + 0.5) / count;
        while (trigger.level + 1 < kTriggerLevels && at >= kLevelShares[trigger.level]) ++trigger.level;
        if (i < kTriggerLevels) trigger.level = i;
        // A twentieth of them in the mod's own file.
        trigger.in_mod = i % 20 == 19;
        do {
            trigger.name = random.pick(kTriggerPrefixes) + make_words(random, 1) + "_" + make_words(random, 1);
        } while (!names.insert(trigger.name).second);
        if (trigger.level < 2 && random.chance(0.12)) {
            const std::size_t first = random.below(static_cast<std::uint32_t>(kTriggerParameters.size()));
            trigger.parameters.push_back(first);
            if (random.chance(0.5)) trigger.parameters.push_back((first + 1) % kTriggerParameters.size());
        }
        triggers.push_back(std::move(trigger));
    }
    // The lowest level needs a trigger called with yes or no, as every
    // level above calls one of them first.
    triggers[0].parameters.clear();
    return triggers;
}

std::string file_head(Random& random) {
    return "# " + make_words(random, 4) + "\n# Bj\xC3\xB6rn's conditions, kept in one place\n\n";
}

}  // namespace

std::vector<std::string> write_scripted_triggers(const World& world, const OutputTree& game, const OutputTree& mod) {
    Random random{world.seed ^ 0x53435452ull};
    const int count = world.scale.scripted_triggers;
    std::vector<PlannedTrigger> triggers = plan_triggers(random, count);
    const std::vector<std::string> dlcs = dlc_names(world);
    TriggerTextWriter writer(world, triggers, dlcs, random);

    // Every game file gets a trigger, the first files more than the last.
    const int game_files = std::max(3, count / 34);
    std::vector<std::string> texts(static_cast<std::size_t>(game_files) + 1);
    for (std::string& text : texts) text = file_head(random);
    auto file_of = [&](std::size_t i) -> std::size_t {
        if (triggers[i].in_mod) return texts.size() - 1;
        if (i < static_cast<std::size_t>(game_files)) return i;
        const auto files = static_cast<std::uint32_t>(game_files);
        return random.chance(0.5) ? random.skewed_below(files) : random.below(files);
    };
    for (std::size_t i = 0; i < triggers.size(); ++i) {
        const std::size_t file = file_of(i);
        std::string& text = texts[file];
        if (random.chance(0.1)) text += "# " + make_words(random, 3 + static_cast<int>(random.below(5))) + "\n";
        text += triggers[i].name + " = {\n" + writer.body(triggers[i]) + "}\n\n";
    }

    // The ring, in the second file.
    const std::string ring[3] = {triggers[1].name + "_again", triggers[2].name + "_again", triggers[3].name + "_again"};
    for (int r = 0; r < 3; ++r) texts[1] += ring[r] + " = {\n" + writer.ring_body(ring[(r + 1) % 3]) + "}\n\n";
    // A later file defines the first trigger again, which counts for nothing,
    // and one whose name differs from it only in letter case.
    std::string twin = triggers[0].name;
    twin[0] = rk::core::ascii_upper(twin[0]);
    texts[2] += triggers[0].name + " = {\n\talways = no\n}\n\n" + twin + " = {\n\talways = yes\n}\n\n";
    // A statement that is not a block defines nothing.
    texts[2] += "debug_conditions = no\n";

    for (int f = 0; f < game_files; ++f) {
        std::string file = (f < 10 ? "0" : "") + std::to_string(f) + "_" + make_words(random, 1) + "_triggers";
        file += f == game_files - 1 ? ".TXT" : ".txt";
        game.write("common/scripted_triggers/" + file, f == 1 ? with_crlf(texts[f]) : texts[f]);
    }
    mod.write("common/scripted_triggers/zz_mod_triggers.txt", texts.back());

    std::vector<std::string> callable;
    for (const PlannedTrigger& trigger : triggers)
        if (!trigger.in_mod && trigger.parameters.empty()) callable.push_back(trigger.name);
    return callable;
}

}  // namespace gen_install
