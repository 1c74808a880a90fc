/*
 * Radian display on top of the degree base. Values are degrees; writeDisplayString shows them as
 * value x factor / 360 in a buffer, and getDisplayString turns that buffer into text.
 * degreesPerNumber tells the base how many degrees one read number is worth.
 */
#include "TorUnitRadian.h"

#include <cmath>

#include "TorTextBuffer.h"

TorUnitRadian::TorUnitRadian() { unitKind = TorUnitKind::kRadian; }

TorUnitRadian::TorUnitRadian(const TorUnitRadian& other) = default;

TorUnitRadian::~TorUnitRadian() = default;

TorString TorUnitRadian::getDisplayString(double value, int stripTrailingZeros, int stripLeadingZero, int hideZeroFeet,
                                          int hideZeroInches, wchar_t separator) const {
  TorTextBuffer out;
  writeDisplayString(out, value, stripTrailingZeros, stripLeadingZero, hideZeroFeet, hideZeroInches, separator);
  return displayText(out);
}

void TorUnitRadian::writeDisplayString(TorTextBuffer& out, double value, int stripTrailingZeros,
                                       int /*stripLeadingZero*/, int /*hideZeroFeet*/, int /*hideZeroInches*/,
                                       wchar_t /*separator*/) const {
  // Multiplying first is the usual path, e.g. 180 x 2π / 360 = π, shown as 3.14.
  double shown = (value * factor) / 360.0;
  // A finite value whose product overflows, such as 1e308 with factor 2π, is divided first and
  // stays finite (about 1.75e306).
  if (std::isinf(shown) && std::isfinite(value)) {
    shown = (value / 360.0) * factor;  // the product passed the double range, the quantity may not
  }
  writeDecimal(out, shown, stripTrailingZeros);
}

// Degrees per radian, whatever the factor is.
double TorUnitRadian::degreesPerNumber() const { return degreesPerRadian(); }

TorUnitTransform* TorUnitRadian::clone() const { return new TorUnitRadian(*this); }
