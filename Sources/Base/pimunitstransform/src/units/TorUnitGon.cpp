/*
 * Shows and reads angles for the gon unit, whose stored value is in degrees. Display scales the
 * value by factor / 360 and reduces the result modulo factor. Reading scans a single number,
 * scales it back by 360 / factor and refuses an infinite result.
 */
#include "TorUnitGon.h"

#include <cmath>

#include "TorTextBuffer.h"
#include "TorTextScan.h"

TorUnitGon::TorUnitGon() { unitKind = TorUnitKind::kGon; }

TorUnitGon::TorUnitGon(const TorUnitGon& other) = default;

TorUnitGon::~TorUnitGon() = default;

TorString TorUnitGon::getDisplayString(double value, int stripTrailingZeros, int stripLeadingZero, int hideZeroFeet,
                                       int hideZeroInches, wchar_t separator) const {
  TorTextBuffer out;
  writeDisplayString(out, value, stripTrailingZeros, stripLeadingZero, hideZeroFeet, hideZeroInches, separator);
  return displayText(out);
}

void TorUnitGon::writeDisplayString(TorTextBuffer& out, double value, int stripTrailingZeros, int /*stripLeadingZero*/,
                                    int /*hideZeroFeet*/, int /*hideZeroInches*/, wchar_t /*separator*/) const {
  // With factor 400 and value 450, this gives 400 × 450 / 360 = 500, which reducedByTurn brings
  // down to 100.
  double turns = (factor * value) / 360.0;
  // Reducing the degrees modulo 360 removes only whole turns, which the reduction by factor would
  // remove anyway, so the shown angle stays the same.
  if (std::isinf(turns) && std::isfinite(value)) {
    // The product passed the double range: the angle is reduced first.
    turns = (factor * std::fmod(value, 360.0)) / 360.0;
  }
  writeDecimal(out, reducedByTurn(turns, factor), stripTrailingZeros);
}

namespace {

// In degrees: the number is `factor` gon to the turn.
TorTextScan::Result scanGon(const TorString& text, bool regional, double factor) {
  // The pair {360, factor} scales the scanned number by 360 / factor, so with factor 400 the text
  // "100" reads as 90 degrees.
  return TorTextScan::number(TorTextScan::begin(text), TorTextScan::end(text), TorTextScan::userNumbers(regional, true),
                             {360.0, factor});
}

}  // namespace

double TorUnitGon::getDegrees(const TorString& text) const {
  // The value is returned even when the scan stops early, so with factor 400 the text "50g" reads
  // as 45.
  return scanGon(text, useRegionalSettings != 0, factor).value;
}

TorTextScan::Result TorUnitGon::scanInput(const TorString& text) const {
  TorTextScan::Result scan = scanGon(text, useRegionalSettings != 0, factor);
  // An infinite angle is refused at the start of the text, so isValidInput answers 0 for it.
  refuseUnlessFinite(scan, scan.value, TorTextScan::begin(text));
  return scan;
}

int TorUnitGon::isValidInput(const TorString& text) { return scanInput(text).complete() ? 1 : 0; }

TorUnitTransform* TorUnitGon::clone() const { return new TorUnitGon(*this); }
