// Compile-time checks of the public header include/qnsel091.h against the
// system's own tables: the record lengths, the return statuses, every
// return code with its name, and the version texts (the driver's and each
// release's, in the order of the release table).  A code or a release added,
// renamed or renumbered on one side only stops the build of the driver.

#include "qnsel091.h"

#include <cstddef>
#include <string_view>

#include "driver/driver.h"
#include "records/bill_record.h"
#include "records/pps_record.h"
#include "records/releases.h"
#include "records/return_codes.h"

namespace {

static_assert(QNSEL091_BILL_RECORD_LENGTH == qn::bill::length);
static_assert(QNSEL091_PPS_RECORD_LENGTH == qn::pps::length);
static_assert(QNSEL091_STATUS_OK == qn::driver::status_ok);
static_assert(QNSEL091_STATUS_CALCULATOR_UNAVAILABLE == qn::driver::status_calculator_unavailable);

// A header macro QN_RTC_<NAME>: its code and its name with "_" for "-".
struct HeaderCode {
  std::string_view code;
  std::string_view name;
};
#define QN_HEADER_CODE(NAME) HeaderCode{QN_RTC_##NAME, #NAME}
constexpr HeaderCode header_codes[] = {
    QN_HEADER_CODE(CLAIM_PAID),         QN_HEADER_CODE(RATE_ON_BILL),
    QN_HEADER_CODE(FACILITY_RATE_PROB), QN_HEADER_CODE(PROVIDER_TYPE_PROB),
    QN_HEADER_CODE(SPECIAL_PMT_PROB),   QN_HEADER_CODE(BIRTH_PROB),
    QN_HEADER_CODE(WEIGHT_PROB),        QN_HEADER_CODE(HEIGHT_PROB),
    QN_HEADER_CODE(REV_CENTER_PROB),    QN_HEADER_CODE(COND_CODE_PROB),
    QN_HEADER_CODE(MSA_CBSA_PROB),      QN_HEADER_CODE(CBSA_NOT_FOUND),
    QN_HEADER_CODE(CBSA_NOT_IN_YEAR),   QN_HEADER_CODE(EXCEED_HEIGHT_PROB),
    QN_HEADER_CODE(EXCEED_WEIGHT_PROB), QN_HEADER_CODE(BIRTH_NOT_BEFORE_THRU),
    QN_HEADER_CODE(THRU_DATE_INVALID),  QN_HEADER_CODE(BIRTH_DATE_INVALID),
    QN_HEADER_CODE(PROVIDER_TYPE_TEXT), QN_HEADER_CODE(MSA_CODE_INVALID),
    QN_HEADER_CODE(CBSA_CODE_INVALID),  QN_HEADER_CODE(CALCULATOR_UNAVAILABLE),
    QN_HEADER_CODE(THRU_DATE_PROB),     QN_HEADER_CODE(FUTURE_YEAR),
};
#undef QN_HEADER_CODE

constexpr bool same_name(std::string_view macro, std::string_view name) {
  if (macro.size() != name.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (macro[i] != (name[i] == '-' ? '_' : name[i])) return false;
  return true;
}

// Every header code is in the table under its name, and the header has as
// many codes as the table (codes are unique in both, see the records test).
// (Rows are matched by index, not by pointer: a pointer compared with null
// is no constant expression under the undefined-behaviour sanitizer.)
constexpr bool header_matches_table() {
  if (std::size(header_codes) != std::size(qn::rtc::table)) return false;
  for (const HeaderCode& h : header_codes) {
    bool found = false;
    for (const qn::rtc::ReturnCode& row : qn::rtc::table)
      found = found || (row.code == h.code && same_name(h.name, row.name));
    if (!found) return false;
  }
  return true;
}
static_assert(header_matches_table(), "include/qnsel091.h and records/return_codes.h disagree");

static_assert(std::string_view(QNSEL091_VERSION) == qn::driver::driver_version,
              "include/qnsel091.h and driver/driver.h disagree on the driver's version");

// A header macro QN_CALC_VERSION_<MAJOR>_<MINOR>: its text and its release
// number "MAJOR.MINOR".
struct HeaderVersion {
  std::string_view text;
  std::string_view release;
};
#define QN_HEADER_VERSION(MAJOR, MINOR) \
  HeaderVersion { QN_CALC_VERSION_##MAJOR##_##MINOR, #MAJOR "." #MINOR }
constexpr HeaderVersion header_versions[] = {
    QN_HEADER_VERSION(5, 6), QN_HEADER_VERSION(6, 2), QN_HEADER_VERSION(7, 0),
    QN_HEADER_VERSION(7, 1), QN_HEADER_VERSION(8, 0), QN_HEADER_VERSION(9, 1),
};
#undef QN_HEADER_VERSION

// Each release of the table has its macro, in the table's order, named for
// its release number ("C05.6" is release 5.6) and holding its version text.
constexpr bool header_versions_match_table() {
  if (std::size(header_versions) != qn::releases::count) return false;
  for (std::size_t i = 0; i < qn::releases::count; ++i) {
    std::string_view version = qn::releases::table[i].version;  // "C05.6"
    std::string_view number = version.substr(1);
    while (number.size() > 1 && number.front() == '0') number.remove_prefix(1);
    if (header_versions[i].text != version || header_versions[i].release != number) return false;
  }
  return true;
}
static_assert(header_versions_match_table(),
              "include/qnsel091.h and records/releases.h disagree on the versions");

}  // namespace
