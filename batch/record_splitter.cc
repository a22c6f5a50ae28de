/*
 * Finds record ends in data that arrives in pieces of any size. feed() walks the bytes with a
 * small state machine, end_record() hands a finished record to the sink, and keep() stores what is
 * left of an open one. The state, the length and the last byte outlive a call, so a cut may fall
 * anywhere, even between two quotes. finish() must follow the last feed().
 */
#include "batch/record_splitter.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qn::batch {
namespace {

// Bytes that can change the state outside a quoted field.
struct Specials {
  bool csv[256] = {};
  bool lines[256] = {};
  constexpr Specials() {
    csv[static_cast<unsigned char>('"')] = true;
    csv[static_cast<unsigned char>('\r')] = true;
    csv[static_cast<unsigned char>('\n')] = true;
    lines[static_cast<unsigned char>('\n')] = true;
  }
};
constexpr Specials specials;

// The first byte at or after `i` (before `n`) that can change the state
// outside a quoted field, or `n`.
std::size_t next_special(const char* p, std::size_t i, std::size_t n, const bool* special, bool csv) {
  if (!csv) {
    const void* q = std::memchr(p + i, '\n', n - i);
    return q == nullptr ? n : static_cast<std::size_t>(static_cast<const char*>(q) - p);
  }
#if defined(__SSE2__)
  const __m128i quote = _mm_set1_epi8('"'), cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
  for (; i + 16 <= n; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const int found = _mm_movemask_epi8(
        _mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))));
    // The lowest set bit is the earliest match: a mask of binary 101000 means the byte at i + 3.
    if (found != 0) return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(found)));
  }
#endif
  while (i < n && !special[static_cast<unsigned char>(p[i])]) ++i;
  return i;
}

}  // namespace

RecordSplitter::RecordSplitter(Mode mode, std::size_t max_record_bytes)
    : mode_(mode), max_(max_record_bytes) {}

void RecordSplitter::keep(std::string_view part) {
  if (part.empty()) return;
  if (length_ + part.size() <= max_) {
    pending_.append(part);
  } else {
    // The length goes on growing, so a record past the limit stays dropped: with a limit of 10, 8
    // bytes held and 5 more give a length of 13 and nothing kept.
    pending_.clear();
  }
  length_ += part.size();
  previous_ = static_cast<unsigned char>(part.back());
}

void RecordSplitter::end_record(std::string_view tail, RecordSink& sink, bool unterminated) {
  std::size_t length = length_ + tail.size();
  if (mode_ == Mode::lines && !tail.empty() && tail.back() == '\r') {
    tail.remove_suffix(1);
    --length;
  } else if (mode_ == Mode::lines && tail.empty() && !pending_.empty() && pending_.back() == '\r') {
    // The CR came at the end of an earlier call and only its LF in this one, as with "ab\r" and
    // then "\n".
    pending_.pop_back();
    --length;
  }
  SplitRecord r;
  r.unterminated = unterminated;
  if (length > max_) {
    r.oversized = true;
  } else if (length_ == 0) {
    // Points into the caller's data without a copy, or below into pending_, which is cleared after
    // the call; a sink must copy what it wants to keep.
    r.bytes = tail;
  } else {
    pending_.append(tail);
    r.bytes = pending_;
  }
  if (length > 0 || unterminated) sink.record(r);
  pending_.clear();
  length_ = 0;
  previous_ = -1;
  state_ = State::outside;
}

void RecordSplitter::feed(std::string_view data, RecordSink& sink) {
  const bool* special = mode_ == Mode::csv ? specials.csv : specials.lines;
  const char* p = data.data();
  const std::size_t n = data.size();
  std::size_t start = 0;  // where the open record's bytes in `data` begin
  std::size_t i = 0;
  while (i < n) {
    if (state_ == State::quote_in_quoted) {
      // The last call ended on a quote inside a quoted field: doubled, it
      // stands for a quote and the field goes on; else the field closed.
      if (p[i] == '"') {
        state_ = State::quoted;
        ++i;
      } else {
        // The byte is not consumed here; the next turn looks at it again as one outside quotes.
        state_ = State::outside;
      }
      continue;
    }
    if (state_ == State::quoted) {
      const void* q = std::memchr(p + i, '"', n - i);
      if (q == nullptr) {
        i = n;
        break;
      }
      std::size_t j = static_cast<std::size_t>(static_cast<const char*>(q) - p);
      // The next byte is not here yet, so whether this quote is doubled is left to the next call.
      if (j + 1 == n) {
        state_ = State::quote_in_quoted;
        i = n;
        break;
      }
      if (p[j + 1] == '"') {
        i = j + 2;
      } else {
        state_ = State::outside;
        i = j + 1;
      }
      continue;
    }
    std::size_t j = next_special(p, i, n, special, mode_ == Mode::csv);
    if (j == n) {
      i = n;
      break;
    }
    if (p[j] == '"') {
      // At the start of `data` the byte before the quote is the one kept from the last call, or -1
      // when the record has just begun.
      int before = j > start ? static_cast<unsigned char>(p[j - 1]) : previous_;
      if (before == -1 || before == ',') state_ = State::quoted;
      i = j + 1;
      continue;
    }
    // A line end outside a quoted field ends the record.
    end_record(std::string_view(p + start, j - start), sink, false);
    // In CSV mode the CR of a CRLF ends the record, and the LF then ends an empty one, which
    // end_record() drops.
    i = j + 1;
    start = i;
  }
  keep(std::string_view(p + start, n - start));
}

void RecordSplitter::finish(RecordSink& sink) {
  // A last quote still waiting for its successor counts as the closing one, so only the quoted
  // state means unterminated.
  bool open_quote = state_ == State::quoted;
  if (length_ > 0 || open_quote) end_record({}, sink, open_quote);
}

}  // namespace qn::batch
