// The province bitmap rewriter that the edit model calls at save for
// "provinceBmp" edits: their paint and dissolve operations applied in order
// to a decoded copy of map/provinces.bmp. Pure: it opens no file and touches
// no cache. The map view mirrors the same steps on its own image, so the two
// must agree pixel for pixel: testdata/map/bmp_cases.json holds the cases
// for both sides.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/src/result.hpp"
#include "edits/src/typed_edit.hpp"

namespace rk::map {

// The new file's bytes, always an uncompressed 24-bit BMP; the bytes given
// must be a BMP too. Fails with "Failed to decode provinces.bmp: {}" or
// "dissolve needs at least one target province"; nothing is returned then.
Result<std::string> apply_bmp_ops(std::string_view bytes, const std::vector<edits::BmpOp>& ops);

}  // namespace rk::map
