// How the window paints: the page's background colour before the page has
// painted, and the web view's painting chosen for the machine.
#pragma once

#include <webkit2/webkit2.h>

namespace rk::app {

// Gives the window and the web view the page's own background, so that from
// its first frame the window shows the page's colour instead of the theme's
// or the compositor's black, and chooses the web view's painting.
void paint_like_the_page(GtkWindow* window, WebKitWebView* view);

// Tells the page, before its scripts run, how pictures decode fastest in this
// web view (globalThis.rkHostCapabilities).
void tell_the_page_how_it_decodes(WebKitWebView* view);

}  // namespace rk::app
