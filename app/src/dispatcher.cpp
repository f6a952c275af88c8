// Command dispatch on the calling thread, and turning a command's result into
// the answer the UI receives.
#include "dispatcher.hpp"

#include <algorithm>
#include <memory>
#include <new>
#include <variant>

#include "core/src/memory_budget.hpp"

namespace rk::app {

// Runs a command from the table on the calling thread and turns whatever it returns or throws into
// one CommandAnswer. A call is looked up by name, waits for a Place, goes through run_command and
// ends at its responder. The count running_, guarded by mutex_, ties these together: changed_
// wakes both the callers waiting for a place and join, which waits for the count to reach zero.
std::string command_not_found(std::string_view name) {
    std::string out = "Command ";
    out.append(name).append(" not found");
    return out;
}

namespace {

std::string out_of_memory(const std::string& command) { return "Command " + command + " ran out of memory"; }

}  // namespace

// A bound of 0 is raised to 1, since the wait in Place could otherwise never end.
Dispatcher::Dispatcher(const core::CommandTable& table, std::size_t workers)
    : table_(table), workers_(std::max<std::size_t>(workers, 1)) {}

Dispatcher::~Dispatcher() { join(); }

void Dispatcher::join() {
    std::unique_lock lock(mutex_);
    // Zero means that no command is running. A responder may still be writing its answer then,
    // because dispatch gives the place up first.
    changed_.wait(lock, [this] { return running_ == 0; });
}

bool Dispatcher::dispatch(CommandRequest&& request) {
    const core::CommandRow* row = table_.find(request.name);
    if (!row) return false;
    // The place is given up before the answer is written out.
    CommandAnswer answer = [&] {
        Place place(*this);
        return run_command(table_, *row, request.args, *request.app);
    }();
    request.respond(std::move(answer));
    return true;
}

Dispatcher::Place::Place(Dispatcher& dispatcher) : dispatcher_(dispatcher) {
    std::unique_lock lock(dispatcher_.mutex_);
    dispatcher_.changed_.wait(lock, [this] { return dispatcher_.running_ < dispatcher_.workers_; });
    ++dispatcher_.running_;
}

Dispatcher::Place::~Place() {
    {
        std::lock_guard lock(dispatcher_.mutex_);
        --dispatcher_.running_;
    }
    // Waiters want different things, so all are woken: with two workers, a drop from 2 to 1 frees
    // a place but does not satisfy join, and waking join alone would leave a caller asleep.
    dispatcher_.changed_.notify_all();
}

CommandAnswer run_command(const core::CommandTable& table, const core::CommandRow& row, const core::CallArgs& args,
                          core::AppHandle& app) {
    using Kind = CommandAnswer::Kind;
    try {
        core::CommandCall call{row.name, args, app};
        Result<core::Answer> result = table.run(row, call);
        if (!result) return {Kind::Error, result.error()};
        return std::visit(
            [&row_name = row.name](auto& value) -> CommandAnswer {
                using V = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<V, Json>) {
                    // A text that cannot be held is dropped here, before the
                    // tree is destroyed: freeing it first leaves the tree's
                    // destructor the memory it needs.
                    try {
                        // dump throws Json::exception for a string that is not valid UTF-8, which
                        // then fails this call alone.
                        return {Kind::Json, value.dump()};
                    } catch (const Json::exception& e) {
                        return {Kind::Error, e.what()};
                    } catch (const std::bad_alloc&) {
                        return {Kind::Error, out_of_memory(row_name)};
                    }
                } else if constexpr (std::is_same_v<V, core::JsonText>) {
                    return {Kind::Json, std::move(value.text)};
                } else {
                    // The answer shares ownership of the buffer, so large results are not copied
                    // and outlive the command.
                    return {Kind::Bytes, {}, value.shared()};
                }
            },
            *result);
    } catch (const core::MemoryBudgetExceeded& e) {
        // Passed on as it stands; the std::exception handler further down would put "Command ...
        // failed:" before a message.
        return {Kind::Error, e.what()};
    } catch (const std::bad_alloc&) {
        return {Kind::Error, out_of_memory(row.name)};
    } catch (const std::exception& e) {
        return {Kind::Error, "Command " + row.name + " failed: " + e.what()};
    } catch (...) {
        return {Kind::Error, "Command " + row.name + " failed"};
    }
}

}  // namespace rk::app
