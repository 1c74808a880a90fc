/*
 * Shows a metric value as a whole number of display units plus a fraction in steps of
 * 1/fractionDenominator, and reads such a text back as a metric number. mixedNumber splits
 * value/factor into a truncated whole part and a rounded, reduced numerator. writeDisplayString
 * writes the result as plain text, and getDisplayStringArch writes it as fraction markup. The
 * denominator is the precision: it starts at 4, stays between 1 and kMaxDenominator, and doubles
 * on incrementPrecision.
 */
#include "TorUnitFractalDecimal.h"

#include <cmath>
#include <cstdlib>

#include "TorFraction.h"
#include "TorNumberText.h"
#include "TorTextBuffer.h"
#include "TorTextScan.h"
#include "TorUnitText.h"

namespace {

// "numerator/denominator".
void appendFraction(TorTextBuffer& out, int numerator, int denominator) {
  out.appendInteger(numerator);
  out += L'/';
  out.appendInteger(denominator);
}

}  // namespace


TorUnitFractalDecimal::TorUnitFractalDecimal() : fractionDenominator(4) { unitKind = TorUnitKind::kFractalDecimal; }

TorUnitFractalDecimal::TorUnitFractalDecimal(const TorUnitFractalDecimal& other) = default;

TorUnitFractalDecimal::~TorUnitFractalDecimal() = default;

int TorUnitFractalDecimal::getPrecision() const { return fractionDenominator; }

void TorUnitFractalDecimal::setPrecision(int denominator) {
  // 0 becomes 1 and 20000 becomes 10000.
  fractionDenominator = TorFraction::boundedDenominator(denominator);
}

int TorUnitFractalDecimal::incrementPrecision() {
  // The call returns 1 even when the bound leaves the denominator unchanged.
  fractionDenominator = TorFraction::doubledDenominator(fractionDenominator);
  return 1;
}

TorUnitFractalDecimal::MixedNumber TorUnitFractalDecimal::mixedNumber(double shown) const {
  // Example with denominator 4: 2.9 gives whole 2 and a fractional part of 0.9, and 0.9 x 4 = 3.6
  // rounds to 4.
  MixedNumber mixed{std::trunc(shown), 0, fractionDenominator};
  // The fractional part keeps the sign of `shown`.
  mixed.numerator = TorFraction::roundedNumerator(TorFraction::fractionalPart(shown), fractionDenominator);
  // In that case the whole part becomes 3 and the fraction is cleared to 0/0; -1.9 becomes -2 in
  // the same way.
  if (std::abs(mixed.numerator) == mixed.denominator) {
    // A full unit moves the whole part away from zero by the sign of the value:
    // the whole part of -0.999 is 0 and has no sign of its own.
    mixed.whole += shown < 0.0 ? -1.0 : 1.0;
    mixed.numerator = 0;
    mixed.denominator = 0;
  }
  // For example, 2/4 becomes 1/2; a cleared 0/0 stays 0/0.
  TorFraction::reduce(mixed.numerator, mixed.denominator);
  return mixed;
}

TorString TorUnitFractalDecimal::getDisplayString(double value, int stripTrailingZeros, int stripLeadingZero,
                                                  int hideZeroFeet, int hideZeroInches, wchar_t separator) const {
  TorTextBuffer out;
  writeDisplayString(out, value, stripTrailingZeros, stripLeadingZero, hideZeroFeet, hideZeroInches, separator);
  return displayText(out);
}

void TorUnitFractalDecimal::writeDisplayString(TorTextBuffer& out, double value, int stripTrailingZeros,
                                               int /*stripLeadingZero*/, int /*hideZeroFeet*/, int /*hideZeroInches*/,
                                               wchar_t separator) const {
  const double shown = value / factor;
  if (const wchar_t* word = nonFiniteText(shown)) {
    out += word;
    return;
  }
  // The integer quotient 1 / (3 x denominator) is 0 for every denominator of 1
  // or more: only a value within 0.001 of zero keeps the decimal text, and it is
  // written only then.
  const MixedNumber mixed = shown != 0.0 ? mixedNumber(shown) : MixedNumber{0.0, 0, 0};
  // The check on the denominator excludes a fraction that was cleared to 0/0 by a full unit.
  const bool hasFraction = mixed.numerator != 0 && mixed.denominator > 0;
  // -1.5 with denominator 4 gives whole -1 and fraction -1/2. The whole part carries the sign, so
  // only the fraction's magnitude follows the separator.
  if (shown != 0.0 && mixed.whole != 0.0) {
    // "%.0f" writes the integral whole exactly, beyond the int range as well.
    out.appendFixed(mixed.whole, 0);
    if (hasFraction) {
      out += TorUnitText::separatorText(separator);
      appendFraction(out, std::abs(mixed.numerator), mixed.denominator);
    }
  } else if (shown != 0.0 && std::fabs(shown) > 0.001) {
    if (hasFraction) {
      appendFraction(out, mixed.numerator, mixed.denominator);
    } else {
      out += L'0';
    }
  } else {
    // This branch writes zero and values within 0.001 of zero with the `precision` field's
    // decimals. A text that reads back as 0 becomes "0": 0.0004 with 3 decimals gives "0.000",
    // which becomes "0".
    out.appendFixed(shown, precision);
    if (TorNumberText::wtof(out.data()) == 0.0) {
      out.clear();
      out += L'0';
    }
  }
  // Only text with a decimal separator is trimmed; for example, "0.0010" becomes "0.001".
  trimTrailingZeros(out, stripTrailingZeros);
}

TorString TorUnitFractalDecimal::getDisplayStringArch(
    double value, int /*stripTrailingZeros*/, eFractionRepresentation fractionRepresentation,
    eFractionLineArrangement lineArrangement, double markupValue, bool appendInchMark, bool markupFlag,
    bool /*feetInchHyphen*/, bool /*displayInchValuesLowerThanPrecision*/, int /*stripLeadingZero*/,
    int /*hideZeroFeet*/, int /*hideZeroInches*/, wchar_t separator) const {
  const double shown = value / factor;
  TorTextBuffer out;
  if (const wchar_t* word = nonFiniteText(shown)) {
    out += word;
    return TorString(out.str());
  }
  if (shown == 0.0) {
    // Unlike the plain display, which writes "0", a zero value gives an empty text here.
    return TorString(out.str());
  }
  const MixedNumber mixed = mixedNumber(shown);
  const bool hasFraction = mixed.numerator != 0 && mixed.denominator > 0;
  if (mixed.whole != 0.0) {
    out.appendFixed(mixed.whole, 0);
    if (hasFraction) {
      out += TorUnitText::separatorText(separator);
      // The sign is written once, before the whole part.
      TorFraction::appendMarkup(out, fractionRepresentation, lineArrangement, markupFlag, markupValue,
                           std::abs(mixed.numerator), mixed.denominator);
    }
    if (appendInchMark) {
      out += L'"';
    }
  } else if (std::fabs(shown) > 0.001 && hasFraction) {
    TorFraction::appendMarkup(out, fractionRepresentation, lineArrangement, markupFlag, markupValue, mixed.numerator,
                         mixed.denominator);
    if (appendInchMark) {
      out += L'"';
    }
  }
  return TorString(out.str());
}

TorTextScan::Result TorUnitFractalDecimal::scanInput(const TorString& text) const {
  TorTextScan::Result scan = TorTextScan::metric(TorTextScan::begin(text), TorTextScan::end(text),
                                                 TorTextScan::plainNumbers(false), true, {factor, 1.0});
  // As in the other units, an infinite reading of a complete text is refused as too large.
  refuseUnlessFinite(scan, scan.value, TorTextScan::begin(text));
  return scan;
}

int TorUnitFractalDecimal::isValidInput(const TorString& text) { return scanInput(text).complete() ? 1 : 0; }

// The copy keeps the denominator and the kind.
TorUnitTransform* TorUnitFractalDecimal::clone() const { return new TorUnitFractalDecimal(*this); }
