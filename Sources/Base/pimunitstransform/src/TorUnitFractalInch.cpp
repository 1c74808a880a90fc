/*
 * Shows and reads imperial lengths as feet, whole inches and a fraction whose denominator is the
 * precision (4 by default). Both display methods divide by millimetersPerInchPowered() and take
 * the sign off. They split off feet with splitFeetInches, then let computeInchFraction round the
 * rest to the denominator, carry full units upward and reduce the fraction. getDisplayString
 * builds plain text with an optional area suffix. getDisplayStringArch adds fraction markup, an
 * optional hyphen and an inch mark. Input is scanned as feet-inch text and refused when the result
 * is not finite.
 */
#include "TorUnitFractalInch.h"

#include <cmath>

#include "TorAssertionSites.h"
#include "TorFraction.h"
#include "TorNumberText.h"
#include "TorUnitText.h"

TorUnitFractalInch::TorUnitFractalInch() : TorUnitInchBase(), fractionDenominator(4) {}

TorUnitFractalInch::TorUnitFractalInch(const TorUnitFractalInch& other) = default;

TorUnitFractalInch::~TorUnitFractalInch() = default;

bool TorUnitFractalInch::isPlainDecimalNumber(const TorString& text) const {
  TorString trimmed(text);
  trimmed.TrimLeft();
  trimmed.TrimRight();
  int dots = 0;
  // An optional leading "-" is allowed, then only digits and at most one "." may follow. "-12.5"
  // passes, "1.2.3" fails, and a lone "." fails the length test.
  for (int i = trimmed[0] == L'-' ? 1 : 0; i < trimmed.length(); ++i) {
    const wchar_t ch = trimmed[i];
    if (ch == L'.') {
      ++dots;
    } else if (!TorNumberText::isDigit(ch)) {
      return false;
    }
  }
  return dots == 0 || (dots == 1 && trimmed.length() > 1);
}

int TorUnitFractalInch::getPrecision() const { return fractionDenominator; }

void TorUnitFractalInch::setPrecision(int denominator) {
  fractionDenominator = TorFraction::boundedDenominator(denominator);
}

int TorUnitFractalInch::incrementPrecision() {
  fractionDenominator = TorFraction::doubledDenominator(fractionDenominator);
  return 1;
}

void TorUnitFractalInch::computeInchFraction(double inches, InchFraction& fraction) const {
  // With denominator 8 and 2.25 inches, the numerator is 2 and the whole inches are 2; the
  // reduction at the end turns 2/8 into 1/4.
  fraction.numerator = TorFraction::roundedNumerator(std::fmod(inches, 1.0), fractionDenominator);
  fraction.denominator = fractionDenominator;
  fraction.wholeInches = truncateToInt32(inches);
  // A fraction that rounds up to a full inch becomes one more whole inch with no fraction. If that
  // reaches inchesPerFootPowered(), the inches reset to 0 and the feet are stepped instead.
  if (fraction.denominator != 0 && fraction.numerator == fraction.denominator) {
    fraction.numerator = 0;
    fraction.denominator = 0;
    fraction.wholeInches = awayFromZero(fraction.wholeInches);
    if (static_cast<double>(fraction.wholeInches) == inchesPerFootPowered()) {
      fraction.feet = awayFromZero(fraction.feet);
      fraction.wholeInches = 0;
    }
  }
  const int divisor = TorFraction::greatestCommonDivisor(fraction.numerator, fraction.denominator);
  fraction.numerator /= divisor;
  fraction.denominator /= divisor;
}

TorString TorUnitFractalInch::getDisplayString(double value, int stripTrailingZeros, int /*stripLeadingZero*/,
                                               int hideZeroFeet, int hideZeroInches, wchar_t separator) const {
  const wchar_t* const sep = TorUnitText::separatorText(separator);
  double inches = value / millimetersPerInchPowered();
  if (const wchar_t* word = nonFiniteText(inches)) {
    return getPower() == 2 ? TorString(word) + kAreaSuffix : TorString(word);
  }
  // The sign is removed here and prefixed at the end, after trimming and the suffix. Every branch
  // therefore formats a non-negative amount.
  const bool negative = inches < 0.0;
  if (negative) {
    inches = -inches;
  }
  double feet = 0.0;
  splitFeetInches(feet, inches);
  InchFraction fraction;
  fraction.feet = feet;
  computeInchFraction(inches, fraction);
  const int whole = fraction.wholeInches;
  // |numerator| <= fractionDenominator: the negation cannot overflow.
  const int numerator = fraction.numerator < 0 ? -fraction.numerator : fraction.numerator;
  const int denominator = fraction.denominator;
  const double shownFeet = fraction.feet;
  const bool hasFraction = numerator != 0 && denominator != 0;
  // Feet are written when non-zero or when hideZeroFeet is off. Inches count as hidden only when
  // the whole inch part is 0 and hideZeroInches is set; a fraction is still written then.
  const bool feetShown = shownFeet != 0 || hideZeroFeet == 0;
  const bool inchesHidden = whole == 0 && hideZeroInches != 0;

  TorString text;
  // Without feet, 1 1/2 inches gives "1 1/2\"". Zero inches with hidden zero inches gives "0\"",
  // so the text is never empty.
  if (!feetShown) {
    if (inchesHidden) {
      if (hasFraction) {
        text.format(L"%d/%d\"", numerator, denominator);
      } else {
        text = L"0\"";
      }
    } else if (hasFraction) {
      if (whole != 0) {
        text.format(L"%d %d/%d\"", whole, numerator, denominator);
      } else {
        text.format(L"%d/%d\"", numerator, denominator);
      }
    } else {
      text.format(L"%d\"", whole);
    }
  } else if (inchesHidden) {
    if (hasFraction) {
      text.format(L"%.0f'%s%d/%d\"", shownFeet, sep, numerator, denominator);
    } else {
      text.format(L"%.0f'", shownFeet);
    }
  } else if (hasFraction) {
    if (whole != 0) {
      text.format(L"%.0f'%s%d %d/%d\"", shownFeet, sep, whole, numerator, denominator);
    } else {
      // With feet shown and no whole inches, a fraction keeps an explicit 0: 3 feet and 1/2 inch
      // gives "3'" + separator + "0 1/2\"".
      text.format(L"%.0f'%s0 %d/%d\"", shownFeet, sep, numerator, denominator);
    }
  } else {
    text.format(L"%.0f'%s%d\"", shownFeet, sep, whole);
  }

  trimTrailingZeros(text, stripTrailingZeros);
  if (getPower() == 2) {
    text += kAreaSuffix;
  }
  if (negative) {
    text = TorString(L"-") + text;
  }
  return text;
}

TorString TorUnitFractalInch::getDisplayStringArch(
    double value, int /*stripTrailingZeros*/, eFractionRepresentation fractionRepresentation,
    eFractionLineArrangement lineArrangement, double markupValue, bool appendInchMark, bool markupFlag,
    bool feetInchHyphen, bool displayInchValuesLowerThanPrecision, int /*stripLeadingZero*/, int hideZeroFeet,
    int hideZeroInches, wchar_t /*separator*/) const {
  // This flag only raises an assertion report; the output does not depend on it.
  if (displayInchValuesLowerThanPrecision) {
    TorAssertionSites::report(TorAssertionSites::kValuesBelowResolution);
  }
  double inches = value / millimetersPerInchPowered();
  if (const wchar_t* word = nonFiniteText(inches)) {
    return TorString(word);
  }
  const bool negative = inches < 0.0;
  if (negative) {
    inches = -inches;
  }
  double feet = 0.0;
  splitFeetInches(feet, inches);
  InchFraction fraction;
  fraction.feet = feet;
  computeInchFraction(inches, fraction);
  // |numerator| <= fractionDenominator: the negation cannot overflow.
  const int numerator = fraction.numerator < 0 ? -fraction.numerator : fraction.numerator;
  const bool hasFraction = numerator != 0 && fraction.denominator != 0;
  const bool feetShown = fraction.feet != 0 || hideZeroFeet == 0;

  TorString text;
  if (feetShown) {
    text.format(L"%.0f'", fraction.feet);
  }
  const auto appendMarkupAndMark = [&]() {
    if (hasFraction) {
      TorFraction::appendMarkup(text, fractionRepresentation, lineArrangement, markupFlag, markupValue, numerator,
                           fraction.denominator);
    }
    if (appendInchMark) {
      text += L'"';
    }
  };
  // Whole inches are written when non-zero, or when feet are shown and either a fraction follows
  // or zero inches are not hidden. With the hyphen flag, 3 feet 1/2 inch starts "3'-0" before the
  // markup.
  if (fraction.wholeInches != 0 || (feetShown && (hasFraction || hideZeroInches == 0))) {
    if (feetShown && feetInchHyphen) {
      text += L'-';
    }
    TorString whole;
    whole.format(L"%d", fraction.wholeInches);
    text += whole;
    appendMarkupAndMark();
  } else if (hasFraction) {
    appendMarkupAndMark();
  }
  // Empty only when feet are hidden and both the whole inches and the fraction are zero.
  if (text.isEmpty() != 0) {
    text = L"0\"";
  }
  return negative ? TorString(L"-") + text : text;
}

TorTextScan::Result TorUnitFractalInch::scanInput(const TorString& text) const {
  // refuseUnlessFinite checks the scanned value, with the start of the text as the reference
  // position.
  TorTextScan::Result scan = scanFeetInch(text, true);
  refuseUnlessFinite(scan, scan.value, TorTextScan::begin(text));
  return scan;
}

int TorUnitFractalInch::isValidInput(const TorString& text) { return scanInput(text).complete() ? 1 : 0; }

TorUnitTransform* TorUnitFractalInch::clone() const { return new TorUnitFractalInch(*this); }
