// qnprice: prices a file of outpatient dialysis claims through the same
// claim entry as the form and writes every result in input order.  The
// calculators are loaded only from the folder of this program's file.

#include "batch/options.h"
#include "batch/run.h"
#include "platform/library_loader.h"

namespace {
const char anchor = 0;
}  // namespace

int main(int argc, char** argv) {
  qn::batch::Options options;
  if (std::optional<int> stop = qn::batch::read_options(argc, argv, options)) return *stop;
  qn::platform::DirectoryLibraryLoader loader(&anchor);
  return qn::batch::run(options, loader);
}
