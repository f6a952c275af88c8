// Little-endian integers appended to a byte string, the byte order of every
// binary file the generator writes (BMP, DDS, TGA).
#pragma once

#include <cstdint>
#include <string>

namespace gen_install {

inline void put_u16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

inline void put_u32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace gen_install
