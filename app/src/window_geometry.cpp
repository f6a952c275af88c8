// The GTK window's geometry in physical pixels, read, set and announced for
// the page.
#include "window_geometry.hpp"

#include <algorithm>

#include "core/src/arg_decode.hpp"

namespace rk::app {

namespace {

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    WindowPosition position() const { return {x, y}; }
    WindowSize size() const { return {width, height}; }
};

int scale_of(GtkWindow* window) { return gtk_widget_get_scale_factor(GTK_WIDGET(window)); }

// The window with the frame the window manager put around it.
Rect outer_frame(GtkWindow* window) {
    GdkRectangle r{};
    if (GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(window))) {
        gdk_window_get_frame_extents(gdk, &r);
    } else {
        gtk_window_get_position(window, &r.x, &r.y);
        gtk_window_get_size(window, &r.width, &r.height);
    }
    int s = scale_of(window);
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

Rect inner_area(GtkWindow* window) {
    Rect r;
    if (GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(window))) gdk_window_get_origin(gdk, &r.x, &r.y);
    gtk_window_get_size(window, &r.width, &r.height);
    int s = scale_of(window);
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

bool has_state(GtkWindow* window, GdkWindowState state) {
    GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(window));
    return gdk && (gdk_window_get_state(gdk) & state);
}

// The stored geometry is the outer frame's, so set_size sizes the outer frame
// too: without that, every restore would grow the window by its title bar.
// A frame changes its borders when the window is maximised or restored, and
// the window manager may redraw it an event or two after the client, so the
// first size can miss; it is corrected from later configure events, whose
// client size is the event's own (GTK's may still be the old one).
void resize_outer(GtkWindow* window, int width, int height, int inner_width, int inner_height) {
    int s = scale_of(window);
    Rect outer = outer_frame(window);
    int extra_width = outer.width / s - inner_width, extra_height = outer.height / s - inner_height;
    gtk_window_resize(window, std::max(1, width / s - extra_width), std::max(1, height / s - extra_height));
}

constexpr const char* kPendingOuterSize = "rk-pending-outer-size";

struct PendingOuterSize {
    int width, height;
    int corrections_left;
};

void set_outer_size(GtkWindow* window, int width, int height) {
    auto* pending = g_new(PendingOuterSize, 1);
    *pending = {width, height, 3};
    g_object_set_data_full(G_OBJECT(window), kPendingOuterSize, pending, g_free);
    // A maximised window (also one whose restore the window manager has not
    // done yet) would lose the size to the restore, and GTK sends no second
    // request for the same size: it is asked for once the window is restored.
    if (gtk_window_is_maximized(window)) return;
    int inner_width = 0, inner_height = 0;
    gtk_window_get_size(window, &inner_width, &inner_height);
    resize_outer(window, width, height, inner_width, inner_height);
}

void correct_outer_size(GtkWindow* window, const GdkEventConfigure& event) {
    auto* pending = static_cast<PendingOuterSize*>(g_object_get_data(G_OBJECT(window), kPendingOuterSize));
    if (!pending || gtk_window_is_maximized(window)) return;
    Rect outer = outer_frame(window);
    int s = scale_of(window);
    int extra_width = outer.width / s - event.width, extra_height = outer.height / s - event.height;
    // A frame that does not hold the client is one the window manager has not redrawn yet.
    if (extra_width < 0 || extra_height < 0 || extra_width > 200 || extra_height > 200) return;
    bool reached = outer.width == pending->width && outer.height == pending->height;
    if (reached || pending->corrections_left-- == 0) {
        g_object_set_data(G_OBJECT(window), kPendingOuterSize, nullptr);
        return;
    }
    resize_outer(window, pending->width, pending->height, event.width, event.height);
}

// The size set_outer_size keeps back while the window is maximised.
gboolean on_window_state(GtkWidget* widget, GdkEventWindowState* event, gpointer) {
    const bool restored = (event->changed_mask & GDK_WINDOW_STATE_MAXIMIZED) &&
                          !(event->new_window_state & GDK_WINDOW_STATE_MAXIMIZED);
    GtkWindow* window = GTK_WINDOW(widget);
    auto* pending = static_cast<PendingOuterSize*>(g_object_get_data(G_OBJECT(window), kPendingOuterSize));
    if (restored && pending) {
        int inner_width = 0, inner_height = 0;
        gtk_window_get_size(window, &inner_width, &inner_height);
        resize_outer(window, pending->width, pending->height, inner_width, inner_height);
    }
    return FALSE;
}

gboolean on_configure(GtkWidget* widget, GdkEventConfigure* event, gpointer data) {
    auto& announcer = *static_cast<GeometryAnnouncer*>(data);
    GtkWindow* window = GTK_WINDOW(widget);
    correct_outer_size(window, *event);
    Rect r = outer_frame(window);
    if (!announcer.announced || r.x != announcer.moved_x || r.y != announcer.moved_y)
        announcer.events.emit("window:moved", r.position());
    if (!announcer.announced || r.width != announcer.resized_width || r.height != announcer.resized_height)
        announcer.events.emit("window:resized", r.size());
    announcer.announced = true;
    announcer.moved_x = r.x, announcer.moved_y = r.y, announcer.resized_width = r.width,
    announcer.resized_height = r.height;
    return FALSE;
}

}  // namespace

Result<Json> window_operation(GtkWindow* window, std::string_view op, const Json& args) {
    if (op == "plugin:window|outer_position") return Json(outer_frame(window).position());
    if (op == "plugin:window|outer_size") return Json(outer_frame(window).size());
    if (op == "plugin:window|inner_position") return Json(inner_area(window).position());
    if (op == "plugin:window|inner_size") return Json(inner_area(window).size());
    if (op == "plugin:window|is_maximized") return Json(bool(gtk_window_is_maximized(window)));
    if (op == "plugin:window|maximize") return gtk_window_maximize(window), Json(nullptr);
    if (op == "plugin:window|unmaximize") return gtk_window_unmaximize(window), Json(nullptr);
    if (op == "plugin:window|toggle_maximize") {
        if (gtk_window_is_maximized(window)) gtk_window_unmaximize(window);
        else gtk_window_maximize(window);
        return Json(nullptr);
    }
    if (op == "plugin:window|set_size") {
        auto size = core::decode_arg<WindowSize>(args);
        if (!size) return size.failure();
        set_outer_size(window, size->width, size->height);
        return Json(nullptr);
    }
    if (op == "plugin:window|set_position") {
        auto position = core::decode_arg<WindowPosition>(args);
        if (!position) return position.failure();
        int s = scale_of(window);
        gtk_window_move(window, position->x / s, position->y / s);
        return Json(nullptr);
    }
    if (op == "plugin:window|title") return Json(gtk_window_get_title(window) ? gtk_window_get_title(window) : "");
    if (op == "plugin:window|scale_factor") return Json(scale_of(window));
    if (op == "plugin:window|theme") {
        gboolean dark = FALSE;
        g_object_get(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", &dark, nullptr);
        return Json(dark ? "dark" : "light");
    }
    if (op == "plugin:window|is_minimized") return Json(has_state(window, GDK_WINDOW_STATE_ICONIFIED));
    if (op == "plugin:window|is_fullscreen") return Json(has_state(window, GDK_WINDOW_STATE_FULLSCREEN));
    if (op == "plugin:window|is_always_on_top") return Json(has_state(window, GDK_WINDOW_STATE_ABOVE));
    if (op == "plugin:window|is_focused") return Json(bool(gtk_window_is_active(window)));
    if (op == "plugin:window|is_decorated") return Json(bool(gtk_window_get_decorated(window)));
    if (op == "plugin:window|is_resizable" || op == "plugin:window|is_maximizable")
        return Json(bool(gtk_window_get_resizable(window)));
    if (op == "plugin:window|is_minimizable") return Json(true);
    if (op == "plugin:window|is_closable") return Json(bool(gtk_window_get_deletable(window)));
    if (op == "plugin:window|is_visible") return Json(bool(gtk_widget_get_visible(GTK_WIDGET(window))));
    if (op == "plugin:window|is_enabled") return Json(bool(gtk_widget_get_sensitive(GTK_WIDGET(window))));
    if (op == "plugin:window|cursor_position") {
        int x = 0, y = 0;
        GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(GTK_WIDGET(window)));
        if (GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr)
            gdk_device_get_position(pointer, nullptr, &x, &y);
        int s = scale_of(window);
        return Json(WindowPosition{x * s, y * s});
    }
    return operation_not_available(op);
}

void announce_moves_and_resizes(GtkWindow* window, GeometryAnnouncer& announcer) {
    g_signal_connect(window, "configure-event", G_CALLBACK(on_configure), &announcer);
    g_signal_connect(window, "window-state-event", G_CALLBACK(on_window_state), nullptr);
}

}  // namespace rk::app
