// The readers the missing-localisation report is given: the decisions and
// mission series of script content, cut to the fields the report reads.
#pragma once

#include "gamefiles/src/missing_loc_report.hpp"

namespace rk::content {

gamefiles::LocReportReaders loc_report_readers();

}  // namespace rk::content
