// Which links inside a folder a reader may follow and a save may write
// through. A folder without links costs one lstat per part of the path;
// links are resolved only where one is found.
#include "root_links.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <system_error>
#include <vector>


namespace rk::gamefiles {

namespace fs = std::filesystem;

namespace {

// The link's leading parts of rel, and whether it is the last part.
struct FoundLink {
    std::string parts;
    bool last = false;
};

std::optional<FoundLink> find_first_link(const fs::path& root, std::string_view rel) {
    fs::path current = root;
    std::optional<FoundLink> found;
    std::size_t start = 0;
    std::string walked;
    while (start <= rel.size()) {
        std::size_t end = rel.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = rel.size();
        const std::string_view part = rel.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".") continue;
        if (found) {
            found->last = false;
            break;
        }
        current /= std::string(part);
        if (!walked.empty()) walked.push_back('/');
        walked += part;
        struct stat st;
        if (::lstat(current.c_str(), &st) != 0) return std::nullopt;
        if (S_ISLNK(st.st_mode)) found = FoundLink{walked, true};
    }
    return found;
}

}  // namespace

std::optional<std::string> first_link_on_path(const fs::path& root, std::string_view rel) {
    std::optional<FoundLink> found = find_first_link(root, rel);
    if (!found) return std::nullopt;
    return std::move(found->parts);
}

// Empty parts (a trailing separator) and "." parts do not count.
bool lies_inside(const fs::path& path, const fs::path& folder) {
    auto parts = [](const fs::path& p) {
        std::vector<fs::path> out;
        for (const fs::path& part : p)
            if (!part.empty() && part != ".") out.push_back(part);
        return out;
    };
    const std::vector<fs::path> inner = parts(path);
    const std::vector<fs::path> outer = parts(folder);
    return outer.size() <= inner.size() && std::equal(outer.begin(), outer.end(), inner.begin());
}

bool resolves_inside(const fs::path& path, const fs::path& root) {
    std::error_code ec;
    const fs::path target = fs::canonical(path, ec);
    if (ec) return false;
    const fs::path canonical_root = fs::canonical(root, ec);
    return !ec && lies_inside(target, canonical_root);
}

bool stays_in_root(const fs::path& root, std::string_view rel) {
    if (!first_link_on_path(root, rel)) return true;
    std::string slashed(rel);
    for (char& c : slashed)
        if (c == '\\') c = '/';
    return resolves_inside(root / slashed, root);
}

bool links_out_of(const fs::directory_entry& entry, const fs::path& root) {
    std::error_code ec;
    return entry.is_symlink(ec) && !resolves_inside(entry.path(), root);
}

Result<void> refuse_write_through_link(const fs::path& project, std::string_view rel) {
    std::optional<FoundLink> link = find_first_link(project, rel);
    if (!link) return {};
    return fail("Refusing to write " + std::string(rel) + ": " + (link->last ? std::string("it") : link->parts) +
                " is a symbolic link");
}

}  // namespace rk::gamefiles
