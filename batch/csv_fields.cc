#include "batch/csv_fields.h"

#include <csv.h>

#include <cstring>

namespace qn::batch {
namespace {

// Blanks are part of the value: nothing is trimmed by the parser, so a
// column that passes through comes out as it came in.
int no_blank_is_space(unsigned char) { return 0; }

void on_field(void* s, std::size_t n, void* reader) {
  static_cast<CsvFields*>(reader)->add(static_cast<const char*>(s), n);
}

// What a byte is to a record read in place: nothing special, a comma, or
// a quote or line end, which only the parser reads rightly.
enum ByteClass : unsigned char { ordinary, comma, special };
struct ByteClasses {
  ByteClass of[256] = {};
  constexpr ByteClasses() {
    of[static_cast<unsigned char>(',')] = comma;
    for (char c : {'"', '\r', '\n'}) of[static_cast<unsigned char>(c)] = special;
  }
};
constexpr ByteClasses byte_classes;

}  // namespace

bool CsvFields::split_plain(std::string_view record) {
  // An empty record holds no field for the parser; it is left to it.
  if (record.empty()) return false;
  const char* p = record.data();
  const std::size_t n = record.size();
  std::size_t start = 0;
  for (std::size_t i = 0; i < n; ++i) {
    ByteClass c = byte_classes.of[static_cast<unsigned char>(p[i])];
    if (c == ordinary) continue;
    if (c == special) return false;
    values_.emplace_back(p + start, i - start);
    start = i + 1;
  }
  values_.emplace_back(p + start, n - start);
  return true;
}

CsvFields::CsvFields() : parser_(new csv_parser) { restart(); }

CsvFields::~CsvFields() {
  csv_free(parser_);
  delete parser_;
}

void CsvFields::restart() {
  csv_init(parser_, CSV_STRICT | CSV_STRICT_FINI);
  csv_set_space_func(parser_, no_blank_is_space);
}

void CsvFields::add(const char* s, std::size_t n) {
  spans_.emplace_back(storage_.size(), n);
  storage_.append(s, n);
}

bool CsvFields::read(std::string_view record) {
  values_.clear();
  plain_ = split_plain(record);
  if (plain_) return true;
  values_.clear();
  storage_.clear();
  spans_.clear();
  std::size_t used = csv_parse(parser_, record.data(), record.size(), on_field, nullptr, this);
  bool good = used == record.size() && csv_error(parser_) == CSV_SUCCESS;
  if (!good || csv_fini(parser_, on_field, nullptr, this) != 0) {
    // The parser stops where the record went wrong; start a fresh one.
    csv_free(parser_);
    restart();
    return false;
  }
  for (auto [at, n] : spans_) values_.emplace_back(storage_.data() + at, n);
  return true;
}

}  // namespace qn::batch
