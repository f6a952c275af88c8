// A headered payload answer taken apart in the tests: the JSON header text
// and where the payload starts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/src/result.hpp"

namespace rk::map::test {

struct HeaderedAnswer {
    std::string header;
    std::size_t payload_start = 0;
};

inline Result<HeaderedAnswer> split_headered(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 4) return fail("shorter than the length");
    const std::uint32_t length = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | std::uint32_t{bytes[3]} << 24;
    if (bytes.size() - 4 < length) return fail("bad length");
    return HeaderedAnswer{std::string(bytes.begin() + 4, bytes.begin() + 4 + length), 4 + std::size_t{length}};
}

}  // namespace rk::map::test
