/*
 * Shows a force value in display units by dividing it by factor and writing it as a decimal. The
 * feet, inch, leading-zero and separator flags are ignored.
 */
#include "TorUnitKiloNewton.h"

#include "TorTextBuffer.h"

TorUnitKiloNewton::TorUnitKiloNewton() = default;

TorUnitKiloNewton::TorUnitKiloNewton(const TorUnitKiloNewton& other) = default;

TorUnitKiloNewton::~TorUnitKiloNewton() = default;

TorString TorUnitKiloNewton::getDisplayString(double value, int stripTrailingZeros, int /*stripLeadingZero*/,
                                              int /*hideZeroFeet*/, int /*hideZeroInches*/,
                                              wchar_t /*separator*/) const {
  TorTextBuffer out;
  // With factor 0.001, a value of 2.5 becomes 2500 before it is written.
  writeDecimal(out, value / factor, stripTrailingZeros);
  return displayText(out);
}

TorUnitTransform* TorUnitKiloNewton::clone() const { return new TorUnitKiloNewton(*this); }
