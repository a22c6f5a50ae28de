#pragma once
// The program names its working folder and print file with fixed names on
// drive "C:" ("C:\QNHUBV091\PRNTFILE.DAT").  On this system the drive stands
// for the user's home directory: "C:\QNHUBV091\PRNTFILE.DAT" becomes
// <home>/QNHUBV091/PRNTFILE.DAT.  Only the platform layers map names.

#include <optional>
#include <string>
#include <string_view>

namespace qn::platform {

class DriveMap {
 public:
  // `home` is an absolute folder that stands for drive C:.
  explicit DriveMap(std::string home) : home_(std::move(home)) {}
  // The home directory of the user running the program: $HOME when it is an
  // absolute path, else the user database's entry for the real user id;
  // empty (mapping nothing) when neither gives one.
  static DriveMap for_current_user();

  // The native path of a fixed name: trailing spaces dropped, "C:" replaced
  // by the home folder, "\" by "/".  Empty when the name is not on drive C:
  // or holds a component that could leave the folder ("..", "/", NUL).
  std::optional<std::string> native_path(std::string_view fixed_name) const;
  const std::string& home() const { return home_; }

 private:
  std::string home_;
};

}  // namespace qn::platform
