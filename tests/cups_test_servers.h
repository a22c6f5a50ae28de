#pragma once
// The private CUPS schedulers that the test fixture of platform_cups.cmake
// starts (scripts/cups-test-server.sh) under $QN_CUPS_TEST_DIR: "default"
// has the capture queue as default destination, "nodefault" the queue but
// no default, "rejecting" the queue as default but refusing jobs, and
// "faults" the queue as default behind the tests' relays.

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace qn::testing {

// The folder of the scheduler `which` (its socket is `sock` in it), or
// nothing when the fixture did not start it (cupsd not installed).
inline std::optional<std::filesystem::path> cups_server_dir(const char* which) {
  const char* base = std::getenv("QN_CUPS_TEST_DIR");
  if (base == nullptr) return std::nullopt;
  std::filesystem::path dir = std::filesystem::path(base) / which;
  if (!std::filesystem::exists(dir / "sock")) return std::nullopt;
  return dir;
}

}  // namespace qn::testing
