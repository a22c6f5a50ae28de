#include "batch/csv_fields.h"

#include <csv.h>

namespace qn::batch {
namespace {

// Blanks are part of the value: nothing is trimmed by the parser, so a
// column that passes through comes out as it came in.
int no_blank_is_space(unsigned char) { return 0; }

void on_field(void* s, std::size_t n, void* reader) {
  static_cast<CsvFields*>(reader)->add(static_cast<const char*>(s), n);
}

}  // namespace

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
  storage_.clear();
  spans_.clear();
  values_.clear();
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
