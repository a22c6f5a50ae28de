#pragma once
// The claim printout: 49 line images of 96 characters (L1 to L49) that hold
// the claim on the screen and its results, and the order in which 50 records
// are written from them, each after advancing 1, 2 or 3 lines (71 lines on
// paper).  L8, L10 and L12 are never written.
//
// The constant texts are set when the printout is made; the print date and
// the version label once at start-up (set_header); every other variable
// field at each print (fill), from the screen data block, three fields of
// the claim record and the time of printing.  Character fields are copied
// with their full width; a control character in them prints as a space so
// that a line can never break or move on paper.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace qn::printout {

inline constexpr std::size_t line_width = 96;
inline constexpr std::size_t record_width = 100;  // the line image and 4 spaces
inline constexpr int line_count = 49;

struct PrintedLine {
  int line;     // 1 to 49
  int advance;  // lines advanced before the record
};

inline constexpr PrintedLine print_order[] = {
    {1, 1},  {13, 1}, {3, 3},  {2, 1},  {3, 1},  {4, 2},  {5, 1},  {6, 2},  {7, 2},  {9, 2},
    {11, 2}, {13, 3}, {15, 3}, {14, 1}, {15, 1}, {16, 2}, {19, 2}, {20, 1}, {21, 1}, {22, 1},
    {23, 1}, {24, 2}, {25, 1}, {26, 1}, {27, 1}, {28, 1}, {29, 1}, {30, 1}, {31, 1}, {32, 3},
    {33, 1}, {34, 1}, {35, 1}, {36, 1}, {18, 3}, {17, 1}, {18, 1}, {37, 2}, {38, 1}, {39, 1},
    {40, 1}, {41, 1}, {42, 1}, {43, 1}, {44, 1}, {45, 2}, {46, 1}, {47, 1}, {48, 2}, {49, 1},
};
inline constexpr std::size_t record_count = std::size(print_order);

constexpr int lines_on_paper() {
  int n = 0;
  for (const PrintedLine& p : print_order) n += p.advance;
  return n;
}
static_assert(record_count == 50);
static_assert(lines_on_paper() == 71);

class ClaimPrintout {
 public:
  // Constant texts in place, every variable field spaces.
  ClaimPrintout();

  // The print date (CCYYMMDD, shown MM/DD/CCYY) and the 13-character
  // version label of L1; kept for the whole run.
  void set_header(std::string_view start_date_ccyymmdd, std::string_view version_label);

  // Refills every variable field except the header's date and version:
  // `screen` is the screen data block, `bill` the claim record.
  void fill(const char* screen, const char* bill, platform::TimeOfDay now);

  // Line image L`n` (1 to 49), 96 characters.
  std::string_view line(int n) const;
  // Record `i` (0 to 49) of the writing order: its line image and 4 spaces.
  std::string record(std::size_t i) const;

 private:
  void put(int line, int column, std::string_view text);

  std::array<std::array<char, line_width>, line_count> lines_;
};

}  // namespace qn::printout
