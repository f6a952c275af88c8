// A table keyed by province id for the passes over every pixel: the ids a
// game uses (below a million) index a flat array, so a lookup per run of
// pixels costs no hashing, and a stray larger id costs one hash entry
// instead of a flat array reaching up to it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace rk::map {

template <class T>
class ProvinceIdTable {
public:
    static constexpr std::uint32_t kFlatLimit = 1u << 20;

    const T* find(std::uint32_t id) const {
        if (id < kFlatLimit) return id < flat_.size() && flat_[id] ? &*flat_[id] : nullptr;
        auto it = hashed_.find(id);
        return it == hashed_.end() ? nullptr : &it->second;
    }

    // The entry of id, made from value when there was none; true when made.
    std::pair<T*, bool> try_emplace(std::uint32_t id, T value) {
        if (id >= kFlatLimit) {
            auto [it, inserted] = hashed_.try_emplace(id, std::move(value));
            return {&it->second, inserted};
        }
        if (id >= flat_.size()) flat_.resize(std::size_t{id} + 1);
        if (flat_[id]) return {&*flat_[id], false};
        flat_[id] = std::move(value);
        return {&*flat_[id], true};
    }

private:
    std::vector<std::optional<T>> flat_;
    std::unordered_map<std::uint32_t, T> hashed_;
};

}  // namespace rk::map
