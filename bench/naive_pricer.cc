/*
 * Reads fixed-position digit fields as doubles, derives age and body-size factors, and multiplies
 * them into a wage-adjusted base, rounding at set steps. The condition and revenue codes then
 * adjust the result.
 */
#include "naive_pricer.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace qn::bench {
namespace {

// The width must stay below 16 to leave room for the terminator, and decimals within 0 to 4.
// "000017000" with 2 decimals reads as 170.
double read(const char* record, int pos, int width, int decimals) {
  char buf[16];
  std::memcpy(buf, record + pos, static_cast<std::size_t>(width));
  buf[width] = '\0';
  static const double powers_of_ten[] = {1.0, 10.0, 100.0, 1000.0, 10000.0};
  return std::strtod(buf, nullptr) / powers_of_ten[decimals];
}

double round_to(double x, double scale) { return std::floor(x * scale + 0.5) / scale; }

}  // namespace

double naive_price_091(const char* bill, const char* cbsa_wage) {
  double height = read(bill, 6, 9, 2);
  double weight = read(bill, 15, 9, 2);
  double thru = read(bill, 24, 8, 0);
  double birth = read(bill, 32, 8, 0);
  double wage_index = read(cbsa_wage, 13, 6, 4);

  int age = static_cast<int>(thru / 10000) - static_cast<int>(birth / 10000);
  // Only months are compared, not days: 20050215 against a birth of 19500315 gives 55, less one,
  // so 54.
  if (static_cast<int>(thru / 100) % 100 < static_cast<int>(birth / 100) % 100) --age;
  double age_factor = age <= 17 ? 1.620 : age <= 44 ? 1.223 : age <= 59 ? 1.055
                    : age <= 69 ? 1.000 : age <= 79 ? 1.094 : 1.174;

  double bsa = round_to(0.007184 * std::pow(height, 0.725) * std::pow(weight, 0.425), 1e4);
  // The factor 10000 turns square centimetres into square metres: 70 kg at 170 cm gives 24.2215.
  double bmi = round_to(weight / (height * height) * 10000, 1e4);
  double bsa_factor = 1.0, bmi_factor = 1.0;
  if (age > 17) {
    // For 170 cm and 70 kg the bsa is 1.8097, the exponent -0.303 and the factor 0.9891.
    bsa_factor = round_to(std::pow(1.037, (bsa - 1.84) * 10), 1e4);
    bmi_factor = bmi < 18.5 ? 1.112 : 1.0;
  }

  const double base = 133.81;
  // The two shares add up to 1, so a wage index of 1 leaves the base unchanged; 0.8017 gives
  // 119.56.
  double wage_adjusted = round_to((base * 0.53711 * wage_index + base * 0.46289) * 1.00, 100);
  double rate = round_to(wage_adjusted * bmi_factor * bsa_factor * 0.9116 * age_factor * 1.152, 100);

  const char* cond = bill;
  const char* rev = bill + 2;
  if (std::strncmp(cond, "73", 2) == 0) {
    if (std::strncmp(rev, "0841", 4) == 0)
      rate += 12;
    else if (std::strncmp(rev, "0821", 4) == 0 || std::strncmp(rev, "0831", 4) == 0 ||
             std::strncmp(rev, "0851", 4) == 0)
      rate += 20;
  } else if (std::strncmp(cond, "74", 2) == 0 &&
             (std::strncmp(rev, "0841", 4) == 0 || std::strncmp(rev, "0851", 4) == 0)) {
    // Rounded again because the product has more than two decimals.
    rate = round_to(rate * 0.428571, 100);
  }
  return rate;
}

}  // namespace qn::bench
