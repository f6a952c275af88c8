// The GTK window's geometry in physical pixels, read, set and announced for
// the page.
#pragma once

#include <gtk/gtk.h>

#include <string_view>

#include "window_host.hpp"

namespace rk::app {

// Runs one "plugin:window|..." operation on the main thread.
Result<Json> window_operation(GtkWindow* window, std::string_view operation, const Json& args);

// Announces "window:moved" and "window:resized" whenever the host's window
// changes place or size.
void announce_moves_and_resizes(GtkWindowHost& host);

}  // namespace rk::app
