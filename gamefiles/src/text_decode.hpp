// UTF-8 decoding of game-file bytes: core's, named here for the readers.
#pragma once

#include "core/src/text_decode.hpp"

namespace rk::gamefiles {

using core::decode_utf8_lossy;
using core::decode_utf8_lossy_in_place;
using core::is_valid_utf8;

}  // namespace rk::gamefiles
