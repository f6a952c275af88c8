// The application configuration, the permission set and the window icon.
#include "app_config.hpp"

#include <algorithm>
#include <cmath>

namespace rk::app {

namespace {

// Every host operation the main window may call: the ones the UI uses
// (events, window geometry, dialogs, the opener) and the read-only ones of
// the standard set. Anything missing here, such as making the window full
// screen or closing it, is refused.
const char* const kGrantedOperations[] = {
    "plugin:event|listen", "plugin:event|unlisten", "plugin:event|emit", "plugin:event|emit_to",
    "plugin:window|outer_position", "plugin:window|outer_size", "plugin:window|is_maximized",
    "plugin:window|maximize", "plugin:window|unmaximize", "plugin:window|set_size",
    "plugin:window|set_position", "plugin:window|toggle_maximize", "plugin:window|title",
    "plugin:window|theme", "plugin:window|scale_factor", "plugin:window|inner_position",
    "plugin:window|inner_size", "plugin:window|is_minimized", "plugin:window|is_fullscreen",
    "plugin:window|is_focused", "plugin:window|is_decorated", "plugin:window|is_resizable",
    "plugin:window|is_maximizable", "plugin:window|is_minimizable", "plugin:window|is_closable",
    "plugin:window|is_visible", "plugin:window|is_enabled", "plugin:window|is_always_on_top",
    "plugin:window|current_monitor", "plugin:window|primary_monitor", "plugin:window|available_monitors",
    "plugin:window|monitor_from_point", "plugin:window|cursor_position", "plugin:window|get_all_windows",
    "plugin:webview|get_all_webviews", "plugin:webview|webview_position", "plugin:webview|webview_size",
    "plugin:webview|internal_toggle_devtools",
    "plugin:app|name", "plugin:app|version", "plugin:app|identifier", "plugin:app|host_version",
    "plugin:app|bundle_type", "plugin:app|supports_multiple_windows", "plugin:app|register_listener",
    "plugin:app|remove_listener",
    "plugin:path|resolve_directory", "plugin:path|resolve", "plugin:path|normalize", "plugin:path|join",
    "plugin:path|dirname", "plugin:path|basename", "plugin:path|extname", "plugin:path|is_absolute",
    "plugin:image|new", "plugin:image|from_bytes", "plugin:image|from_path", "plugin:image|rgba",
    "plugin:image|size",
    "plugin:menu|new", "plugin:menu|append", "plugin:menu|remove", "plugin:tray|new",
    "plugin:resources|close",
    "plugin:dialog|open", "plugin:dialog|save", "plugin:dialog|message", "plugin:dialog|ask",
    "plugin:dialog|confirm",
    "plugin:opener|open_url", "plugin:opener|reveal_item_in_dir",
};

// A parchment scroll with a quill and a grey cogwheel, drawn from simple
// shapes so the icon needs no image file.
std::vector<std::uint8_t> draw_window_icon() {
    std::vector<std::uint8_t> px(kIconSize * kIconSize * 4, 0);
    auto put = [&](int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        if (x < 0 || y < 0 || x >= kIconSize || y >= kIconSize) return;
        auto* p = &px[(y * kIconSize + x) * 4];
        p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
    };
    // Scroll body with rolled ends.
    for (int y = 6; y < 28; ++y)
        for (int x = 5; x < 23; ++x) put(x, y, 0xe8, 0xd3, 0xa2);
    for (int x = 4; x < 24; ++x) {
        put(x, 5, 0xb8, 0x93, 0x5a), put(x, 6, 0xc9, 0xa6, 0x6b);
        put(x, 27, 0xc9, 0xa6, 0x6b), put(x, 28, 0xb8, 0x93, 0x5a);
    }
    // Text lines.
    for (int line = 0; line < 5; ++line)
        for (int x = 8; x < 20 - (line % 2) * 3; ++x) put(x, 10 + line * 3, 0x7a, 0x5c, 0x3a);
    // Quill: a dark diagonal with a feather.
    for (int i = 0; i < 16; ++i) {
        put(14 + i, 22 - i, 0x40, 0x30, 0x28);
        if (i > 6) put(13 + i, 22 - i, 0xf4, 0xf1, 0xea), put(15 + i, 21 - i, 0xf4, 0xf1, 0xea);
    }
    // Cogwheel at the lower right.
    const double cx = 24.5, cy = 24.5;
    for (int y = 16; y < 32; ++y)
        for (int x = 16; x < 32; ++x) {
            double dx = x - cx, dy = y - cy, r = std::sqrt(dx * dx + dy * dy);
            double angle = std::atan2(dy, dx);
            bool tooth = std::cos(angle * 8) > 0.3;
            if ((r < 5.2 || (tooth && r < 7.0)) && r > 2.0) put(x, y, 0x80, 0x84, 0x8a);
        }
    return px;
}

}  // namespace

bool MainWindowPermissions::allows(std::string_view label, std::string_view operation) const {
    return label == window_label && operations.find(operation) != operations.end();
}

bool opener_url_allowed(std::string_view url) {
    for (std::string_view prefix : {"mailto:", "tel:", "http://", "https://"})
        if (url.substr(0, prefix.size()) == prefix) return true;
    return false;
}

AppContext app_context(const UiAssetTable& assets) {
    AppContext context;
    context.permissions.window_label = context.config.windows.front().label;
    for (const char* op : kGrantedOperations) context.permissions.operations.emplace(op);
    context.icon.rgba = draw_window_icon();
    context.assets = &assets;
    return context;
}

}  // namespace rk::app
