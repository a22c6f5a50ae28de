#pragma once
// Reaching a fixed name (see drive_map.h) under the user's home directory
// safely: from the home directory down, one folder at a time, each opened
// through the descriptor of the one above it and never through a symbolic
// link (a link at any name below the home fails with ELOOP), so that a link
// planted at the working folder or at the print file never leads elsewhere.
//
// Every folder met below the home must be the user's own: a folder of
// another user (or one that others could have swapped in) is refused with
// EACCES; a folder of the user's own that the group or others may write is
// set back to owner-only (0700) before it is used.  The home directory
// itself is taken as the system gives it.
//
// Both answer a descriptor, or -1 with errno set (EINVAL for a name that
// DriveMap refuses, EISDIR for a name of the home directory itself).

#include <sys/types.h>

#include <string>
#include <string_view>

#include "platform/drive_map.h"

namespace qn::platform {

// Opens the last component of `fixed_name` with openat(2) `flags` and
// `mode`, O_NOFOLLOW and O_CLOEXEC added.
int open_below_home(const DriveMap& drives, std::string_view fixed_name, int flags, mode_t mode);

// Opens the folder `fixed_name` itself (read-only), checked as above.
int open_folder_below_home(const DriveMap& drives, std::string_view fixed_name);

// Opens the folder that holds the last component of `fixed_name` (read-only,
// checked as above; the home directory when the name is one level down) and
// puts that component into `leaf`, for openat, unlinkat or mkdirat in it.
int open_folder_of(const DriveMap& drives, std::string_view fixed_name, std::string& leaf);

}  // namespace qn::platform
