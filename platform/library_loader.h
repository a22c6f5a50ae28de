#pragma once
// Loading a deliverable library by name.
//
// A library called NAME lives in the file NAME.so in the same folder as the
// module that asks for it (the program or library that holds `anchor`).  It
// is never looked for in the current directory or along a search path that
// the environment can set.  A library stays loaded until the process ends.

#include <string>
#include <string_view>

namespace qn::platform {

// The folder of the module (executable or shared library) that contains the
// code or data at `anchor`, as an absolute path; empty when it cannot be told.
std::string module_directory(const void* anchor);

class LibraryLoader {
 public:
  virtual ~LibraryLoader() = default;
  // The address of the entry `name` in the library `name`, loading the
  // library on first use; nullptr when the library or its entry cannot be
  // found or loaded (the reason is in `error` when it is given).
  virtual void* entry(std::string_view name, std::string* error = nullptr) = 0;
};

// The real loader: dlopen of <folder>/<NAME>.so, where the folder is that of
// the module holding `anchor`.  Names are upper-case letters and digits only.
class DirectoryLibraryLoader : public LibraryLoader {
 public:
  explicit DirectoryLibraryLoader(const void* anchor);
  // Loads from the given absolute folder instead (used by tests).
  static DirectoryLibraryLoader in_folder(std::string folder);

  void* entry(std::string_view name, std::string* error = nullptr) override;
  const std::string& folder() const { return folder_; }

 private:
  struct FolderTag {};
  DirectoryLibraryLoader(FolderTag, std::string folder) : folder_(std::move(folder)) {}
  std::string folder_;
};

}  // namespace qn::platform
