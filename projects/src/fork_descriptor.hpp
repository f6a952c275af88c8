// The fork's rewrite of its copy's descriptor: the copy's own name and path
// put in, every other byte kept.
#pragma once

#include <string>
#include <string_view>

namespace rk::projects {

// The descriptor with every "name" and "path" line replaced (line ends
// kept, other bytes untouched) and a path line appended when there was none.
std::string rewrite_descriptor(std::string_view content, std::string_view name, std::string_view path);

// key="value" without a line end, the value in UTF-8 like the rest of a
// descriptor's text.
void append_descriptor_assignment(std::string& out, std::string_view key, std::string_view value);

}  // namespace rk::projects
