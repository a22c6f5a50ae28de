#include "batch/result_columns.h"

#include <nlohmann/json.hpp>

#include <cstring>

#include "records/field.h"
#include "records/return_codes.h"
#include "records/screen_data_block.h"
#include "records/text.h"

namespace qn::batch {
namespace {

struct FormColumn {
  std::string_view name;
  const Field* field;
};

constexpr FormColumn figure_columns[] = {
    {"calc_version", &scr::calc_version},
    {"final_amount", &scr::final_amt},
    {"wage_adjusted_rate", &scr::wage_adj_rate},
    {"case_mix_rate", &scr::case_mix_rate},
    {"base_rate", &scr::base_rate},
    {"wage_index", &scr::wage_index},
    {"msa_wage_amount", &scr::msa_wage_amt},
    {"cbsa_wage_amount", &scr::cbsa_wage_amt},
    {"drug_factor", &scr::drug_factor},
    {"budget_neutrality_factor", &scr::bud_ntr_factor},
    {"age_factor", &scr::age_factor},
    {"bsa_factor", &scr::bsa_factor},
    {"bmi_factor", &scr::bmi_factor},
    {"training_amount", &scr::train_amt},
};

constexpr FormColumn explanation_columns[] = {
    {"training_title", &scr::train_title},
    {"training_line_1", &scr::train_line_1},
    {"training_line_2", &scr::train_line_2},
    {"training_line_3", &scr::train_line_3},
    {"msa_line_1", &scr::msa_line_1},
    {"msa_amount_1", &scr::msa_amt_1},
    {"msa_line_2", &scr::msa_line_2},
    {"msa_amount_2", &scr::msa_amt_2},
    {"msa_line_3", &scr::msa_line_3},
    {"msa_amount_3", &scr::msa_amt_3},
    {"msa_line_4", &scr::msa_line_4},
    {"msa_amount_4", &scr::msa_amt_4},
    {"msa_line_5", &scr::msa_line_5},
    {"msa_amount_5", &scr::msa_amt_5},
    {"cbsa_line_1", &scr::cbsa_line_1},
    {"cbsa_line_2", &scr::cbsa_line_2},
    {"cbsa_line_3", &scr::cbsa_line_3},
    {"cbsa_line_4", &scr::cbsa_line_4},
    {"cbsa_line_5", &scr::cbsa_line_5},
    {"cbsa_line_6", &scr::cbsa_line_6},
    {"labor_percentage", &scr::labor_pct},
    {"nonlabor_percentage", &scr::nonlabor_pct},
};

// Bytes that make a CSV field need quotes.
struct QuotedBytes {
  bool byte[256] = {};
  constexpr QuotedBytes() {
    for (char c : {',', '"', '\r', '\n'}) byte[static_cast<unsigned char>(c)] = true;
  }
};
constexpr QuotedBytes quoted_bytes;

template <typename Out>
void append_csv(Out& out, std::string_view v) {
  bool quote = false;
  for (char c : v) quote |= quoted_bytes.byte[static_cast<unsigned char>(c)];
  if (!quote) {
    out.append(v);
    return;
  }
  out.push_back('"');
  for (char c : v) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}

bool plain_json(std::string_view v) {
  for (char c : v) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u >= 0x80 || c == '"' || c == '\\') return false;
  }
  return true;
}

// A JSON string; bytes that are not UTF-8 become U+FFFD.
template <typename Out>
void append_json(Out& out, std::string_view v) {
  if (plain_json(v)) {
    out.push_back('"');
    out.append(v);
    out.push_back('"');
    return;
  }
  out.append(nlohmann::json(std::string(v)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// The widest figure a digit field of `width` digits gives: a zero before
// the point when it has no whole digits, and the point.
constexpr std::size_t figure_room(std::size_t width) { return width + 2; }

// A digit field as a figure, written at `p`; the end of what was written.
char* put_figure(char* p, const char* digits, std::size_t width, int decimals) {
  const std::size_t whole = width - static_cast<std::size_t>(decimals);
  std::size_t first = 0;
  if (whole == 0) {
    *p++ = '0';
  } else {
    while (first + 1 < whole && digits[first] == '0') ++first;
  }
  for (std::size_t i = first; i < whole; ++i) *p++ = digits[i];
  if (decimals > 0) {
    *p++ = '.';
    for (std::size_t i = whole; i < width; ++i) *p++ = digits[i];
  }
  return p;
}

// The value of a form field as the output shows it, written at `p` (room
// for figure_room(width) bytes); the end of what was written.
char* put_form_value(char* p, const char* form, const Field& f) {
  std::string_view t = text(form, f);
  if (f.kind == FieldKind::digits && all_digits(t)) return put_figure(p, t.data(), t.size(), f.decimals);
  std::size_t end = t.find_last_not_of(' ');
  std::size_t n = end == std::string_view::npos ? 0 : end + 1;
  std::memcpy(p, t.data(), n);
  return p + n;
}

}  // namespace

void append_figure(ByteBuffer& out, std::string_view digits, int decimals) {
  out.keep_to(put_figure(out.room(figure_room(digits.size())), digits.data(), digits.size(), decimals));
}

ResultColumns::ResultColumns(Format format, std::vector<std::string> input_names, bool explain, bool audit)
    : format_(format), explain_(explain), audit_(audit), input_count_(input_names.size()),
      names_(std::move(input_names)) {
  names_.emplace_back("return_code");
  names_.emplace_back("return_code_meaning");
  for (const FormColumn& c : figure_columns) names_.emplace_back(c.name);
  if (explain_)
    for (const FormColumn& c : explanation_columns) names_.emplace_back(c.name);
  if (audit_) names_.emplace_back("difference");
  names_.emplace_back("input_error");
  for (const std::string& n : names_) {
    std::string key;
    append_json(key, n);
    key.push_back(':');
    json_keys_.push_back(std::move(key));
  }
  const bool csv = format_ == Format::csv;
  const std::size_t meaning_column = input_count_ + 1;
  for (int code = 0; code < 100; ++code) {
    const char digits[2] = {static_cast<char>('0' + code / 10), static_cast<char>('0' + code % 10)};
    std::string m = ",";
    if (!csv) m += json_keys_[meaning_column];
    if (csv)
      append_csv(m, rtc::meaning_of(std::string_view(digits, 2)));
    else
      append_json(m, rtc::meaning_of(std::string_view(digits, 2)));
    meanings_.push_back(std::move(m));
  }
  for (std::size_t i = 0; i < std::size(figure_columns); ++i) {
    no_figures_.push_back(',');
    if (!csv) no_figures_ += json_keys_[meaning_column + 1 + i] + "\"\"";
  }
}

void ResultColumns::header(std::string& out) const {
  if (format_ != Format::csv) return;
  for (std::size_t i = 0; i < names_.size(); ++i) {
    if (i > 0) out.push_back(',');
    append_csv(out, names_[i]);
  }
  out.push_back('\n');
}

void ResultColumns::row(ByteBuffer& out, const std::vector<std::string_view>& input, const RowResult& r) const {
  const bool csv = format_ == Format::csv;
  std::size_t column = 0;
  auto put = [&](std::string_view v) {
    if (csv) {
      if (column > 0) out.push_back(',');
      append_csv(out, v);
    } else {
      out.push_back(column == 0 ? '{' : ',');
      out.append(json_keys_[column]);
      append_json(out, v);
    }
    ++column;
  };
  if (csv && r.record_as_written) {
    out.append(r.record);
    column = input_count_;
  } else {
    for (std::size_t i = 0; i < input_count_; ++i) put(i < input.size() ? input[i] : std::string_view());
  }

  std::string_view code = r.form != nullptr ? text(r.form, scr::rtc) : std::string_view();
  put(code);
  if (r.form != nullptr && code.size() == 2 && all_digits(code)) {
    out.append(meanings_[static_cast<std::size_t>((code[0] - '0') * 10 + (code[1] - '0'))]);
    ++column;
  } else {
    put(r.form != nullptr ? rtc::meaning_of(code) : std::string_view());
  }
  const bool priced = code == rtc::claim_paid;
  // Figures and versions need no quoting or escaping: written straight out.
  if (!priced) {
    out.append(no_figures_);
    column += std::size(figure_columns);
  } else {
    for (const FormColumn& c : figure_columns) {
      const std::string& key = json_keys_[column];
      char* p = out.room(key.size() + figure_room(c.field->width) + 3);
      *p++ = ',';
      if (!csv) {
        std::memcpy(p, key.data(), key.size());
        p += key.size();
        *p++ = '"';
      }
      p = put_form_value(p, r.form, *c.field);
      if (!csv) *p++ = '"';
      out.keep_to(p);
      ++column;
    }
  }
  if (explain_)
    for (const FormColumn& c : explanation_columns) {
      char value[64];
      static_assert(figure_room(scr::train_line_1.width) <= sizeof value);
      std::size_t n = 0;
      if (priced) n = static_cast<std::size_t>(put_form_value(value, r.form, *c.field) - value);
      put(std::string_view(value, n));
    }
  if (audit_) put(r.difference);
  put(r.input_error);
  if (csv)
    out.push_back('\n');
  else
    out.append("}\n");
}

}  // namespace qn::batch
