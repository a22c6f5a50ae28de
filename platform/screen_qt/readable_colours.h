#pragma once
// Colours the form derives from the user's palette, light or dark, so that
// every text stays readable: a contrast of at least 4.5:1 between a text and
// its background, by the usual relative-luminance measure of sRGB colours.
//
// The form tints its boxes (return code, notices, marked fields) toward a
// hue and mutes the figures of an earlier claim; these functions choose
// those colours from the palette's own text and background, so a dark
// theme gets dark tints and light text.

namespace qn::screen_qt {

struct Rgb {
  int r = 0, g = 0, b = 0;  // 0 to 255 each
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr double minimum_contrast = 4.5;

// Relative luminance, 0 (black) to 1 (white).
double luminance(Rgb c);
// The contrast ratio of two colours, 1 to 21.
double contrast(Rgb a, Rgb b);
// `from` moved a `share` (0 to 1) of the way to `to`.
Rgb mix(Rgb from, Rgb to, double share);

// A background tinted toward `hue`: as much of the hue as `share` asks,
// less where `text` would no longer read at the minimum contrast on it.
Rgb tinted(Rgb background, Rgb hue, double share, Rgb text);
// `wanted` as text on `background`, moved toward `fallback` (the palette's
// own text colour) only as far as it takes to read at the minimum contrast.
Rgb readable(Rgb wanted, Rgb background, Rgb fallback);

}  // namespace qn::screen_qt
