#pragma once
// Talking to the CUPS scheduler on a connection of our own, as both the print
// service and the form's printer query do: every wait bounded, no password
// ever asked for (a prompt would wait on a terminal), a broken connection
// never ending the program with SIGPIPE, and "no default destination" told
// apart from "no scheduler" (libcups answers both alike without a
// connection of the caller's own).

#include <cups/cups.h>
#include <signal.h>

#include <chrono>
#include <memory>

namespace qn::platform::cups {

struct HttpCloser {
  void operator()(http_t* http) const { httpClose(http); }
};
struct DestFreer {
  void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
struct IppFreer {
  void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using Connection = std::unique_ptr<http_t, HttpCloser>;
using Destination = std::unique_ptr<cups_dest_t, DestFreer>;
using IppMessage = std::unique_ptr<ipp_t, IppFreer>;

// A connection to the scheduler (cupsServer(), ippPort()) made within
// `connect_ms` milliseconds, on which each answer is waited for at most
// `answer_timeout`; null when nobody answered.  No password is ever asked.
Connection connect(int connect_ms, std::chrono::milliseconds answer_timeout);

enum class DefaultLookup {
  found,        // `dest` is the user's default destination
  no_default,   // the scheduler answered: no default destination is set
  unreachable,  // the scheduler did not answer, or stopped answering
};
// The default destination (LPDEST, PRINTER, lpoptions, else the scheduler's).
DefaultLookup default_destination(http_t* http, Destination& dest);

// SIGPIPE ignored for as long as it lives; the earlier disposition is put
// back after.
class IgnoreBrokenPipe {
 public:
  IgnoreBrokenPipe();
  ~IgnoreBrokenPipe();
  IgnoreBrokenPipe(const IgnoreBrokenPipe&) = delete;
  IgnoreBrokenPipe& operator=(const IgnoreBrokenPipe&) = delete;

 private:
  struct sigaction saved_ {};
  bool saved_ok_ = false;
};

}  // namespace qn::platform::cups
