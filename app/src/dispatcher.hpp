// The command dispatcher: looks a call's name up in the command table and
// runs the command as its own task on the worker pool. Every call is
// answered exactly once through its responder; a fault inside a command ends
// only that call.
#pragma once

#include <asio/thread_pool.hpp>

#include <functional>
#include <memory>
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
    ~Dispatcher();

    // Starts the command's task and returns true at once; for an unknown
    // name releases the request unanswered and returns false, and the caller
    // answers command_not_found.
    bool dispatch(CommandRequest&& request);

    // Waits for the running tasks to finish.
    void join();

private:
    const core::CommandTable& table_;
    asio::thread_pool pool_;
};

// Runs one command of the table to its answer on the calling thread.
CommandAnswer run_command(const core::CommandTable& table, const core::CommandRow& row, const core::CallArgs& args,
                          core::AppHandle& app);

}  // namespace rk::app
