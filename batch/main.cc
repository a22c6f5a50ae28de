// qnprice: prices a file of outpatient dialysis claims through the same
// claim entry as the form and writes every result in input order.  The
// calculators are loaded only from the folder of this program's file.

#include <malloc.h>

#include "batch/options.h"
#include "batch/run.h"
#include "platform/library_loader.h"

namespace {
const char anchor = 0;
}  // namespace

int main(int argc, char** argv) {
  // Large buffers (an enormous record and its answer) go back to the system
  // when freed, instead of staying with the thread that used them: memory
  // stays bounded whatever the input and the number of jobs.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  mallopt(M_ARENA_MAX, 4);
  qn::batch::Options options;
  if (std::optional<int> stop = qn::batch::read_options(argc, argv, options)) return *stop;
  qn::platform::DirectoryLibraryLoader loader(&anchor);
  return qn::batch::run(options, loader);
}
