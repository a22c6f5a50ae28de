// A scripted screen layer for tests: a shared library DSGRUN.so with the
// same entry as the real form, `int DSGRUN(char* control_block, char*
// data_block)`, that plays turns from a script file instead of showing a
// window, and logs every data block it is handed.  Test use only; it is
// built into its own folder (build/scripted/), never beside the real one.
//
// Environment:
//   QN_DSGRUN_SCRIPT  path of the script file (required; without it every
//                     call reports dialog error 4, detail "NOSC")
//   QN_DSGRUN_LOG     path of the log file (optional)
//
// Script format: one line per instruction; blank lines and lines starting
// with "#" are ignored.  A turn is any number of "set" lines followed by the
// one line that ends it, which says how the call returns:
//
//   set SCR-NAME "value"   put value into the data-block field SCR-NAME
//                          (left-justified, padded with spaces, cut at the
//                          field's width: give digit fields in full, e.g.
//                          set SCR-THRU-DATE "03152009")
//   status N               the call returns status N (default 0)
//   event NAME             end the turn: SCR-EVENT := NAME, blank-padded
//   event "exact text"     the same with the text between the quotes as it
//                          stands (to test names such as "CLAIM     X")
//   event                  end the turn leaving SCR-EVENT as the program left it
//   error CODE [DETAIL]    end the turn reporting dialog error CODE in the
//                          control block with up to 4 detail characters; the
//                          data block is not changed (its "set" lines are
//                          dropped) and SCR-EVENT is left as it was
//
// When the script has no turn left, the call returns "EXIT" with status 0.
// A program that keeps calling after that would run (and log) for ever, so
// the layer gives up in two steps: after `exit_answers` calls past the end
// of the script, each further call reports dialog error 4 with detail
// "PAST" (a program gives up after a few dialog errors in a row); after
// `error_answers` of those as well, the layer writes one line on standard
// error and aborts the process, so the run fails instead of filling the
// disk with its log.
// A line the layer cannot read, or an unknown field name, makes every call
// of that dialog report dialog error 4 with detail "SCRP".
//
// Log: each call appends one line holding the 1456 characters of the data
// block exactly as the program handed it in, then "\n".  Line n is the block
// at the start of call n, so it shows what the program did with the event
// of call n-1.  The log is emptied when a new dialog starts.
//
// A new dialog starts on a control block the layer has not seen before (the
// layer marks the control block on its first call, in a position of its own),
// so a program run in-process several times replays the script from the
// beginning each time.  The layer checks, like the real one, the screen set
// name "RIDEREV" (else error 2, "NAME") and the data-block layout version 27
// (else error 3, "VERS").

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "records/dialog_control_block.h"
#include "records/field.h"
#include "records/screen_data_block.h"

namespace {

using namespace qn;

constexpr std::size_t started_mark_pos = 16;  // a position of the layer's own
constexpr char started_mark = 'S';

// Calls past the end of the script answered "EXIT", then answered with a
// dialog error, before the layer aborts the run.
constexpr std::size_t exit_answers = 8;
constexpr std::size_t error_answers = 8;

struct Assignment {
  const Field* field = nullptr;
  std::string value;
};

struct Turn {
  std::vector<Assignment> sets;
  int status = 0;
  enum class End { event, keep_event, error } end = End::event;
  std::string event;
  std::uint16_t error_code = 0;
  std::string error_detail;
};

struct Dialog {
  std::vector<Turn> turns;
  std::size_t next = 0;
  std::size_t calls_past_end = 0;
  bool readable = true;
  std::string log_path;
};

Dialog dialog;

const Field* field_named(const std::string& name) {
  for (const Field& f : scr::fields)
    if (f.name == name) return &f;
  return nullptr;
}

// The text after the first word: a quoted text as it stands, else trimmed.
bool argument(const std::string& rest, std::string& out) {
  std::size_t start = rest.find_first_not_of(' ');
  if (start == std::string::npos) {
    out.clear();
    return true;
  }
  if (rest[start] == '"') {
    std::size_t close = rest.rfind('"');
    if (close == start) return false;
    out = rest.substr(start + 1, close - start - 1);
    return true;
  }
  std::size_t end = rest.find_last_not_of(' ');
  out = rest.substr(start, end - start + 1);
  return true;
}

bool read_script(const char* path, std::vector<Turn>& turns) {
  std::ifstream in(path);
  if (!in) return false;
  Turn turn;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos || line[start] == '#') continue;
    line = line.substr(start);
    std::size_t space = line.find(' ');
    std::string word = line.substr(0, space);
    std::string rest = space == std::string::npos ? std::string() : line.substr(space + 1);
    if (word == "set") {
      std::size_t gap = rest.find(' ');
      if (gap == std::string::npos) return false;
      Assignment a;
      a.field = field_named(rest.substr(0, gap));
      if (a.field == nullptr || !argument(rest.substr(gap + 1), a.value)) return false;
      turn.sets.push_back(a);
    } else if (word == "status") {
      turn.status = std::atoi(rest.c_str());
    } else if (word == "event") {
      if (!argument(rest, turn.event)) return false;
      turn.end = turn.event.empty() && rest.find('"') == std::string::npos ? Turn::End::keep_event
                                                                          : Turn::End::event;
      turns.push_back(turn);
      turn = Turn{};
    } else if (word == "error") {
      std::istringstream args(rest);
      int code = 0;
      if (!(args >> code) || code <= 0 || code > 0xFFFF) return false;
      turn.end = Turn::End::error;
      turn.error_code = static_cast<std::uint16_t>(code);
      args >> turn.error_detail;
      turns.push_back(turn);
      turn = Turn{};
    } else {
      return false;
    }
  }
  return true;
}

void start_dialog() {
  dialog = Dialog{};
  const char* script = std::getenv("QN_DSGRUN_SCRIPT");
  dialog.readable = script != nullptr && read_script(script, dialog.turns);
  if (script == nullptr) dialog.readable = false;
  const char* log = std::getenv("QN_DSGRUN_LOG");
  if (log != nullptr) {
    dialog.log_path = log;
    std::ofstream(dialog.log_path, std::ios::trunc);
  }
}

void log_block(const char* data_block) {
  if (dialog.log_path.empty()) return;
  std::ofstream out(dialog.log_path, std::ios::app | std::ios::binary);
  out.write(data_block, static_cast<std::streamsize>(scr::length));
  out.put('\n');
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int DSGRUN(char* control_block, char* data_block) {
  if (control_block[started_mark_pos] != started_mark) {
    start_dialog();
    control_block[started_mark_pos] = started_mark;
  }
  dcb::set_error(control_block, 0);
  log_block(data_block);

  const auto* version = reinterpret_cast<const unsigned char*>(control_block);
  std::uint32_t layout = (std::uint32_t{version[0]} << 24) | (std::uint32_t{version[1]} << 16) |
                         (std::uint32_t{version[2]} << 8) | std::uint32_t{version[3]};
  std::string name(control_block + dcb::screen_set_pos, dcb::screen_set_width);
  name.erase(name.find_last_not_of(' ') + 1);
  if (name != dcb::screen_set_name) {
    dcb::set_error(control_block, dcb::error_unknown_screen_set, "NAME");
    return 0;
  }
  if (layout != dcb::data_block_version) {
    dcb::set_error(control_block, dcb::error_layout_version, "VERS");
    return 0;
  }
  if (!dialog.readable) {
    const char* script = std::getenv("QN_DSGRUN_SCRIPT");
    dcb::set_error(control_block, dcb::error_internal, script == nullptr ? "NOSC" : "SCRP");
    return 0;
  }
  if (dialog.next >= dialog.turns.size()) {
    std::size_t past = ++dialog.calls_past_end;
    if (past <= exit_answers) {
      put_text(data_block, scr::event, "EXIT");
      return 0;
    }
    if (past <= exit_answers + error_answers) {
      dcb::set_error(control_block, dcb::error_internal, "PAST");
      return 0;
    }
    std::fprintf(stderr,
                 "scripted DSGRUN: called %zu times after the end of its script; "
                 "the program does not end, so the run is aborted\n",
                 past);
    std::abort();
  }
  const Turn& turn = dialog.turns[dialog.next++];
  if (turn.end == Turn::End::error) {
    dcb::set_error(control_block, turn.error_code, turn.error_detail);
    return turn.status;
  }
  for (const Assignment& a : turn.sets) put_text(data_block, *a.field, a.value);
  if (turn.end == Turn::End::event) put_text(data_block, scr::event, turn.event);
  return turn.status;
}
