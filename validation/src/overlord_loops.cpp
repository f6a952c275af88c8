#include "overlord_loops.hpp"

#include <algorithm>
#include <unordered_set>

namespace rk::validation {

namespace {

// Per tag met: where its walk meets a tag twice. A tag on a loop meets
// itself; one outside meets the loop's tag it enters by; one whose chain
// reaches a country without overlord meets nothing.
struct WalkEnd {
    bool on_loop = false;
    const std::string* meets = nullptr;
};

}  // namespace

std::vector<std::string> overlord_loop_tags(const OverlordOf& overlord_of) {
    std::unordered_map<std::string_view, WalkEnd> ends;
    ends.reserve(overlord_of.size());
    // The tags of the walk under way, and for each its place on the path.
    std::vector<const std::string*> path;
    std::unordered_map<std::string_view, std::size_t> on_path;
    for (const auto& [subject, unused] : overlord_of) {
        if (ends.count(subject)) continue;
        path.clear();
        on_path.clear();
        const std::string* current = &subject;
        // Where the path's last tag leads: a tag already judged, a loop back
        // into the path, or nothing.
        const WalkEnd* beyond = nullptr;
        std::size_t loop_start = 0;
        bool looped = false;
        for (;;) {
            if (auto judged = ends.find(*current); judged != ends.end()) {
                beyond = &judged->second;
                break;
            }
            if (auto seen = on_path.find(*current); seen != on_path.end()) {
                looped = true;
                loop_start = seen->second;
                break;
            }
            const auto up = overlord_of.find(*current);
            if (up == overlord_of.end()) break;
            on_path.emplace(*current, path.size());
            path.push_back(current);
            current = &up->second;
        }
        std::size_t outside = path.size();
        if (looped) {
            for (std::size_t i = loop_start; i < path.size(); ++i) ends[*path[i]] = {true, path[i]};
            outside = loop_start;
        }
        // Backwards, so that each tag finds its overlord already judged.
        const std::string* next_tag = looped ? path[loop_start] : current;
        WalkEnd next = looped ? WalkEnd{true, next_tag} : beyond ? *beyond : WalkEnd{};
        for (std::size_t i = outside; i-- > 0;) {
            const WalkEnd mine{false, next.on_loop ? next_tag : next.meets};
            ends[*path[i]] = mine;
            next = mine;
            next_tag = path[i];
        }
    }

    std::vector<const std::string*> subjects;
    subjects.reserve(overlord_of.size());
    for (const auto& [subject, unused] : overlord_of) subjects.push_back(&subject);
    std::sort(subjects.begin(), subjects.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
    std::vector<std::string> tags;
    std::unordered_set<std::string_view> reported;
    for (const std::string* subject : subjects) {
        const WalkEnd& end = ends.at(*subject);
        if (end.meets && reported.insert(*end.meets).second) tags.push_back(*end.meets);
    }
    return tags;
}

}  // namespace rk::validation
