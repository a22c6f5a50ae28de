#pragma once
// Raw claim records priced on one thread, straight through the driver: each
// line a 123-byte claim record, priced as the first claim after start-up
// (no front-end checks), answered by a line of the claim record as the
// driver left it and the 108-byte payment record (231 bytes), then LF.  A
// line of another length is not priced; it is answered by an empty line and
// counted as an input error.

#include <string>

#include "batch/batch.h"
#include "driver/driver.h"

namespace qn::platform {
class LibraryLoader;
}

namespace qn::batch {

class ClaimRecords : public BatchWork {
 public:
  explicit ClaimRecords(platform::LibraryLoader& loader);
  void process(Batch& batch) override;

 private:
  driver::Driver driver_;
};

}  // namespace qn::batch
