#include "batch/result_columns.h"

#include <nlohmann/json.hpp>

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <utility>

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

// The escaped text of `v` as the JSON library writes it (between quotes);
// bytes that are not UTF-8 become U+FFFD.
std::string escaped_by_library(std::string_view v) {
  return nlohmann::json(std::string(v)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A JSON string; bytes that are not UTF-8 become U+FFFD.  A long value is
// escaped a piece at a time, each piece ending before a plain ASCII byte,
// where no UTF-8 sequence can be open (the library escapes such a piece
// exactly as it escapes that stretch of the whole): an enormous field costs
// no more than a piece of working memory on top of its answer.
template <typename Out>
void append_json(Out& out, std::string_view v) {
  if (plain_json(v)) {
    out.push_back('"');
    out.append(v);
    out.push_back('"');
    return;
  }
  constexpr std::size_t piece = 16 * 1024;
  if (v.size() <= piece) {
    out.append(escaped_by_library(v));
    return;
  }
  out.push_back('"');
  while (!v.empty()) {
    std::size_t n = std::min(piece, v.size());
    while (n < v.size() && static_cast<unsigned char>(v[n]) >= 0x80) ++n;
    std::string e = escaped_by_library(v.substr(0, n));
    out.append(std::string_view(e).substr(1, e.size() - 2));
    v.remove_prefix(n);
  }
  out.push_back('"');
}

// The widest figure a digit field of `width` digits gives: a zero before
// the point when it has no whole digits, and the point; and the slack the
// word-wide writes below may overrun.
constexpr std::size_t figure_room(std::size_t width) { return width + 2 + 8; }

// Form fields are read eight characters at a time, up to 16 characters from
// where a field starts: every field shown lies far enough from the block's
// end for that.
constexpr bool readable_by_words(std::span<const FormColumn> columns) {
  for (const FormColumn& c : columns)
    if (c.field->pos + 16 > scr::length) return false;
  return true;
}
static_assert(readable_by_words(figure_columns) && readable_by_words(explanation_columns));

// Eight characters as a word, the first in the lowest byte.
std::uint64_t word_at(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
  return w;
}
void put_word(char* p, std::uint64_t w) {
  if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
  std::memcpy(p, &w, sizeof w);
}

constexpr std::uint64_t zeros_word = 0x3030303030303030ULL;  // "00000000"

// True when every character of the word is a digit.
constexpr bool all_digit_bytes(std::uint64_t w) {
  return (w & 0xF0F0F0F0F0F0F0F0ULL) == zeros_word && ((w + 0x0606060606060606ULL) & 0xF0F0F0F0F0F0F0F0ULL) == zeros_word;
}

// The first `n` characters (n <= 8) of the word, the rest made zeros.
constexpr std::uint64_t first_of(std::uint64_t w, std::size_t n) {
  if (n >= 8) return w;
  const std::uint64_t kept = (std::uint64_t{1} << (8 * n)) - 1;
  return (w & kept) | (zeros_word & ~kept);
}

// A digit field as a figure, written at `p` (room for figure_room(width)
// bytes); the end of what was written, or nullptr when a place of the field
// is not a digit.  Word-wide: the whole part and the decimals are each at
// most eight digits in every field shown.
char* put_figure_words(char* p, const char* digits, std::size_t width, int decimals) {
  const std::size_t whole = width - static_cast<std::size_t>(decimals);
  const std::size_t dec = static_cast<std::size_t>(decimals);
  const std::uint64_t head = first_of(word_at(digits), width);
  const std::uint64_t tail = width > 8 ? first_of(word_at(digits + 8), width - 8) : zeros_word;
  if (!all_digit_bytes(head) || !all_digit_bytes(tail)) return nullptr;
  if (whole == 0) {
    *p++ = '0';
  } else {
    // Leading zeros dropped, one kept.
    const std::uint64_t nonzero = head ^ zeros_word;
    std::size_t first = nonzero == 0 ? 8 : static_cast<std::size_t>(__builtin_ctzll(nonzero)) / 8;
    if (first > whole - 1) first = whole - 1;
    put_word(p, head >> (8 * first));
    p += whole - first;
  }
  if (dec > 0) {
    *p++ = '.';
    put_word(p, word_at(digits + whole));
    p += dec;
  }
  return p;
}

// A digit field as a figure, one character at a time (any width).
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
  const char* d = form + f.pos;
  const std::size_t w = f.width;
  if (f.kind == FieldKind::digits) {
    if (w <= 16 && w - static_cast<std::size_t>(f.decimals) <= 8 && f.decimals <= 8) {
      if (char* end = put_figure_words(p, d, w, f.decimals)) return end;
    } else if (all_digits(std::string_view(d, w))) {
      return put_figure(p, d, w, f.decimals);
    }
  }
  std::size_t n = w;
  while (n > 0 && d[n - 1] == ' ') --n;
  for (std::size_t i = 0; i < n; ++i) p[i] = d[i];
  return p + n;
}

// The figure columns, each written by code made for its field's place,
// width and decimals: a digit field of a figure column has at most eight
// whole digits and eight decimals.
template <std::size_t pos, std::size_t width, int decimals>
char* put_digit_figure(char* p, const char* form) {
  static_assert(width - decimals <= 8 && decimals <= 8 && pos + 16 <= scr::length);
  constexpr std::size_t whole = width - static_cast<std::size_t>(decimals);
  const char* digits = form + pos;
  const std::uint64_t head = first_of(word_at(digits), width);
  const std::uint64_t tail = width > 8 ? first_of(word_at(digits + 8), width - 8) : zeros_word;
  if (!all_digit_bytes(head) || !all_digit_bytes(tail)) return nullptr;
  if constexpr (whole == 0) {
    *p++ = '0';
  } else {
    // Leading zeros dropped, one kept: the last whole place counts as not zero.
    const std::uint64_t nonzero = (head ^ zeros_word) | (std::uint64_t{0xFF} << (8 * (whole - 1)));
    const std::size_t first = static_cast<std::size_t>(__builtin_ctzll(nonzero)) / 8;
    put_word(p, head >> (8 * first));
    p += whole - first;
  }
  if constexpr (decimals > 0) {
    *p++ = '.';
    put_word(p, word_at(digits + whole));
    p += decimals;
  }
  return p;
}

template <std::size_t i>
char* put_figure_column(char* p, const char* form, bool csv, const std::string& before) {
  constexpr const Field& f = *figure_columns[i].field;
  if (csv) {
    *p++ = ',';
  } else {
    std::memcpy(p, before.data(), before.size());
    p += before.size();
  }
  char* end = nullptr;
  if constexpr (f.kind == FieldKind::digits) end = put_digit_figure<f.pos, f.width, f.decimals>(p, form);
  if (end == nullptr) end = put_form_value(p, form, f);
  if (!csv) *end++ = '"';
  return end;
}

template <std::size_t... i>
char* put_figure_columns(char* p, const char* form, bool csv, const std::string* before, std::index_sequence<i...>) {
  ((p = put_figure_column<i>(p, form, csv, before[i])), ...);
  return p;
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
  const std::size_t code_column = input_count_;
  for (int code = 0; code < 100; ++code) {
    // What a row of this code writes after its input columns, up to the
    // figures: the code and its meaning, and for a claim not priced the
    // empty figure columns too.
    const char digits[2] = {static_cast<char>('0' + code / 10), static_cast<char>('0' + code % 10)};
    const std::string_view c(digits, 2);
    std::string m = csv ? "," : "," + json_keys_[code_column];
    if (csv)
      append_csv(m, c);
    else
      append_json(m, c);
    m += csv ? "," : "," + json_keys_[code_column + 1];
    if (csv)
      append_csv(m, rtc::meaning_of(c));
    else
      append_json(m, rtc::meaning_of(c));
    if (c != rtc::claim_paid)
      for (std::size_t i = 0; i < std::size(figure_columns); ++i) {
        m.push_back(',');
        if (!csv) m += json_keys_[code_column + 2 + i] + "\"\"";
      }
    codes_.push_back(std::move(m));
  }
  for (std::size_t i = 0; i < std::size(figure_columns); ++i) {
    std::string before = ",";
    if (!csv) before += json_keys_[code_column + 2 + i] + "\"";
    figures_room_ += before.size() + figure_room(figure_columns[i].field->width) + 1;
    figure_prefixes_.push_back(std::move(before));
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
  const bool priced = code == rtc::claim_paid;
  const bool from_table = r.form != nullptr && code.size() == 2 && all_digits(code) && input_count_ > 0;
  if (from_table) {
    out.append(codes_[static_cast<std::size_t>((code[0] - '0') * 10 + (code[1] - '0'))]);
    column += 2;
  } else {
    put(code);
    put(r.form != nullptr ? rtc::meaning_of(code) : std::string_view());
  }
  // Figures and versions need no quoting or escaping: written straight out.
  if (priced) {
    char* p = out.room(figures_room_);
    p = put_figure_columns(p, r.form, csv, figure_prefixes_.data(),
                           std::make_index_sequence<std::size(figure_columns)>());
    out.keep_to(p);
  } else if (!from_table) {
    // Not priced: the figure columns empty (the table holds them for a code).
    for (std::size_t i = 0; i < std::size(figure_columns); ++i) put({});
  }
  column = input_count_ + 2 + std::size(figure_columns);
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
