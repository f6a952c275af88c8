// Fuzz target of the BMP reader: a picture of at most 32 bytes per byte of
// file (1-bit pixels as RGBA) or an error.
#include "fuzz_invariants.hpp"
#include "map/src/bmp_decoder.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rk::map::fuzz::decode_in_both_layouts(std::string_view(reinterpret_cast<const char*>(data), size), 32,
                                          [](std::string_view bytes, rk::map::PixelLayout layout) {
                                              return rk::map::decode_bmp(bytes, layout);
                                          });
    return 0;
}
