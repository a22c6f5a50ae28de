/*
 * Composes the claim printout in memory as fixed-width line images and hands them out as records.
 * Two tables drive it: constant_texts, written once by the constructor, and placements, which
 * fill() walks at each print, editing every value from the screen block or the claim record. All
 * writing goes through put(), which clips at the right edge and blanks control characters. The
 * layout is checked at compile time, so a table entry that runs off the page stops the build. Call
 * set_header() and fill() before reading lines, or their fields are still spaces.
 */
#include "printout/claim_printout.h"

#include <algorithm>

#include "printout/editing_pictures.h"
#include "records/bill_record.h"
#include "records/field.h"
#include "records/screen_data_block.h"

namespace qn::printout {
namespace {

struct ConstantText {
  int line;
  int column;  // 1-based
  std::string_view text;
};

constexpr std::string_view hyphens_96 =
    "------------------------------------------------"
    "------------------------------------------------";

// These are not rewritten by fill(), so a placement that overlaps one would wipe it out for the
// rest of the run. layout_fits() checks only the page edges; keeping entries apart is up to
// whoever edits the tables.
constexpr ConstantText constant_texts[] = {
    {1, 14, "PRINT DATE:"}, {1, 28, "/"}, {1, 31, "/"}, {1, 41, "TIME:"}, {1, 49, ":"},
    {1, 54, ".M."}, {1, 62, "VERSION:"},
    {2, 37, "** Claim Information **"},
    {3, 37, "** ----------------- **"},
    {4, 2, "Provider Information"}, {4, 36, "Patient Information"}, {4, 70, "Claim Information"},
    {5, 2, "-------- -----------"}, {5, 36, "------- -----------"}, {5, 70, "----- -----------"},
    {6, 2, "Type:"}, {6, 36, "Birthdate:"}, {6, 70, "Through Date:"},
    {7, 2, "CBSA:"}, {7, 36, "Weight:"}, {7, 51, "kg."}, {7, 70, "Condition Code:"},
    {9, 2, "MSA:"}, {9, 36, "Height:"}, {9, 51, "cm."}, {9, 70, "Revenue Code:"},
    {11, 36, "Unique Patient ID:"},
    {13, 1, hyphens_96},
    {14, 35, "** PPS Final Payment (tab) **"},
    {15, 35, "** ----------------------- **"},
    {16, 2, "PPS Version Used for Calculations:"}, {16, 53, "For claim through date:"},
    {17, 33, "** Payment Calculations (tab) **"},
    {18, 33, "** -------------------------- **"},
    {19, 2, "Rate Data:"},
    {20, 2, "---- ----"},
    {21, 21, "%"}, {21, 25, "MSA Wage Rate"},
    {22, 21, "%"}, {22, 25, "CBSA Wage Rate"},
    {23, 25, "PPS Wage Adjusted Rate"},
    {24, 2, "Adjustments:"},
    {25, 2, "-----------"},
    {26, 12, "Drug Add-on Factor"},
    {27, 12, "Budget Neutrality Factor"},
    {28, 12, "Age Factor"},
    {29, 12, "BSA Factor"},
    {30, 12, "BMI Factor"},
    {31, 25, "Case Mix Factor Adjusted Rate"},
    {36, 25, "PPS Composite Rate"},
    {37, 2, "MSA Wage Rate"}, {37, 50, "CBSA Wage Rate"},
    {38, 2, "--- ---- ----"}, {38, 50, "---- ---- ----"},
    {39, 54, "Labor"},
    {44, 54, "PLUS"},
    {45, 54, "Non Labor"},
    {48, 54, "TIMES"},
};

enum class Source : unsigned char { screen, bill };
// Each value needs a case in both printed_width() and edited(), and the two must agree on the
// width.
enum class Picture : unsigned char { text, e1, e2, e3, e4, e4b, e5, f3, f4, f5, date };

// A variable field of a line image: where it stands, where it comes from and
// how it is edited.
struct Placement {
  int line;
  int column;  // 1-based
  Source source;
  Field field;
  Picture picture;
};

// S: a field of the screen data block; B: a field of the claim record.
constexpr Placement S(int line, int column, const Field& f, Picture p = Picture::text) {
  return {line, column, Source::screen, f, p};
}
constexpr Placement B(int line, int column, const Field& f, Picture p = Picture::text) {
  return {line, column, Source::bill, f, p};
}

// The same field may stand in two places with different pictures. A zero scr::cbsa_wage_amt prints
// as $0.00 on L22 through e4, but as spaces on L49 through e4b.
constexpr Placement placements[] = {
    S(6, 8, scr::provider_type), B(6, 47, bill::birth_date, Picture::date),
    B(6, 84, bill::thru_date, Picture::date),
    S(7, 8, scr::cbsa), S(7, 44, scr::weight, Picture::e1), S(7, 86, scr::cond_code),
    S(9, 9, scr::msa), S(9, 44, scr::height, Picture::e1), B(9, 84, bill::rev_center_code),
    S(11, 55, scr::patient_id),
    S(16, 38, scr::calc_version), S(16, 78, scr::thru_date_shown),
    S(21, 17, scr::msa_pct, Picture::e2), S(21, 58, scr::msa_wage_amt, Picture::e4),
    S(22, 17, scr::cbsa_pct, Picture::e2), S(22, 58, scr::cbsa_wage_amt, Picture::e4),
    S(23, 58, scr::wage_adj_rate, Picture::e4),
    S(26, 41, scr::drug_factor, Picture::f4),
    S(27, 41, scr::bud_ntr_factor, Picture::f4),
    S(28, 41, scr::age_factor, Picture::f3),
    S(29, 41, scr::bsa_factor, Picture::f4),
    S(30, 41, scr::bmi_factor, Picture::f4),
    S(31, 58, scr::case_mix_rate, Picture::e4),
    S(32, 12, scr::train_title),
    S(33, 12, scr::train_line_1), S(33, 61, scr::train_amt, Picture::e5),
    S(34, 12, scr::train_line_2),
    S(35, 12, scr::train_line_3),
    S(36, 58, scr::final_amt, Picture::e4),
    S(39, 5, scr::msa_line_1), S(39, 37, scr::msa_amt_1, Picture::e4b),
    S(40, 5, scr::msa_line_2), S(40, 37, scr::msa_amt_2, Picture::e4b),
    S(40, 52, scr::cbsa_line_1), S(40, 84, scr::base_rate, Picture::e4b),
    S(41, 5, scr::msa_line_3), S(41, 37, scr::msa_amt_3, Picture::e4b),
    S(41, 52, scr::cbsa_line_2), S(41, 86, scr::labor_pct, Picture::f5),
    S(42, 5, scr::msa_line_4), S(42, 37, scr::msa_amt_4, Picture::e4b),
    S(42, 52, scr::cbsa_line_3), S(42, 86, scr::wage_index, Picture::e3),
    S(43, 5, scr::msa_line_5), S(43, 37, scr::msa_amt_5, Picture::e4b),
    S(46, 52, scr::cbsa_line_4), S(46, 84, scr::base_rate, Picture::e4b),
    S(47, 52, scr::cbsa_line_5), S(47, 86, scr::nonlabor_pct, Picture::f5),
    S(49, 52, scr::cbsa_line_6), S(49, 84, scr::cbsa_wage_amt, Picture::e4b),
};

// Header fields of L1.
constexpr int date_column = 26;
// The seven characters of clock_text() fill columns 47 to 53: the colon falls on the constant one
// at 49, and the A or P comes right before the ".M." at 54.
constexpr int clock_column = 47;
constexpr int version_column = 71;
constexpr std::size_t version_width = 13;

// The widths repeat what the picture functions return, e.g. e1 has three digits, a point and two
// decimals, which makes 6. Text takes the full width of its field.
constexpr std::size_t printed_width(const Placement& p) {
  switch (p.picture) {
    case Picture::text: return p.field.width;
    case Picture::e1: return 6;
    case Picture::e2: return 3;
    case Picture::e3: return 7;
    case Picture::e4:
    case Picture::e4b: return 9;
    case Picture::e5: return 3;
    case Picture::f3: return 5;
    case Picture::f4: return 6;
    case Picture::f5: return 7;
    case Picture::date: return 10;
  }
  return 0;
}

// Columns are 1-based, so the last column used is column - 1 + width: an f5 field at column 86
// ends at 92 and fits within 96, while the row of hyphens on L13 ends exactly at 96.
constexpr bool layout_fits() {
  for (const ConstantText& c : constant_texts)
    if (c.line < 1 || c.line > line_count || c.column < 1 ||
        c.column - 1 + c.text.size() > line_width)
      return false;
  for (const Placement& p : placements)
    if (p.line < 1 || p.line > line_count || p.column < 1 ||
        static_cast<std::size_t>(p.column - 1) + printed_width(p) > line_width)
      return false;
  return true;
}
static_assert(layout_fits());
static_assert(hyphens_96.size() == line_width);

// `record` must be the block that p.field belongs to, since the field is looked up in it without a
// check; fill() chooses it by p.source.
std::string edited(const Placement& p, const char* record) {
  switch (p.picture) {
    case Picture::text: return std::string(text(record, p.field));
    // The date is edited as characters, not as a number, because picture_date() only rearranges
    // its digits.
    case Picture::date: return picture_date(text(record, p.field));
    case Picture::e1: return picture_e1(value(record, p.field));
    case Picture::e2: return picture_e2(value(record, p.field));
    case Picture::e3: return picture_e3(value(record, p.field));
    case Picture::e4: return picture_e4(value(record, p.field));
    case Picture::e4b: return picture_e4b(value(record, p.field));
    case Picture::e5: return picture_e5(value(record, p.field));
    case Picture::f3: return picture_f3(value(record, p.field));
    case Picture::f4: return picture_f4(value(record, p.field));
    case Picture::f5: return picture_f5(value(record, p.field));
  }
  return std::string(printed_width(p), ' ');
}

char printable(char c) {
  // Where char is signed, a byte from 0x80 up would compare as negative and be blanked; as
  // unsigned it is kept.
  auto u = static_cast<unsigned char>(c);
  return (u < 0x20 || u == 0x7F) ? ' ' : c;
}

}  // namespace

ClaimPrintout::ClaimPrintout() {
  for (auto& l : lines_) l.fill(' ');
  for (const ConstantText& c : constant_texts) put(c.line, c.column, c.text);
}

// `line` must be 1 to 49, as it is used as an index unchecked. The column is guarded by the
// clipping below.
void ClaimPrintout::put(int line, int column, std::string_view text) {
  auto& l = lines_[static_cast<std::size_t>(line - 1)];
  std::size_t at = static_cast<std::size_t>(column - 1);
  // The inner min keeps the subtraction from wrapping below zero. Thirteen characters at column 90
  // leave room for 7, so 7 are written; a start beyond column 96 writes none.
  std::size_t n = std::min(text.size(), line_width - std::min(at, line_width));
  for (std::size_t i = 0; i < n; ++i) l[at + i] = printable(text[i]);
}

void ClaimPrintout::set_header(std::string_view start_date_ccyymmdd,
                               std::string_view version_label) {
  put(1, date_column, picture_date(start_date_ccyymmdd));
  // Cut or padded to exactly 13 characters, so a shorter label leaves nothing of an earlier one
  // behind.
  std::string label(version_label.substr(0, version_width));
  label.resize(version_width, ' ');
  put(1, version_column, label);
}

// The lines are not cleared first. Edited fields keep a fixed width, with spaces for what is
// absent, so each one covers what the previous claim left there.
void ClaimPrintout::fill(const char* screen, const char* bill, platform::TimeOfDay now) {
  put(1, clock_column, clock_text(now));
  for (const Placement& p : placements)
    put(p.line, p.column, edited(p, p.source == Source::screen ? screen : bill));
}

// The view looks into this object: it changes with the next fill() and must not outlive the
// printout. A number out of range gives an empty view.
std::string_view ClaimPrintout::line(int n) const {
  if (n < 1 || n > line_count) return {};
  const auto& l = lines_[static_cast<std::size_t>(n - 1)];
  return std::string_view(l.data(), l.size());
}

// `i` counts from 0 through print_order, not through the lines: record 1 is L13. The line advance
// is not part of the text, so the writer must take it from print_order. An index past the end
// gives a blank record of full width.
std::string ClaimPrintout::record(std::size_t i) const {
  if (i >= record_count) return std::string(record_width, ' ');
  std::string r(line(print_order[i].line));
  r.resize(record_width, ' ');
  return r;
}

}  // namespace qn::printout
