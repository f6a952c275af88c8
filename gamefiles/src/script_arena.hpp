// Memory for the blocks of script trees. While a file is parsed, its blocks
// are carved in order from chunks of one arena; a chunk is kept once nothing
// in it is alive, and a next parse takes it with its pages still mapped.
// Freed trees handed back to the system cost a page fault per page on the
// next parse, more than the parse itself on a large file. Outside a parse,
// blocks come from the ordinary heap.
#pragma once

#include <cstddef>
#include <new>
#include <utility>

namespace rk::gamefiles {

// The bytes of one block: from the current thread's parse arena when one is
// open, else from the heap. Both kinds are freed by free_script_bytes, on
// any thread.
void* allocate_script_bytes(std::size_t bytes);
void free_script_bytes(void* p) noexcept;

struct ScriptChunk;

// Opens an arena for the blocks the current thread allocates until the
// scope ends, its first chunk sized for a text of `text_bytes`. Blocks
// outlive the scope: each chunk lives until its last block is freed.
class ScriptArenaScope {
public:
    explicit ScriptArenaScope(std::size_t text_bytes);
    ~ScriptArenaScope();
    ScriptArenaScope(const ScriptArenaScope&) = delete;
    ScriptArenaScope& operator=(const ScriptArenaScope&) = delete;

    // While one is alive, the thread's blocks come from the heap: for a block
    // that grows, whose outgrown copies would stay in the arena.
    class Pause {
    public:
        Pause();
        ~Pause();
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;

    private:
        ScriptArenaScope* paused_;
    };

private:
    friend void* allocate_script_bytes(std::size_t bytes);
    void* carve_from_new_chunk(std::size_t need);
    void leave_chunk() noexcept;

    ScriptArenaScope* previous_;
    ScriptChunk* chunk_ = nullptr;
    char* cursor_ = nullptr;
    char* end_ = nullptr;
    // Blocks carved from chunk_ so far.
    std::size_t carved_ = 0;
    std::size_t next_chunk_bytes_;
};

// The allocator of a tree's blocks. Stateless: any two are equal, so blocks
// move and swap between trees freely.
template <class T>
struct ScriptAllocator {
    using value_type = T;

    ScriptAllocator() noexcept = default;
    template <class U>
    ScriptAllocator(const ScriptAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= alignof(void*), "blocks are aligned to a pointer only");
        if (n > static_cast<std::size_t>(-1) / 2 / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(allocate_script_bytes(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t) noexcept { free_script_bytes(p); }

    // An element made without arguments is default-initialised, not
    // value-initialised: every member of an entry initialises itself, and
    // the zero fill of the whole entry before that cost a tenth of a parse.
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        if constexpr (sizeof...(Args) == 0) {
            ::new (static_cast<void*>(p)) U;
        } else {
            ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
        }
    }

    template <class U>
    friend bool operator==(const ScriptAllocator&, const ScriptAllocator<U>&) noexcept {
        return true;
    }
};

}  // namespace rk::gamefiles
