// An application handle that keeps every event a fork sends, so a test can
// wait for the end of a fork and compare the whole sequence. A hook runs on
// the fork's own thread inside each emit, where a cancel lands exactly
// between two entries of the copy.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/src/command_table.hpp"
#include "projects/src/fork.hpp"

namespace rk::projects {

class RecordingApp : public core::AppHandle {
public:
    using Event = std::pair<std::string, Json>;

    void emit(const std::string& event, const Json& payload) override {
        if (on_event) on_event(event, payload);
        std::lock_guard lock(mutex_);
        events_.emplace_back(event, payload);
        changed_.notify_all();
    }

    // Waits for "fork-finished" and for the fork flag to clear after it;
    // false when the fork did not end within the time.
    bool wait_for_finish(std::chrono::seconds limit = std::chrono::seconds(20)) {
        std::unique_lock lock(mutex_);
        bool finished = changed_.wait_for(
            lock, limit, [this] { return !events_.empty() && events_.back().first == "fork-finished"; });
        lock.unlock();
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (finished && fork_in_progress() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return finished && !fork_in_progress();
    }

    std::vector<Event> events() {
        std::lock_guard lock(mutex_);
        return events_;
    }

    // Every event as "name json", one a line.
    std::string transcript() {
        std::string out;
        for (const auto& [name, payload] : events()) out += name + " " + payload.dump() + "\n";
        return out;
    }

    std::function<void(const std::string&, const Json&)> on_event;

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Event> events_;
};

}  // namespace rk::projects
