/*
 * Shows an angle as a decimal through the shared decimal display, and takes its degrees per number
 * from degreesPerRadian.
 */
#include "TorUnitRadian.h"

#include <cmath>

TorUnitRadian::TorUnitRadian() = default;

TorUnitRadian::TorUnitRadian(const TorUnitRadian& other) = default;

TorUnitRadian::~TorUnitRadian() = default;

TorString TorUnitRadian::getDisplayString(double value, int stripTrailingZeros, int /*stripLeadingZero*/,
                                          int /*hideZeroFeet*/, int /*hideZeroInches*/,
                                          wchar_t /*separator*/) const {
  // The value is multiplied by the factor and then divided by 360.0; of the display options, only
  // the trailing-zeros flag is used.
  return decimalDisplay((value * factor) / 360.0, stripTrailingZeros);
}

double TorUnitRadian::degreesPerNumber() const { return degreesPerRadian(); }

TorUnitTransform* TorUnitRadian::clone() const { return new TorUnitRadian(*this); }
