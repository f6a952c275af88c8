// The bridge's connection threads, one for each open connection, started as
// connections arrive up to a bound, since a fixed pool is held by as many slow
// or idle connections as it has threads and the page's own calls then wait.
#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace rk::app {

class ConnectionThreads : public httplib::TaskQueue {
public:
    explicit ConnectionThreads(std::size_t max_threads);
    ConnectionThreads(const ConnectionThreads&) = delete;
    ConnectionThreads& operator=(const ConnectionThreads&) = delete;

    // Runs `connection` on an idle thread, on a new one while fewer than the
    // bound exist, or else when a thread becomes free.
    void enqueue(std::function<void()> connection) override;
    // Runs what is queued, then waits until every thread has ended.
    void shutdown() override;

private:
    void work();

    const std::size_t max_threads_;
    std::mutex mutex_;
    std::condition_variable queued_, ended_;
    std::deque<std::function<void()>> connections_;
    std::size_t threads_ = 0, idle_ = 0;
    bool shutting_down_ = false;
};

}  // namespace rk::app
