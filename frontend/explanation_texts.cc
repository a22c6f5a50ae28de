#include "frontend/explanation_texts.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "frontend/results_to_form.h"
#include "records/bill_record.h"
#include "records/field.h"
#include "records/pps_record.h"
#include "records/releases.h"
#include "records/screen_data_block.h"

namespace qn::frontend {
namespace {

// The yearly rise of the MSA-based rate, as the releases bring it forward.
const Decimal rise = Decimal(static_cast<Decimal::Units>(releases::msa_update_factor.units()),
                             releases::msa_update_factor.decimals);
// The release of January to March 2007, which brought the rate forward once.
constexpr std::string_view first_2007_release = releases::table[releases::covering("20070101")].version;

// MSA-PCT-EDIT or CBSA-PCT-EDIT: a blend share as the texts show it.
struct PercentEdit {
  char text[3];
};
PercentEdit percent(const char* pps, bool cbsa) {
  PercentEdit edit;
  blend_percent_edit(pps, cbsa, edit.text);
  return edit;
}

// A line of text put together in place, without a string on the heap, and
// put into its field with the rest of the field spaces.  No line of the
// sections is longer than its field (at most 45 characters); anything
// beyond the room is cut, as the field would cut it.
class Line {
 public:
  Line() { std::memset(text_, ' ', sizeof text_); }
  template <std::size_t n>
  Line& operator<<(const char (&s)[n]) {
    return append(s, n - 1);
  }
  Line& operator<<(const PercentEdit& e) { return append(e.text, sizeof e.text); }
  // A year (or any whole number) in its decimal digits.
  Line& operator<<(int n) {
    char digits[12];
    std::size_t at = sizeof digits;
    unsigned u = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    if (u >= 1000 && u <= 9999) {  // a year: four digits
      digits[8] = static_cast<char>('0' + u / 1000);
      digits[9] = static_cast<char>('0' + u / 100 % 10);
      digits[10] = static_cast<char>('0' + u / 10 % 10);
      digits[11] = static_cast<char>('0' + u % 10);
      at = 8;
    } else {
      do {
        digits[--at] = static_cast<char>('0' + u % 10);
        u /= 10;
      } while (u != 0);
    }
    if (n < 0) digits[--at] = '-';
    return append(digits + at, sizeof digits - at);
  }
  void put(char* screen, const Field& f) const {
    if (f.width <= sizeof text_)
      std::memcpy(screen + f.pos, text_, f.width);
    else
      put_text(screen, f, std::string_view(text_, size_));
  }

 private:
  Line& append(const char* s, std::size_t n) {
    n = std::min(n, sizeof text_ - size_);
    std::memcpy(text_ + size_, s, n);
    size_ += n;
    return *this;
  }

  char text_[64];
  std::size_t size_ = 0;
};

// A value as the six-digit, two-decimal work field holds it.
Decimal in_six_digits(const Decimal& v) {
  // The usual value, a rate in cents times a rise of three decimals, in
  // plain integers: half up at the cent, then the six low-order digits.
  const Decimal::Units u = v.units() < 0 ? -v.units() : v.units();
  if (v.scale() == 5 && u <= Decimal::Units{0xFFFFFFFFFFFFULL})
    return Decimal((static_cast<unsigned long long>(u) + 500) / 1000 % 1000000, 2);
  return v.stored_rounded(6, 2).magnitude();
}

// Each section writes every field of its own once: the text chosen, or
// spaces (zeros for a figure) where the section leaves it blank.

void training_section(char* screen, const char* bill) {
  std::string_view cond = text(bill, bill::cond_code);
  std::string_view rev = text(bill, bill::rev_center_code);
  auto training = [&](std::string_view line_1) {
    put_text(screen, scr::train_title, "Training");
    put_text(screen, scr::train_line_1, line_1);
    put_text(screen, scr::train_line_2, "");
    put_text(screen, scr::train_line_3, "");
    // The calculator puts the add-on in whole dollars at places 4 and 5.
    std::memcpy(screen + scr::train_amt.pos, bill + bill::dtl_training.pos + 3, 2);
  };
  auto home_dialysis = [&](std::string_view title) {
    put_text(screen, scr::train_title, title);
    put_text(screen, scr::train_line_1, "With home dialysis of CAPD or CCPD");
    put_text(screen, scr::train_line_2, "PPS composite rate is computed by multiplying");
    put_text(screen, scr::train_line_3, "case mix factor adjusted rate by 3/7");
    clear(screen, scr::train_amt);
  };

  if (cond == "73" && (rev == "0821" || rev == "0831" || rev == "0851")) {
    training("For HEMO, Peritoneal, or CCPD");
  } else if (cond == "73" && rev == "0841") {
    training("For CAPD");
  } else if (cond == "74" && rev == "0841") {
    home_dialysis("CAPD Daily Rate");
  } else if (cond == "74" && rev == "0851") {
    home_dialysis("CCPD Daily Rate");
  } else {
    put_text(screen, scr::train_title, "Training does not apply");
    for (const Field* f : {&scr::train_line_1, &scr::train_line_2, &scr::train_line_3}) put_text(screen, *f, "");
    clear(screen, scr::train_amt);
  }
}

void msa_section(char* screen, const char* bill, const char* pps, int thru_year) {
  // Lines 3 to 5 stay blank and their figures zero.
  for (const Field* f : {&scr::msa_line_3, &scr::msa_line_4, &scr::msa_line_5}) put_text(screen, *f, "");
  for (const Field* f : {&scr::msa_amt_3, &scr::msa_amt_4, &scr::msa_amt_5}) clear(screen, *f);

  if (thru_year > 2008) {
    put_text(screen, scr::msa_line_1, "MSA information is not relevant");
    put_text(screen, scr::msa_line_2, "");
    clear(screen, scr::msa_amt_1);
    clear(screen, scr::msa_amt_2);
    return;
  }
  bool hospital = text(bill, bill::provider_type) == "40";
  (Line() << percent(pps, false) << " % blend for " << thru_year).put(screen, scr::msa_line_2);
  copy_field(screen, scr::msa_amt_2, bill, bill::dtl_msa_wage_amt);

  if (thru_year < 2006) {
    // 2005: the rate as it stands
    put_text(screen, scr::msa_line_1,
             hospital ? "2005 (Hospital based wage)" : "2005 (Independent based wage)");
    copy_figure(screen, scr::msa_amt_1, pps, pps::dtl_msa_rate);  // its magnitude
    return;
  }
  MsaUpdates up = msa_updates(magnitude(pps, pps::dtl_msa_rate));
  (Line() << thru_year << "  . . . . . . . . . . . . .").put(screen, scr::msa_line_1);
  switch (thru_year) {
    case 2006:
      store_cut(screen, scr::msa_amt_1, up.once);
      break;
    case 2007: {
      // Priced by the release of January to March 2007: brought forward once.
      bool first_release = text(pps, pps::calc_version) == first_2007_release;
      store_cut(screen, scr::msa_amt_1, first_release ? up.once : up.twice);
      break;
    }
    default:  // 2008
      store_cut(screen, scr::msa_amt_1, up.twice);
      break;
  }
}

void cbsa_section(char* screen, const char* bill, const char* pps, int thru_year) {
  if (thru_year == 2005) {
    put_text(screen, scr::cbsa_line_1, "CBSA information not relevant");
    for (const Field* f : {&scr::cbsa_line_2, &scr::cbsa_line_3, &scr::cbsa_line_4, &scr::cbsa_line_5,
                           &scr::cbsa_line_6})
      put_text(screen, *f, "");
    for (const Field* f : {&scr::base_rate, &scr::labor_pct, &scr::wage_index, &scr::nonlabor_pct,
                           &scr::cbsa_wage_amt})
      clear(screen, *f);
    return;
  }
  bool hospital = text(bill, bill::provider_type) == "40";
  const char* payment_rate =
      hospital ? "Hospital based payment rate" : "Independent based payment rate";
  put_text(screen, scr::cbsa_line_1, payment_rate);
  copy_field(screen, scr::base_rate, bill, bill::dtl_base_rate);
  put_text(screen, scr::cbsa_line_2, "National labor percentage");
  copy_field(screen, scr::labor_pct, pps, pps::labor_pct);
  put_text(screen, scr::cbsa_line_3, "CBSA wage index");
  copy_figure(screen, scr::wage_index, pps, pps::dtl_wage_index);  // its magnitude
  put_text(screen, scr::cbsa_line_4, payment_rate);
  put_text(screen, scr::cbsa_line_5, "Non labor percentage");
  copy_field(screen, scr::nonlabor_pct, pps, pps::nonlabor_pct);
  (Line() << percent(pps, true) << " % blend FOR " << thru_year << ". . . . . .").put(screen, scr::cbsa_line_6);
  copy_field(screen, scr::cbsa_wage_amt, bill, bill::dtl_cbsa_wage_amt);
}

}  // namespace

MsaUpdates msa_updates(const Decimal& msa_rate) {
  Decimal once = in_six_digits(msa_rate.magnitude() * rise);
  Decimal twice = in_six_digits(once * rise);
  return {once, twice};
}

void build_explanation_texts(char* screen, const char* bill, const char* pps, int thru_year) {
  training_section(screen, bill);
  msa_section(screen, bill, pps, thru_year);
  cbsa_section(screen, bill, pps, thru_year);
}

}  // namespace qn::frontend
