#include "driver/wage_source.h"

#include <algorithm>
#include <map>
#include <vector>

#include "records/text.h"

namespace qn::driver::wage_source {
namespace {

constexpr std::size_t kMaxRows = 99999;  // LAST-ROW has 5 digits

bool all_digits_present(std::string_view s) { return !s.empty() && qn::all_digits(s); }

std::string line_error(std::size_t line, const std::string& what) {
  return "line " + std::to_string(line) + ": " + what;
}

std::string quoted(std::string_view s) {
  std::string q(1, '"');
  q.append(s);
  q.push_back('"');
  return q;
}

// The data lines of a file after its header, with their line numbers.  A
// carriage return before a line end is dropped; the file may end with or
// without a final line end.  Empty lines are refused.
struct Line {
  std::size_t number;
  std::vector<std::string_view> fields;
};

std::string split(std::string_view tsv, std::string_view header, std::vector<Line>& lines) {
  std::size_t number = 0;
  bool header_seen = false;
  while (!tsv.empty()) {
    std::size_t end = tsv.find('\n');
    std::string_view line = tsv.substr(0, end);
    tsv = end == std::string_view::npos ? std::string_view() : tsv.substr(end + 1);
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!header_seen) {
      if (line != header)
        return line_error(number, "the header must be " + quoted(header) + ", found " + quoted(line));
      header_seen = true;
      continue;
    }
    if (line.empty()) return line_error(number, "empty line");
    Line parsed{number, {}};
    for (;;) {
      std::size_t tab = line.find('\t');
      parsed.fields.push_back(line.substr(0, tab));
      if (tab == std::string_view::npos) break;
      line.remove_prefix(tab + 1);
    }
    lines.push_back(std::move(parsed));
  }
  if (!header_seen) return "the file is empty; the header " + quoted(header) + " is missing";
  if (lines.empty()) return "the file has no data lines";
  return {};
}

// A wage-area code as the driver's key: a two-digit rural state code gets
// its leading spaces ("01" -> "  01" or "   01"), a code of `width` digits
// stays as it is.
std::string key_of(std::string_view code, std::size_t width, std::string& error) {
  if (all_digits_present(code) && code.size() == 2) return std::string(width - 2, ' ') + std::string(code);
  if (all_digits_present(code) && code.size() == width) return std::string(code);
  error = "code " + quoted(code) + " is neither a two-digit state code nor a " +
          std::to_string(width) + "-digit code";
  return {};
}

// A decimal value "W.D" as `width` digits with `decimals` decimals: the
// whole part of 1 to (width - decimals) digits, exactly `decimals` decimals.
std::string digits_of(std::string_view value, std::size_t width, std::size_t decimals,
                      std::string_view what, std::string& error) {
  std::size_t dot = value.find('.');
  std::string_view whole = value.substr(0, dot);
  std::string_view frac = dot == std::string_view::npos ? std::string_view() : value.substr(dot + 1);
  if (dot == std::string_view::npos || !all_digits_present(whole) || !all_digits_present(frac) ||
      whole.size() > width - decimals || frac.size() != decimals) {
    error = std::string(what) + " " + quoted(value) + " must be digits with exactly " +
            std::to_string(decimals) + " decimals and at most " + std::to_string(width - decimals) +
            " whole digits";
    return {};
  }
  return std::string(width - decimals - whole.size(), '0') + std::string(whole) + std::string(frac);
}

std::string five_digits(std::size_t n) {
  std::string s = std::to_string(n);
  return std::string(5 - s.size(), '0') + s;
}

// The code table from codes in ascending order with their last rows: a blank
// first entry with LAST-ROW 0, then each code.
Table code_table(const std::vector<std::pair<std::string, std::size_t>>& codes, std::size_t key_width) {
  Table t{std::string(key_width, ' ') + "00000", key_width + 5, 1};
  for (const auto& [key, last] : codes) {
    t.text += key + five_digits(last);
    ++t.count;
  }
  return t;
}

// The CBSA wage-index periods: one per calendar year, 2006 first.
struct CbsaPeriod {
  std::string_view year;
  std::string_view code;
};
constexpr CbsaPeriod kCbsaPeriods[] = {
    {"2006", "001"}, {"2007", "002"}, {"2008", "003"}, {"2009", "004"}};

void append_literal(std::string& out, std::string_view name, const Table& t) {
  out += "constexpr char " + std::string(name) + "[] =";
  if (t.count == 0) out += " \"\"";
  for (std::size_t i = 0; i < t.count; ++i) {
    out += "\n    \"";
    out += t.text.substr(i * t.width, t.width);
    out += "\"";
  }
  out += ";\n";
  out += "static_assert(sizeof " + std::string(name) + " == " + std::to_string(t.width * t.count) +
         " + 1);\n";
}

void append_table(std::string& out, std::string_view name, std::string_view literal, const Table& t) {
  out += "const TextTable " + std::string(name) + "{" + std::string(literal) + ", " +
         std::to_string(t.width) + ", " + std::to_string(t.count) + "};\n";
}

}  // namespace

std::string build_msa(std::string_view tsv, Side& out) {
  std::vector<Line> lines;
  if (std::string e = split(tsv, "code\thospital_rate\tindependent_rate", lines); !e.empty()) return e;
  std::map<std::string, std::string> rows;  // key -> rates, ordered as text
  for (const Line& l : lines) {
    if (l.fields.size() != 3)
      return line_error(l.number, "expected 3 tab-separated fields, found " + std::to_string(l.fields.size()));
    std::string error;
    std::string key = key_of(l.fields[0], 4, error);
    std::string hosp = error.empty() ? digits_of(l.fields[1], 6, 2, "hospital rate", error) : "";
    std::string indep = error.empty() ? digits_of(l.fields[2], 6, 2, "independent rate", error) : "";
    if (!error.empty()) return line_error(l.number, error);
    if (!rows.emplace(key, hosp + indep).second)
      return line_error(l.number, "code " + quoted(l.fields[0]) + " appears twice");
  }
  if (rows.size() > kMaxRows) return "more than " + std::to_string(kMaxRows) + " rows";
  out.periods = Table{"20050401001", 11, 1};
  out.rows = Table{{}, 15, 0};
  std::vector<std::pair<std::string, std::size_t>> codes;
  for (const auto& [key, rates] : rows) {
    out.rows.text += "001" + rates;
    codes.emplace_back(key, ++out.rows.count);
  }
  out.codes = code_table(codes, 4);
  return {};
}

std::string build_cbsa(std::string_view tsv, Side& out) {
  std::vector<Line> lines;
  if (std::string e = split(tsv, "code\tyear\twage_index", lines); !e.empty()) return e;
  // key -> period code -> wage index, both ordered as text
  std::map<std::string, std::map<std::string, std::string>> rows;
  std::size_t row_count = 0;
  for (const Line& l : lines) {
    if (l.fields.size() != 3)
      return line_error(l.number, "expected 3 tab-separated fields, found " + std::to_string(l.fields.size()));
    std::string error;
    std::string key = key_of(l.fields[0], 5, error);
    if (!error.empty()) return line_error(l.number, error);
    auto period = std::find_if(std::begin(kCbsaPeriods), std::end(kCbsaPeriods),
                               [&](const CbsaPeriod& p) { return p.year == l.fields[1]; });
    if (period == std::end(kCbsaPeriods))
      return line_error(l.number, "year " + quoted(l.fields[1]) + " is not a wage-index year (2006 to 2009)");
    std::string index = digits_of(l.fields[2], 5, 4, "wage index", error);
    if (!error.empty()) return line_error(l.number, error);
    if (!rows[key].emplace(std::string(period->code), index).second)
      return line_error(l.number, "code " + quoted(l.fields[0]) + " has year " + std::string(l.fields[1]) +
                                      " twice");
    ++row_count;
  }
  if (row_count > kMaxRows) return "more than " + std::to_string(kMaxRows) + " rows";
  out.periods = Table{{}, 11, 0};
  for (const CbsaPeriod& p : kCbsaPeriods) {
    out.periods.text += std::string(p.year) + "0101" + std::string(p.code);
    ++out.periods.count;
  }
  out.rows = Table{{}, 8, 0};
  std::vector<std::pair<std::string, std::size_t>> codes;
  for (const auto& [key, by_period] : rows) {
    for (const auto& [period, index] : by_period) {
      out.rows.text += period + index;
      ++out.rows.count;
    }
    codes.emplace_back(key, out.rows.count);
  }
  out.codes = code_table(codes, 5);
  return {};
}

std::string emit_source(const Side& msa, const Side& cbsa) {
  std::string out =
      "// Generated by wage_table_gen from driver/data/msa_composite_rates.tsv and\n"
      "// driver/data/cbsa_wage_index.tsv.  Do not edit: change the data and rebuild.\n"
      "#include \"driver/wage_tables.h\"\n\n"
      "namespace qn::driver::wage_tables {\nnamespace {\n\n";
  append_literal(out, "msa_period_text", msa.periods);
  append_literal(out, "msa_code_text", msa.codes);
  append_literal(out, "msa_rate_text", msa.rows);
  append_literal(out, "cbsa_period_text", cbsa.periods);
  append_literal(out, "cbsa_code_text", cbsa.codes);
  append_literal(out, "cbsa_wage_text", cbsa.rows);
  out += "\n}  // namespace\n\n";
  append_table(out, "msa_periods", "msa_period_text", msa.periods);
  append_table(out, "msa_codes", "msa_code_text", msa.codes);
  append_table(out, "msa_rates", "msa_rate_text", msa.rows);
  append_table(out, "cbsa_periods", "cbsa_period_text", cbsa.periods);
  append_table(out, "cbsa_codes", "cbsa_code_text", cbsa.codes);
  append_table(out, "cbsa_wages", "cbsa_wage_text", cbsa.rows);
  out += "\n}  // namespace qn::driver::wage_tables\n";
  return out;
}

}  // namespace qn::driver::wage_source
