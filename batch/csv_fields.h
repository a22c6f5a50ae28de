#pragma once
// One CSV record (RFC 4180, as the record splitter cut it, without its line
// end) split into its field values: a quoted field loses its quotes and
// "" stands for one quote; nothing is trimmed.  A record with a quote that
// does not open or close a whole field is refused.  One reader serves one
// thread; the values stay valid until the next record is read, and as long
// as the record's bytes.
//
// A record without a quote (most claim files hold none) is split at its
// commas in place; libcsv reads the others.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct csv_parser;

namespace qn::batch {

class CsvFields {
 public:
  CsvFields();
  ~CsvFields();
  CsvFields(const CsvFields&) = delete;
  CsvFields& operator=(const CsvFields&) = delete;

  // Splits `record`; false when it is not well-formed CSV.
  bool read(std::string_view record);
  const std::vector<std::string_view>& values() const { return values_; }
  // Gives back the room a long record took (the values read are then gone).
  void release_room();
  // True when the record read held no quote: its values are the text
  // between its commas, so the record itself is their CSV form.
  bool plain() const { return plain_; }

  // Called by the parser for each field.
  void add(const char* s, std::size_t n);

 private:
  void restart();
  bool split_plain(std::string_view record);
  csv_parser* parser_;
  std::string storage_;
  std::vector<std::pair<std::size_t, std::size_t>> spans_;
  std::vector<std::string_view> values_;
  bool plain_ = false;
};

}  // namespace qn::batch
