/*
 * Picks a platform name from the environment and the supplied probes, without touching Qt itself.
 * An explicit platform list decides alone; otherwise X is tried before Wayland. A refused X
 * connection is remembered across the attempts and becomes the reported cause if nothing else
 * works.
 */
#include "platform/screen_qt/display_probe.h"

#include <vector>

namespace qn::screen_qt {
namespace {

// Empty parts are dropped: "a;;b" gives "a" and "b". The parts are views into the argument, which
// must outlive them.
std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= s.size()) {
    std::size_t end = s.find(sep, start);
    if (end == std::string_view::npos) end = s.size();
    if (end > start) parts.push_back(s.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// Sets the refusal only when an X server was tried and did not answer; other failures leave it as
// it was.
bool usable(std::string_view name, const DisplayEnvironment& env, const PlatformProbes& probes,
            std::string_view& refusal) {
  if (!probes.plugin_exists(name)) return false;
  if (name == "xcb") {
    if (env.x_display.empty()) return false;
    if (probes.x_server_reachable(env.x_display)) return true;
    refusal = tag_x_refused;
    return false;
  }
  if (name.substr(0, 7) == "wayland") return !env.wayland_display.empty();
  return name == "offscreen" || name == "minimal" || name == "vnc";
}

}  // namespace

PlatformChoice choose_platform(const DisplayEnvironment& env, const PlatformProbes& probes) {
  std::string_view refusal;
  if (!env.qpa_platform.empty()) {
    for (std::string_view entry : split(env.qpa_platform, ';')) {
      // Only the name before the colon is tested, but the whole entry is returned so that its
      // options reach Qt.
      std::string_view name = entry.substr(0, entry.find(':'));
      if (usable(name, env, probes, refusal)) return {true, std::string(entry), {}};
    }
    return {false, {}, refusal.empty() ? tag_no_platform : refusal};
  }
  if (!env.x_display.empty()) {
    if (usable("xcb", env, probes, refusal)) return {true, "xcb", {}};
  }
  if (!env.wayland_display.empty() && usable("wayland", env, probes, refusal))
    return {true, "wayland", {}};
  if (!refusal.empty()) return {false, {}, refusal};
  bool nothing_named = env.x_display.empty() && env.wayland_display.empty();
  return {false, {}, nothing_named ? tag_no_display : tag_no_platform};
}

}  // namespace qn::screen_qt
