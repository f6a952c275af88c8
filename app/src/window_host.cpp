// The main window: GTK 3 and WebKitGTK. The web view stays on the bridge's
// origin, opens no windows and takes no drops from outside; links the opener
// accepts go to the system's handler; the page's prompts and the dialog
// operations are native GTK dialogs; the window operations act on the GTK
// window and its moves and resizes are announced as events.
#include "window_host.hpp"

#include <webkit2/webkit2.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <iostream>
#include <optional>
#include <thread>

#include "startup.hpp"

namespace rk::app {

namespace {

using Reply = std::function<void(Result<Json>)>;

// One host operation on its way to the main thread. It lives on the stack of
// the bridge thread that waits for the answer.
struct MainThreadCall {
    GtkWindowHost* host;
    std::string_view operation;
    const Json* args;
    std::promise<Result<Json>> answer;
};

std::optional<std::string> string_field(const Json& args, const char* key) {
    auto it = args.is_object() ? args.find(key) : args.end();
    if (it == args.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

bool bool_field(const Json& args, const char* key) {
    auto it = args.is_object() ? args.find(key) : args.end();
    return it != args.end() && it->is_boolean() && it->get<bool>();
}

void hand_to_system(const std::string& url) {
    auto opened = open_with_system_handler(url);
    if (!opened) std::cerr << opened.error() << std::endl;
}

// ---- geometry, in physical pixels ----

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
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

Json position_json(int x, int y) { return Json{{"x", x}, {"y", y}}; }
Json size_json(int width, int height) { return Json{{"width", width}, {"height", height}}; }

// The stored geometry is the outer frame's, so set_size sizes the outer frame
// too: without that, every restore would grow the window by its title bar.
void set_outer_size(GtkWindow* window, int width, int height) {
    int s = scale_of(window);
    Rect outer = outer_frame(window);
    int inner_width = 0, inner_height = 0;
    gtk_window_get_size(window, &inner_width, &inner_height);
    int extra_width = outer.width / s - inner_width, extra_height = outer.height / s - inner_height;
    gtk_window_resize(window, std::max(1, width / s - extra_width), std::max(1, height / s - extra_height));
}

Result<Json> window_operation(GtkWindow* window, std::string_view op, const Json& args) {
    if (op == "plugin:window|outer_position") {
        Rect r = outer_frame(window);
        return position_json(r.x, r.y);
    }
    if (op == "plugin:window|outer_size") {
        Rect r = outer_frame(window);
        return size_json(r.width, r.height);
    }
    if (op == "plugin:window|inner_position") {
        Rect r = inner_area(window);
        return position_json(r.x, r.y);
    }
    if (op == "plugin:window|inner_size") {
        Rect r = inner_area(window);
        return size_json(r.width, r.height);
    }
    if (op == "plugin:window|is_maximized") return Json(bool(gtk_window_is_maximized(window)));
    if (op == "plugin:window|maximize") return gtk_window_maximize(window), Json(nullptr);
    if (op == "plugin:window|unmaximize") return gtk_window_unmaximize(window), Json(nullptr);
    if (op == "plugin:window|toggle_maximize") {
        if (gtk_window_is_maximized(window)) gtk_window_unmaximize(window);
        else gtk_window_maximize(window);
        return Json(nullptr);
    }
    if (op == "plugin:window|set_size") {
        auto w = int_field(args, "width"), h = int_field(args, "height");
        if (!w) return w.failure();
        if (!h) return h.failure();
        set_outer_size(window, *w, *h);
        return Json(nullptr);
    }
    if (op == "plugin:window|set_position") {
        auto x = int_field(args, "x"), y = int_field(args, "y");
        if (!x) return x.failure();
        if (!y) return y.failure();
        int s = scale_of(window);
        gtk_window_move(window, *x / s, *y / s);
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
        return position_json(x * s, y * s);
    }
    return Json(nullptr);
}

// ---- native dialogs ----

struct Prompt {
    std::function<void(bool)> done;
};

void on_prompt_response(GtkDialog* dialog, gint response, gpointer data) {
    auto done = std::move(static_cast<Prompt*>(data)->done);
    gtk_widget_destroy(GTK_WIDGET(dialog));
    if (done) done(response == GTK_RESPONSE_OK || response == GTK_RESPONSE_YES);
}

void free_prompt(gpointer data, GClosure*) { delete static_cast<Prompt*>(data); }

// A modal message box; `done` gets whether the user accepted it (closing the
// box declines).
void ask_user(GtkWindow* parent, const std::string& title, const std::string& message, GtkMessageType type,
              GtkButtonsType buttons, std::function<void(bool)> done) {
    GtkWidget* dialog = gtk_message_dialog_new(parent, GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                                               type, buttons, "%s", message.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), title.c_str());
    g_signal_connect_data(dialog, "response", G_CALLBACK(on_prompt_response), new Prompt{std::move(done)}, free_prompt,
                          GConnectFlags(0));
    gtk_widget_show(dialog);
}

GtkMessageType message_type(const Json& args, GtkMessageType fallback) {
    auto kind = string_field(args, "kind");
    if (kind == "warning") return GTK_MESSAGE_WARNING;
    if (kind == "error") return GTK_MESSAGE_ERROR;
    if (kind == "info") return GTK_MESSAGE_INFO;
    return fallback;
}

// File-type filters match extensions in any case, as users name files.
std::string extension_pattern(const std::string& extension) {
    if (extension == "*") return "*";
    std::string pattern = "*.";
    for (char c : extension) {
        if (g_ascii_isalpha(c)) pattern += {'[', g_ascii_tolower(c), g_ascii_toupper(c), ']'};
        else pattern += c;
    }
    return pattern;
}

struct Chooser {
    bool multiple = false;
    Reply reply;
};

void free_chooser(gpointer data, GClosure*) { delete static_cast<Chooser*>(data); }

void on_chooser_response(GtkNativeDialog* native, gint response, gpointer data) {
    auto* chooser = static_cast<Chooser*>(data);
    Result<Json> answer = Json(nullptr);
    if (response == GTK_RESPONSE_ACCEPT) {
        Json paths = Json::array();
        GSList* names = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(native));
        for (GSList* l = names; l; l = l->next) {
            auto* name = static_cast<char*>(l->data);
            if (g_utf8_validate(name, -1, nullptr)) paths.push_back(name);
            else answer = fail("The chosen path cannot be used: its name is not UTF-8");
            g_free(name);
        }
        g_slist_free(names);
        if (answer && chooser->multiple) answer = std::move(paths);
        else if (answer && !paths.empty()) answer = paths.front();
    }
    Reply reply = std::move(chooser->reply);
    g_object_unref(native);
    reply(std::move(answer));
}

void choose_paths(GtkWindow* parent, const Json& args, Reply reply) {
    bool directory = bool_field(args, "directory");
    auto title = string_field(args, "title");
    std::string shown_title = title.value_or(directory ? "Open Folder" : "Open File");
    GtkFileChooserNative* native = gtk_file_chooser_native_new(
        shown_title.c_str(), parent,
        directory ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr);
    auto* chooser_widget = GTK_FILE_CHOOSER(native);
    bool multiple = bool_field(args, "multiple");
    gtk_file_chooser_set_select_multiple(chooser_widget, multiple);
    if (auto path = string_field(args, "defaultPath")) {
        if (g_file_test(path->c_str(), G_FILE_TEST_IS_DIR)) gtk_file_chooser_set_current_folder(chooser_widget, path->c_str());
        else if (g_file_test(path->c_str(), G_FILE_TEST_EXISTS)) gtk_file_chooser_set_filename(chooser_widget, path->c_str());
    }
    auto filters = args.is_object() ? args.find("filters") : args.end();
    if (!directory && filters != args.end() && filters->is_array()) {
        for (const Json& f : *filters) {
            GtkFileFilter* filter = gtk_file_filter_new();
            if (auto name = string_field(f, "name")) gtk_file_filter_set_name(filter, name->c_str());
            auto extensions = f.is_object() ? f.find("extensions") : f.end();
            if (extensions != f.end() && extensions->is_array())
                for (const Json& e : *extensions)
                    if (e.is_string()) gtk_file_filter_add_pattern(filter, extension_pattern(e.get<std::string>()).c_str());
            gtk_file_chooser_add_filter(chooser_widget, filter);
        }
    }
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(native), TRUE);
    g_signal_connect_data(native, "response", G_CALLBACK(on_chooser_response), new Chooser{multiple, std::move(reply)},
                          free_chooser, GConnectFlags(0));
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(native));
}

// Starts one operation on the main thread; dialogs answer when they close.
void start_operation(GtkWindow* window, std::string_view op, const Json& args, Reply reply) {
    if (op == "plugin:dialog|open") return choose_paths(window, args, std::move(reply));
    bool ask = op == "plugin:dialog|ask", confirm = op == "plugin:dialog|confirm";
    if (op == "plugin:dialog|message" || ask || confirm) {
        std::string title = string_field(args, "title").value_or(gtk_window_get_title(window));
        std::string message = string_field(args, "message").value_or("");
        GtkMessageType type = message_type(args, ask || confirm ? GTK_MESSAGE_QUESTION : GTK_MESSAGE_INFO);
        GtkButtonsType buttons = ask ? GTK_BUTTONS_YES_NO : confirm ? GTK_BUTTONS_OK_CANCEL : GTK_BUTTONS_OK;
        bool answers_choice = ask || confirm;
        return ask_user(window, title, message, type, buttons, [reply = std::move(reply), answers_choice](bool accepted) {
            reply(answers_choice ? Json(accepted) : Json(nullptr));
        });
    }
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

// ---- the web view's rules ----

struct Origin {
    std::string scheme, host;
    int port = -1;
};

Origin origin_of(const std::string& url) {
    Origin origin;
    if (GUri* uri = g_uri_parse(url.c_str(), G_URI_FLAGS_NONE, nullptr)) {
        origin.scheme = g_uri_get_scheme(uri) ? g_uri_get_scheme(uri) : "";
        origin.host = g_uri_get_host(uri) ? g_uri_get_host(uri) : "";
        origin.port = g_uri_get_port(uri);
        g_uri_unref(uri);
    }
    return origin;
}

bool same_origin(const Origin& own, const char* url) {
    if (!url) return false;
    Origin other = origin_of(url);
    return !own.host.empty() && g_ascii_strcasecmp(other.scheme.c_str(), own.scheme.c_str()) == 0 &&
           g_ascii_strcasecmp(other.host.c_str(), own.host.c_str()) == 0 && other.port == own.port;
}

struct WebViewRules {
    Origin origin;
    bool opener_handles_clicks = false;
};

// The opener's click rule as the web view sees a link it is asked to follow:
// for the clicks the page's script could not stop.
bool opener_accepts(WebKitNavigationAction* action, bool new_window, const char* url) {
    if (webkit_navigation_action_get_navigation_type(action) != WEBKIT_NAVIGATION_TYPE_LINK_CLICKED) return false;
    if (webkit_navigation_action_get_mouse_button(action) != 1) return false;
    guint modifiers = webkit_navigation_action_get_modifiers(action);
    if (modifiers & (GDK_META_MASK | GDK_SUPER_MASK | GDK_MOD1_MASK)) return false;
    if (!new_window && !(modifiers & (GDK_CONTROL_MASK | GDK_SHIFT_MASK))) return false;
    return url && opener_url_allowed(url);
}

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer data) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
    const auto& rules = *static_cast<const WebViewRules*>(data);
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* url = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    bool new_window = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION;
    if (!new_window && same_origin(rules.origin, url)) {
        webkit_policy_decision_use(decision);
        return TRUE;
    }
    if (rules.opener_handles_clicks && opener_accepts(action, new_window, url)) hand_to_system(url);
    webkit_policy_decision_ignore(decision);
    return TRUE;
}

GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction*, gpointer) { return nullptr; }

// The page's clicked-link script reports here; the URL is checked again,
// since any script of the page could post to this channel.
void on_opener_click(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer) {
    JSCValue* value = webkit_javascript_result_get_js_value(result);
    if (!jsc_value_is_string(value)) return;
    gchar* text = jsc_value_to_string(value);
    std::string url = text ? text : "";
    g_free(text);
    if (opener_url_allowed(url)) hand_to_system(url);
}

// Installed in every page: the opener's rule for clicked links. It listens
// on the window, so handlers of the page run first and may cancel the click.
constexpr const char* kOpenerClickScript = R"js((function () {
  window.addEventListener('click', function (e) {
    if (e.defaultPrevented || e.button !== 0 || e.metaKey || e.altKey) return;
    var a = e.composedPath().find(function (el) { return el instanceof HTMLAnchorElement; });
    if (!a || !a.hasAttribute('href') || !a.href) return;
    if (a.target !== '_blank' && !e.ctrlKey && !e.shiftKey) return;
    var url;
    try { url = new URL(a.href); } catch (_) { return; }
    if (['http:', 'https:', 'mailto:', 'tel:'].indexOf(url.protocol) < 0) return;
    e.preventDefault();
    window.webkit.messageHandlers.rkOpener.postMessage(url.href);
  });
})();)js";

gboolean on_script_dialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer data) {
    auto type = webkit_script_dialog_get_dialog_type(dialog);
    bool confirm = type == WEBKIT_SCRIPT_DIALOG_CONFIRM;
    if (!confirm && type != WEBKIT_SCRIPT_DIALOG_ALERT) return FALSE;
    auto* window = static_cast<GtkWindow*>(data);
    // Kept until the user answers; the page waits for the answer meanwhile.
    webkit_script_dialog_ref(dialog);
    ask_user(window, gtk_window_get_title(window), webkit_script_dialog_get_message(dialog),
             confirm ? GTK_MESSAGE_QUESTION : GTK_MESSAGE_INFO, confirm ? GTK_BUTTONS_OK_CANCEL : GTK_BUTTONS_OK,
             [dialog, confirm](bool accepted) {
                 if (confirm) webkit_script_dialog_confirm_set_confirmed(dialog, accepted);
                 webkit_script_dialog_close(dialog);
                 webkit_script_dialog_unref(dialog);
             });
    return TRUE;
}

// Drags from other programs (files above all) never reach the page; drags
// that start in the page itself go on as usual.
gboolean on_drag_motion(GtkWidget*, GdkDragContext* context, gint, gint, guint time, gpointer) {
    if (gtk_drag_get_source_widget(context)) return FALSE;
    gdk_drag_status(context, GdkDragAction(0), time);
    return TRUE;
}

gboolean on_drag_drop(GtkWidget*, GdkDragContext* context, gint, gint, guint time, gpointer) {
    if (gtk_drag_get_source_widget(context)) return FALSE;
    gtk_drag_finish(context, FALSE, FALSE, time);
    return TRUE;
}

gboolean on_configure(GtkWidget*, GdkEventConfigure*, gpointer data) {
    auto& host = *static_cast<GtkWindowHost*>(data);
    Rect r = outer_frame(host.window);
    if (!host.announced || r.x != host.moved_x || r.y != host.moved_y)
        host.events.emit("window:moved", position_json(r.x, r.y));
    if (!host.announced || r.width != host.resized_width || r.height != host.resized_height)
        host.events.emit("window:resized", size_json(r.width, r.height));
    host.announced = true;
    host.moved_x = r.x, host.moved_y = r.y, host.resized_width = r.width, host.resized_height = r.height;
    return FALSE;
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

GtkWindowHost::GtkWindowHost(core::AppHandle& events) : events(events) {}

Result<Json> GtkWindowHost::run(std::string_view operation, const Json& args) {
    // The opener needs no window, so it runs on the calling thread.
    if (operation == "plugin:opener|open_url") {
        auto opened = open_with_system_handler(string_field(args, "url").value_or(""));
        if (!opened) return opened.failure();
        return Json(nullptr);
    }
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

    static WebViewRules rules{origin_of(launch_url), builder.opener_handles_clicks};
    WebKitUserContentManager* content = webkit_user_content_manager_new();
    if (builder.opener_handles_clicks) {
        g_signal_connect(content, "script-message-received::rkOpener", G_CALLBACK(on_opener_click), nullptr);
        webkit_user_content_manager_register_script_message_handler(content, "rkOpener");
        WebKitUserScript* script =
            webkit_user_script_new(kOpenerClickScript, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                   WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
        webkit_user_content_manager_add_script(content, script);
        webkit_user_script_unref(script);
    }
    GtkWidget* view = webkit_web_view_new_with_user_content_manager(content);
    g_object_unref(content);
    WebKitSettings* settings = webkit_web_view_get_settings(WEBKIT_WEB_VIEW(view));
    webkit_settings_set_enable_developer_extras(settings, config.devtools);
    webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
    g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), &rules);
    g_signal_connect(view, "create", G_CALLBACK(on_create), nullptr);
    g_signal_connect(view, "script-dialog", G_CALLBACK(on_script_dialog), window);
    g_signal_connect(view, "drag-motion", G_CALLBACK(on_drag_motion), nullptr);
    g_signal_connect(view, "drag-drop", G_CALLBACK(on_drag_drop), nullptr);
    gtk_container_add(GTK_CONTAINER(window), view);

    host.window = window;
    g_signal_connect(window, "configure-event", G_CALLBACK(on_configure), &host);
    g_signal_connect(window, "destroy", G_CALLBACK(on_destroy), &host);

    if (config.maximized) gtk_window_maximize(window);
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), launch_url.c_str());
    gtk_widget_show_all(GTK_WIDGET(window));
    gtk_widget_grab_focus(view);
    gtk_main();

    // The window is closed: nothing is saved at exit, and the bridge's and the
    // workers' threads may still be busy, so no destructor runs after this.
    std::fflush(nullptr);
    std::_Exit(0);
}

}  // namespace rk::app
