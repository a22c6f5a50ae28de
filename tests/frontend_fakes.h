#pragma once
// Test doubles for the front end: a clock fixed on one day, a print session
// that notes what the dialog loop asked of it, and a pricing driver that
// answers with a prepared payment record.

#include <functional>
#include <string>
#include <vector>

#include "frontend/pricing_driver.h"
#include "platform/clock.h"
#include "printout/print_session.h"

namespace qn::frontend::testing {

class FixedClock : public platform::Clock {
 public:
  explicit FixedClock(platform::CalendarDate d) : date_(d) {}
  platform::CalendarDate today() const override {
    ++today_calls;
    return date_;
  }
  platform::TimeOfDay time_of_day() const override { return {10, 30}; }
  mutable int today_calls = 0;

 private:
  platform::CalendarDate date_;
};

class NotingPrintSession : public printout::PrintSession {
 public:
  void start_up(const char* date, const char* label) override {
    calls.push_back("start_up " + std::string(date, 8) + " " + std::string(label, 13));
  }
  void prepare_working_folder() override { calls.push_back("prepare"); }
  void print(char*, const char*) override { calls.push_back("print"); }
  void clean_up() override { calls.push_back("clean_up"); }
  void close_files() override { calls.push_back("close"); }
  std::vector<std::string> calls;
};

// Calls `answer` with the claim record it was given and the payment record
// to fill; unavailable() makes it behave as a driver that cannot be loaded.
class FakeDriver : public PricingDriver {
 public:
  using Answer = std::function<void(char* bill, char* pps)>;
  explicit FakeDriver(Answer answer = {}) : answer_(std::move(answer)) {}
  bool price(char* bill, char* pps, int& status) override {
    ++calls;
    if (!available) return false;
    last_bill.assign(bill, 123);
    if (answer_) answer_(bill, pps);
    status = status_to_return;
    return true;
  }
  bool available = true;
  int calls = 0;
  int status_to_return = 0;
  std::string last_bill;

 private:
  Answer answer_;
};

}  // namespace qn::frontend::testing
