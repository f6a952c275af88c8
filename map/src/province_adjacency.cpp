// Province adjacency from the pixels of the province map, and its memo cache.
#include "province_adjacency.hpp"

#include <algorithm>
#include <cstddef>

#include "core/src/fan_out.hpp"
#include "gamefiles/src/memo_cache.hpp"

namespace rk::map {

namespace {

gamefiles::MemoCache<gamefiles::CacheKey, ProvinceAdjacency>& adjacency_cache() {
    static gamefiles::MemoCache<gamefiles::CacheKey, ProvinceAdjacency> cache(gamefiles::CacheSlot::ProvinceAdjacency);
    return cache;
}

// The rows run on every core in pieces of this many rows.
constexpr std::size_t kPieceRows = 32;

// Each unordered pair of touching known ids of a piece of rows. Long borders
// repeat the same pair pixel after pixel, so a pair is kept only when it
// differs from the last one seen in the same direction; the piece's pairs
// are then sorted and made unique.
struct PiecePairs {
    std::vector<std::uint64_t> pairs;

    void touch(std::uint32_t a, std::uint32_t b, std::uint64_t& last) {
        if (a == b || a == kNoProvince || b == kNoProvince) return;
        const std::uint64_t pair = a < b ? std::uint64_t{a} << 32 | b : std::uint64_t{b} << 32 | a;
        if (pair == last) return;
        last = pair;
        pairs.push_back(pair);
    }
};

void sort_unique(std::vector<std::uint64_t>& pairs) {
    std::ranges::sort(pairs);
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
}

}  // namespace

ProvinceAdjacency compute_province_adjacency(const ProvinceMap& map) {
    const std::size_t width = map.width;
    std::vector<PiecePairs> pieces((map.height + kPieceRows - 1) / kPieceRows);
    core::fan_out_ranges(map.height, kPieceRows, [&](std::size_t first_row, std::size_t end_row) {
        PiecePairs& piece = pieces[first_row / kPieceRows];
        std::uint64_t last_right = ~std::uint64_t{0};
        std::uint64_t last_below = ~std::uint64_t{0};
        for (std::size_t y = first_row; y < end_row; ++y) {
            const std::uint32_t* row = map.ids.data() + y * width;
            // Most pixels match both neighbours: the loops only compare them.
            for (std::size_t x = 0; x + 1 < width; ++x)
                if (row[x] != row[x + 1]) piece.touch(row[x], row[x + 1], last_right);
            // The last pixel's right neighbour is the row's first: the map wraps.
            if (width > 0) piece.touch(row[width - 1], row[0], last_right);
            if (y + 1 == map.height) continue;
            const std::uint32_t* below = row + width;
            for (std::size_t x = 0; x < width; ++x)
                if (row[x] != below[x]) piece.touch(row[x], below[x], last_below);
        }
        sort_unique(piece.pairs);
    });
    std::vector<std::uint64_t> pairs;
    for (const PiecePairs& piece : pieces) pairs.insert(pairs.end(), piece.pairs.begin(), piece.pairs.end());
    sort_unique(pairs);
    ProvinceAdjacency adjacency;
    for (const std::uint64_t pair : pairs) {
        const auto a = static_cast<std::uint32_t>(pair >> 32);
        const auto b = static_cast<std::uint32_t>(pair);
        adjacency[a].push_back(b);
        adjacency[b].push_back(a);
    }
    return adjacency;
}

Result<std::shared_ptr<const ProvinceAdjacency>> cached_province_adjacency(const gamefiles::CacheKey& key,
                                                                           const gamefiles::GameContext& context) {
    return adjacency_cache().get_or_try_compute(key, [&]() -> Result<ProvinceAdjacency> {
        Result<std::shared_ptr<const ProvinceMap>> map = cached_province_map(key, context);
        if (!map) return map.failure();
        return compute_province_adjacency(**map);
    });
}

}  // namespace rk::map
