// The native dialogs: GTK file choosers and message boxes, for the dialog
// operations and for the page's own prompts.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <string_view>

#include "core/src/json.hpp"
#include "core/src/result.hpp"

namespace rk::app {

using Reply = std::function<void(Result<Json>)>;

// Shows the dialog of one "plugin:dialog|..." operation over `parent`, on the
// main thread; `reply` gets the answer when the dialog closes.
void show_dialog(GtkWindow* parent, std::string_view operation, const Json& args, Reply reply);

// The page's alert() and confirm() become message boxes over `window`.
void show_page_prompts_natively(WebKitWebView* view, GtkWindow* window);

}  // namespace rk::app
