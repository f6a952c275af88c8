// Whole-map buffers backed by transparent huge pages: a 5632x2048 map pass
// writes tens of megabytes into fresh memory, and faulting it in 4 KiB pages
// costs more than the pass itself on some machines.
#pragma once

#include <cstddef>
#include <vector>

namespace rk::map {

// A hint for the whole 2 MiB pages inside [data, data + bytes); ignored for
// small ranges and where the system does not offer huge pages.
void advise_huge_pages(void* data, std::size_t bytes);

// v sized to n value-initialised elements, its storage advised before the
// first write touches it.
template <class T>
void resize_on_huge_pages(std::vector<T>& v, std::size_t n) {
    if (v.capacity() < n) {
        std::vector<T> fresh;
        fresh.reserve(n);
        advise_huge_pages(fresh.data(), n * sizeof(T));
        v.swap(fresh);
    }
    v.resize(n);
}

}  // namespace rk::map
