// The adjacency table rebuilt from the editor's row list at save, disturbing
// nothing the user did not change: the header, the line ending, the text of
// unchanged rows, the comment lines and everything from the end marker on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "edits/src/typed_edit.hpp"

namespace rk::map {

// The new bytes of the table for the rows in their wanted order. A row whose
// origin names a row as read with the same values keeps that row's line; any
// other is written from its values in Latin-1, "?" for what Latin-1 cannot
// hold. A comment line (text that gives no row) goes before the first row
// whose origin is the row that followed it in the file, or after the last
// row when that row is gone. Never fails.
std::string apply_csv_rewrite(std::string_view text, const std::vector<edits::RowInput>& rows);

}  // namespace rk::map
