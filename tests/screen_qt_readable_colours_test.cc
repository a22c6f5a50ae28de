// The form's colours read at 4.5:1 or better whatever the palette.
#include <gtest/gtest.h>

#include "platform/screen_qt/readable_colours.h"

namespace qn::screen_qt {
namespace {

constexpr Rgb black{0, 0, 0}, white{255, 255, 255};

TEST(ReadableColours, ContrastOfKnownPairs) {
  // Luminance runs from 0 to 1 and 0.05 is added to both sides: 1.05 / 0.05 = 21, whichever colour
  // comes first.
  EXPECT_DOUBLE_EQ(contrast(black, white), 21.0);
  EXPECT_DOUBLE_EQ(contrast(white, black), 21.0);
  EXPECT_DOUBLE_EQ(contrast({119, 119, 119}, {119, 119, 119}), 1.0);
  EXPECT_NEAR(contrast({118, 118, 118}, white), 4.54, 0.01);  // the lightest grey that passes on white
  EXPECT_LT(contrast({119, 119, 119}, white), minimum_contrast);
  // Half of 255 is 127.5, which must round up.
  EXPECT_EQ(mix(black, white, 0.5), (Rgb{128, 128, 128}));
}

// A light and a dark palette (window, window text), and the hues the form uses.
TEST(ReadableColours, TintsAndMutedTextReadInLightAndDarkPalettes) {
  struct Palette {
    Rgb window, text;
  };
  const Palette palettes[] = {
      {{239, 239, 239}, {0, 0, 0}}, {{53, 53, 53}, {230, 230, 230}}, {{30, 30, 30}, {200, 200, 200}}};
  const Rgb hues[] = {{46, 125, 50}, {198, 40, 40}, {249, 168, 37}, {21, 101, 192}, {255, 255, 0}};
  for (const Palette& p : palettes) {
    for (const Rgb& hue : hues) {
      SCOPED_TRACE(testing::Message() << hue.r << "," << hue.g << "," << hue.b << " on " << p.window.r);
      Rgb box = tinted(p.window, hue, 0.4, p.text);
      EXPECT_GE(contrast(p.text, box), minimum_contrast);
      // Returning the window colour unchanged would pass the contrast check above, so the tint
      // must also differ from it.
      EXPECT_NE(box, p.window) << "the tint is visible";
      EXPECT_GE(contrast(readable(hue, p.window, p.text), p.window), minimum_contrast);
    }
    // In the first palette the halfway grey is about 120, roughly 3.8:1 on 239, so readable has to
    // move it towards the text colour without reaching it.
    Rgb muted = readable(mix(p.text, p.window, 0.5), p.window, p.text);
    EXPECT_GE(contrast(muted, p.window), minimum_contrast);
    EXPECT_NE(muted, p.text) << "earlier figures look unlike current ones";
  }
}

TEST(ReadableColours, AReadableColourIsKeptAndAPaletteThatCannotReadGetsNoTint) {
  EXPECT_EQ(readable(black, white, black), black);
  // 118 is the lightest grey that passes on white, so 200 must be darkened at least that far.
  EXPECT_LE(readable({200, 200, 200}, white, black).r, 118);
  Rgb grey{128, 128, 128};
  // Text of 140 on 128 is only about 1.2:1 before tinting, so the window colour comes back as it
  // was.
  EXPECT_EQ(tinted(grey, {255, 0, 0}, 0.5, {140, 140, 140}), grey);
}

}  // namespace
}  // namespace qn::screen_qt
