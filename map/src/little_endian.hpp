// Little-endian integers in byte buffers: the byte order of the binary
// picture formats the game keeps (BMP, TGA, DDS).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace rk::map {

// The caller has checked that the bytes reach that far.
inline std::uint64_t read_le(const std::uint8_t* at, int count) {
    std::uint64_t v = 0;
    for (int i = 0; i < count; ++i) v |= std::uint64_t{at[i]} << (8 * i);
    return v;
}

inline std::uint16_t read_le16(const std::uint8_t* at) { return static_cast<std::uint16_t>(read_le(at, 2)); }
inline std::uint32_t read_le32(const std::uint8_t* at) { return static_cast<std::uint32_t>(read_le(at, 4)); }

inline std::uint16_t read_le16(std::string_view bytes, std::size_t at) {
    return read_le16(reinterpret_cast<const std::uint8_t*>(bytes.data()) + at);
}
inline std::uint32_t read_le32(std::string_view bytes, std::size_t at) {
    return read_le32(reinterpret_cast<const std::uint8_t*>(bytes.data()) + at);
}

inline void write_le32(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace rk::map
