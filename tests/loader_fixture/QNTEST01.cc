// A library for the loader tests: its one entry answers a fixed number and
// the folder it was loaded from, as the loader sees it.
#include <cstring>

#include "platform/library_loader.h"

extern "C" __attribute__((visibility("default"))) int QNTEST01(char* folder_out, int size) {
  std::string folder = qn::platform::module_directory(reinterpret_cast<const void*>(&QNTEST01));
  if (size > 0) {
    std::strncpy(folder_out, folder.c_str(), static_cast<std::size_t>(size) - 1);
    folder_out[size - 1] = '\0';
  }
  return 4711;
}
