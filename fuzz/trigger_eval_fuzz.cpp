// Fuzz target of the trigger evaluator, which judges the blocks of a
// stranger's mod: the input is both the scripted trigger table and the
// blocks judged. Every block gets an answer for every country, its keys are
// sorted and distinct, and the one-country answers and the indexed answer
// (the block judged once for the countries it cannot tell apart) agree with
// it.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "content/src/trigger_eval.hpp"
#include "content/tests/world_fixture.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace ct = rk::content;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ct::EvalWorld world = ct::test::small_world(1444);
    world.scripted_triggers = std::make_shared<const ct::ScriptedTriggerTable>(ct::test::triggers_of(text));
    for (const auto& [name, body] : *world.scripted_triggers) {
        const ct::TriggerEvaluation all = ct::evaluate_for_all_countries(body, world);
        if (all.verdicts.size() != 3) std::abort();
        for (std::size_t i = 1; i < all.unevaluated.size(); ++i) {
            if (!(all.unevaluated[i - 1] < all.unevaluated[i])) std::abort();
        }
        for (const ct::CountryVerdict& v : all.verdicts) {
            if (ct::evaluate_for_country(body, world.countries.at(v.tag), world).first != v.verdict) std::abort();
        }
        const ct::CountryIndex index(world);
        const ct::IndexedEvaluation indexed = ct::evaluate_indexed(body, world, index);
        if (indexed.unevaluated != all.unevaluated) std::abort();
        auto listed = indexed.listed.begin();
        for (std::uint32_t at = 0; at < all.verdicts.size(); ++at) {
            const bool apart = listed != indexed.listed.end() && listed->first == at;
            if ((apart ? (listed++)->second : indexed.rest) != all.verdicts[at].verdict) std::abort();
        }
    }
    const auto top = rk::edits::parse_nodes(text, {});
    ct::evaluate_for_all_countries(top, world);
    return 0;
}
