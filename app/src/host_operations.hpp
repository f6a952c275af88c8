// The host operations a page may call besides the program's commands
// ("plugin:window|maximize", "plugin:dialog|open", ...). The bridge checks
// the permission set before anything here runs.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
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

// A window position in physical pixels: the argument of set_position and the
// answer of the position operations.
struct WindowPosition {
    std::int32_t x = 0, y = 0;
    static Result<WindowPosition> decode_arg(const Json& value);
};
void to_json(Json& j, const WindowPosition& position);

// A window size in physical pixels: the argument of set_size and the answer
// of the size operations.
struct WindowSize {
    std::int32_t width = 0, height = 0;
    static Result<WindowSize> decode_arg(const Json& value);
};
void to_json(Json& j, const WindowSize& size);

// The opener's argument.
struct OpenUrlArgs {
    std::string url;
    static Result<OpenUrlArgs> decode_arg(const Json& value);
};

// The answer to a permitted operation that this host does not carry out.
Failure operation_not_available(std::string_view operation);

// Hands a URL to the desktop's default handler (xdg-open), without a shell.
// Only the opener's four URL patterns get this far.
Result<void> open_with_system_handler(const std::string& url);

// The opener's operation, the same in both hosts: it needs no window.
Result<Json> open_url(const Json& args);

// The host without a window (rk-diverar-serve): window operations act on a
// window state held in memory, dialogs are unavailable.
class MemoryWindowHost : public HostOperations {
public:
    explicit MemoryWindowHost(core::AppHandle& events);
    Result<Json> run(std::string_view operation, const Json& args) override;

private:
    core::AppHandle& events_;
    std::mutex mutex_;
    WindowPosition position_;
    WindowSize size_{1200, 800};
    bool maximized_ = true;
};

}  // namespace rk::app
