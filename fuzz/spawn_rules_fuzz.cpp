// Fuzz target of the trade goods' chance rules and their conditions, which
// judge the blocks of a stranger's mod: the input is read as a trade-goods
// file and every rule is weighed for a province that knows everything and
// for one that knows nothing. Each gives one weight per rule; every
// top-level entry is judged as a condition too.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "trade/src/spawn_rules.hpp"
#include "trade/tests/spawn_rules_fixture.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace tr = rk::trade;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const rk::gamefiles::ScriptEntries entries = rk::gamefiles::parse_script(text);
    const std::vector<tr::SpawnRule> rules = tr::spawn_rules_of(entries);
    for (const tr::SpawnProfile& profile : {tr::test::known_profile(), tr::SpawnProfile{}}) {
        if (tr::spawn_weights_for_province(rules, profile).size() != rules.size()) std::abort();
        for (const rk::gamefiles::ScriptEntry& entry : entries)
            if (entry.key) tr::eval_spawn_condition(*entry.key, entry.value, profile);
    }
    return 0;
}
