#pragma once
// Stand-in rate calculators for the driver's tests: each answers with its
// release's version text and keeps a copy of the wage records it received,
// so a test can tell which release priced a claim and with what wage data.

#include <cstring>
#include <map>
#include <string>
#include <string_view>

#include "records/releases.h"
#include "platform/library_loader.h"
#include "records/cbsa_wage_record.h"
#include "records/field.h"
#include "records/msa_rate_record.h"
#include "records/pps_record.h"

namespace qn::testing {

struct CalculatorCall {
  int calls = 0;
  std::string name;
  std::string msa_record;
  std::string cbsa_record;  // empty when the release took three records
};
inline CalculatorCall last_call;

template <std::size_t I>
int fake_calculator_4(char*, char* pps, char* msa, char* cbsa) {
  ++last_call.calls;
  last_call.name = std::string(releases::table[I].calculator);
  last_call.msa_record.assign(msa, msa_rate::length);
  last_call.cbsa_record.assign(cbsa, cbsa_wage::length);
  put_text(pps, pps::calc_version, releases::table[I].version);
  return 0;
}

inline int fake_calculator_056(char*, char* pps, char* msa) {
  ++last_call.calls;
  last_call.name = "QNRAT056";
  last_call.msa_record.assign(msa, msa_rate::length);
  last_call.cbsa_record.clear();
  put_text(pps, pps::calc_version, "C05.6");
  return 0;
}

// A calculator that could not price its claim: it leaves the payment record
// half written and returns a status other than 0.
inline int failing_calculator(char*, char* pps, char*, char*) {
  ++last_call.calls;
  std::memset(pps, 'X', pps::length / 2);
  return 1;
}

// A loader that hands out the fakes by name and counts the requests; names
// in `missing` cannot be loaded, names in `failing` get failing_calculator.
class FakeLoader : public platform::LibraryLoader {
 public:
  FakeLoader() {
    entries_["QNRAT091"] = reinterpret_cast<void*>(&fake_calculator_4<5>);
    entries_["QNRAT080"] = reinterpret_cast<void*>(&fake_calculator_4<4>);
    entries_["QNRAT071"] = reinterpret_cast<void*>(&fake_calculator_4<3>);
    entries_["QNRAT070"] = reinterpret_cast<void*>(&fake_calculator_4<2>);
    entries_["QNRAT062"] = reinterpret_cast<void*>(&fake_calculator_4<1>);
    entries_["QNRAT056"] = reinterpret_cast<void*>(&fake_calculator_056);
    last_call = {};
  }
  void* entry(std::string_view name, std::string* error = nullptr) override {
    ++requests[std::string(name)];
    if (missing.count(std::string(name)) != 0) {
      if (error) *error = "not found";
      return nullptr;
    }
    if (failing.count(std::string(name)) != 0) return reinterpret_cast<void*>(&failing_calculator);
    auto it = entries_.find(std::string(name));
    return it == entries_.end() ? nullptr : it->second;
  }

  std::map<std::string, int> requests;
  std::map<std::string, bool> missing;
  std::map<std::string, bool> failing;

 private:
  std::map<std::string, void*> entries_;
};

}  // namespace qn::testing
