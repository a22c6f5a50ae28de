#include "batch/csv_fields.h"

#include <csv.h>

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
  std::size_t i = 0;
#if defined(__SSE2__)
  // Sixteen bytes at a time: any quote or line end hands the record to the
  // parser; each comma ends a field.
  const __m128i comma = _mm_set1_epi8(','), quote = _mm_set1_epi8('"'), cr = _mm_set1_epi8('\r'),
                lf = _mm_set1_epi8('\n');
  for (; i + 16 <= n; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const __m128i special =
        _mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
    if (_mm_movemask_epi8(special) != 0) return false;
    for (unsigned commas = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, comma))); commas != 0;
         commas &= commas - 1) {
      const std::size_t at = i + static_cast<std::size_t>(__builtin_ctz(commas));
      values_.emplace_back(p + start, at - start);
      start = at + 1;
    }
  }
#endif
  for (; i < n; ++i) {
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

void CsvFields::release_room() {
  constexpr std::size_t kept = 64 * 1024;
  values_.clear();
  spans_.clear();
  if (storage_.capacity() > kept) std::string().swap(storage_);
  if (parser_->entry_size > kept) {  // the parser's own copy of a long field
    csv_free(parser_);
    restart();
  }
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
