#include "platform/drive_map.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <optional>
#include <string>

namespace qn::platform {
namespace {

TEST(DriveMap, MapsFixedNamesOntoTheHomeFolder) {
  struct Case {
    const char* home;
    std::string name;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"/home/ann", "C:\\QNHUBV091\\PRNTFILE.DAT ", "/home/ann/QNHUBV091/PRNTFILE.DAT"},
      {"/home/ann", "C:\\QNHUBV091     ", "/home/ann/QNHUBV091"},
      {"/home/ann/", "C:\\QNHUBV091\\PRNTFILE.DAT", "/home/ann/QNHUBV091/PRNTFILE.DAT"},
      {"/home/ann", "c:\\QNHUBV091", "/home/ann/QNHUBV091"},
      {"/home/ann", "C:\\QNHUBV091\\", "/home/ann/QNHUBV091"},
      {"/home/ann", "C:\\", "/home/ann"},
      {"/", "C:\\QNHUBV091", "/QNHUBV091"},
      // Spaces inside a name are part of it; only trailing ones are dropped.
      {"/home/ann", "C:\\MY FILES\\A B ", "/home/ann/MY FILES/A B"},
      // Names that are not on drive C: or could leave the home folder.
      {"/home/ann", "D:\\QNHUBV091", std::nullopt},
      {"/home/ann", "\\QNHUBV091", std::nullopt},
      {"/home/ann", "C:QNHUBV091", std::nullopt},
      {"/home/ann", "C:\\..\\bob\\PRNTFILE.DAT", std::nullopt},
      {"/home/ann", "C:\\QNHUBV091\\..\\..\\etc", std::nullopt},
      {"/home/ann", "C:\\QNHUBV091\\.\\PRNTFILE.DAT", std::nullopt},
      {"/home/ann", "C:\\QNHUBV091/../../etc/passwd", std::nullopt},
      {"/home/ann", "C:\\QNHUBV091\\\\PRNTFILE.DAT", std::nullopt},
      {"/home/ann", std::string("C:\\QNHUBV091\\PRNT\0FILE.DAT", 26), std::nullopt},
      {"/home/ann", "", std::nullopt},
      {"/home/ann", "    ", std::nullopt},
      // A home that is not an absolute folder maps nothing.
      {"", "C:\\QNHUBV091", std::nullopt},
      {"home/ann", "C:\\QNHUBV091", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.home) + " | " + c.name);
    EXPECT_EQ(DriveMap(c.home).native_path(c.name), c.expected);
  }
}

// $HOME as the user's desktop has set it; the user database only when it is
// missing or not an absolute folder.
TEST(DriveMap, CurrentUserHomeIsHomeWhenAbsoluteElseTheUserDatabase) {
  const char* saved = getenv("HOME");
  std::string before = saved ? saved : "";
  passwd* me = getpwuid(getuid());
  ASSERT_NE(me, nullptr);
  const std::string from_database = me->pw_dir;

  struct Case {
    const char* home;  // nullptr: unset
    std::string expected;
  };
  const Case cases[] = {
      {"/srv/people/ann", "/srv/people/ann"},
      {"relative/home", from_database},
      {"", from_database},
      {nullptr, from_database},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.home ? c.home : "(unset)");
    if (c.home) setenv("HOME", c.home, 1); else unsetenv("HOME");
    EXPECT_EQ(DriveMap::for_current_user().home(), c.expected);
  }
  if (saved) setenv("HOME", before.c_str(), 1); else unsetenv("HOME");
}

}  // namespace
}  // namespace qn::platform
