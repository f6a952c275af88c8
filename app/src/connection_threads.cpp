// The bridge's connection threads, started on demand up to a bound.
#include "connection_threads.hpp"

#include <system_error>
#include <thread>

namespace rk::app {

namespace {

// A thread idle this long ends, so a burst of connections leaves no crowd of
// threads behind.
constexpr auto kIdleThreadLife = std::chrono::seconds(30);

}  // namespace

ConnectionThreads::ConnectionThreads(std::size_t max_threads, std::function<void()> make_room)
    : max_threads_(max_threads), make_room_(std::move(make_room)) {}

void ConnectionThreads::enqueue(std::function<void()> connection) {
    {
        std::lock_guard lock(mutex_);
        connections_.push_back(std::move(connection));
        if (connections_.size() <= idle_) return queued_.notify_one();
        if (threads_ < max_threads_) {
            try {
                std::thread([this] { work(); }).detach();
                ++threads_;
                return;
            } catch (const std::system_error&) {
                // Out of threads: the ones there are take it in turn.
            }
        }
        queued_.notify_one();
    }
    make_room_();
}

void ConnectionThreads::shutdown() {
    std::unique_lock lock(mutex_);
    shutting_down_ = true;
    queued_.notify_all();
    ended_.wait(lock, [this] { return threads_ == 0; });
}

void ConnectionThreads::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idle_;
        queued_.wait_for(lock, kIdleThreadLife, [this] { return shutting_down_ || !connections_.empty(); });
        --idle_;
        if (connections_.empty()) break;
        std::function<void()> connection = std::move(connections_.front());
        connections_.pop_front();
        lock.unlock();
        connection();
        lock.lock();
    }
    --threads_;
    ended_.notify_all();
}

}  // namespace rk::app
