/*
 * Runs one dialog turn after a chain of checks that goes from the control block to the turn flag
 * and then to Qt. The error code is cleared first, and each refusal writes a code and a tag before
 * any window work starts. The Qt application and the window are made on first need and reused by
 * later calls, so their state is process-wide.
 */
#include "platform/screen_qt/dialog_session.h"

#include <QApplication>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/screen_qt/claim_window.h"
#include "platform/screen_qt/display_probe.h"
#include "records/dialog_control_block.h"

namespace qn::screen_qt {
namespace {

// The rest of the field must be blank or NUL padding, so a longer name that merely begins with the
// right one is refused.
bool names_riderev(const char* control_block) {
  std::string_view name(control_block + dcb::screen_set_pos, dcb::screen_set_width);
  if (name.substr(0, dcb::screen_set_name.size()) != dcb::screen_set_name) return false;
  for (char c : name.substr(dcb::screen_set_name.size()))
    if (c != ' ' && c != '\0') return false;
  return true;
}

// Reads four bytes, highest first: 0, 0, 0, 27 gives 27. Unsigned bytes keep values above 127 from
// being sign-extended.
std::uint32_t layout_version(const char* control_block) {
  auto b = reinterpret_cast<const unsigned char*>(control_block + dcb::data_block_version_pos);
  return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) |
         std::uint32_t{b[3]};
}

int fail(char* control_block, std::uint16_t code, std::string_view tag) {
  dcb::set_error(control_block, code, tag);
  return code;
}

// The application's arguments live as long as the application: for ever.
int app_argc = 1;
char app_name[] = "QNHUB091";
char platform_option[] = "-platform";
// The argument vector points into this string's buffer, so it must not change once the application
// exists.
std::string platform_value;
char* app_argv[] = {app_name, nullptr, nullptr, nullptr};

ClaimWindow* window = nullptr;
bool in_turn = false;

}  // namespace

int run_dialog(char* control_block, char* data_block) {
  if (control_block == nullptr) return dcb::error_internal;
  dcb::set_error(control_block, 0);
  if (data_block == nullptr) return fail(control_block, dcb::error_internal, "NULL");
  if (!names_riderev(control_block))
    return fail(control_block, dcb::error_unknown_screen_set, "NAME");
  if (layout_version(control_block) != dcb::data_block_version)
    return fail(control_block, dcb::error_layout_version, "VERS");
  if (in_turn) return fail(control_block, dcb::error_internal, "BUSY");

  // A failed choice creates nothing, so a later call probes again. An application the host already
  // made is used without probing.
  if (QCoreApplication::instance() == nullptr) {
    PlatformChoice choice = choose_platform(current_environment(), system_probes());
    if (!choice.usable) return fail(control_block, dcb::error_no_display, choice.tag);
    platform_value = choice.platform;
    app_argc = 3;
    app_argv[1] = platform_option;
    app_argv[2] = platform_value.data();
    auto* app = new QApplication(app_argc, app_argv);  // lives until the process ends
    // Closing the window only ends a turn; the application must stay usable for the next one.
    app->setQuitOnLastWindowClosed(false);
  }
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
    return fail(control_block, dcb::error_internal, "NOWG");  // the host made a non-widget application
  if (window == nullptr) window = new ClaimWindow;  // lives until the process ends

  // The destructor clears the flag even when run_turn() throws; otherwise every later call would
  // be refused as BUSY.
  struct Turn {
    Turn() { in_turn = true; }
    ~Turn() { in_turn = false; }
  } turn;
  window->run_turn(data_block);
  return 0;
}

}  // namespace qn::screen_qt
