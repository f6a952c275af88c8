// The fixed configuration of the application: identity, the one window, the
// package information, the window icon and the host operations that the
// main window's pages may call. Built once at start-up; never changes.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/src/user_folders.hpp"
#include "ui_assets.hpp"

namespace rk::app {

struct MainWindowConfig {
    std::string label = "main";
    std::string page = "index.html";
    std::string title = "RK Diverar";
    double width = 1200;
    double height = 800;
    double min_width = 800;
    double min_height = 600;
    bool maximized = true;
    bool resizable = true;
    bool maximizable = true;
    bool minimizable = true;
    bool closable = true;
    bool decorations = true;
    bool visible = true;
    bool focus = true;
    bool fullscreen = false;
    bool always_on_top = false;
    bool devtools = false;
};

struct AppConfig {
    std::string product_name = "RK Diverar";
    std::string version = "0.1.0";
    // Also the name of the program's folder in the user's data folder.
    std::string identifier = platform::kAppIdentifier;
    std::vector<MainWindowConfig> windows = {MainWindowConfig{}};
    std::string front_end = "../build";
    // The pages get no content-security policy and no extra headers.
    bool content_security_policy = false;
};

struct PackageInfo {
    std::string name = "RK Diverar";
    std::string version = "0.1.0";
    std::string description = "An all-in-one tool for viewing, editing, and creating Realmkeeper IV mods";
    std::vector<std::string> authors = {"The RK Diverar developers"};
    std::string package_name = "rk-toolkit";
};

inline constexpr int kIconSize = 32;

// 32x32 RGBA, rows from the top, not premultiplied.
struct DefaultWindowIcon {
    int width = kIconSize;
    int height = kIconSize;
    std::vector<std::uint8_t> rgba;
};

// The host operations pages of one window may call, by operation name
// ("plugin:window|maximize"). The program's own commands need no grant.
struct MainWindowPermissions {
    std::string window_label;
    std::set<std::string, std::less<>> operations;
    // Whether `operation`, called from the window labelled `label`, runs.
    bool allows(std::string_view label, std::string_view operation) const;
};

// URLs the opener hands to the system: "mailto:*", "tel:*", "http://*", "https://*".
bool opener_url_allowed(std::string_view url);

struct AppContext {
    AppConfig config;
    PackageInfo package;
    MainWindowPermissions permissions;
    DefaultWindowIcon icon;
    const UiAssetTable* assets = nullptr;
};

AppContext app_context(const UiAssetTable& assets);

}  // namespace rk::app
