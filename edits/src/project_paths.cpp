// Which relative paths a save may touch in a project folder.
#include "project_paths.hpp"

#include <algorithm>

#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/whole_file.hpp"

namespace rk::edits {

namespace fs = std::filesystem;

namespace {

std::vector<std::string_view> split_parts(std::string_view rel) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = rel.find('/', start);
        parts.push_back(rel.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) return parts;
        start = slash + 1;
    }
}

bool is_inside(const fs::path& path, const fs::path& root) {
    auto [r, p] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return r == root.end();
}

}  // namespace

bool is_safe_project_path(const fs::path& canonical_root, std::string_view rel) {
    if (rel.empty() || gamefiles::leaves_root(rel)) return false;
    if (rel.find('\0') != std::string_view::npos || rel.find('\\') != std::string_view::npos) return false;
    const std::vector<std::string_view> parts = split_parts(rel);
    // A drive prefix ("C:" or "c:x") is an absolute path elsewhere.
    const std::string_view first = parts.front();
    if (first.size() >= 2 && first[1] == ':' &&
        ((first[0] >= 'A' && first[0] <= 'Z') || (first[0] >= 'a' && first[0] <= 'z')))
        return false;
    if (parts.back().empty() || parts.back() == ".") return false;
    // The save's own temporaries, journal and lock file are not the user's.
    if (gamefiles::is_write_temporary_name(parts.back())) return false;
    fs::path current = canonical_root;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        if (parts[i].empty() || parts[i] == ".") continue;
        const fs::path next = current / std::string(parts[i]);
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(next, ec);
        if (!fs::exists(status)) return true;  // the rest is made by the save, below `current`
        if (fs::is_symlink(status)) {
            fs::path resolved = fs::canonical(next, ec);
            if (ec || !is_inside(resolved, canonical_root)) return false;
            current = resolved;
        } else if (fs::is_directory(status)) {
            current = next;
        } else {
            return true;  // a file where a folder should be: writing it fails on its own
        }
    }
    return true;
}

std::string normal_relative_path(std::string_view rel) {
    std::string out;
    for (std::string_view part : split_parts(rel)) {
        if (part.empty() || part == ".") continue;
        if (!out.empty()) out.push_back('/');
        out += part;
    }
    return out;
}

}  // namespace rk::edits
