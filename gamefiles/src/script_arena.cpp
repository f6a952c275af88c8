// The parse arenas of script trees and the chunks kept for the next parses.
#include "script_arena.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace rk::gamefiles {

// A chunk's count starts at kCredit while an arena carves from it and drops
// by one per block freed; the arena hands back the credit it did not carve
// when it leaves the chunk. The count reaches zero once, when the chunk is
// left and all its blocks are freed, whichever thread frees the last one.
struct ScriptChunk {
    std::atomic<std::size_t> live;
    // Size of the whole allocation, header included.
    std::size_t bytes;
    ScriptChunk* next_kept;
    char* begin() { return reinterpret_cast<char*>(this + 1); }
    char* end() { return reinterpret_cast<char*>(this) + bytes; }
};

namespace {

// Each block is preceded by the address of its chunk, null for a heap block.
constexpr std::size_t kHeader = sizeof(ScriptChunk*);
constexpr std::size_t kAlign = alignof(ScriptChunk*);
constexpr std::size_t kCredit = std::size_t{1} << (sizeof(std::size_t) * 8 - 2);
constexpr unsigned kSmallestClass = 10;
// Chunk sizes are multiples of this.
constexpr std::size_t kChunkStep = std::size_t{1} << kSmallestClass;
// What a tree may leave unused at the end of its last chunk is below this.
constexpr std::size_t kLargestArenaChunk = std::size_t{1} << 20;
// A block larger than this gets a chunk of its own rather than ending the
// current chunk early, and is kept for reuse when freed.
constexpr std::size_t kOwnChunkBlock = std::size_t{64} << 10;
// What is kept at most; beyond it, chunks go back to the system. It holds
// the chunks of the largest file of a full-size game, which at 8 MiB were
// faulted in again on every parse.
constexpr std::size_t kKeptBytes = std::size_t{32} << 20;

static_assert(sizeof(ScriptChunk) % kAlign == 0);

unsigned size_class(std::size_t bytes) {
    return std::max<unsigned>(kSmallestClass, static_cast<unsigned>(std::bit_width(bytes - 1)));
}

// The chunks kept for the next parses, listed by power-of-two class of size
// and shared by all threads, so that what is kept is bounded for the
// process. A parse takes and returns a chunk under the lock, not a block.
struct KeptChunks {
    std::mutex lock;
    std::array<ScriptChunk*, sizeof(std::size_t) * 8> lists{};
    std::size_t bytes = 0;
};

// Never destroyed: trees in static objects are freed after any destructor
// of this file could have run.
KeptChunks& kept() {
    static KeptChunks* const chunks = new KeptChunks;
    return *chunks;
}

thread_local ScriptArenaScope* t_open_arena = nullptr;

// A kept chunk of at least `bytes`: one of the first few of its class that
// is large enough, or any of the next class.
ScriptChunk* take_kept_chunk(KeptChunks& chunks, std::size_t bytes) {
    const unsigned k = size_class(bytes);
    for (unsigned c = k; c < chunks.lists.size() && c <= k + 1; ++c) {
        int looked = 0;
        for (ScriptChunk** link = &chunks.lists[c]; *link && looked < 8; link = &(*link)->next_kept, ++looked) {
            ScriptChunk* found = *link;
            if (found->bytes < bytes) continue;
            *link = found->next_kept;
            chunks.bytes -= found->bytes;
            return found;
        }
    }
    return nullptr;
}

ScriptChunk* take_chunk(std::size_t bytes) {
    const std::size_t size = (bytes + kChunkStep - 1) / kChunkStep * kChunkStep;
    {
        KeptChunks& chunks = kept();
        std::lock_guard<std::mutex> hold(chunks.lock);
        if (ScriptChunk* c = take_kept_chunk(chunks, size)) return c;
    }
    void* raw = std::malloc(size);
    if (!raw) throw std::bad_alloc();
    auto* c = static_cast<ScriptChunk*>(raw);
    c->bytes = size;
    return c;
}

void keep_chunk(ScriptChunk* c) noexcept {
    {
        KeptChunks& chunks = kept();
        std::lock_guard<std::mutex> hold(chunks.lock);
        if (chunks.bytes + c->bytes <= kKeptBytes) {
            ScriptChunk*& head = chunks.lists[size_class(c->bytes)];
            c->next_kept = head;
            head = c;
            chunks.bytes += c->bytes;
            return;
        }
    }
    std::free(c);
}

void release(ScriptChunk* c, std::size_t count) noexcept {
    if (c->live.fetch_sub(count, std::memory_order_acq_rel) == count) keep_chunk(c);
}

std::size_t block_bytes(std::size_t bytes) { return kHeader + (bytes + kAlign - 1) / kAlign * kAlign; }

void* start_block(char* at, ScriptChunk* chunk) {
    *reinterpret_cast<ScriptChunk**>(at) = chunk;
    return at + kHeader;
}

void* block_in_own_chunk(std::size_t need) {
    ScriptChunk* own = take_chunk(need + sizeof(ScriptChunk));
    own->live.store(1, std::memory_order_relaxed);
    return start_block(own->begin(), own);
}

}  // namespace

ScriptArenaScope::ScriptArenaScope(std::size_t text_bytes) : previous_(t_open_arena) {
    // The nested blocks of a file take about as many bytes as its text; a
    // first chunk that is too small only costs a second one, twice as large.
    next_chunk_bytes_ = std::min(text_bytes, kLargestArenaChunk) + sizeof(ScriptChunk);
    t_open_arena = this;
}

ScriptArenaScope::~ScriptArenaScope() {
    leave_chunk();
    t_open_arena = previous_;
}

void ScriptArenaScope::leave_chunk() noexcept {
    if (!chunk_) return;
    release(chunk_, kCredit - carved_);
    chunk_ = nullptr;
    cursor_ = end_ = nullptr;
}

void* ScriptArenaScope::carve_from_new_chunk(std::size_t need) {
    if (need > kOwnChunkBlock) return block_in_own_chunk(need);
    leave_chunk();
    ScriptChunk* c = take_chunk(std::max(next_chunk_bytes_, need + sizeof(ScriptChunk)));
    c->live.store(kCredit, std::memory_order_relaxed);
    next_chunk_bytes_ = std::min(next_chunk_bytes_ * 2, kLargestArenaChunk);
    chunk_ = c;
    cursor_ = c->begin() + need;
    end_ = c->end();
    carved_ = 1;
    return start_block(c->begin(), c);
}

ScriptArenaScope::Pause::Pause() : paused_(t_open_arena) { t_open_arena = nullptr; }
ScriptArenaScope::Pause::~Pause() { t_open_arena = paused_; }

void* allocate_script_bytes(std::size_t bytes) {
    const std::size_t need = block_bytes(bytes);
    if (ScriptArenaScope* arena = t_open_arena) {
        if (need <= static_cast<std::size_t>(arena->end_ - arena->cursor_)) {
            char* at = arena->cursor_;
            arena->cursor_ += need;
            ++arena->carved_;
            return start_block(at, arena->chunk_);
        }
        return arena->carve_from_new_chunk(need);
    }
    // A large block keeps to the thread's chunks even outside a parse: from
    // the heap it would be a mapping of its own, faulted in anew each time.
    if (need > kOwnChunkBlock) return block_in_own_chunk(need);
    void* raw = std::malloc(need);
    if (!raw) throw std::bad_alloc();
    return start_block(static_cast<char*>(raw), nullptr);
}

void free_script_bytes(void* p) noexcept {
    if (!p) return;
    char* at = static_cast<char*>(p) - kHeader;
    ScriptChunk* chunk = *reinterpret_cast<ScriptChunk**>(at);
    if (!chunk) {
        std::free(at);
        return;
    }
    release(chunk, 1);
}

}  // namespace rk::gamefiles
