#include "platform/screen_qt/readable_colours.h"

#include <cmath>

namespace qn::screen_qt {
namespace {

double linear(int channel) {
  double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int channel_between(int a, int b, double share) {
  return static_cast<int>(std::lround(a + (b - a) * share));
}

// The largest share in [0, wanted] for which `ok` holds, found in steps of
// 1/64; `ok(0)` is assumed.
template <class Ok>
double largest_share(double wanted, Ok ok) {
  double best = 0;
  for (int step = 1; step <= 64; ++step) {
    double share = wanted * step / 64.0;
    if (!ok(share)) break;
    best = share;
  }
  return best;
}

}  // namespace

double luminance(Rgb c) { return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b); }

double contrast(Rgb a, Rgb b) {
  double la = luminance(a), lb = luminance(b);
  if (la < lb) std::swap(la, lb);
  return (la + 0.05) / (lb + 0.05);
}

Rgb mix(Rgb from, Rgb to, double share) {
  return {channel_between(from.r, to.r, share), channel_between(from.g, to.g, share),
          channel_between(from.b, to.b, share)};
}

Rgb tinted(Rgb background, Rgb hue, double share, Rgb text) {
  // A palette whose own text does not read on its background gains nothing
  // from a tint that keeps the contrast: the tint is then left out.
  if (contrast(text, background) < minimum_contrast) return background;
  double s = largest_share(
      share, [&](double t) { return contrast(text, mix(background, hue, t)) >= minimum_contrast; });
  return mix(background, hue, s);
}

Rgb readable(Rgb wanted, Rgb background, Rgb fallback) {
  if (contrast(wanted, background) >= minimum_contrast) return wanted;
  // The smallest move toward the fallback that reads.
  for (int step = 1; step <= 64; ++step) {
    Rgb c = mix(wanted, fallback, step / 64.0);
    if (contrast(c, background) >= minimum_contrast) return c;
  }
  return fallback;
}

}  // namespace qn::screen_qt
