#include "platform/printer_query.h"

#include <cups/cups.h>
#include <signal.h>
#include <sys/socket.h>

#include <memory>
#include <new>

namespace qn::platform {
namespace {

const char* no_password(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

// An answer not come within the connection's timeout is given up.
int give_up(http_t*, void*) { return 0; }

struct HttpCloser {
  void operator()(http_t* http) const { httpClose(http); }
};
struct DestFreer {
  void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
struct IppDeleter {
  void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};

// A broken connection must not end the program with SIGPIPE; the previous
// disposition is restored after.
class IgnoreBrokenPipe {
 public:
  IgnoreBrokenPipe() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    saved_ok_ = sigaction(SIGPIPE, &ignore, &saved_) == 0;
  }
  ~IgnoreBrokenPipe() {
    if (saved_ok_) sigaction(SIGPIPE, &saved_, nullptr);
  }
  IgnoreBrokenPipe(const IgnoreBrokenPipe&) = delete;
  IgnoreBrokenPipe& operator=(const IgnoreBrokenPipe&) = delete;

 private:
  struct sigaction saved_ {};
  bool saved_ok_ = false;
};

// The destination's own attributes, asked of the scheduler directly: the
// list a destination lookup returns does not carry the state message.
void read_state(http_t* http, const char* name, DefaultPrinter& out) {
  char uri[HTTP_MAX_URI];
  if (httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                       "/printers/%s", name) != HTTP_URI_STATUS_OK)
    return;
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  if (request == nullptr) return;
  static const char* const wanted[] = {"printer-is-accepting-jobs", "printer-state",
                                       "printer-state-message"};
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                static_cast<int>(sizeof wanted / sizeof wanted[0]), nullptr, wanted);
  std::unique_ptr<ipp_t, IppDeleter> answer(cupsDoRequest(http, request, "/"));  // frees `request`
  if (!answer || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) return;
  if (ipp_attribute_t* a = ippFindAttribute(answer.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
    out.accepting_jobs = ippGetBoolean(a, 0) != 0;
  if (ipp_attribute_t* a = ippFindAttribute(answer.get(), "printer-state", IPP_TAG_ENUM))
    out.stopped = ippGetInteger(a, 0) == IPP_PSTATE_STOPPED;
  if (ipp_attribute_t* a = ippFindAttribute(answer.get(), "printer-state-message", IPP_TAG_TEXT))
    if (const char* text = ippGetString(a, 0, nullptr)) out.state_message = text;
}

DefaultPrinter query(std::chrono::milliseconds connect_timeout,
                     std::chrono::milliseconds answer_timeout) {
  DefaultPrinter out;
  cupsSetPasswordCB2(no_password, nullptr);
  // A connection of our own: without it "no default destination" and "no
  // scheduler" give the same answer.
  std::unique_ptr<http_t, HttpCloser> http(
      httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                   static_cast<int>(connect_timeout.count()), nullptr));
  if (!http) return out;
  httpSetTimeout(http.get(), static_cast<double>(answer_timeout.count()) / 1000.0, give_up, nullptr);

  std::unique_ptr<cups_dest_t, DestFreer> dest(cupsGetNamedDest(http.get(), nullptr, nullptr));
  if (!dest) {
    bool silent = httpError(http.get()) != 0 || cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
    out.answer = silent ? DefaultPrinter::Answer::unreachable : DefaultPrinter::Answer::no_default;
    return out;
  }
  out.answer = DefaultPrinter::Answer::answered;
  out.name = dest->name;
  if (const char* accepting =
          cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options))
    out.accepting_jobs = std::string(accepting) != "false";
  if (const char* state = cupsGetOption("printer-state", dest->num_options, dest->options))
    out.stopped = std::string(state) == "5";
  read_state(http.get(), dest->name, out);
  return out;
}

}  // namespace

DefaultPrinter query_default_printer(std::chrono::milliseconds connect_timeout,
                                     std::chrono::milliseconds answer_timeout) {
  IgnoreBrokenPipe no_sigpipe;
  try {
    return query(connect_timeout, answer_timeout);
  } catch (const std::bad_alloc&) {
    return {};
  }
}

}  // namespace qn::platform
