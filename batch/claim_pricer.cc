#include "batch/claim_pricer.h"

#include <cstring>

#include "frontend/claim_entry.h"
#include "frontend/start_up.h"
#include "platform/clock.h"
#include "records/screen_data_block.h"
#include "records/text.h"

namespace qn::batch {
namespace {

bool digits_at(std::string_view s, std::size_t at, std::size_t n) {
  return all_digits(s.substr(at, n));
}

// A value as it is quoted in an input error: cut when long.
std::string quoted_value(std::string_view v) {
  constexpr std::size_t shown = 40;
  if (v.size() <= shown) return "\"" + std::string(v) + "\"";
  return "\"" + std::string(v.substr(0, shown)) + "...\"";
}

// The form's keyed text for a value of the file, or false with `why` when
// the file's form is not one the column takes.  A date as YYYY-MM-DD is
// rearranged into `iso`.
bool keyed_text(keyed::Kind kind, const Field& field, std::string_view& value, std::array<char, 10>& iso,
                std::string& why) {
  if (kind == keyed::Kind::date) {
    bool shown = value.size() == 10 && value[2] == '/' && value[5] == '/' && digits_at(value, 0, 2) &&
                 digits_at(value, 3, 2) && digits_at(value, 6, 4);
    bool is_iso = value.size() == 10 && value[4] == '-' && value[7] == '-' && digits_at(value, 0, 4) &&
                  digits_at(value, 5, 2) && digits_at(value, 8, 2);
    if (is_iso) {
      const char* v = value.data();
      iso = {v[5], v[6], '/', v[8], v[9], '/', v[0], v[1], v[2], v[3]};
      value = std::string_view(iso.data(), iso.size());
    } else if (!shown && !value.empty()) {
      why = "is not a date as MM/DD/YYYY or YYYY-MM-DD";
      return false;
    }
  } else if (field.pos == scr::cond_code.pos) {
    if (value.empty()) value = "NA";
  }
  return true;
}

}  // namespace

ClaimPricer::ClaimPricer(platform::LibraryLoader& loader, const platform::CalendarDate& today)
    : driver_(loader, nullptr), pricing_(driver_) {
  frontend::start_up_state(start_, today);
  state_ = start_;
  for (std::size_t i = 0; i < claim_input_count; ++i) inputs_[i] = keyed::input_for(*claim_columns[i].field);
}

bool ClaimPricer::price(const ClaimValues& values, std::string& input_error) {
  state_.screen = start_.screen;
  char* screen = state_.screen.data();
  input_error.clear();
  for (std::size_t i = 0; i < claim_input_count; ++i) {
    const keyed::Input& input = *inputs_[i];
    std::string_view keyed = values[i];
    if (keyed_text(input.kind, *input.field, keyed, iso_, why_) && keyed::put(input, keyed, screen, why_))
      continue;
    if (!input_error.empty()) input_error += "; ";
    input_error += std::string(claim_columns[i].name) + " " + quoted_value(values[i]) + " " + why_;
  }
  if (!input_error.empty()) return false;
  driver_.reset();
  frontend::price_claim(state_, pricing_);
  return true;
}

}  // namespace qn::batch
