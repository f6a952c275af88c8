// The web view's rules: it stays on the bridge's origin, opens no windows,
// takes no drops from outside, and links the opener accepts go to the
// system's handler.
#include "web_view_rules.hpp"

#include <webkit2/webkit2.h>

#include <iostream>

#include "app_config.hpp"
#include "host_operations.hpp"

namespace rk::app {

namespace {

void hand_to_system(const std::string& url) {
    auto opened = open_with_system_handler(url);
    if (!opened) std::cerr << opened.error() << std::endl;
}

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

}  // namespace

GtkWidget* new_web_view_with_rules(const std::string& launch_url, bool opener_handles_clicks) {
    // The rules live as long as the process: the one web view never goes away.
    static WebViewRules rules{origin_of(launch_url), opener_handles_clicks};
    WebKitUserContentManager* content = webkit_user_content_manager_new();
    if (opener_handles_clicks) {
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
    webkit_settings_set_javascript_can_open_windows_automatically(webkit_web_view_get_settings(WEBKIT_WEB_VIEW(view)),
                                                                  FALSE);
    g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), &rules);
    g_signal_connect(view, "create", G_CALLBACK(on_create), nullptr);
    g_signal_connect(view, "drag-motion", G_CALLBACK(on_drag_motion), nullptr);
    g_signal_connect(view, "drag-drop", G_CALLBACK(on_drag_drop), nullptr);
    return view;
}

}  // namespace rk::app
