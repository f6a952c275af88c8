// Little-endian integers in byte buffers: the byte order of the binary
// picture formats the game keeps (BMP, DDS).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace rk::map {

// The caller has checked that the bytes reach that far.
inline std::uint16_t read_le16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

inline std::uint32_t read_le32(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v |= std::uint32_t(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return v;
}

inline void write_le32(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace rk::map
