// Fuzz target of the TGA reader: a picture of at most 256 bytes per byte of
// file (a run of 128 one-byte pixels as RGBA) or an error.
#include "fuzz_invariants.hpp"
#include "map/src/tga_decoder.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rk::map::fuzz::decode_in_both_layouts(std::string_view(reinterpret_cast<const char*>(data), size), 256,
                                          [](std::string_view bytes, rk::map::PixelLayout layout) {
                                              return rk::map::decode_tga(bytes, layout);
                                          });
    return 0;
}
