// Compile-time check that the version texts the deliverables show agree with
// the version the install and the packages carry (the project version in
// CMake, major.minor.patch.tweak): major.minor is the pricing package
// "QN-01.5", patch.tweak the release of the program "M09.1" and of the
// driver "D09.1".  A text changed on one side only stops the build.

#include <string_view>

#include "driver/driver.h"
#include "frontend/program_state.h"
#include "qnsel091.h"

namespace {

// `text` is `prefix`, `whole` in two digits, ".", then `part` in decimal.
constexpr bool version_text(std::string_view text, std::string_view prefix, int whole, int part) {
  if (text.substr(0, prefix.size()) != prefix) return false;
  text.remove_prefix(prefix.size());
  if (whole < 0 || whole > 99 || part < 0 || text.size() < 4) return false;
  if (text[0] != '0' + whole / 10 || text[1] != '0' + whole % 10 || text[2] != '.') return false;
  text.remove_prefix(3);
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value == part;
}

static_assert(version_text("QN-01.5", "QN-", 1, 5) && !version_text("QN-01.5", "QN-", 1, 6) &&
              !version_text("QN-1.5", "QN-", 1, 5) && !version_text("M09.1", "D", 9, 1));

static_assert(version_text(qn::frontend::pkg_version, "QN-", QN_VERSION_MAJOR, QN_VERSION_MINOR),
              "the package version text is not the project version's major.minor");
static_assert(version_text(qn::frontend::pgm_version, "M", QN_VERSION_PATCH, QN_VERSION_TWEAK),
              "the program version text is not the project version's patch.tweak");
static_assert(version_text(qn::driver::driver_version, "D", QN_VERSION_PATCH, QN_VERSION_TWEAK),
              "the driver version text is not the project version's patch.tweak");
static_assert(std::string_view(QNSEL091_VERSION) == qn::driver::driver_version,
              "the public header's driver version is not the driver's");

constexpr bool joined(std::string_view label, std::string_view left, std::string_view right) {
  return label.size() == left.size() + 1 + right.size() && label.substr(0, left.size()) == left &&
         label[left.size()] == '_' && label.substr(left.size() + 1) == right;
}
static_assert(joined(qn::frontend::version_label, qn::frontend::pkg_version, qn::frontend::pgm_version),
              "the version label is not PKG-VERSION \"_\" PGM-VERSION");

}  // namespace
