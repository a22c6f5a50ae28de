// Calls DSGRUN once, as the main program's first turn, and prints the error
// code and detail tag that the control block reports.  Exits with the
// status DSGRUN returned.
#include <cstdio>
#include <string>

#include "platform/library_loader.h"
#include "records/dialog_control_block.h"
#include "records/screen_data_block.h"

namespace {
const char anchor = 0;  // locates this program's folder
}

int main() {
  qn::platform::DirectoryLibraryLoader loader(&anchor);
  std::string error;
  auto entry = reinterpret_cast<int (*)(char*, char*)>(loader.entry("DSGRUN", &error));
  if (entry == nullptr) {
    std::printf("no DSGRUN: %s\n", error.c_str());
    return 100;
  }
  qn::DialogControlBlock control{};
  qn::ScreenDataBlock data{};
  qn::dcb::prepare(control.data());
  qn::scr::clear(data.data());
  int status = entry(control.data(), data.data());
  std::printf("error %u %.4s\n", static_cast<unsigned>(qn::dcb::error_code(control.data())),
              control.data() + qn::dcb::error_details_pos);
  return status;
}
