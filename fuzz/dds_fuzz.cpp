// Fuzz target of the DDS reader: a picture of at most 8 bytes per byte of
// file (BC1 blocks) or an error.
#include "fuzz_invariants.hpp"
#include "map/src/dds_decoder.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    rk::Result<rk::map::DecodedImage> image = rk::map::decode_dds(bytes);
    if (image) rk::map::fuzz::check_picture(*image, size, 8);
    return 0;
}
