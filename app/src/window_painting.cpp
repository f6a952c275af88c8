// The window's painting before and while the page shows.
#include "window_painting.hpp"

#include <glob.h>

namespace rk::app {

namespace {

// The UI's background (--bg-0 in ui/src/app.css, which the start page also
// carries inline).
constexpr GdkRGBA kPageBackground{0x14 / 255.0, 0x18 / 255.0, 0x1d / 255.0, 1.0};

bool has_gpu_render_node() {
    glob_t found{};
    bool any = glob("/dev/dri/renderD*", 0, nullptr, &found) == 0 && found.gl_pathc > 0;
    globfree(&found);
    return any;
}

}  // namespace

void paint_like_the_page(GtkWindow* window, WebKitWebView* view) {
    webkit_web_view_set_background_color(view, &kPageBackground);
    gchar* colour = gdk_rgba_to_string(&kPageBackground);
    gchar* css = g_strdup_printf("window { background-color: %s; }", colour);
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, css, -1, nullptr);
    gtk_style_context_add_provider(gtk_widget_get_style_context(GTK_WIDGET(window)), GTK_STYLE_PROVIDER(provider),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(provider);
    g_free(css);
    g_free(colour);
    // The style above paints once GTK draws; the native window's own
    // background is what the display server shows from the moment it maps
    // the window until then (black otherwise).
    gtk_widget_realize(GTK_WIDGET(window));
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gdk_window_set_background_rgba(gtk_widget_get_window(GTK_WIDGET(window)), &kPageBackground);
    G_GNUC_END_IGNORE_DEPRECATIONS

    // Without a GPU, composited painting runs through a software GL
    // rasteriser: the window stays black for seconds at start and every
    // redraw of a full-size map costs more than WebKit's own CPU painting.
    if (!has_gpu_render_node())
        webkit_settings_set_hardware_acceleration_policy(webkit_web_view_get_settings(view),
                                                         WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
}

void tell_the_page_how_it_decodes(WebKitWebView* view) {
    // An ImageBitmap of a full-size map costs this web view several times
    // what an image element's decode and first draw do; the page's map reads
    // this before its first image. Stated before any script of the page runs.
    WebKitUserScript* script = webkit_user_script_new(
        "globalThis.rkHostCapabilities = Object.freeze({ decodeImagesInElements: true });",
        WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(webkit_web_view_get_user_content_manager(view), script);
    webkit_user_script_unref(script);
}

}  // namespace rk::app
