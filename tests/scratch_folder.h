#pragma once
// A folder of the test's own under the temporary directory, made with a name
// no other run can take (so two build trees testing at once never meet in
// it), and removed with everything in it when the test ends.

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace qn::testing {

class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& prefix = "qn-test") {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // False when no folder could be made; path() is then empty.
  bool ok() const { return !path_.empty(); }
  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace qn::testing
