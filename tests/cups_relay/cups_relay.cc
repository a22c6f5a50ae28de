// A relay between libcups and a private scheduler, for fault tests: it
// listens on a socket of its own, connects each client to the scheduler's
// socket and passes the bytes both ways, but on the first connection it
// accepts it plays one fault:
//
//   cups_relay LISTEN UPSTREAM cut-at TEXT
//       passes the client's bytes up to the first TEXT, then closes both
//       sides of the connection (the connection breaks while the document
//       is being sent when TEXT is a line of the document)
//   cups_relay LISTEN UPSTREAM trickle MS
//       passes the scheduler's answers one byte every MS milliseconds
//   cups_relay LISTEN UPSTREAM pass
//       no fault
//
// Later connections (a cancel, a check of the job) are passed as they are.
// It prints "ready" once it listens, and ends on SIGTERM or by itself after
// 300 seconds.

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace {

volatile sig_atomic_t stop = 0;
void on_term(int) { stop = 1; }

int unix_socket(const std::string& path, bool listening) {
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (path.size() >= sizeof addr.sun_path) return -1;
  std::memcpy(addr.sun_path, path.c_str(), path.size());
  auto* a = reinterpret_cast<sockaddr*>(&addr);
  if (listening) {
    unlink(path.c_str());
    if (bind(fd, a, sizeof addr) != 0 || listen(fd, 16) != 0) return close(fd), -1;
  } else if (connect(fd, a, sizeof addr) != 0) {
    return close(fd), -1;
  }
  return fd;
}

enum class Fault { none, cut_at, trickle };

struct Connection {
  int client = -1;
  int server = -1;
  Fault fault = Fault::none;
  std::string seen;             // the client's bytes so far (cut-at)
  std::deque<char> to_client;   // the scheduler's bytes not yet passed (trickle)
  std::chrono::steady_clock::time_point next_byte{};
  bool server_eof = false;
  bool closed = false;
};

void close_both(Connection& c) {
  if (c.client >= 0) close(c.client);
  if (c.server >= 0) close(c.server);
  c.client = c.server = -1;
  c.closed = true;
}

bool write_all(int fd, const char* data, std::size_t n) {
  while (n > 0) {
    ssize_t w = write(fd, data, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    data += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: cups_relay LISTEN UPSTREAM cut-at TEXT | trickle MS | pass\n");
    return 2;
  }
  std::string listen_path = argv[1], upstream = argv[2], mode = argv[3];
  Fault fault = Fault::none;
  std::string cut_text;
  int trickle_ms = 0;
  if (mode == "cut-at" && argc == 5) {
    fault = Fault::cut_at;
    cut_text = argv[4];
  } else if (mode == "trickle" && argc == 5) {
    fault = Fault::trickle;
    trickle_ms = std::atoi(argv[4]);
  } else if (mode != "pass") {
    std::fprintf(stderr, "cups_relay: unknown mode\n");
    return 2;
  }
  signal(SIGPIPE, SIG_IGN);
  signal(SIGTERM, on_term);

  int listener = unix_socket(listen_path, true);
  if (listener < 0) {
    std::perror("cups_relay: listen");
    return 1;
  }
  std::printf("ready\n");
  std::fflush(stdout);

  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(300);
  std::vector<Connection> connections;
  int accepted = 0;
  char buf[65536];
  while (!stop && std::chrono::steady_clock::now() < end) {
    std::vector<pollfd> fds{{listener, POLLIN, 0}};
    for (Connection& c : connections) {
      if (c.closed) continue;
      fds.push_back({c.client, POLLIN, 0});
      fds.push_back({c.server, static_cast<short>(c.server_eof ? 0 : POLLIN), 0});
    }
    int timeout = fault == Fault::trickle ? std::max(1, trickle_ms / 4) : 200;
    if (poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR) break;

    // Only the connections polled above are served in this round.
    const std::size_t polled = connections.size();
    if (fds[0].revents & POLLIN) {
      int client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
      if (client >= 0) {
        Connection c;
        c.client = client;
        c.server = unix_socket(upstream, false);
        c.fault = accepted == 0 ? fault : Fault::none;
        ++accepted;
        if (c.server < 0) close_both(c);
        connections.push_back(std::move(c));
      }
    }

    std::size_t k = 1;
    for (std::size_t i = 0; i < polled; ++i) {
      Connection& c = connections[i];
      if (c.closed) continue;
      short from_client = fds[k++].revents, from_server = fds[k++].revents;
      if (from_client & (POLLIN | POLLHUP | POLLERR)) {
        ssize_t n = read(c.client, buf, sizeof buf);
        if (n <= 0) {
          close_both(c);
          continue;
        }
        std::size_t pass = static_cast<std::size_t>(n);
        bool cut = false;
        if (c.fault == Fault::cut_at) {
          std::size_t before = c.seen.size();
          c.seen.append(buf, pass);
          std::size_t at = c.seen.find(cut_text, before >= cut_text.size() ? before - cut_text.size() : 0);
          if (at != std::string::npos) {
            pass = at > before ? at - before : 0;
            cut = true;
          }
        }
        if (!write_all(c.server, buf, pass) || cut) {
          close_both(c);
          continue;
        }
      }
      if (from_server & (POLLIN | POLLHUP | POLLERR)) {
        ssize_t n = read(c.server, buf, sizeof buf);
        if (n <= 0) {
          if (c.to_client.empty()) {
            close_both(c);
            continue;
          }
          c.server_eof = true;
        } else if (c.fault == Fault::trickle) {
          c.to_client.insert(c.to_client.end(), buf, buf + n);
        } else if (!write_all(c.client, buf, static_cast<std::size_t>(n))) {
          close_both(c);
          continue;
        }
      }
      if (c.fault == Fault::trickle && !c.to_client.empty() &&
          std::chrono::steady_clock::now() >= c.next_byte) {
        char one = c.to_client.front();
        c.to_client.pop_front();
        if (!write_all(c.client, &one, 1)) {
          close_both(c);
          continue;
        }
        c.next_byte = std::chrono::steady_clock::now() + std::chrono::milliseconds(trickle_ms);
      }
      if (c.server_eof && c.to_client.empty()) close_both(c);
    }
  }
  for (Connection& c : connections)
    if (!c.closed) close_both(c);
  close(listener);
  unlink(listen_path.c_str());
  return 0;
}
