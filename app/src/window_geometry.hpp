// The GTK window's geometry in physical pixels, read, set and announced for
// the page.
#pragma once

#include <gtk/gtk.h>

#include <string_view>

#include "host_operations.hpp"

namespace rk::app {

// Runs one "plugin:window|..." operation on the main thread.
Result<Json> window_operation(GtkWindow* window, std::string_view operation, const Json& args);

// Where a window's announcements go, and the last geometry announced, so
// that a configure event that changes nothing announces nothing. Belongs to
// the main thread.
struct GeometryAnnouncer {
    core::AppHandle& events;
    int moved_x = 0, moved_y = 0, resized_width = 0, resized_height = 0;
    bool announced = false;
};

// Announces "window:moved" and "window:resized" whenever the window changes
// place or size; the announcer outlives the window.
void announce_moves_and_resizes(GtkWindow* window, GeometryAnnouncer& announcer);

}  // namespace rk::app
