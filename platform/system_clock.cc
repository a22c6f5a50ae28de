/*
 * Reads the system time afresh on each call and gives it as a local calendar date or time of day.
 */
#include <ctime>

#include "platform/clock.h"

namespace qn::platform {
namespace {

std::tm local_now() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

}  // namespace

CalendarDate SystemClock::today() const {
  std::tm tm = local_now();
  // The C structure counts years from 1900 and months from 0, so 109 and 11 mean December 2009.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

TimeOfDay SystemClock::time_of_day() const {
  std::tm tm = local_now();
  return {tm.tm_hour, tm.tm_min};
}

}  // namespace qn::platform
