#pragma once

namespace velmora::RatioBands {

/// The screen-ratio bands every ratio-dependent layout uses (long side over short side, to the
/// hundredth, bounds inclusive). Ratios below 1.25 and from 1.91 to 1.99 are in no band.
enum class Band { none, a, b, c, d, e, f };

inline Band Of(double ratio) {
    if (ratio >= 1.25 && ratio <= 1.67) return Band::a;
    if (ratio >= 1.68 && ratio <= 1.90) return Band::b;
    if (ratio >= 2.00 && ratio <= 2.04) return Band::c;
    if (ratio >= 2.05 && ratio <= 2.10) return Band::d;
    if (ratio >= 2.11 && ratio <= 2.19) return Band::e;
    if (ratio >= 2.20) return Band::f;
    return Band::none;
}

}  // namespace velmora::RatioBands
