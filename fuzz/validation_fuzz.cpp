// Fuzz target of the validation checks' own readers and walks, which meet
// the files of strangers' mods: one hostile file read as map/definition.csv,
// as map/continent.txt beside the ids it defines, as map/climate.txt and as
// a province history, its top-level "A = B" statements as subject-overlord
// pairs and its blocks as trade nodes. Besides the sanitizers: the overlord
// loops equal a plain walk per subject, the trade network's reachability
// equals a breadth-first search from each node, and a cycle is reported
// exactly when the routes between known nodes hold one.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/src/text_decode.hpp"
#include "gamedata/src/trade_nodes.hpp"
#include "gamefiles/src/northgate.hpp"
#include "validation/src/climate_check.hpp"
#include "validation/src/continents_check.hpp"
#include "validation/src/overlord_loops.hpp"
#include "validation/src/province_readers.hpp"
#include "validation/src/trade_node_check.hpp"
#include "validation/tests/reference_loop_tags.hpp"

namespace {

namespace gf = rk::gamefiles;
namespace gd = rk::gamedata;
namespace val = rk::validation;

// Reference walks are one per subject or node: kept to small inputs.
constexpr std::size_t kReferenceLimit = 400;

std::uint32_t province_of(const val::Issue& issue) {
    if (!issue.jump || issue.jump->kind != val::JumpKind::Province) std::abort();
    return std::get<std::uint32_t>(issue.jump->id);
}

void check_continents(const gf::ScriptEntries& top, const std::string& bytes, const gf::LocMap& loc) {
    const val::ProvinceIdSet defined = val::defined_province_ids(bytes);
    const std::optional<gf::ScriptEntries> file(top);
    const val::ProvinceIdSet water = val::collect_listed_ids(file, "sea_starts");
    std::optional<std::uint32_t> last;
    for (const val::Issue& issue : val::check_continents(file, defined, water, loc)) {
        if (!issue.jump) continue;
        // Unplaced land: defined, not water, in ascending order.
        const std::uint32_t id = province_of(issue);
        if (!defined.contains(id) || water.contains(id) || (last && *last >= id)) std::abort();
        last = id;
    }
}

void check_climate(const gf::ScriptEntries& top) {
    const val::ZoneLists zones = val::read_zone_lists(std::optional<gf::ScriptEntries>(top));
    for (const val::Issue& issue : val::zone_conflicts(zones)) {
        // Each finding's province lies in two zones of one slot.
        const std::uint32_t id = province_of(issue);
        bool found = false;
        for (const val::ClimateSlot& slot : val::CLIMATE_SLOTS) {
            int in = 0;
            for (std::string_view zone : slot.zones) {
                const auto list = zones.find(std::string(zone));
                in += list != zones.end() && std::find(list->second.begin(), list->second.end(), id) != list->second.end();
            }
            found |= in >= 2;
        }
        if (!found) std::abort();
    }
    for (const gf::GameDate date : {gf::GameDate{1444, 11, 11}, gf::GameDate{0, 0, 0}, gf::GameDate{~0u, ~0u, ~0u}}) {
        (void)val::owner_at(top, date);
    }
}

void check_overlord_loops(const gf::ScriptEntries& top) {
    val::OverlordOf overlord_of;
    for (const gf::ScriptEntry& entry : top) {
        if (entry.key && entry.value.is_scalar()) overlord_of.try_emplace(*entry.key, entry.value.scalar);
    }
    if (overlord_of.size() > kReferenceLimit) {
        (void)val::overlord_loop_tags(overlord_of);
        return;
    }
    // The linear walk answers in ascending tag of the starting subject.
    std::vector<std::string> subjects;
    for (const auto& [subject, unused] : overlord_of) subjects.push_back(subject);
    std::sort(subjects.begin(), subjects.end());
    if (val::overlord_loop_tags(overlord_of) != val::test::reference_loop_tags(overlord_of, subjects)) std::abort();
}

void check_trade_network(const gf::ScriptEntries& top, const gf::LocMap& loc) {
    // As read, repeated keys included, which the check must bear too.
    std::vector<gd::TradeNode> nodes = gd::read_trade_node_entries(top, "common/tradenodes/fuzz.txt");
    (void)val::check_trade_network(nodes, loc);

    // One node per key, as the network is merged.
    std::unordered_set<std::string> seen;
    std::erase_if(nodes, [&](const gd::TradeNode& node) { return !seen.insert(node.key).second; });
    val::TradeNodeIndex index;
    for (std::size_t n = 0; n < nodes.size(); ++n) index.emplace(nodes[n].key, n);
    const std::vector<val::Issue> issues = val::check_trade_network(nodes, loc);
    std::size_t cycles = 0;
    std::size_t unreachable = 0;
    for (const val::Issue& issue : issues) {
        if (!issue.jump || issue.jump->kind != val::JumpKind::Node) std::abort();
        if (!index.contains(std::get<std::string>(issue.jump->id))) std::abort();
        cycles += issue.message.starts_with("Trade route cycle detected");
        unreachable += issue.message.ends_with("\" cannot reach any end node");
    }
    if (cycles > 1) std::abort();
    if (nodes.size() > kReferenceLimit) return;

    std::vector<std::vector<std::size_t>> next(nodes.size());
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        for (const gd::TradeRoute& route : nodes[n].outgoing) {
            if (auto found = index.find(route.target); found != index.end()) next[n].push_back(found->second);
        }
    }
    // Reachability by a breadth-first search from each node.
    const std::vector<bool> reaches = val::can_reach_end_node(nodes, val::resolve_routes(nodes, index));
    std::size_t stranded = 0;
    for (std::size_t from = 0; from < nodes.size(); ++from) {
        std::vector<bool> queued(nodes.size());
        std::deque<std::size_t> queue{from};
        queued[from] = true;
        bool found = false;
        while (!queue.empty() && !found) {
            const std::size_t n = queue.front();
            queue.pop_front();
            found = nodes[n].end;
            for (std::size_t t : next[n]) {
                if (!queued[t]) queued[t] = true, queue.push_back(t);
            }
        }
        if (reaches[from] != found) std::abort();
        stranded += !found && !nodes[from].end;
    }
    if (unreachable != stranded) std::abort();
    // A cycle exists exactly when peeling the nodes without incoming routes
    // leaves some over.
    std::vector<std::size_t> incoming(nodes.size());
    for (const auto& targets : next) {
        for (std::size_t t : targets) ++incoming[t];
    }
    std::vector<std::size_t> free;
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        if (incoming[n] == 0) free.push_back(n);
    }
    std::size_t peeled = 0;
    while (!free.empty()) {
        const std::size_t n = free.back();
        free.pop_back();
        ++peeled;
        for (std::size_t t : next[n]) {
            if (--incoming[t] == 0) free.push_back(t);
        }
    }
    if ((peeled < nodes.size()) != (cycles == 1)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const gf::ScriptEntries top = gf::parse_script(rk::core::decode_utf8_lossy(bytes));
    const gf::LocMap loc = {{"PROV1", "Uppsala"}, {"baltic_sea", "Baltic Sea"}, {"europe", ""}};

    const val::ProvinceIdSet defined = val::defined_province_ids(bytes);
    for (std::uint32_t id : defined) (void)val::province_label(loc, id);
    check_continents(top, bytes, loc);
    check_climate(top);
    check_overlord_loops(top);
    check_trade_network(top, loc);
    return 0;
}
