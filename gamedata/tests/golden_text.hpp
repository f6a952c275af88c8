// The expected answers kept as text files in gamedata/tests/golden, read
// from the source tree the tests run against.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace rk::gamedata::test {

inline std::string golden(std::string_view name) {
    const char* source = std::getenv("RK_SOURCE_DIR");
    std::ifstream in((source ? std::filesystem::path(source) : std::filesystem::current_path()) /
                         "gamedata/tests/golden" / name,
                     std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace rk::gamedata::test
