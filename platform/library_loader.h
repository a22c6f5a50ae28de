#pragma once
// Loading a deliverable library by name.
//
// A library called NAME lives in the file NAME.so in the same folder as the
// module that asks for it (the program or library that holds `anchor`).  It
// is never looked for in the current directory or along a search path that
// the environment can set.  A library stays loaded until the process ends.
//
// Before anything is loaded the file is checked: opened without following a
// link and without waiting (a pipe in its place), it must be a regular file
// and a whole ELF shared library (its program headers and segments inside
// the file, so a truncated one never ends the process with SIGBUS); the file
// loaded is the one checked, through its descriptor (kept open for the life
// of the process).  A file that fails is reported like a missing one.
// Nothing is thrown: a failure, also for want of memory, is a null entry.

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

// The real loader: <folder>/<NAME>.so, checked and loaded as above, where the
// folder is that of the module holding `anchor`.  Names are upper-case
// letters and digits only.  Safe to use from several threads.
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
