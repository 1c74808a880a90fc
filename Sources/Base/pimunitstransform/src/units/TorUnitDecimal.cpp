/*
 * Displays and reads the plain metric unit. The display divides the stored value by the factor,
 * hands it to the shared decimal writer and adds the area suffix when showsAreaSuffix holds.
 * Reading and checking both stop the text at textEnd, so trailing blanks and that suffix never
 * reach the number scan. The precision calls go to TorUnitBase's decimal-precision helpers, so the
 * stored precision is a count of decimals.
 */
#include "TorUnitDecimal.h"

#include <cmath>

#include "TorNumberText.h"
#include "TorTextBuffer.h"
#include "TorTextScan.h"
#include "TorUnitText.h"

// The kind is set in the body, after the bases are built; the defaulted copy constructor carries
// it over to copies.
TorUnitDecimal::TorUnitDecimal() { unitKind = TorUnitKind::kDecimal; }

TorUnitDecimal::TorUnitDecimal(const TorUnitDecimal& other) = default;

TorUnitDecimal::~TorUnitDecimal() = default;

int TorUnitDecimal::getPrecision() const { return decimalResolution(); }

void TorUnitDecimal::setPrecision(int resolution) { setDecimalPrecision(resolution); }

int TorUnitDecimal::incrementPrecision() { return incrementDecimalPrecision(); }

bool TorUnitDecimal::showsAreaSuffix() const {
  if (power != 2) {
    return false;
  }
  double whole = 0.0;
  // Factor 645.16 gives decades ≈ 2.81, which has a fractional part, so the suffix is shown;
  // factor 100 gives exactly 2, so it is not. A factor of 0 (log10 is -inf, fraction 0) or below 0
  // (NaN fails the < 28 test) never shows it.
  const double decades = std::log10(factor);
  return std::modf(decades, &whole) != 0.0 && decades < 28.0;
}

TorString TorUnitDecimal::getDisplayString(double value, int stripTrailingZeros, int stripLeadingZero, int hideZeroFeet,
                                           int hideZeroInches, wchar_t separator) const {
  TorTextBuffer out;
  writeDisplayString(out, value, stripTrailingZeros, stripLeadingZero, hideZeroFeet, hideZeroInches, separator);
  // displayText reserves room for the blank and symbol that are appended later.
  return displayText(out);
}

void TorUnitDecimal::writeDisplayString(TorTextBuffer& out, double value, int stripTrailingZeros,
                                        int /*stripLeadingZero*/, int /*hideZeroFeet*/, int /*hideZeroInches*/,
                                        wchar_t /*separator*/) const {
  // The display is in display units, so the millimetre value is divided by the factor.
  writeDecimal(out, value / factor, stripTrailingZeros);
  if (showsAreaSuffix()) {
    out += L" \u00B2";
  }
}

const wchar_t* TorUnitDecimal::textEnd(const TorString& text) const {
  const wchar_t* const first = TorTextScan::begin(text);
  const wchar_t* last = TorTextScan::end(text);
  // Blanks are dropped first, so the suffix test sees the text's last non-blank characters.
  while (last > first && TorNumberText::isSpace(last[-1])) {
    --last;
  }
  return showsAreaSuffix() ? TorUnitText::withoutAreaSuffix(first, last) : last;
}

double TorUnitDecimal::getMillimeters(const TorString& text) const {
  // The reading takes the exponents that the check refuses.
  const TorTextScan::NumberForm form = TorTextScan::userNumbers(useRegionalSettings != 0, true);
  return TorTextScan::metric(TorTextScan::begin(text), textEnd(text), form, true, {factor, 1.0}).value;
}

TorTextScan::Result TorUnitDecimal::scanInput(const TorString& text) const {
  const TorTextScan::NumberForm form = TorTextScan::userNumbers(useRegionalSettings != 0, false);
  const wchar_t* const last = textEnd(text);
  TorTextScan::Result scan = TorTextScan::number(TorTextScan::begin(text), last, form, {factor, 1.0});
  // A complete scan whose value overflowed to infinity, such as a number with hundreds of digits,
  // is turned into kNumberTooLarge at the text's start.
  refuseUnlessFinite(scan, scan.value, TorTextScan::begin(text));
  return scan;
}

int TorUnitDecimal::isValidInput(const TorString& text) { return scanInput(text).complete() ? 1 : 0; }

TorUnitTransform* TorUnitDecimal::clone() const { return new TorUnitDecimal(*this); }
