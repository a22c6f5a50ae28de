#pragma once
// A socket with nobody behind it, where a scheduler's socket would be: with
// `listening` it binds and listens but never accepts or answers (a silent
// scheduler); otherwise it is only bound, so connecting is refused (a
// scheduler gone, its socket left behind).

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace qn::testing {

class DeadSocket {
 public:
  DeadSocket(const std::filesystem::path& path, bool listening) : path_(path.string()) {
    fd_ = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    path_.copy(addr.sun_path, sizeof addr.sun_path - 1);
    ok_ = fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
          (!listening || listen(fd_, 4) == 0);
  }
  ~DeadSocket() {
    if (fd_ >= 0) close(fd_);
  }
  DeadSocket(const DeadSocket&) = delete;
  DeadSocket& operator=(const DeadSocket&) = delete;
  bool ok() const { return ok_; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  int fd_ = -1;
  bool ok_ = false;
};

}  // namespace qn::testing
