/*
 * Shows an angle kept in degrees as display units reduced to one turn, and reads display units
 * back into degrees; both directions scale by factor over 360.
 */
#include "TorUnitGon.h"

#include <cmath>

#include "TorTextBuffer.h"

TorUnitGon::TorUnitGon() = default;

TorUnitGon::TorUnitGon(const TorUnitGon& other) = default;

TorUnitGon::~TorUnitGon() = default;

TorString TorUnitGon::getDisplayString(double value, int stripTrailingZeros, int /*stripLeadingZero*/,
                                       int /*hideZeroFeet*/, int /*hideZeroInches*/, wchar_t /*separator*/) const {
  // Here turns counts display units, not whole turns: at factor 400, 90 degrees gives 36000 / 360
  // = 100.
  double turns = (factor * value) / 360.0;
  // Only a finite value takes the retry, so an infinite or NaN input keeps its own result.
  if (std::isinf(turns) && std::isfinite(value)) {
    // The product passed the double range: the angle is reduced first.
    turns = (factor * std::fmod(value, 360.0)) / 360.0;
  }
  TorTextBuffer out;
  writeDecimal(out, reducedByTurn(turns, factor), stripTrailingZeros);
  return displayText(out);
}

// The display scaling undone: at factor 400, 100 * 0.9 = 90.
double TorUnitGon::getDegrees(const TorString& text) const { return text.toDouble(false) * (360.0 / factor); }

TorUnitTransform* TorUnitGon::clone() const { return new TorUnitGon(*this); }
