#pragma once
// The columns of a claim file: which column holds each keyed input of the
// form (provider_type, msa, cbsa, through_date, birth_date, height_cm,
// weight_kg, condition_code, revenue_code, patient_id) and, for an audit,
// the amount paid.  Names are matched without regard to case or to blanks
// around them; every other column passes through.  A header that lacks a
// claim column, or names one twice, is refused with a line that says so.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/field.h"

namespace qn::batch {

inline constexpr std::size_t claim_input_count = 10;

// A claim column: its name and the form's input field its values are keyed into.
struct ClaimColumn {
  std::string_view name;
  const Field* field;
};
extern const std::array<ClaimColumn, claim_input_count> claim_columns;

// Surrounding spaces and tabs removed.
inline std::string_view trimmed(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  std::size_t first = 0;
  std::size_t end = s.size();
  while (first < end && blank(s[first])) ++first;
  while (end > first && blank(s[end - 1])) --end;
  return s.substr(first, end - first);
}

struct ClaimColumns {
  std::vector<std::string> names;  // the header's fields as they stand
  // For each claim column (claim_columns order), its place in the record.
  std::array<std::size_t, claim_input_count> input_column{};
  std::optional<std::size_t> paid_column;
};

// Reads the header; `paid` is the name of the paid-amount column, empty for
// no audit.  On refusal, `why` holds the line for the user.
std::optional<ClaimColumns> read_header(const std::vector<std::string_view>& header,
                                        std::string_view paid, std::string& why);

}  // namespace qn::batch
