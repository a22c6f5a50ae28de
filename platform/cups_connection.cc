/*
 * Opens a scheduler connection with limits on connecting and on each answer, then uses that
 * connection's error state to explain a missing default destination.
 */
#include "platform/cups_connection.h"

#include <sys/socket.h>

namespace qn::platform::cups {
namespace {

const char* no_password(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

// An answer not come within the connection's answer timeout is given up.
int give_up(http_t*, void*) { return 0; }

}  // namespace

Connection connect(int connect_ms, std::chrono::milliseconds answer_timeout) {
  // libcups keeps this callback per thread, so each connect sets it on the calling thread.
  cupsSetPasswordCB2(no_password, nullptr);
  // A caller whose deadline has passed brings 0 here and gets null without a connection attempt.
  if (connect_ms <= 0) return nullptr;
  Connection http(
      httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, connect_ms, nullptr));
  // libcups counts in seconds: 2500 ms becomes 2.5.
  if (http)
    httpSetTimeout(http.get(), static_cast<double>(answer_timeout.count()) / 1000.0, give_up, nullptr);
  return http;
}

DefaultLookup default_destination(http_t* http, Destination& dest) {
  dest.reset(cupsGetNamedDest(http, nullptr, nullptr));
  if (dest) return DefaultLookup::found;
  // Null alone does not say why, so the recorded errors decide.
  if (httpError(http) != 0 || cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE)
    return DefaultLookup::unreachable;
  return DefaultLookup::no_default;
}

IgnoreBrokenPipe::IgnoreBrokenPipe() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  saved_ok_ = sigaction(SIGPIPE, &ignore, &saved_) == 0;
}

IgnoreBrokenPipe::~IgnoreBrokenPipe() {
  // After a failed save, saved_ holds no earlier disposition to put back.
  if (saved_ok_) sigaction(SIGPIPE, &saved_, nullptr);
}

}  // namespace qn::platform::cups
