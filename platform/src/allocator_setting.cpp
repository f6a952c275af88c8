// The heap's setting for the whole process, and the thread that gives freed
// heap memory back once the process is quiet.
#include "allocator_setting.hpp"

#include <malloc.h>

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <system_error>
#include <thread>

namespace rk::platform {

namespace {

// Allocations of this size or more are mappings of their own.
constexpr std::size_t kOwnMappingBytes = std::size_t{1} << 20;
// Free space at the top of a heap is kept up to this size, not given back.
constexpr std::size_t kKeptHeapTopBytes = std::size_t{2} << 20;

class GivingBack {
public:
    void began() {
        std::lock_guard lock(mutex_);
        ++running_;
        ++events_;
    }
    void ended() {
        std::lock_guard lock(mutex_);
        --running_;
        freed_locked();
    }
    void freed() {
        std::lock_guard lock(mutex_);
        freed_locked();
    }

private:
    void freed_locked() {
        ++events_;
        pending_ = true;
        if (!started_) {
            try {
                std::thread([this] { run(); }).detach();
                started_ = true;
            } catch (const std::system_error&) {
                return;  // no thread to be had: the memory stays with the heaps
            }
        }
        changed_.notify_one();
    }

    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return pending_; });
            // Waits until a whole quiet spell passes with no call running.
            for (;;) {
                const std::size_t seen = events_;
                if (changed_.wait_for(lock, kQuietBeforeGivingBack, [&] { return events_ != seen; })) continue;
                if (running_ == 0) break;
                changed_.wait(lock, [this] { return running_ == 0; });
            }
            pending_ = false;
            lock.unlock();
            ::malloc_trim(0);
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t running_ = 0;
    std::size_t events_ = 0;  // calls begun and ended, frees
    bool pending_ = false;
    bool started_ = false;
};

// Never destroyed: its thread may be waiting while the process ends.
GivingBack& giving_back() {
    static GivingBack& one = *new GivingBack;
    return one;
}

}  // namespace

void use_own_mappings_for_large_buffers() {
    // Large buffers (a map pass, a decoded bitmap, an answer of tens of megabytes) come from their own
    // mappings and go back to the system when freed. By default the allocator raises this bound to the size
    // of the largest buffer freed so far, and every worker thread's arena then keeps such buffers after
    // their call: after the seventeen map modes of a full-size map that held some 150 MiB that nothing used.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kOwnMappingBytes));
    // Fixing that bound also fixes the trim bound at 128 KiB, so a parse that frees a file's small strings
    // gave their pages back and the next file faulted them in again: a third of a script pass. A few
    // megabytes kept at each heap's top cost little beside that.
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(kKeptHeapTopBytes));
}

void heap_work_began() { giving_back().began(); }
void heap_work_ended() { giving_back().ended(); }
void heap_memory_freed() { giving_back().freed(); }

}  // namespace rk::platform
