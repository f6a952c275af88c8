// The main window host: the GTK 3 window around the web view, to which the
// page's host operations are carried on GTK's main thread.
#include "window_host.hpp"

#include <webkit2/webkit2.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <future>

#include "startup.hpp"
#include "web_view_rules.hpp"
#include "window_dialogs.hpp"
#include "window_painting.hpp"

namespace rk::app {

namespace {

// One host operation on its way to the main thread. It lives on the stack of
// the bridge thread that waits for the answer.
struct MainThreadCall {
    GtkWindowHost* host;
    std::string_view operation;
    const Json* args;
    std::promise<Result<Json>> answer;
};

// Starts one operation on the main thread; dialogs answer when they close.
void start_operation(GtkWindow* window, std::string_view op, const Json& args, Reply reply) {
    if (op.substr(0, 14) == "plugin:dialog|") return show_dialog(window, op, args, std::move(reply));
    reply(window_operation(window, op, args));
}

gboolean start_on_main_thread(gpointer data) {
    auto* call = static_cast<MainThreadCall*>(data);
    if (!call->host->window) {
        call->answer.set_value(fail("The window is not open"));
        return G_SOURCE_REMOVE;
    }
    start_operation(call->host->window, call->operation, *call->args,
                    [call](Result<Json> answer) { call->answer.set_value(std::move(answer)); });
    return G_SOURCE_REMOVE;
}

void on_destroy(GtkWidget*, gpointer data) {
    static_cast<GtkWindowHost*>(data)->window = nullptr;
    gtk_main_quit();
}

GdkPixbuf* icon_pixbuf(const DefaultWindowIcon& icon) {
    GdkPixbuf* view = gdk_pixbuf_new_from_data(icon.rgba.data(), GDK_COLORSPACE_RGB, TRUE, 8, icon.width, icon.height,
                                               icon.width * 4, nullptr, nullptr);
    GdkPixbuf* copy = gdk_pixbuf_copy(view);
    g_object_unref(view);
    return copy;
}

}  // namespace

GtkWindowHost::GtkWindowHost(core::AppHandle& events) : geometry{events} {}

Result<Json> GtkWindowHost::run(std::string_view operation, const Json& args) {
    // The opener needs no window, so it runs on the calling thread.
    if (operation == "plugin:opener|open_url") return open_url(args);
    MainThreadCall call{this, operation, &args, {}};
    auto answer = call.answer.get_future();
    g_idle_add_full(G_PRIORITY_DEFAULT, start_on_main_thread, &call, nullptr);
    return answer.get();
}

void run_window(const AppContext& context, const HostBuilder& builder, GtkWindowHost& host, const std::string& launch_url) {
    g_set_prgname("rk-diverar");
    if (!gtk_init_check(nullptr, nullptr)) {
        const char* display = std::getenv("DISPLAY");
        exit_run_failed(std::string("cannot open the display ") + (display ? display : "(none)"));
    }
    // GTK took the user's locale; the core parses and prints numbers the C way.
    std::setlocale(LC_NUMERIC, "C");

    const MainWindowConfig& config = context.config.windows.front();
    GtkWindow* window = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    gtk_window_set_title(window, config.title.c_str());
    gtk_window_set_default_size(window, int(config.width), int(config.height));
    GdkGeometry limits{};
    limits.min_width = int(config.min_width);
    limits.min_height = int(config.min_height);
    gtk_window_set_geometry_hints(window, nullptr, &limits, GDK_HINT_MIN_SIZE);
    gtk_window_set_resizable(window, config.resizable);
    gtk_window_set_decorated(window, config.decorations);
    gtk_window_set_deletable(window, config.closable);
    gtk_window_set_keep_above(window, config.always_on_top);
    GdkPixbuf* icon = icon_pixbuf(context.icon);
    gtk_window_set_icon(window, icon);
    g_object_unref(icon);

    GtkWidget* view = new_web_view_with_rules(launch_url, builder.opener_handles_clicks);
    webkit_settings_set_enable_developer_extras(webkit_web_view_get_settings(WEBKIT_WEB_VIEW(view)), config.devtools);
    show_page_prompts_natively(WEBKIT_WEB_VIEW(view), window);
    paint_like_the_page(window, WEBKIT_WEB_VIEW(view));
    tell_the_page_how_it_decodes(WEBKIT_WEB_VIEW(view));
    gtk_container_add(GTK_CONTAINER(window), view);

    host.window = window;
    announce_moves_and_resizes(window, host.geometry);
    g_signal_connect(window, "destroy", G_CALLBACK(on_destroy), &host);

    if (config.maximized) gtk_window_maximize(window);
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), launch_url.c_str());
    gtk_widget_show_all(GTK_WIDGET(window));
    gtk_widget_grab_focus(view);
    gtk_main();

    // The window is closed: nothing is saved at exit, and the bridge's threads
    // (running commands among them) may still be busy, so no destructor runs after this.
    std::fflush(nullptr);
    std::_Exit(0);
}

}  // namespace rk::app
