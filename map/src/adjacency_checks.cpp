// Checking adjacency rows: one pass with set lookups and one map entry per
// distinct province pair.
#include "adjacency_checks.hpp"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace rk::map {

namespace {

// A negative member is in no set; any other is looked up by its low 32 bits.
bool holds(const std::unordered_set<std::uint32_t>& set, std::int64_t id) {
    // The sign test comes first, because the cast would turn -1 into 4294967295, a valid key of
    // the set.
    return id >= 0 && set.contains(static_cast<std::uint32_t>(id));
}

// The standard library has no hash for pairs, so the map needs this one. Equal pairs must hash
// alike, and the caller puts the smaller id first to make both directions of a connection equal.
struct PairHash {
    std::size_t operator()(const std::pair<std::int64_t, std::int64_t>& p) const noexcept {
        return std::hash<std::int64_t>()(p.first) * 31 + std::hash<std::int64_t>()(p.second);
    }
};

std::string strait(const AdjRow& row) {
    return "Sea strait " + std::to_string(row.from) + "\u2192" + std::to_string(row.to) + ": ";
}

}  // namespace

void to_json(Json& j, const AdjacencyIssue& issue) {
    j = Json::object();
    j["severity"] = issue.severity;
    j["message"] = issue.message;
    j["row"] = issue.row;
}

// Rows are only read, and a row may raise several issues: a strait with a bad through province and
// two inland ends gives one error and two warnings.
std::vector<AdjacencyIssue> validate_adjacency_rows(const std::vector<AdjRow>& rows, const WaterSet& water,
                                                    const ProvinceIdSet& coastal) {
    std::vector<AdjacencyIssue> issues;
    std::unordered_map<std::pair<std::int64_t, std::int64_t>, std::uint64_t, PairHash> first_row_of_pair;
    first_row_of_pair.reserve(rows.size());
    // The number also counts skipped rows, so it stays the index in the list that was sent.
    for (std::uint64_t number = 0; number < rows.size(); ++number) {
        const AdjRow& row = rows[number];
        // A row with both ends negative connects nothing; skipping it here also keeps repeated
        // rows of this kind from being reported as duplicates. One negative end is not enough to
        // skip a row.
        if (row.from < 0 && row.to < 0) continue;
        if (row.kind == "sea") {
            if (!holds(water, row.through))
                issues.push_back(
                    {"error",
                     strait(row) + "through province " + std::to_string(row.through) + " is not a water province",
                     number});
            for (std::int64_t end : {row.from, row.to})
                if (!holds(coastal, end))
                    issues.push_back(
                        {"warning", strait(row) + "endpoint " + std::to_string(end) + " is not a coastal land province",
                         number});
        }
        // The smaller id goes first, so 5→9 and 9→5 share the key {5, 9}. The kind is not part of
        // the key, so a strait and another kind of link between the same provinces count as a
        // duplicate.
        const auto [it, fresh] =
            first_row_of_pair.try_emplace({std::min(row.from, row.to), std::max(row.from, row.to)}, number);
        // try_emplace leaves an existing entry alone, so with the same pair in rows 0, 2 and 5
        // both later rows name row 0.
        if (!fresh)
            issues.push_back({"warning",
                              "Duplicate adjacency " + std::to_string(row.from) + "\u2194" + std::to_string(row.to) +
                                  " (also row " + std::to_string(it->second) + ")",
                              number});
    }
    return issues;
}

Result<std::vector<AdjacencyIssue>> run_adjacency_checks(const gamefiles::GameContext& context,
                                                         const std::vector<AdjRow>& rows) {
    Result<WaterSet> water = read_default_map(context);
    if (!water) return water.failure();
    Result<std::shared_ptr<const ProvinceIdSet>> coastal =
        cached_coastal_provinces(gamefiles::cache_key(context), context);
    if (!coastal) return coastal.failure();
    // The first star opens the result, the second the shared pointer, which keeps the set alive
    // during the checks.
    return validate_adjacency_rows(rows, *water, **coastal);
}

}  // namespace rk::map
