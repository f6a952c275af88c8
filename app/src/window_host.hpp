// The native window of rk-diverar: a GTK 3 window with a WebKitGTK web view
// on the bridge's launch URL, and the host operations that act on it.
#pragma once

#include <gtk/gtk.h>

#include <string>

#include "app_config.hpp"
#include "host_builder.hpp"
#include "host_operations.hpp"
#include "window_geometry.hpp"

namespace rk::app {

// Host operations on the real window. The bridge calls run() from its HTTP
// threads; every operation that touches GTK is carried to the main thread,
// and the calling thread waits for its answer (a dialog answers when the
// user closes it).
class GtkWindowHost : public HostOperations {
public:
    explicit GtkWindowHost(core::AppHandle& events);
    Result<Json> run(std::string_view operation, const Json& args) override;

    // The parts below belong to the main thread.
    GtkWindow* window = nullptr;
    GeometryAnnouncer geometry;
};

// Creates the main window from the configuration and runs the GTK loop on the
// calling (main) thread. Closing the window ends the process with status 0;
// a display that cannot be opened ends it with status 101 and no window.
[[noreturn]] void run_window(const AppContext& context, const HostBuilder& builder, GtkWindowHost& host,
                             const std::string& launch_url);

}  // namespace rk::app
