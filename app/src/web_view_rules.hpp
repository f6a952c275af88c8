// The web view's rules: it stays on the bridge's origin, opens no windows,
// takes no drops from outside, and links the opener accepts go to the
// system's handler.
#pragma once

#include <gtk/gtk.h>

#include <string>

namespace rk::app {

// A web view held to the rules, for pages of `launch_url`'s origin. With
// `opener_handles_clicks`, clicked external links go to the system.
GtkWidget* new_web_view_with_rules(const std::string& launch_url, bool opener_handles_clicks);

}  // namespace rk::app
