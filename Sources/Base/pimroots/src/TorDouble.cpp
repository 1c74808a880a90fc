#include "TorDouble.h"

#include <cmath>

double TorDouble::round(double value, unsigned short digits, double step) {
  if (!std::isfinite(value)) {
    return value;
  }
  if (std::isfinite(step) && step > 0.0) {
    const double steps = std::round(value / step);  // halves away from zero
    const double snapped = steps * step;
    if (std::isfinite(snapped)) {
      value = snapped;
    }
  }
  // 10^digits overflows beyond 308 decimals; a double has no digits left there.
  if (digits > 308) {
    return value;
  }
  const double scale = std::pow(10.0, digits);
  const double scaled = value * scale;
  if (!std::isfinite(scaled) || std::fabs(scaled) >= 4503599627370496.0) {
    return value;  // already a whole number at this scale
  }
  return std::round(scaled) / scale;
}
