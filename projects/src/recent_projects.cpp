// The recent-projects list: its stored form, its order and its commands.
#include "recent_projects.hpp"

#include <algorithm>
#include <array>
#include <bitset>
#include <functional>
#include <mutex>
#include <set>

#include "core/src/arg_decode.hpp"
#include "core/src/json_optional.hpp"
#include "gamefiles/src/text_case.hpp"
#include "installations.hpp"
#include "project_folder.hpp"
#include "settings_db.hpp"

namespace rk::projects {

namespace fs = std::filesystem;

namespace {

// Serialises this process's own writers of the list before they reach the
// database, whose lock would order them too, but by polling.
std::mutex recent_projects_write_mutex;

// Keeps the recent-projects list as one JSON array under a single settings key. Recording,
// removing and pinning each pass a change to update_recent_projects, which decodes the stored
// text, applies the change and encodes the result under one mutex. Entries are matched by
// recent_project_key, not by their raw paths. Sorting has to come before trimming, because
// trimming counts from the front. Listing works out the missing flag afresh and does not write it
// back.
constexpr std::array<std::string_view, 6> kEntryKeys = {"projectPath", "installPath", "displayName",
                                                        "lastOpened",  "pinned",      "missing"};

// The index doubles as the bit number in the seen set of decode_recent_projects. An unknown key
// gives -1 and may repeat without harm to its entry.
int entry_key_index(std::string_view key) {
    for (std::size_t i = 0; i < kEntryKeys.size(); ++i)
        if (kEntryKeys[i] == key) return static_cast<int>(i);
    return -1;
}

// One unreadable field fails the whole entry; decode_recent_projects then drops that entry and
// keeps the others.
Result<RecentProject> decode_entry(const Json& value) {
    RecentProject entry;
    core::RecordReader reader(value, "struct RecentProject");
    reader.optional("projectPath", entry.project_path)
        .required("installPath", entry.install_path)
        .required("displayName", entry.display_name)
        .required("lastOpened", entry.last_opened);
    if (!reader.ok()) return reader.failure();
    // Absent means false, but null is no boolean.
    for (auto [key, flag] : {std::pair{"pinned", &entry.pinned}, std::pair{"missing", &entry.missing}}) {
        auto it = value.find(key);
        if (it == value.end()) continue;
        auto read = core::decode_arg<bool>(*it);
        if (!read) return read.failure();
        *flag = *read;
    }
    return entry;
}

// The stored text as a list, empty when nothing is stored.
std::vector<RecentProject> recent_projects_of(const std::optional<std::string>& stored) {
    return stored ? decode_recent_projects(*stored) : std::vector<RecentProject>{};
}

}  // namespace

void to_json(Json& j, const RecentProject& entry) {
    j = Json::object();
    put_optional(j, "projectPath", entry.project_path);
    j["installPath"] = entry.install_path;
    j["displayName"] = entry.display_name;
    j["lastOpened"] = entry.last_opened;
    j["pinned"] = entry.pinned;
    j["missing"] = entry.missing;
}

// Makes spellings of one path compare equal: "C:\Mods\Foo\" and "c:/mods/foo" both become
// "c:/mods/foo". Only the text is changed, so "." parts and links are not resolved, and "/" alone
// becomes empty. The result is for comparing, not for opening files.
std::string normalize_path_key(std::string_view path) {
    std::string key(path);
    std::replace(key.begin(), key.end(), '\\', '/');
    while (!key.empty() && key.back() == '/') key.pop_back();
    return gamefiles::to_unicode_lower(key);
}

// A mod's key leaves out the installation, so opening the same mod under another installation
// replaces its entry. The prefix keeps a base game entry apart from a mod whose path equals the
// installation path.
std::string recent_project_key(const std::optional<std::string>& project_path, std::string_view install_path) {
    if (project_path) return normalize_path_key(*project_path);
    return "__base__|" + normalize_path_key(install_path);
}

// Reads the descriptor from disk; a blank or absent name there falls back to the folder's own
// name, then to the path as given.
std::string recent_display_name(const std::optional<std::string>& project_path, std::string_view install_path) {
    if (!project_path) return "Base game @ " + std::string(install_path);
    if (std::optional<std::string> name = descriptor_name(fs::path(*project_path))) return *name;
    return folder_own_name(*project_path).value_or(*project_path);
}

// A clock set before 1970 gives a negative count, which is stored as 0.
std::int64_t unix_millis(std::chrono::system_clock::time_point time) {
    auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    return millis < 0 ? 0 : static_cast<std::int64_t>(millis);
}

std::vector<RecentProject> decode_recent_projects(std::string_view text) {
    // The parser keeps the last of two equal keys silently; the callback
    // notes the elements that repeat one of the six keys, which are damaged.
    int element = -1;
    std::bitset<kEntryKeys.size()> seen;
    std::set<int> repeated;
    auto watch = [&](int depth, Json::parse_event_t event, Json& parsed) {
        using E = Json::parse_event_t;
        // Depth 0 is the outer array, so depth 1 events open its elements and depth 2 keys are the
        // elements' own. Plain values are counted too, which keeps element equal to the index in
        // the parsed array: in [5, {"pinned": true, "pinned": false}] the damaged element is 1.
        if (depth == 1 && (event == E::object_start || event == E::array_start || event == E::value)) {
            ++element;
            seen.reset();
        } else if (depth == 2 && event == E::key) {
            int index = entry_key_index(parsed.get_ref<const std::string&>());
            if (index >= 0) {
                if (seen.test(static_cast<std::size_t>(index))) repeated.insert(element);
                seen.set(static_cast<std::size_t>(index));
            }
        }
        // Returning false would discard the value and shift the later indices.
        return true;
    };
    // The final false turns exceptions off: broken text parses to a discarded value, which is no
    // array and so gives an empty list.
    Json parsed = Json::parse(text.begin(), text.end(), watch, false);
    std::vector<RecentProject> list;
    if (!parsed.is_array()) return list;
    for (std::size_t i = 0; i < parsed.size(); ++i) {
        if (repeated.count(static_cast<int>(i))) continue;
        auto entry = decode_entry(parsed[i]);
        if (entry) list.push_back(std::move(*entry));
    }
    return list;
}

Result<std::string> encode_recent_projects(const std::vector<RecentProject>& list) {
    // dump throws on text that is not valid UTF-8, which a path or name may hold; the exception is
    // turned into a failure here.
    try {
        return Json(list).dump();
    } catch (const Json::exception& e) {
        return fail(std::string("Failed to serialize recent projects: ") + e.what());
    }
}

// pinned is both input and output: it turns true when a removed entry was pinned and is never
// cleared, so reopening a pinned project keeps its pin.
void dedupe_recent_projects(std::vector<RecentProject>& list, std::string_view key, bool& pinned) {
    std::erase_if(list, [&](const RecentProject& entry) {
        if (recent_project_key(entry.project_path, entry.install_path) != key) return false;
        pinned = pinned || entry.pinned;
        return true;
    });
}

// Pinned entries come first, then the newest. A pinned entry opened at 100 stands before unpinned
// ones opened at 300 and 200.
void sort_recent_projects(std::vector<RecentProject>& list) {
    std::stable_sort(list.begin(), list.end(), [](const RecentProject& a, const RecentProject& b) {
        if (a.pinned != b.pinned) return a.pinned;
        return a.last_opened > b.last_opened;
    });
}

void trim_recent_projects(std::vector<RecentProject>& list) {
    std::size_t unpinned = 0;
    // Pinned entries stop at the first test and do not use up the limit. The counter is captured
    // by reference and relies on a front to back walk, so in a sorted list the oldest unpinned
    // entries go.
    std::erase_if(list, [&](const RecentProject& entry) { return !entry.pinned && ++unpinned > kMaxUnpinnedRecent; });
}

void remove_recent_by_key(std::vector<RecentProject>& list, std::string_view key) {
    std::erase_if(list, [&](const RecentProject& entry) {
        return recent_project_key(entry.project_path, entry.install_path) == key;
    });
}

Result<std::vector<RecentProject>> load_recent_projects() {
    auto stored = get_setting(kRecentProjectsKey);
    if (!stored) return stored.failure();
    return recent_projects_of(*stored);
}

Result<void> store_recent_projects(const std::vector<RecentProject>& list) {
    auto text = encode_recent_projects(list);
    if (!text) return text.failure();
    return set_setting(kRecentProjectsKey, *text);
}

namespace {

// The load, change and store of a command that writes the list.
Result<void> update_recent_projects(const std::function<void(std::vector<RecentProject>&)>& change) {
    std::lock_guard lock(recent_projects_write_mutex);
    return update_setting(kRecentProjectsKey, [&](const std::optional<std::string>& stored) {
        std::vector<RecentProject> list = recent_projects_of(stored);
        change(list);
        return encode_recent_projects(list);
    });
}

}  // namespace

Result<void> record_recent_project(std::string_view install_path, const std::optional<std::string>& project_path) {
    RecentProject entry;
    entry.project_path = project_path;
    entry.install_path = std::string(install_path);
    // Found before the update starts, so the descriptor is not read while the mutex is held.
    entry.display_name = recent_display_name(project_path, install_path);
    entry.last_opened = unix_millis(std::chrono::system_clock::now());

    return update_recent_projects([&](std::vector<RecentProject>& list) {
        // Must run before the push, or the new entry would match its own key and be removed. It
        // also has to set entry.pinned before the entry is moved into the list.
        dedupe_recent_projects(list, recent_project_key(project_path, install_path), entry.pinned);
        list.push_back(std::move(entry));
        sort_recent_projects(list);
        trim_recent_projects(list);
    });
}

Result<void> remove_recent_project(std::string_view install_path, const std::optional<std::string>& project_path) {
    return update_recent_projects([&](std::vector<RecentProject>& list) {
        remove_recent_by_key(list, recent_project_key(project_path, install_path));
    });
}

Result<void> set_recent_project_pinned(std::string_view install_path, const std::optional<std::string>& project_path,
                                       bool pinned) {
    return update_recent_projects([&](std::vector<RecentProject>& list) {
        std::string key = recent_project_key(project_path, install_path);
        for (RecentProject& entry : list) {
            // The loop goes on after a match, since a stored list may hold several entries with
            // the same key. An unknown key changes no flag.
            if (recent_project_key(entry.project_path, entry.install_path) == key) entry.pinned = pinned;
        }
        // A changed pin moves the entry to the other group. Unpinning can also exceed the limit,
        // in which case the oldest unpinned entry is dropped, possibly this very one.
        sort_recent_projects(list);
        trim_recent_projects(list);
    });
}

Result<std::vector<RecentProject>> list_recent_projects() {
    auto list = load_recent_projects();
    if (!list) return list.failure();
    for (RecentProject& entry : *list) {
        // Overwrites whatever flag was stored. A base game entry depends on its installation
        // alone; a mod entry needs both the installation and a folder that still looks like a
        // project. Missing entries stay in the list, only marked.
        entry.missing = !is_game_installation(fs::path(entry.install_path)) ||
                        (entry.project_path && !looks_like_mod_project(fs::path(*entry.project_path)));
    }
    return list;
}

}  // namespace rk::projects
