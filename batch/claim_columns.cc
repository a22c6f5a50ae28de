/*
 * Finds where each claim column, and the paid-amount column if one is asked for, stands in a
 * header record. read_header looks the names up one by one through find_column, which leaves the
 * line for the user in why; the first name that fails ends the read. The positions found are kept
 * in the order of claim_columns.
 */
#include "batch/claim_columns.h"

#include "records/screen_data_block.h"

namespace qn::batch {
namespace {

// Only A to Z are folded, by hand, so the match does not depend on the locale; other bytes must be
// equal.
bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The column named `name`: its index, or why it cannot be used.
std::optional<std::size_t> find_column(const std::vector<std::string_view>& header,
                                       std::string_view name, std::string& why) {
  std::optional<std::size_t> found;
  // The scan goes on after a match, because a second one must refuse the header. Columns are
  // reported counting from 1: matches at indexes 0 and 4 read as columns 1 and 5.
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (!same_name(trimmed(header[i]), name)) continue;
    if (found) {
      why = "the header names the column " + std::string(name) + " twice (columns " +
            std::to_string(*found + 1) + " and " + std::to_string(i + 1) + ")";
      return std::nullopt;
    }
    found = i;
  }
  if (!found) why = "the header has no column " + std::string(name);
  return found;
}

}  // namespace

// The order is shared: input_column and the pricer's values and inputs are indexed by the position
// of an entry here.
const std::array<ClaimColumn, claim_input_count> claim_columns = {{
    {"provider_type", &scr::provider_type},
    {"msa", &scr::msa},
    {"cbsa", &scr::cbsa},
    {"through_date", &scr::thru_date},
    {"birth_date", &scr::birth_date},
    {"height_cm", &scr::height},
    {"weight_kg", &scr::weight},
    {"condition_code", &scr::cond_code},
    {"revenue_code", &scr::rev_code},
    {"patient_id", &scr::patient_id},
}};

std::optional<ClaimColumns> read_header(const std::vector<std::string_view>& header,
                                        std::string_view paid, std::string& why) {
  ClaimColumns columns;
  for (std::string_view h : header) columns.names.emplace_back(h);
  for (std::size_t i = 0; i < claim_input_count; ++i) {
    std::optional<std::size_t> c = find_column(header, claim_columns[i].name, why);
    if (!c) return std::nullopt;
    columns.input_column[i] = *c;
  }
  if (!paid.empty()) {
    std::string_view name = trimmed(paid);
    columns.paid_column = find_column(header, name, why);
    if (!columns.paid_column) return std::nullopt;
    // Naming a claim column as the paid amount, say MSA, is refused.
    for (std::size_t c : columns.input_column)
      if (c == *columns.paid_column) {
        why = "the paid-amount column " + std::string(name) + " is a claim column";
        return std::nullopt;
      }
  }
  return columns;
}

}  // namespace qn::batch
