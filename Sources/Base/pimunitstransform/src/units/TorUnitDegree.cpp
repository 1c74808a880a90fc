/*
 * Displays an angle as decimal display units. The value is reduced by a turn of `factor` units and
 * then written by the shared decimal writer, so the decimals, the regional form and zero stripping
 * follow TorUnitBase.
 */
#include "TorUnitDegree.h"

#include "TorTextBuffer.h"

TorUnitDegree::TorUnitDegree() { unitKind = TorUnitKind::kDegree; }

TorUnitDegree::TorUnitDegree(const TorUnitDegree& other) = default;

TorUnitDegree::~TorUnitDegree() = default;

TorString TorUnitDegree::getDisplayString(double value, int stripTrailingZeros, int stripLeadingZero, int hideZeroFeet,
                                          int hideZeroInches, wchar_t separator) const {
  TorTextBuffer out;
  writeDisplayString(out, value, stripTrailingZeros, stripLeadingZero, hideZeroFeet, hideZeroInches, separator);
  return displayText(out);
}

void TorUnitDegree::writeDisplayString(TorTextBuffer& out, double value, int stripTrailingZeros,
                                       int /*stripLeadingZero*/, int /*hideZeroFeet*/, int /*hideZeroInches*/,
                                       wchar_t /*separator*/) const {
  // The value is not divided by the factor; it is reduced by it. With factor 360, 370 becomes 10.
  // Infinities pass through and are written as "inf" or "-inf"; a NaN stays NaN through fmod and
  // is written as "nan".
  writeDecimal(out, reducedByTurn(value, factor), stripTrailingZeros);
}

TorUnitTransform* TorUnitDegree::clone() const { return new TorUnitDegree(*this); }
