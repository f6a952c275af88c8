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

// Faults every page of [data, data + bytes) in, tens of megabytes on
// several threads, before the first write would fault them in one by one;
// the bytes are left as they are. Ranges below 64 KiB are left alone.
void fault_in_pages(void* data, std::size_t bytes);

// The storage of a vector or string just reserved for a large buffer,
// advised and faulted in before its first write.
template <class Buffer>
void prepare_large_storage(Buffer& buffer) {
    const std::size_t bytes = buffer.capacity() * sizeof(*buffer.data());
    advise_huge_pages(buffer.data(), bytes);
    fault_in_pages(buffer.data(), bytes);
}

// v sized to n value-initialised elements, its storage advised and faulted
// in before the value-initialisation writes it.
template <class T>
void resize_on_huge_pages(std::vector<T>& v, std::size_t n) {
    if (v.capacity() < n) {
        std::vector<T> fresh;
        fresh.reserve(n);
        prepare_large_storage(fresh);
        v.swap(fresh);
    }
    v.resize(n);
}

}  // namespace rk::gamefiles
