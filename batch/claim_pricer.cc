#include "batch/claim_pricer.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "frontend/claim_entry.h"
#include "frontend/start_up.h"
#include "platform/clock.h"
#include "records/screen_data_block.h"
#include "records/text.h"

namespace qn::batch {
namespace {

// Which of the first ten characters of `value` are digits, one bit each.
unsigned digit_places(std::string_view value) {
  unsigned places = 0;
  for (std::size_t i = 0; i < 10 && i < value.size(); ++i) places |= unsigned{is_digit(value[i])} << i;
  return places;
}
// The places of the digits of MM/DD/YYYY and of YYYY-MM-DD.
constexpr unsigned shown_digits = 0b1111011011;
constexpr unsigned iso_digits = 0b1101101111;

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
    const unsigned digits = value.size() == 10 ? digit_places(value) : 0;
    bool shown = value.size() == 10 && value[2] == '/' && value[5] == '/' && (digits & shown_digits) == shown_digits;
    bool is_iso = value.size() == 10 && value[4] == '-' && value[7] == '-' && (digits & iso_digits) == iso_digits;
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

// The start-up form copied in sixteen-byte steps (a compiler left to
// itself copies a block of this size eight bytes at a time).
void copy_form(char* to, const char* from) {
#if defined(__SSE2__)
  static_assert(scr::length % 16 == 0);
  for (std::size_t i = 0; i < scr::length; i += 16)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)));
#else
  std::memcpy(to, from, scr::length);
#endif
}

}  // namespace

ClaimPricer::ClaimPricer(platform::LibraryLoader& loader, const platform::CalendarDate& today)
    : driver_(loader, nullptr), pricing_(driver_) {
  frontend::start_up_state(start_, today);
  state_ = start_;
  for (std::size_t i = 0; i < claim_input_count; ++i) inputs_[i] = keyed::input_for(*claim_columns[i].field);
}

bool ClaimPricer::price(const ClaimValues& values, std::string& input_error) {
  copy_form(state_.screen.data(), start_.screen.data());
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
