#pragma once
// One claim of a claim file priced as the form prices it: the row's values
// keyed into a fresh form (the data block as start-up leaves it, START-DATE
// the day given), then the front end's claim entry and the driver, reset
// first so the claim is priced as the first after start-up.  Nothing of one
// claim reaches the next.  One pricer serves one thread.
//
// Before keying, the forms only a file uses are turned into the form's: a
// date as YYYY-MM-DD into MM/DD/YYYY, an empty condition code into NA.  A
// value the form could not hold is refused with the column and the reason,
// and the claim is not priced.

#include <array>
#include <string>
#include <string_view>

#include "batch/claim_columns.h"
#include "batch/driver_pricing.h"
#include "driver/driver.h"
#include "frontend/program_state.h"
#include "records/keyed_entry.h"

namespace qn::platform {
class LibraryLoader;
struct CalendarDate;
}  // namespace qn::platform

namespace qn::batch {

using ClaimValues = std::array<std::string_view, claim_input_count>;

class ClaimPricer {
 public:
  ClaimPricer(platform::LibraryLoader& loader, const platform::CalendarDate& today);

  // Prices the claim whose values (surrounding blanks removed) are given
  // per claim column.  False: a value was refused and `input_error` says
  // which and why; the form is not priced.
  bool price(const ClaimValues& values, std::string& input_error);
  // The form after the last claim priced.
  const char* form() const { return state_.screen.data(); }

 private:
  driver::Driver driver_;
  DriverPricing pricing_;
  frontend::ProgramState start_;
  frontend::ProgramState state_;
  std::array<const keyed::Input*, claim_input_count> inputs_{};
  std::array<char, 10> iso_{};  // a date of the file rearranged into the form's
  std::string why_;
};

}  // namespace qn::batch
