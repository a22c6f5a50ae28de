#pragma once
// Cuts a stream of bytes into records, without holding more than one record
// of it: CSV records (RFC 4180: a line end inside a quoted field belongs to
// the field; LF or CRLF ends a record) or plain lines (LF, an optional CR
// before it dropped).
//
// A quote opens a quoted field only at the start of a field; a quote
// anywhere else is left for the field reader to refuse.  Blank lines hold
// no record and are skipped.  A record longer than the limit is not kept:
// it comes out marked oversized, without its bytes, once its end is found,
// so an endless line or an enormous quoted field costs no more memory than
// the limit.  Input that ends inside a quoted field gives its record marked
// unterminated.

#include <cstddef>
#include <string>
#include <string_view>

namespace qn::batch {

struct SplitRecord {
  std::string_view bytes;  // the record without its line end; empty when oversized
  bool oversized = false;
  bool unterminated = false;
};

class RecordSink {
 public:
  virtual ~RecordSink() = default;
  virtual void record(const SplitRecord& r) = 0;
};

class RecordSplitter {
 public:
  enum class Mode { csv, lines };
  RecordSplitter(Mode mode, std::size_t max_record_bytes);

  // Hands every record that ends within `data` to `sink`; the bytes of a
  // record still open are kept for the next call.
  void feed(std::string_view data, RecordSink& sink);
  // The input has ended: hands on the record still open, if any.
  void finish(RecordSink& sink);
  // True while a record has begun and not yet ended.
  bool inside_record() const { return length_ > 0; }

 private:
  enum class State : unsigned char { outside, quoted, quote_in_quoted };
  void keep(std::string_view part);
  void end_record(std::string_view tail, RecordSink& sink, bool unterminated);

  Mode mode_;
  std::size_t max_;
  State state_ = State::outside;
  std::string pending_;     // the open record's bytes from earlier calls
  std::size_t length_ = 0;  // the open record's length so far, kept or not
  int previous_ = -1;       // the open record's last byte, -1 before its first
};

}  // namespace qn::batch
