#pragma once
// Whether a window system can be opened before the Qt application is made.
//
// Constructing a Qt application without a usable platform ends the whole
// process, so the screen layer decides first, from the environment and a
// few cheap probes, which platform to ask for.  choose_platform() is the
// decision alone; the probes are handed in so it can be checked anywhere.

#include <functional>
#include <string>
#include <string_view>

namespace qn::screen_qt {

struct DisplayEnvironment {
  std::string qpa_platform;     // QT_QPA_PLATFORM ("" when unset)
  std::string x_display;        // DISPLAY
  std::string wayland_display;  // WAYLAND_DISPLAY
};

struct PlatformProbes {
  // True when Qt has a platform plugin of this name ("xcb", "offscreen").
  std::function<bool(std::string_view name)> plugin_exists;
  // True when an X server accepts a connection to this display name.
  std::function<bool(std::string_view display)> x_server_reachable;
};

struct PlatformChoice {
  bool usable = false;
  std::string platform;   // the value for Qt's "-platform" argument when usable
  std::string_view tag;   // 4 characters naming the cause when not usable
};

// Tags of the causes.
inline constexpr std::string_view tag_no_display = "NDSP";   // nothing names a display
inline constexpr std::string_view tag_x_refused = "XCON";    // DISPLAY set, X server not reachable
inline constexpr std::string_view tag_no_platform = "QPA ";  // QT_QPA_PLATFORM names nothing usable

// QT_QPA_PLATFORM, when set, is a list of "name[:options]" separated by ";";
// the first usable entry is chosen (xcb only with a reachable DISPLAY,
// wayland only with WAYLAND_DISPLAY; among the others only offscreen,
// minimal and vnc, which need no device).  Unset: xcb when DISPLAY is
// reachable, else wayland when WAYLAND_DISPLAY is set and its plugin exists.
PlatformChoice choose_platform(const DisplayEnvironment& env, const PlatformProbes& probes);

// The probes of this machine: the plugin folders of the Qt in use, and a
// trial connection through libxcb (loaded at run time).
PlatformProbes system_probes();
DisplayEnvironment current_environment();

}  // namespace qn::screen_qt
