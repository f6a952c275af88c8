// The headered payload of the binary answers that describe their bytes (mode
// data, icon atlases): a u32 little-endian length, that many bytes of
// compact JSON, then the payload to the end.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace rk::map {

// The length and the header, with room reserved for the payload bytes the
// caller appends.
std::vector<std::uint8_t> start_headered_payload(std::string_view header, std::size_t payload_bytes);

}  // namespace rk::map
