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

// The form's keyed text for a value of the file, or nullptr with `why`
// when the file's form is not one the column takes.
const std::string* keyed_text(keyed::Kind kind, const Field& field, std::string_view value,
                              std::string& scratch, std::string& why) {
  scratch.assign(value);
  if (kind == keyed::Kind::date) {
    bool shown = value.size() == 10 && value[2] == '/' && value[5] == '/' && digits_at(value, 0, 2) &&
                 digits_at(value, 3, 2) && digits_at(value, 6, 4);
    bool iso = value.size() == 10 && value[4] == '-' && value[7] == '-' && digits_at(value, 0, 4) &&
               digits_at(value, 5, 2) && digits_at(value, 8, 2);
    if (iso) {
      scratch.assign(value.substr(5, 2));
      scratch.append("/").append(value.substr(8, 2)).append("/").append(value.substr(0, 4));
    } else if (!shown && !value.empty()) {
      why = "is not a date as MM/DD/YYYY or YYYY-MM-DD";
      return nullptr;
    }
  } else if (field.pos == scr::cond_code.pos) {
    if (value.empty()) scratch.assign("NA");
  }
  return &scratch;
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
    std::string why;
    const std::string* keyed = keyed_text(input.kind, *input.field, values[i], scratch_, why);
    if (keyed != nullptr) {
      keyed::Conversion c = keyed::to_block(input, *keyed);
      if (c.characters) {
        std::memcpy(screen + input.field->pos, c.characters->data(), input.field->width);
        continue;
      }
      why = c.refusal;
    }
    if (!input_error.empty()) input_error += "; ";
    input_error += std::string(claim_columns[i].name) + " " + quoted_value(values[i]) + " " + why;
  }
  if (!input_error.empty()) return false;
  driver_.reset();
  frontend::price_claim(state_, pricing_);
  return true;
}

}  // namespace qn::batch
