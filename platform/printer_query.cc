/*
 * Asks the local CUPS scheduler about the default destination and answers a DefaultPrinter. The
 * query connects, looks the destination up, then asks for that destination's own attributes; what
 * a later step learns overwrites what an earlier one filled in. A step that fails ends the query
 * with what is known so far, so `answer` has to be read before the other fields.
 */
#include "platform/printer_query.h"

#include <cups/cups.h>

#include <new>
#include <string>

#include "platform/cups_connection.h"

namespace qn::platform {
namespace {

// The destination's own attributes, asked of the scheduler directly: the
// list a destination lookup returns does not carry the state message.
void read_state(http_t* http, const char* name, DefaultPrinter& out) {
  char uri[HTTP_MAX_URI];
  if (httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                       "/printers/%s", name) != HTTP_URI_STATUS_OK)
    return;
  // ippNewRequest already puts the charset and language first, the order IPP demands, so the
  // attributes added below follow them.
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  if (request == nullptr) return;
  static const char* const wanted[] = {"printer-is-accepting-jobs", "printer-state",
                                       "printer-state-message"};
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                static_cast<int>(sizeof wanted / sizeof wanted[0]), nullptr, wanted);
  cups::IppMessage answer(cupsDoRequest(http, request, "/"));  // frees `request`
  // Status codes up to this one are IPP's success range. On anything else `out` keeps what the
  // lookup's options gave.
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
  cups::Connection http = cups::connect(static_cast<int>(connect_timeout.count()), answer_timeout);
  if (!http) return out;
  cups::Destination dest;
  switch (cups::default_destination(http.get(), dest)) {
    case cups::DefaultLookup::unreachable:
      return out;
    case cups::DefaultLookup::no_default:
      out.answer = DefaultPrinter::Answer::no_default;
      return out;
    case cups::DefaultLookup::found:
      break;
  }
  out.answer = DefaultPrinter::Answer::answered;
  out.name = dest->name;
  // An option the destination does not carry leaves the default standing: accepting jobs, not
  // stopped.
  if (const char* accepting =
          cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options))
    out.accepting_jobs = std::string(accepting) != "false";
  // Options are text, so the state comes as its IPP number: "3" idle, "4" processing, "5" stopped.
  if (const char* state = cupsGetOption("printer-state", dest->num_options, dest->options))
    out.stopped = std::string(state) == "5";
  read_state(http.get(), dest->name, out);
  return out;
}

}  // namespace

DefaultPrinter query_default_printer(std::chrono::milliseconds connect_timeout,
                                     std::chrono::milliseconds answer_timeout) {
  cups::IgnoreBrokenPipe no_sigpipe;
  try {
    return query(connect_timeout, answer_timeout);
  } catch (const std::bad_alloc&) {
    // A default-constructed result says `unreachable`, so running out of memory looks to the
    // caller like a scheduler that gave no answer.
    return {};
  }
}

}  // namespace qn::platform
