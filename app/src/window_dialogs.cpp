// The native dialogs: GTK file choosers and message boxes, for the dialog
// operations and for the page's own prompts.
#include "window_dialogs.hpp"

#include <optional>
#include <string>
#include <vector>

#include "core/src/arg_decode.hpp"
#include "host_operations.hpp"

namespace rk::app {

namespace {

// Shows native choosers and message boxes without blocking and reports the outcome through a
// callback. show_dialog decodes the arguments of an operation, answers a bad one at once, and
// otherwise opens a dialog whose "response" handler sends the reply later. The page's own alert
// and confirm prompts take the same message box path through ask_user. What a dialog needs until
// then sits in a heap object owned by its signal connection, so a handler moves the callback out
// before it lets the dialog go.
struct DialogFilter {
    std::string name;
    std::vector<std::string> extensions;

    static Result<DialogFilter> decode_arg(const Json& value) {
        DialogFilter filter;
        core::RecordReader reader(value, "struct DialogFilter");
        reader.required("name", filter.name).required("extensions", filter.extensions);
        if (!reader.ok()) return reader.failure();
        return filter;
    }
};

// Fields left empty get their defaults in choose_paths: directory and multiple count as false, the
// title follows the kind of chooser, and the start folder is the user's home.
struct OpenDialogArgs {
    std::optional<std::string> title, default_path;
    std::optional<bool> directory, multiple;
    std::optional<std::vector<DialogFilter>> filters;

    static Result<OpenDialogArgs> decode_arg(const Json& value) {
        OpenDialogArgs args;
        core::RecordReader reader(value, "struct OpenDialogOptions");
        // The keys are those of the JSON record, hence "defaultPath" for default_path. The reader
        // is asked for failure once, after the whole chain.
        reader.optional("title", args.title)
            .optional("directory", args.directory)
            .optional("multiple", args.multiple)
            .optional("defaultPath", args.default_path)
            .optional("filters", args.filters);
        if (!reader.ok()) return reader.failure();
        return args;
    }
};

// The arguments of message, ask and confirm.
struct MessageDialogArgs {
    std::optional<std::string> title, message, kind;

    static Result<MessageDialogArgs> decode_arg(const Json& value) {
        MessageDialogArgs args;
        core::RecordReader reader(value, "struct MessageDialogOptions");
        reader.optional("title", args.title).optional("message", args.message).optional("kind", args.kind);
        if (!reader.ok()) return reader.failure();
        return args;
    }
};

struct Prompt {
    std::function<void(bool)> done;
};

// Only OK and Yes count as accepted; Cancel, No and the response sent on closing the box all give
// false. The callback is moved out first because destroying the dialog drops the connection that
// owns the Prompt, and it runs last, when the box is already gone.
void on_prompt_response(GtkDialog* dialog, gint response, gpointer data) {
    auto done = std::move(static_cast<Prompt*>(data)->done);
    gtk_widget_destroy(GTK_WIDGET(dialog));
    if (done) done(response == GTK_RESPONSE_OK || response == GTK_RESPONSE_YES);
}

// Runs when the signal connection is released, so a Prompt is freed even if no response ever came.
void free_prompt(gpointer data, GClosure*) { delete static_cast<Prompt*>(data); }

// A modal message box; `done` gets whether the user accepted it (closing the
// box declines).
void ask_user(GtkWindow* parent, const std::string& title, const std::string& message, GtkMessageType type,
              GtkButtonsType buttons, std::function<void(bool)> done) {
    // The message goes in as an argument of "%s", so a percent sign in it is shown and not read as
    // a format.
    GtkWidget* dialog = gtk_message_dialog_new(parent, GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                                               type, buttons, "%s", message.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), title.c_str());
    g_signal_connect_data(dialog, "response", G_CALLBACK(on_prompt_response), new Prompt{std::move(done)}, free_prompt,
                          GConnectFlags(0));
    // Returns at once; the answer arrives through on_prompt_response from the main loop.
    gtk_widget_show(dialog);
}

// The match is exact and case-sensitive. An absent or unknown kind takes the fallback, which lets
// ask and confirm show a question by default.
GtkMessageType message_type(const std::optional<std::string>& kind, GtkMessageType fallback) {
    if (kind == "warning") return GTK_MESSAGE_WARNING;
    if (kind == "error") return GTK_MESSAGE_ERROR;
    if (kind == "info") return GTK_MESSAGE_INFO;
    return fallback;
}

// File-type filters match extensions in any case, as users name files.
std::string extension_pattern(const std::string& extension) {
    // Without this case "*" would become "*.*" and hide files that have no dot in their name.
    if (extension == "*") return "*";
    std::string pattern = "*.";
    for (char c : extension) {
        // Letters become two-way sets and other characters stay: "mp3" gives "*.[mM][pP]3".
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
    // Null is the answer for a cancelled or closed chooser, so the caller can tell it from a
    // failure.
    Result<Json> answer = Json(nullptr);
    if (response == GTK_RESPONSE_ACCEPT) {
        Json paths = Json::array();
        GSList* names = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(native));
        for (GSList* l = names; l; l = l->next) {
            auto* name = static_cast<char*>(l->data);
            // One unusable name fails the whole selection, since JSON text must be UTF-8. The loop
            // still runs to the end because each name has to be freed.
            if (g_utf8_validate(name, -1, nullptr)) paths.push_back(name);
            else answer = fail("The chosen path cannot be used: its name is not UTF-8");
            g_free(name);
        }
        g_slist_free(names);
        // With multiple set the answer is an array even for a single path; otherwise it is the
        // bare path string.
        if (answer && chooser->multiple) answer = std::move(paths);
        else if (answer && !paths.empty()) answer = paths.front();
    }
    // The reply is taken out before the unref, which may release the native dialog and with it the
    // Chooser. Nothing may read chooser after that.
    Reply reply = std::move(chooser->reply);
    g_object_unref(native);
    reply(std::move(answer));
}

void choose_paths(GtkWindow* parent, const OpenDialogArgs& args, Reply reply) {
    bool directory = args.directory.value_or(false);
    std::string shown_title = args.title.value_or(directory ? "Open Folder" : "Open File");
    // The reference returned here is the caller's own and is kept past the end of this function;
    // on_chooser_response gives it up.
    GtkFileChooserNative* native = gtk_file_chooser_native_new(
        shown_title.c_str(), parent,
        directory ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr);
    auto* chooser_widget = GTK_FILE_CHOOSER(native);
    bool multiple = args.multiple.value_or(false);
    gtk_file_chooser_set_select_multiple(chooser_widget, multiple);
    // Without a folder of its own the chooser opens on its list of recent
    // files, where a folder can be neither browsed to nor created: it starts
    // in the user's home folder instead.
    const auto& path = args.default_path;
    // An existing folder is opened and an existing file is preselected in its folder. A path that
    // does not exist is treated like none at all.
    if (path && g_file_test(path->c_str(), G_FILE_TEST_IS_DIR)) gtk_file_chooser_set_current_folder(chooser_widget, path->c_str());
    else if (path && g_file_test(path->c_str(), G_FILE_TEST_EXISTS)) gtk_file_chooser_set_filename(chooser_widget, path->c_str());
    else gtk_file_chooser_set_current_folder(chooser_widget, g_get_home_dir());
    if (!directory && args.filters) {
        for (const DialogFilter& f : *args.filters) {
            GtkFileFilter* filter = gtk_file_filter_new();
            gtk_file_filter_set_name(filter, f.name.c_str());
            // The patterns of one filter are alternatives: a file is listed if it matches any of
            // them.
            for (const std::string& e : f.extensions) gtk_file_filter_add_pattern(filter, extension_pattern(e).c_str());
            // The chooser takes ownership of the filter, so it is not unreferenced here.
            gtk_file_chooser_add_filter(chooser_widget, filter);
        }
    }
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(native), TRUE);
    g_signal_connect_data(native, "response", G_CALLBACK(on_chooser_response), new Chooser{multiple, std::move(reply)},
                          free_chooser, GConnectFlags(0));
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(native));
}

gboolean on_script_dialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer data) {
    auto type = webkit_script_dialog_get_dialog_type(dialog);
    bool confirm = type == WEBKIT_SCRIPT_DIALOG_CONFIRM;
    // FALSE leaves the other kinds, such as text prompts, to WebKit's own handling.
    if (!confirm && type != WEBKIT_SCRIPT_DIALOG_ALERT) return FALSE;
    auto* window = static_cast<GtkWindow*>(data);
    // Kept until the user answers; the page waits for the answer meanwhile.
    webkit_script_dialog_ref(dialog);
    ask_user(window, gtk_window_get_title(window), webkit_script_dialog_get_message(dialog),
             confirm ? GTK_MESSAGE_QUESTION : GTK_MESSAGE_INFO, confirm ? GTK_BUTTONS_OK_CANCEL : GTK_BUTTONS_OK,
             [dialog, confirm](bool accepted) {
                 // The choice must be set before the close, which is what lets the page's script
                 // go on with it. An alert has no choice to set.
                 if (confirm) webkit_script_dialog_confirm_set_confirmed(dialog, accepted);
                 webkit_script_dialog_close(dialog);
                 webkit_script_dialog_unref(dialog);
             });
    return TRUE;
}

}  // namespace

// `reply` is called at once for an unknown operation or arguments that do not decode, before any
// dialog is shown; otherwise it travels with the dialog. Call this on the GTK thread, as it
// creates widgets.
void show_dialog(GtkWindow* parent, std::string_view op, const Json& args, Reply reply) {
    if (op == "plugin:dialog|open") {
        auto options = core::decode_arg<OpenDialogArgs>(args);
        if (!options) return reply(options.failure());
        return choose_paths(parent, *options, std::move(reply));
    }
    bool ask = op == "plugin:dialog|ask", confirm = op == "plugin:dialog|confirm";
    if (op != "plugin:dialog|message" && !ask && !confirm) return reply(operation_not_available(op));
    auto options = core::decode_arg<MessageDialogArgs>(args);
    if (!options) return reply(options.failure());
    std::string title = options->title.value_or(gtk_window_get_title(parent));
    std::string message = options->message.value_or("");
    GtkMessageType type = message_type(options->kind, ask || confirm ? GTK_MESSAGE_QUESTION : GTK_MESSAGE_INFO);
    GtkButtonsType buttons = ask ? GTK_BUTTONS_YES_NO : confirm ? GTK_BUTTONS_OK_CANCEL : GTK_BUTTONS_OK;
    bool answers_choice = ask || confirm;
    ask_user(parent, title, message, type, buttons, [reply = std::move(reply), answers_choice](bool accepted) {
        // ask and confirm answer true or false; message answers null however the box was closed.
        reply(answers_choice ? Json(accepted) : Json(nullptr));
    });
}

// The window is handed over as a bare pointer without a reference, so it must outlive the view's
// connection. It becomes the parent of the prompts and lends them its title.
void show_page_prompts_natively(WebKitWebView* view, GtkWindow* window) {
    g_signal_connect(view, "script-dialog", G_CALLBACK(on_script_dialog), window);
}

}  // namespace rk::app
