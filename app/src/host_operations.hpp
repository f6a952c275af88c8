// The host operations a page may call besides the program's commands
// ("plugin:window|maximize", "plugin:dialog|open", ...). The bridge checks
// the permission set before anything here runs.
#pragma once

#include <mutex>
#include <string_view>

#include "core/src/command_table.hpp"
#include "core/src/json.hpp"
#include "core/src/result.hpp"

namespace rk::app {

class HostOperations {
public:
    virtual ~HostOperations() = default;
    // Runs one permitted operation with its argument object.
    virtual Result<Json> run(std::string_view operation, const Json& args) = 0;
};

// Hands a URL to the desktop's default handler (xdg-open), without a shell.
// Only the opener's four URL patterns get this far.
Result<void> open_with_system_handler(const std::string& url);

// Reads a whole-number field of an operation's argument object.
Result<int> int_field(const Json& args, const char* key);

// The host without a window (rk-diverar-serve): window operations act on a
// window state held in memory, dialogs are unavailable.
class MemoryWindowHost : public HostOperations {
public:
    explicit MemoryWindowHost(core::AppHandle& events);
    Result<Json> run(std::string_view operation, const Json& args) override;

private:
    core::AppHandle& events_;
    std::mutex mutex_;
    int x_ = 0, y_ = 0, width_ = 1200, height_ = 800;
    bool maximized_ = true;
};

}  // namespace rk::app
