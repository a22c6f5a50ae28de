#pragma once
// Build step of the form's help: the wage-area codes of the driver's tables
// as C++ source defining msa_wage_areas() and cbsa_wage_areas()
// (wage_areas.h).  The tables are read by the driver's own reader of the
// published data (driver/wage_source.h), so the help and the pricing see the
// same codes; this turns its tables into the list and reads nothing itself.

#include <string>

#include "driver/wage_source.h"

namespace qn::screen_qt {

std::string wage_area_source(const driver::wage_source::Side& msa,
                             const driver::wage_source::Side& cbsa);

}  // namespace qn::screen_qt
