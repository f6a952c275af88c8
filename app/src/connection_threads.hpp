// The bridge's connection threads, one for each open connection, started as
// connections arrive up to a bound, since a fixed pool is held by as many slow
// or idle connections as it has threads and the page's own calls then wait.
// At the bound, a connection that has to wait for a thread has one that waits
// on its peer ended, so that slow peers cannot hold every thread.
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
    // `make_room` is asked to end a connection whenever one has to wait for a
    // thread.
    ConnectionThreads(std::size_t max_threads, std::function<void()> make_room);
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
    const std::function<void()> make_room_;
    std::mutex mutex_;
    std::condition_variable queued_, ended_;
    std::deque<std::function<void()>> connections_;
    std::size_t threads_ = 0, idle_ = 0;
    bool shutting_down_ = false;
};

}  // namespace rk::app
