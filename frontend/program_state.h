#pragma once
// Everything the main program QNHUB091 owns for the whole run: the form's
// data block and the dialog control block, the claim and payment records it
// lends to the driver, and the program-wide values set at start-up
// (START-DATE, NEXT-YEAR, FIRST-EVENT-FLAG) or after each call
// (DIALOG-ERROR, EXIT-STATUS).

#include <array>
#include <cstdint>

#include "records/bill_record.h"
#include "records/dialog_control_block.h"
#include "records/pps_record.h"
#include "records/screen_data_block.h"

namespace qn::frontend {

// The version of the main program and of the pricing package; the label
// shown on the form and printed is PKG-VERSION "_" PGM-VERSION.
inline constexpr const char pgm_version[] = "M09.1";
inline constexpr const char pkg_version[] = "QN-01.5";
inline constexpr const char version_label[] = "QN-01.5_M09.1";

// A copy of the screen layer's last reported error, kept for diagnosis.
struct DialogError {
  std::uint16_t code = 0;
  std::array<unsigned char, 4> details{};
};

struct ProgramState {
  ScreenDataBlock screen{};
  DialogControlBlock control{};
  BillRecord bill{};
  PpsRecord pps{};

  // START-DATE as CCYYMMDD, read once at start-up and never refreshed.
  std::array<char, 8> start_date{'0', '0', '0', '0', '0', '0', '0', '0'};
  int start_year = 0;
  int start_month = 0;
  // NEXT-YEAR: the year of START-DATE plus one.
  int next_year = 0;
  // FIRST-EVENT-FLAG: 'Y' until the working folder has been prepared.
  char first_event_flag = 'Y';
  DialogError dialog_error{};
  // The status of the last call of the screen layer or the driver.
  int exit_status = 0;
};

}  // namespace qn::frontend
