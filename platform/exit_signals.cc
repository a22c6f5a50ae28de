#include "platform/exit_signals.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <string>

namespace qn::platform {
namespace {

// Everything the handler needs, laid out before any signal can come: the
// home directory, then each name below it, each ended by a NUL.
char home_path[PATH_MAX];
char names[PATH_MAX];
int name_count = 0;
volatile sig_atomic_t armed = 0;

constexpr int handled_signals[] = {SIGTERM, SIGHUP, SIGINT};

void remove_print_file() {
  int dir = ::open(home_path, O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  const char* name = names;
  for (int i = 0; i + 1 < name_count; ++i) {
    int next = ::openat(dir, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    ::close(dir);
    if (next < 0) return;
    dir = next;
    name += std::strlen(name) + 1;
  }
  ::unlinkat(dir, name, 0);
  ::close(dir);
}

void on_exit_signal(int sig) {
  int saved = errno;
  if (armed) remove_print_file();
  // Ends by the same signal: its default action, raised again.  The signal
  // is blocked while this handler runs, so it arrives as the handler ends.
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(sig, &fallback, nullptr);
  raise(sig);
  errno = saved;
}

}  // namespace

bool install_exit_signal_handlers(const DriveMap& drives, std::string_view fixed_name) {
  std::optional<std::string> home = drives.native_path("C:");
  std::optional<std::string> file = drives.native_path(fixed_name);
  if (!home || !file || file->compare(0, home->size(), *home) != 0 || home->size() >= sizeof home_path)
    return false;
  std::string rest = file->substr(home->size());
  while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
  if (rest.empty() || rest.size() >= sizeof names) return false;

  std::memcpy(home_path, home->c_str(), home->size() + 1);
  std::memcpy(names, rest.c_str(), rest.size() + 1);
  name_count = 1;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (names[i] == '/') {
      names[i] = '\0';
      ++name_count;
    }
  }

  for (int sig : handled_signals) {
    struct sigaction before {};
    if (sigaction(sig, nullptr, &before) != 0) continue;
    if (before.sa_handler == SIG_IGN) continue;
    struct sigaction handler {};
    handler.sa_handler = on_exit_signal;
    sigemptyset(&handler.sa_mask);
    for (int other : handled_signals) sigaddset(&handler.sa_mask, other);
    sigaction(sig, &handler, nullptr);
  }
  return true;
}

void arm_exit_signal_removal() { armed = 1; }

}  // namespace qn::platform
