#pragma once
// A run of consecutive records of the input, priced together on one thread
// and written together, in input order: the records' bytes back to back,
// the output they give, and their tally.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "batch/byte_buffer.h"
#include "batch/record_splitter.h"
#include "batch/run_tally.h"

namespace qn::batch {

struct BatchRecord {
  std::size_t offset = 0;
  std::size_t length = 0;
  bool oversized = false;
  bool unterminated = false;
};

struct Batch {
  std::string input;
  std::vector<BatchRecord> records;
  ByteBuffer output;
  RunTally tally;
  bool done = false;
  std::size_t counted_bytes = 0;  // what the pipeline counts it for while under way

  void add(const SplitRecord& r) {
    records.push_back({input.size(), r.bytes.size(), r.oversized, r.unterminated});
    input.append(r.bytes);
  }
  std::string_view bytes(const BatchRecord& r) const { return std::string_view(input).substr(r.offset, r.length); }
  void clear() {
    input.clear();
    records.clear();
    output.clear();
    tally = RunTally{};
    done = false;
    counted_bytes = 0;
  }
};

// Turns the records of a batch into its output and tally.  Each thread has
// its own.
class BatchWork {
 public:
  virtual ~BatchWork() = default;
  virtual void process(Batch& batch) = 0;
};

}  // namespace qn::batch
