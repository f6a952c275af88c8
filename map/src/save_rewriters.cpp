// The map's rewriters a save calls.
#include "save_rewriters.hpp"

#include "adjacency_rewrite.hpp"
#include "province_bitmap_ops.hpp"
#include "province_scaffold.hpp"

namespace rk::map {

// Fills the map's three members of the table it was handed and returns it, leaving whatever the
// caller set elsewhere in place.
edits::SaveWriters with_map_rewriters(edits::SaveWriters writers) {
    writers.apply_bmp_ops = apply_bmp_ops;
    writers.apply_csv_rewrite = apply_csv_rewrite;
    writers.check_definition_rows = check_new_definition_rows;
    return writers;
}

}  // namespace rk::map
