/*
 * Builds the one-line messages for a form that could not be shown, joining a common prefix with
 * either a reason looked up from the screen layer's error code or the text of a loading failure.
 */
#include "frontend/dialog_error.h"

#include "records/dialog_control_block.h"

namespace qn::frontend {
namespace {

constexpr std::string_view prefix = "QNHUB091: the form could not be shown: ";

// The text on one line: line ends and other control characters as spaces.
std::string one_line(std::string_view s) {
  std::string out(s);
  // The cast matters where char is signed: a byte such as 0xE9 would be negative, compare below
  // 0x20 and turn into a space.
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  return out;
}

}  // namespace

std::string_view dialog_error_reason(std::uint16_t code) {
  switch (code) {
    case dcb::error_no_display: return "no display could be opened";
    case dcb::error_unknown_screen_set: return "the screen set RIDEREV is unknown to the screen layer";
    case dcb::error_layout_version: return "the screen layer does not support data block layout 27";
    case dcb::error_internal: return "the screen layer failed";
    default: return "unknown screen layer error";
  }
}

std::string dialog_error_line(const DialogError& error) {
  std::string detail;
  // Stricter than one_line: bytes from 0x7f up are replaced too, each by one dot, so 'A', 0, 'B'
  // shows as "A.B".
  for (unsigned char c : error.details) detail.push_back(c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '.');
  return std::string(prefix) + std::string(dialog_error_reason(error.code)) + " (screen layer error " +
         std::to_string(error.code) + ", detail " + detail + ")";
}

std::string screen_layer_unavailable_line(std::string_view why) {
  return std::string(prefix) + "the screen layer DSGRUN could not be loaded (" + one_line(why) + ")";
}

}  // namespace qn::frontend
