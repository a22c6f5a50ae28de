#pragma once
// A home directory of its own for each platform test: a fresh folder under
// the test's temporary directory, standing for drive C:, removed afterwards.
// The real home directory is never touched.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/drive_map.h"

namespace qn::platform::testing {

inline constexpr const char* work_folder_name = "C:\\QNHUBV091";
inline constexpr const char* print_file_name = "C:\\QNHUBV091\\PRNTFILE.DAT ";

class TempHome {
 public:
  TempHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qn-home-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempHome() {
    std::error_code ignored;
    if (!path_.empty()) {
      // A test may leave a folder without write permission behind.
      std::filesystem::permissions(path_ / "QNHUBV091", std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
      std::filesystem::remove_all(path_, ignored);
    }
  }
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;

  bool ok() const { return !path_.empty(); }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path folder() const { return path_ / "QNHUBV091"; }
  std::filesystem::path print_file() const { return folder() / "PRNTFILE.DAT"; }
  DriveMap drives() const { return DriveMap(path_.string()); }

 private:
  std::filesystem::path path_;
};

inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void write_file(const std::filesystem::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

}  // namespace qn::platform::testing
