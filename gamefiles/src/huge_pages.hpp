// Large buffers backed by transparent huge pages: a 5632x2048 map pass or a
// whole province bitmap writes tens of megabytes into fresh memory, and
// faulting it in 4 KiB pages costs more than the work itself on some machines.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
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

// An allocator whose elements made without a value are left as the memory
// holds them: a buffer of tens of megabytes that is written whole right
// after it is sized costs a pass over its memory less.
template <class T>
struct UninitialisedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
    template <class U>
    UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}

    template <class U>
    void construct(U* at) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};

// Sized without writing its elements; for trivial elements only.
template <class T>
using UninitialisedVector = std::vector<T, UninitialisedAllocator<T>>;

// v sized to n elements (value-initialised unless v is an
// UninitialisedVector), its storage advised and faulted in before the first
// write.
template <class T, class Allocator>
void resize_on_huge_pages(std::vector<T, Allocator>& v, std::size_t n) {
    if (v.capacity() < n) {
        std::vector<T, Allocator> fresh;
        fresh.reserve(n);
        prepare_large_storage(fresh);
        v.swap(fresh);
    }
    v.resize(n);
}

}  // namespace rk::gamefiles
