// The command dispatcher: looks a call's name up in the command table and
// runs the command on the thread that delivered the call. The bridge delivers
// each call on its connection's own thread, which has nothing to do but wait
// for the answer: handing the call to a pool thread and the answer back cost
// two thread wake-ups and a core whose caches hold none of the call's data,
// one to two milliseconds a call on a loaded machine. At most `workers` calls
// run at once; a further one waits on its thread, as it waited in the pool's
// queue before. Every call is answered exactly once through its responder; a
// fault inside a command ends only that call.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "core/src/command_table.hpp"

namespace rk::app {

struct CommandAnswer {
    enum class Kind { Json, Bytes, Error };
    Kind kind;
    // The JSON text or the error sentence.
    std::string body;
    // The raw bytes of a Bytes answer, shared with the command that made them.
    std::shared_ptr<const core::BinaryResponse::Bytes> bytes = nullptr;
};

using Responder = std::function<void(CommandAnswer)>;

struct CommandRequest {
    std::string name;
    core::CallArgs args;
    core::AppHandle* app;
    Responder respond;
};

// "Command {} not found", the answer the host gives for an unknown name.
std::string command_not_found(std::string_view name);

class Dispatcher {
public:
    Dispatcher(const core::CommandTable& table, std::size_t workers);
    // Waits for the running calls to finish.
    ~Dispatcher();

    // Runs the command on the calling thread once fewer than `workers` calls
    // run, answers it through its responder and returns true; for an unknown
    // name releases the request unanswered and returns false, and the caller
    // answers command_not_found.
    bool dispatch(CommandRequest&& request);

    // Waits for the running calls to finish.
    void join();

private:
    // One of the `workers` places, taken for the lifetime of one call.
    class Place {
    public:
        explicit Place(Dispatcher& dispatcher);
        ~Place();
        Place(const Place&) = delete;
        Place& operator=(const Place&) = delete;

    private:
        Dispatcher& dispatcher_;
    };

    const core::CommandTable& table_;
    const std::size_t workers_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t running_ = 0;
};

// Runs one command of the table to its answer on the calling thread.
CommandAnswer run_command(const core::CommandTable& table, const core::CommandRow& row, const core::CallArgs& args,
                          core::AppHandle& app);

}  // namespace rk::app
