#include "TorUnitFractalDecimal.h"

#include <cmath>
#include <cstdlib>

#include "TorFraction.h"
#include "TorTextScan.h"
#include "TorUnitText.h"

TorUnitFractalDecimal::TorUnitFractalDecimal() : fractionDenominator(4) {}

TorUnitFractalDecimal::TorUnitFractalDecimal(const TorUnitFractalDecimal& other) = default;

TorUnitFractalDecimal::~TorUnitFractalDecimal() = default;

int TorUnitFractalDecimal::getPrecision() const { return fractionDenominator; }

void TorUnitFractalDecimal::setPrecision(int denominator) {
  fractionDenominator = TorFraction::boundedDenominator(denominator);
}

int TorUnitFractalDecimal::incrementPrecision() {
  fractionDenominator = TorFraction::doubledDenominator(fractionDenominator);
  return 1;
}

TorUnitFractalDecimal::MixedNumber TorUnitFractalDecimal::mixedNumber(double shown) const {
  MixedNumber mixed{std::trunc(shown), 0, fractionDenominator};
  // fmod keeps the sign of `shown`.
  mixed.numerator = TorFraction::roundedNumerator(std::fmod(shown, 1.0), fractionDenominator);
  if (std::abs(mixed.numerator) == mixed.denominator) {
    // A full unit moves the whole part away from zero by the sign of the value:
    // the whole part of -0.999 is 0 and has no sign of its own.
    mixed.whole += shown < 0.0 ? -1.0 : 1.0;
    mixed.numerator = 0;
    mixed.denominator = 0;
  }
  const int divisor = TorFraction::greatestCommonDivisor(mixed.numerator, mixed.denominator);
  mixed.numerator /= divisor;
  mixed.denominator /= divisor;
  return mixed;
}

TorString TorUnitFractalDecimal::getDisplayString(double value, int stripTrailingZeros, int /*stripLeadingZero*/,
                                                  int /*hideZeroFeet*/, int /*hideZeroInches*/,
                                                  wchar_t separator) const {
  const double shown = value / factor;
  if (const wchar_t* word = nonFiniteText(shown)) {
    return TorString(word);
  }
  TorString text;
  text.format(L"%.*f", precision, shown);
  if (text.toDouble(false) == 0.0) {
    text = L"0";
  }
  // Only an exact zero keeps the decimal text here ("0"); every other value is
  // split into whole units and a fraction, and within 0.001 of zero without
  // either it keeps the decimal text below.
  if (shown != 0.0) {
    const MixedNumber mixed = mixedNumber(shown);
    const bool hasFraction = mixed.numerator != 0 && mixed.denominator > 0;
    if (mixed.whole != 0.0) {
      // "%.0f" writes the integral whole exactly, beyond the int range as well.
      if (hasFraction) {
        text.format(L"%.0f%s%d/%d", mixed.whole, TorUnitText::separatorText(separator), std::abs(mixed.numerator),
                    mixed.denominator);
      } else {
        text.format(L"%.0f", mixed.whole);
      }
    } else if (std::fabs(shown) > 0.001) {
      if (hasFraction) {
        text.format(L"%d/%d", mixed.numerator, mixed.denominator);
      } else {
        text = L"0";
      }
    }
  }
  trimTrailingZeros(text, stripTrailingZeros);
  return text;
}

TorString TorUnitFractalDecimal::getDisplayStringArch(
    double value, int /*stripTrailingZeros*/, eFractionRepresentation fractionRepresentation,
    eFractionLineArrangement lineArrangement, double markupValue, bool appendInchMark, bool markupFlag,
    bool /*feetInchHyphen*/, bool /*displayInchValuesLowerThanPrecision*/, int /*stripLeadingZero*/,
    int /*hideZeroFeet*/, int /*hideZeroInches*/, wchar_t separator) const {
  const double shown = value / factor;
  if (const wchar_t* word = nonFiniteText(shown)) {
    return TorString(word);
  }
  TorString text;
  if (shown == 0.0) {
    return text;
  }
  const MixedNumber mixed = mixedNumber(shown);
  const bool hasFraction = mixed.numerator != 0 && mixed.denominator > 0;
  if (mixed.whole != 0.0) {
    text.format(L"%.0f", mixed.whole);
    if (hasFraction) {
      text += TorUnitText::separatorText(separator);
      // The sign is written once, before the whole part.
      TorFraction::appendMarkup(text, fractionRepresentation, lineArrangement, markupFlag, markupValue,
                           std::abs(mixed.numerator), mixed.denominator);
    }
    if (appendInchMark) {
      text += L'"';
    }
  } else if (std::fabs(shown) > 0.001 && hasFraction) {
    TorFraction::appendMarkup(text, fractionRepresentation, lineArrangement, markupFlag, markupValue, mixed.numerator,
                         mixed.denominator);
    if (appendInchMark) {
      text += L'"';
    }
  }
  return text;
}

TorTextScan::Result TorUnitFractalDecimal::scanInput(const TorString& text) const {
  TorTextScan::Result scan = TorTextScan::metric(TorTextScan::begin(text), TorTextScan::end(text),
                                                 TorTextScan::plainNumbers(false, false), true);
  refuseUnlessFinite(scan, scan.value * factor, TorTextScan::begin(text));
  return scan;
}

int TorUnitFractalDecimal::isValidInput(const TorString& text) { return scanInput(text).complete() ? 1 : 0; }

TorUnitTransform* TorUnitFractalDecimal::clone() const { return new TorUnitFractalDecimal(*this); }
