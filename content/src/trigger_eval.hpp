// The trigger evaluator: judges trigger blocks (script tree nodes) against
// the evaluation world, three-valued. What it cannot decide is "unknown",
// and the keys that made it so are collected beside the verdicts.
//
// A mod's text may nest without end and its scripted triggers may call each
// other in cycles, so the walk is bounded twice: a node more than
// kMaxEvalLevel levels below the judged block is "unknown" (recorded as
// "<too deep>"), and within one call each scripted trigger is judged once per
// (trigger, country in scope, nesting depth).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/src/json.hpp"
#include "edits/src/script_tree.hpp"
#include "eval_world.hpp"

namespace rk::content {

enum class TriggerVerdict : std::uint8_t { Yes, No, Unknown };
// "yes", "no", "unknown".
std::string_view verdict_text(TriggerVerdict verdict);
void to_json(Json& j, TriggerVerdict verdict);

// The folds of several verdicts, every operand computed first.
TriggerVerdict fold_and(const std::vector<TriggerVerdict>& operands);
TriggerVerdict fold_or(const std::vector<TriggerVerdict>& operands);
TriggerVerdict fold_nor(const std::vector<TriggerVerdict>& operands);
TriggerVerdict fold_nand(const std::vector<TriggerVerdict>& operands);
TriggerVerdict invert(TriggerVerdict verdict);

// The keys one call could not judge, each once, in byte order.
using UnevaluatedKeys = std::set<std::string, std::less<>>;

inline constexpr std::uint32_t kMaxEvalLevel = 1000;
// Scripted trigger bodies are expanded at depths 0 to this.
inline constexpr std::uint32_t kMaxScriptedDepth = 23;

struct CountryVerdict {
    std::string tag;
    TriggerVerdict verdict = TriggerVerdict::Unknown;
};

struct TriggerEvaluation {
    // Countries that exist at the date, by tag in byte order.
    std::vector<CountryVerdict> verdicts;
    std::vector<std::string> unevaluated;
};
// Appends {"verdicts":[{"tag":..,"verdict":..},..],"unevaluated":[..]}, the
// commands' answer (invalid UTF-8 written as U+FFFD).
void write_json_text(const TriggerEvaluation& v, std::string& out);

TriggerEvaluation evaluate_for_all_countries(const std::vector<edits::ScriptNode>& nodes, const EvalWorld& world);

// The countries of the world that exist at its date, in ascending tag order:
// what evaluate_for_all_countries judges. A caller judging many blocks
// against one world takes them once.
std::vector<const EvalCountry*> existing_countries(const EvalWorld& world);

// evaluate_for_all_countries over countries already taken from the world.
TriggerEvaluation evaluate_for_countries(const std::vector<edits::ScriptNode>& nodes, const EvalWorld& world,
                                         const std::vector<const EvalCountry*>& existing);

// The countries of existing_countries, indexed by the facts that the
// leaves of trigger blocks test (tag, culture and its group, religion and
// its group, government, technology group, dynasty, overlord, capital,
// emperor, empire membership, wars), so that a block is judged once for all
// the countries it cannot tell apart. Views into the world, which must
// outlive it.
class CountryIndex {
public:
    using Positions = std::vector<std::uint32_t>;

    explicit CountryIndex(const EvalWorld& world);
    CountryIndex(const CountryIndex&) = delete;
    CountryIndex& operator=(const CountryIndex&) = delete;

    // In ascending tag order.
    const std::vector<const EvalCountry*>& countries() const { return countries_; }

private:
    friend class CountrySplit;
    using ByText = std::unordered_map<std::string_view, Positions>;

    const EvalWorld& world_;
    std::vector<const EvalCountry*> countries_;
    std::unordered_map<std::string_view, std::uint32_t> by_tag_;
    ByText by_culture_, by_religion_, by_government_, by_technology_group_, by_dynasty_, by_overlord_;
    // By the group of the primary culture (religion); those whose culture
    // (religion) is in no group apart.
    ByText by_culture_group_, by_religion_group_;
    Positions culture_in_no_group_, religion_in_no_group_;
    std::unordered_map<std::uint32_t, Positions> by_capital_, by_owned_province_;
    Positions subjects_, emperors_, in_hre_, at_war_, without_capital_;
    // Ascending by the number of cities (by total development).
    Positions by_cities_, by_development_;
};

// A block judged for every country of the index: the countries the block
// tells apart (by position, ascending) with their verdicts, and the one
// verdict of all the others. The verdicts and keys are those of
// evaluate_for_countries over index.countries(); a block whose leaves test
// what the index does not hold (the owner of a province scope) lists every
// country.
struct IndexedEvaluation {
    std::vector<std::pair<std::uint32_t, TriggerVerdict>> listed;
    TriggerVerdict rest = TriggerVerdict::No;
    std::vector<std::string> unevaluated;
};
IndexedEvaluation evaluate_indexed(const std::vector<edits::ScriptNode>& nodes, const EvalWorld& world,
                                   const CountryIndex& index);

// The one record, whether or not it exists at the date.
std::pair<TriggerVerdict, std::vector<std::string>> evaluate_for_country(const std::vector<edits::ScriptNode>& nodes,
                                                                         const EvalCountry& country,
                                                                         const EvalWorld& world);

// One node in the scope of a country or of a province (with the country
// whose scope led there); keys that cannot be judged go to `unevaluated`.
TriggerVerdict eval_trigger_node(const edits::ScriptNode& node, const EvalCountry& country, const EvalWorld& world,
                                 UnevaluatedKeys& unevaluated, std::uint32_t depth);
TriggerVerdict eval_province_node(const edits::ScriptNode& node, std::uint32_t province, const EvalCountry& country,
                                  const EvalWorld& world, UnevaluatedKeys& unevaluated, std::uint32_t depth);

// The stand-in for a block whose tree was too large to build: every country
// judges it "unknown", recording "<too deep>" when the block nests deeper
// than the level bound, else "<too large>". Never "yes" for unread text.
edits::ScriptNode unbuilt_block(std::string_view block_text);

// True when some active war has one tag among its attackers and the other
// among its defenders.
bool at_war_with(const std::vector<EvalWar>& wars, std::string_view tag, std::string_view other);

}  // namespace rk::content
