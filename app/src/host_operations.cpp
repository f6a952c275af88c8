// The host operations shared by both hosts, and the window-less host.
#include "host_operations.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

#include "core/src/arg_decode.hpp"

// Decodes the arguments of host operations, hands URLs to xdg-open and answers window operations
// from state in memory. MemoryWindowHost::run compares the operation's full name with each one it
// knows, and an unmatched name ends in operation_not_available. A setter decodes its argument
// before it changes anything, stores the result under mutex_, and releases the lock before it
// emits the event.
extern char** environ;

namespace rk::app {

// The reads are chained and checked once at the end, so a failure in either field returns the
// failure and never a half-filled position.
Result<WindowPosition> WindowPosition::decode_arg(const Json& value) {
    WindowPosition position;
    core::RecordReader reader(value, "struct WindowPosition");
    reader.required("x", position.x).required("y", position.y);
    if (!reader.ok()) return reader.failure();
    return position;
}

// Found by the JSON library through the argument's namespace; Json(position_) and the event
// payload in run depend on it.
void to_json(Json& j, const WindowPosition& position) { j = Json{{"x", position.x}, {"y", position.y}}; }

Result<WindowSize> WindowSize::decode_arg(const Json& value) {
    WindowSize size;
    core::RecordReader reader(value, "struct WindowSize");
    reader.required("width", size.width).required("height", size.height);
    if (!reader.ok()) return reader.failure();
    return size;
}

void to_json(Json& j, const WindowSize& size) { j = Json{{"width", size.width}, {"height", size.height}}; }

Result<OpenUrlArgs> OpenUrlArgs::decode_arg(const Json& value) {
    OpenUrlArgs args;
    core::RecordReader reader(value, "struct OpenUrlArgs");
    reader.required("url", args.url);
    if (!reader.ok()) return reader.failure();
    return args;
}

Failure operation_not_available(std::string_view operation) {
    return fail("Host operation " + std::string(operation) + " is not available");
}

Result<void> open_with_system_handler(const std::string& url) {
    // The URL is a single argument, so spaces or quotes in it are not split or interpreted. The
    // list must end in a null pointer.
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ);
    // posix_spawnp returns the error number itself, hence rc and not errno. Success means only
    // that the process was started: its exit status is collected later and not reported.
    if (rc != 0) return fail("Failed to open " + url + ": " + std::strerror(rc));
    // Some desktops keep xdg-open running until the browser closes: reap it
    // on a thread of its own so no caller waits for that.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return {};
}

Result<Json> open_url(const Json& args) {
    auto opener = core::decode_arg<OpenUrlArgs>(args);
    if (!opener) return opener.failure();
    auto opened = open_with_system_handler(opener->url);
    if (!opened) return opened.failure();
    return Json(nullptr);
}

MemoryWindowHost::MemoryWindowHost(core::AppHandle& events) : events_(events) {}

Result<Json> MemoryWindowHost::run(std::string_view operation, const Json& args) {
    // 14 is the length of "plugin:dialog|", so this covers every dialog operation; substr shortens
    // itself for a shorter name.
    if (operation.substr(0, 14) == "plugin:dialog|")
        return fail("Native dialogs are not available without the window");
    // Handled before the lock is taken, so starting a process does not hold up window operations.
    if (operation == "plugin:opener|open_url") return open_url(args);
    std::unique_lock lock(mutex_);
    if (operation == "plugin:window|outer_position") return Json(position_);
    if (operation == "plugin:window|outer_size") return Json(size_);
    // Without a window there is no frame, so the inner and outer sizes are the same.
    if (operation == "plugin:window|inner_size") return Json(size_);
    if (operation == "plugin:window|is_maximized") return Json(maximized_);
    if (operation == "plugin:window|maximize" || operation == "plugin:window|unmaximize") {
        maximized_ = operation == "plugin:window|maximize";
        return Json(nullptr);
    }
    if (operation == "plugin:window|set_size") {
        auto size = core::decode_arg<WindowSize>(args);
        if (!size) return size.failure();
        // Each side has its own minimum: a request for 640 x 900 is stored, and announced, as 800
        // x 900.
        size_ = {std::max(size->width, 800), std::max(size->height, 600)};
        Json payload = size_;
        // The payload is copied under the lock and emitted after it. The mutex is not recursive,
        // so a listener calling back into run during emit would otherwise deadlock.
        lock.unlock();
        events_.emit("window:resized", payload);
        return Json(nullptr);
    }
    if (operation == "plugin:window|set_position") {
        auto position = core::decode_arg<WindowPosition>(args);
        if (!position) return position.failure();
        // Stored as given, with no limits applied, unlike the size.
        position_ = *position;
        Json payload = position_;
        lock.unlock();
        events_.emit("window:moved", payload);
        return Json(nullptr);
    }
    if (operation == "plugin:window|title") return Json("RK Diverar");
    return operation_not_available(operation);
}

}  // namespace rk::app
