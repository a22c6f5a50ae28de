#pragma once
// The output of a claim file: every input column as it came in and in its
// order, then the result columns, written as CSV (RFC 4180, a field quoted
// only when it holds a comma, a quote or a line end; LF after each row) or as
// JSON lines (one object per row with the same keys, every value a string).
//
// Result columns: return_code, return_code_meaning (the form's text), the
// form's result fields as plain decimals with exactly the field's decimals
// ("203.46", "0.9116", "1.223", "12") - empty unless the return code is
// "00" -, with --explain the explanation texts and the figures beside them,
// with an audit the difference paid minus price, and input_error last.

#include <string>
#include <string_view>
#include <vector>

#include "batch/byte_buffer.h"

namespace qn::batch {

enum class Format { csv, jsonl };

// What one row adds to its input columns.
struct RowResult {
  const char* form = nullptr;     // the form after pricing; nullptr when the row was not priced
  std::string_view input_error;   // why the row was not priced, else empty
  std::string_view difference;    // the audit's difference, else empty
  // True when the record's bytes (`record`) are the CSV form of exactly the
  // header's number of fields, none of which needs quotes: CSV output then
  // writes them back as they stand.
  bool record_as_written = false;
  std::string_view record;
};

class ResultColumns {
 public:
  ResultColumns(Format format, std::vector<std::string> input_names, bool explain, bool audit);

  // The names of every output column, in order.
  const std::vector<std::string>& names() const { return names_; }
  // The header row (CSV only; JSON lines have none).
  void header(std::string& out) const;
  // One row: `input` holds the record's fields (missing ones are written
  // empty, extra ones are dropped: the row then carries an input error).
  void row(ByteBuffer& out, const std::vector<std::string_view>& input, const RowResult& r) const;

 private:
  Format format_;
  bool explain_;
  bool audit_;
  std::size_t input_count_;
  std::vector<std::string> names_;
  std::vector<std::string> json_keys_;  // "\"name\":" for each column
  // Written once: for each two-digit return code, its columns from the code
  // to the figures; before each figure, its separator (and key).
  std::vector<std::string> codes_;
  std::vector<std::string> figure_prefixes_;
  std::size_t figures_room_ = 0;
};

// A digit field of the form as a plain decimal: leading zeros of the whole
// part dropped (one kept), the field's decimals after a point.
void append_figure(ByteBuffer& out, std::string_view digits, int decimals);

}  // namespace qn::batch
