#pragma once
// The calendar date and the time of day, behind an interface so that tests
// can start the program on any date and print at any time.

namespace qn::platform {

struct CalendarDate {
  int year = 0;   // four digits
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to 31
};

struct TimeOfDay {
  int hour = 0;    // 0 to 23
  int minute = 0;  // 0 to 59
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual CalendarDate today() const = 0;
  virtual TimeOfDay time_of_day() const = 0;
};

// The machine's local date and time.
class SystemClock : public Clock {
 public:
  CalendarDate today() const override;
  TimeOfDay time_of_day() const override;
};

}  // namespace qn::platform
