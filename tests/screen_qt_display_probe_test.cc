// The choice of a window-system platform before the Qt application exists.
#include <gtest/gtest.h>

#include <string>

#include "platform/screen_qt/display_probe.h"

namespace qn::screen_qt {
namespace {

TEST(DisplayProbe, ChoosesOnlyAPlatformThatCanStart) {
  // The two lambdas replace the plugin lookup and the X server connection, so the result does not
  // depend on the machine running the test: four platform names exist and only display :0 answers.
  PlatformProbes probes{
      [](std::string_view name) {
        return name == "xcb" || name == "offscreen" || name == "minimal" || name == "eglfs";
      },
      [](std::string_view display) { return display == ":0"; }};
  struct Case { DisplayEnvironment env; bool usable; const char* platform; std::string_view tag; };
  // env holds the requested platform, the X display and the Wayland display, in that order. With
  // no display, naming xcb gives tag_no_platform, while naming nothing gives tag_no_display. A
  // list such as wayland;xcb passes over the entry with no plugin and settles on xcb.
  const Case cases[] = {
      {{"", "", ""}, false, "", tag_no_display},
      {{"", ":0", ""}, true, "xcb", {}},
      {{"", ":9", ""}, false, "", tag_x_refused},
      {{"", "", "wayland-0"}, false, "", tag_no_platform},  // no wayland plugin here
      {{"offscreen", "", ""}, true, "offscreen", {}},
      {{"offscreen:fontengine=freetype", "", ""}, true, "offscreen:fontengine=freetype", {}},
      {{"xcb", "", ""}, false, "", tag_no_platform},
      {{"xcb", ":9", ""}, false, "", tag_x_refused},
      {{"wayland;xcb", ":0", ""}, true, "xcb", {}},
      {{"bogus", ":0", ""}, false, "", tag_no_platform},
      {{"eglfs", ":0", ""}, false, "", tag_no_platform},  // needs a device; not tried
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.env.qpa_platform + "|" + c.env.x_display + "|" + c.env.wayland_display);
    PlatformChoice got = choose_platform(c.env, probes);
    EXPECT_EQ(got.usable, c.usable);
    EXPECT_EQ(got.platform, c.platform);
    EXPECT_EQ(got.tag, c.tag);
    EXPECT_TRUE(got.usable || got.tag.size() == 4);
  }
}

}  // namespace
}  // namespace qn::screen_qt
