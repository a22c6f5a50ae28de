/*
 * Checks keyed MMDDYYYY dates against the calendar and rearranges dates between the keyed, claim
 * record and display forms. The rearranging functions test only the length and move characters as
 * they stand, so validity has to be settled separately by is_valid_keyed_date. The string versions
 * wrap those that write to a caller's buffer.
 */
#include "frontend/date_check.h"

#include <cstring>

#include "records/text.h"

namespace qn::frontend {
namespace {

// Needs digits only, which the all_digits test in is_valid_keyed_date ensures.
int number(std::string_view digits) {
  int n = 0;
  for (char c : digits) n = n * 10 + (c - '0');
  return n;
}

}  // namespace

bool is_leap_year(int year) {
  if (year % 400 == 0) return true;
  // The order matters: 2000 has already returned true, so only centuries such as 1900 stop here.
  if (year % 100 == 0) return false;
  return year % 4 == 0;
}

bool is_valid_keyed_date(std::string_view mmddyyyy, int year_after) {
  if (mmddyyyy.size() != 8) return false;
  // A place that is not a digit would reach the pricing as a date the driver
  // and the calculator cannot read, so it fails here.
  if (!all_digits(mmddyyyy)) return false;
  int month = number(mmddyyyy.substr(0, 2));
  int day = number(mmddyyyy.substr(2, 2));
  int year = number(mmddyyyy.substr(4, 4));

  bool valid = true;
  if (month < 1 || month > 12) valid = false;
  if (year <= year_after) valid = false;
  if (day < 1 || day > 31) {
    valid = false;
  } else {
    switch (month) {
      case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        break;
      case 4: case 6: case 9: case 11:
        if (day > 30) valid = false;
        break;
      default:  // February, and the months already refused above
        if (day > 29 || (day == 29 && !is_leap_year(year))) valid = false;
        break;
    }
  }
  return valid;
}

void keyed_date_to_ccyymmdd(std::string_view mmddyyyy, char* out) {
  if (mmddyyyy.size() != 8) {
    std::memset(out, '0', 8);
    return;
  }
  // "03152007" becomes "20070315": the year moves to the front, then month and day follow as one
  // block.
  std::memcpy(out, mmddyyyy.data() + 4, 4);
  std::memcpy(out + 4, mmddyyyy.data(), 4);
}

std::string keyed_date_to_ccyymmdd(std::string_view mmddyyyy) {
  std::string out(8, '0');
  keyed_date_to_ccyymmdd(mmddyyyy, out.data());
  return out;
}

void ccyymmdd_shown(std::string_view ccyymmdd, char* out) {
  if (ccyymmdd.size() != 8) {
    std::memset(out, ' ', 10);
    return;
  }
  // "20070315" becomes "03/15/2007"; exactly ten characters are written, with no terminating null.
  const char* d = ccyymmdd.data();
  std::memcpy(out, d + 4, 2);
  out[2] = '/';
  std::memcpy(out + 3, d + 6, 2);
  out[5] = '/';
  std::memcpy(out + 6, d, 4);
}

std::string ccyymmdd_shown(std::string_view ccyymmdd) {
  std::string out(10, ' ');
  ccyymmdd_shown(ccyymmdd, out.data());
  return out;
}

}  // namespace qn::frontend
