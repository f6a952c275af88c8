// The length prefix and header of a headered payload.
#include "headered_payload.hpp"

namespace rk::map {

std::vector<std::uint8_t> start_headered_payload(std::string_view header, std::size_t payload_bytes) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(4 + header.size() + payload_bytes);
    const auto length = static_cast<std::uint32_t>(header.size());
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
    bytes.insert(bytes.end(), header.begin(), header.end());
    return bytes;
}

}  // namespace rk::map
