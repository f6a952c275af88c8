// Large buffers backed by transparent huge pages: a 5632x2048 map pass or a
// whole province bitmap writes tens of megabytes into fresh memory, and
// faulting it in 4 KiB pages costs more than the work itself on some machines.
#pragma once

#include <cstddef>
#include <vector>

namespace rk::gamefiles {

// A hint for the whole 2 MiB pages inside [data, data + bytes); ignored for
// small ranges and where the system does not offer huge pages.
void advise_huge_pages(void* data, std::size_t bytes);

// Touches every page of fresh storage [data, data + bytes) on several
// threads: the system zeroes a fresh page on the thread that first writes
// it, and for tens of megabytes that zeroing on one thread costs more than
// the work the buffer is for. Writes zeros; small ranges are left alone.
void fault_in_pages(void* data, std::size_t bytes);

// v sized to n value-initialised elements, its storage advised and faulted
// in before the value-initialisation writes it.
template <class T>
void resize_on_huge_pages(std::vector<T>& v, std::size_t n) {
    if (v.capacity() < n) {
        std::vector<T> fresh;
        fresh.reserve(n);
        advise_huge_pages(fresh.data(), n * sizeof(T));
        fault_in_pages(fresh.data(), n * sizeof(T));
        v.swap(fresh);
    }
    v.resize(n);
}

}  // namespace rk::gamefiles
