/*
 * Formats and reads lengths, areas and volumes as feet, inches and fractions of an inch. Both
 * display methods divide the value by the powered millimetre factor and send a non-finite result
 * to nonFiniteText. Otherwise they call shownInches, which takes off the sign, splits off the feet
 * and has computeInchFraction round the inch rest to 1/fractionDenominator, carrying into inches
 * and feet. writeDisplayString and getDisplayStringArch differ only in how they lay out those
 * fields. Input is checked by the feet-inch scanner, which refuses an infinite value.
 */
#include "TorUnitFractalInch.h"

#include <cmath>

#include "TorAssertionSites.h"
#include "TorFraction.h"
#include "TorNumberText.h"
#include "TorUnitText.h"
#include "TorTextBuffer.h"

// The default of 4 makes a fresh unit show quarters of an inch until setPrecision or
// incrementPrecision changes it.
TorUnitFractalInch::TorUnitFractalInch() : TorUnitInchBase(), fractionDenominator(4) {
  unitKind = TorUnitKind::kFractalInch;
}

TorUnitFractalInch::TorUnitFractalInch(const TorUnitFractalInch& other) = default;

TorUnitFractalInch::~TorUnitFractalInch() = default;

bool TorUnitFractalInch::isPlainDecimalNumber(const TorString& text) const {
  TorString trimmed(text);
  trimmed.TrimLeft();
  trimmed.TrimRight();
  int dots = 0;
  // The loop skips one leading "-", so "-12" is judged by its digits alone; a second "-" is not a
  // digit and fails.
  for (int i = trimmed[0] == L'-' ? 1 : 0; i < trimmed.length(); ++i) {
    const wchar_t ch = trimmed[i];
    if (ch == L'.') {
      ++dots;
    } else if (!TorNumberText::isDigit(ch)) {
      return false;
    }
  }
  // A dot needs another character beside it: "." fails, while "5." and ".5" pass.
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
  // The numerator is rounded from the fractional part alone and the whole inches are truncated
  // apart from it, so with quarters 6.62 gives 6 and 2/4 before reduction.
  fraction.numerator = TorFraction::roundedNumerator(TorFraction::fractionalPart(inches), fractionDenominator);
  fraction.denominator = fractionDenominator;
  fraction.wholeInches = truncateToInt32(inches);
  // A fraction that rounds up to a full unit becomes 0/0 and adds an inch: with quarters, 11.9
  // gives numerator 4, so the inches go from 11 to 12.
  if (fraction.denominator != 0 && fraction.numerator == fraction.denominator) {
    fraction.numerator = 0;
    fraction.denominator = 0;
    fraction.wholeInches = awayFromZero(fraction.wholeInches);
    // Inches that reach a whole foot (12, or its power for areas and volumes) become one more foot
    // and 0 inches, which is why the caller must set feet first.
    if (static_cast<double>(fraction.wholeInches) == inchesPerFootPowered()) {
      fraction.feet = awayFromZero(fraction.feet);
      fraction.wholeInches = 0;
    }
  }
  // Reduction turns 2/4 into 1/2.
  TorFraction::reduce(fraction.numerator, fraction.denominator);
}

TorUnitFractalInch::ShownInches TorUnitFractalInch::shownInches(double inches) const {
  ShownInches shown;
  // Rounding works on the magnitude, so a negative value rounds like its positive twin and its
  // sign is written once, in front.
  shown.negative = inches < 0.0;
  if (shown.negative) {
    inches = -inches;
  }
  double feet = 0.0;
  splitFeetInches(feet, inches);
  shown.fraction.feet = feet;
  computeInchFraction(inches, shown.fraction);
  // |numerator| <= fractionDenominator: the negation cannot overflow.
  if (shown.fraction.numerator < 0) {
    shown.fraction.numerator = -shown.fraction.numerator;
  }
  // A carry leaves 0/0 and a fraction that rounds to nothing leaves numerator 0; in either case no
  // fraction is written.
  shown.hasFraction = shown.fraction.numerator != 0 && shown.fraction.denominator != 0;
  return shown;
}

TorString TorUnitFractalInch::getDisplayString(double value, int stripTrailingZeros, int stripLeadingZero,
                                               int hideZeroFeet, int hideZeroInches, wchar_t separator) const {
  TorTextBuffer out;
  writeDisplayString(out, value, stripTrailingZeros, stripLeadingZero, hideZeroFeet, hideZeroInches, separator);
  return displayText(out);
}

void TorUnitFractalInch::writeDisplayString(TorTextBuffer& out, double value, int /*stripTrailingZeros*/,
                                            int /*stripLeadingZero*/, int hideZeroFeet, int hideZeroInches,
                                            wchar_t separator) const {
  // A space separator gives " " and any other character "-", placed between feet and inches.
  const wchar_t* const sep = TorUnitText::separatorText(separator);
  const double inches = value / millimetersPerInchPowered();
  if (const wchar_t* word = nonFiniteText(inches)) {
    out += word;
    if (power == 2) {
      out += kAreaSuffix;
    }
    return;
  }
  const ShownInches shown = shownInches(inches);
  const int whole = shown.fraction.wholeInches;
  const int numerator = shown.fraction.numerator;
  const int denominator = shown.fraction.denominator;
  const double shownFeet = shown.fraction.feet;
  const bool hasFraction = shown.hasFraction;
  // Feet show when they are nonzero or when zero feet are not hidden; whole inches are hidden only
  // when they are 0 and hideZeroInches is set.
  const bool feetShown = shownFeet != 0 || hideZeroFeet == 0;
  const bool inchesHidden = whole == 0 && hideZeroInches != 0;

  // One "-" before the whole text, even when it shows zero. Every text ends
  // with a mark, so no trailing zeros are ever stripped.
  if (shown.negative) {
    out += L'-';
  }
  const auto writeFraction = [&] {
    out.appendInteger(numerator);
    out += L'/';
    out.appendInteger(denominator);
    out += L'"';
  };
  if (feetShown) {
    out.appendFixed(shownFeet, 0);
    out += L'\'';
    // With the inches hidden and no fraction, the feet end the text: 36 inches with both flags set
    // gives "3'".
    if (inchesHidden && !hasFraction) {
      // The feet alone.
    } else {
      out += sep;
      if (inchesHidden) {
        writeFraction();
      } else if (hasFraction) {
        out.appendInteger(whole);
        out += L' ';
        writeFraction();
      } else {
        out.appendInteger(whole);
        out += L'"';
      }
    }
  } else if (hasFraction) {
    // Without feet, a whole-inch count of 0 is left out before a fraction, so 12.7 mm gives
    // "1/2\"" whatever hideZeroInches says.
    if (!inchesHidden && whole != 0) {
      out.appendInteger(whole);
      out += L' ';
    }
    writeFraction();
  } else if (inchesHidden) {
    out += L"0\"";
  } else {
    out.appendInteger(whole);
    out += L'"';
  }
  if (power == 2) {
    out += kAreaSuffix;
  }
}

TorString TorUnitFractalInch::getDisplayStringArch(
    double value, int /*stripTrailingZeros*/, eFractionRepresentation fractionRepresentation,
    eFractionLineArrangement lineArrangement, double markupValue, bool appendInchMark, bool markupFlag,
    bool feetInchHyphen, bool displayInchValuesLowerThanPrecision, int /*stripLeadingZero*/, int hideZeroFeet,
    int hideZeroInches, wchar_t /*separator*/) const {
  // The flag only reports the assertion; the text is built the same way either way.
  if (displayInchValuesLowerThanPrecision) {
    TorAssertionSites::report(TorAssertionSites::kValuesBelowResolution);
  }
  const double inches = value / millimetersPerInchPowered();
  if (const wchar_t* word = nonFiniteText(inches)) {
    return TorString(word);
  }
  const ShownInches shown = shownInches(inches);
  const InchFraction& fraction = shown.fraction;
  const int numerator = fraction.numerator;
  const bool hasFraction = shown.hasFraction;
  const bool feetShown = fraction.feet != 0 || hideZeroFeet == 0;

  TorTextBuffer out;
  if (shown.negative) {
    out += L'-';
  }
  // The position after the sign lets the check at the end see whether any field was written, so a
  // value with every part hidden gives "0\"" or "-0\"".
  const std::size_t start = out.size();
  if (feetShown) {
    out.appendFixed(fraction.feet, 0);
    out += L'\'';
  }
  // Whole inches of 0 show only after shown feet, and then only with a fraction or when zero
  // inches are not hidden; 36 inches with hideZeroInches gives "3'".
  const bool inchesShown = fraction.wholeInches != 0 || (feetShown && (hasFraction || hideZeroInches == 0));
  if (inchesShown) {
    if (feetShown && feetInchHyphen) {
      out += L'-';
    }
    out.appendInteger(fraction.wholeInches);
  }
  if (inchesShown || hasFraction) {
    if (hasFraction) {
      // The markup follows the whole inches with no space between them, as in
      // "3'-4#fraction(...)".
      TorFraction::appendMarkup(out, fractionRepresentation, lineArrangement, markupFlag, markupValue, numerator,
                           fraction.denominator);
    }
    if (appendInchMark) {
      out += L'"';
    }
  }
  if (out.size() == start) {
    out += L"0\"";
  }
  return TorString(out.str());
}

TorTextScan::Result TorUnitFractalInch::scanInput(const TorString& text) const {
  TorTextScan::Result scan = scanFeetInch(text, true);
  // refuseUnlessFinite turns a scan whose value is not finite into a refusal at the start of the
  // text.
  refuseUnlessFinite(scan, scan.value, TorTextScan::begin(text));
  return scan;
}

int TorUnitFractalInch::isValidInput(const TorString& text) { return scanInput(text).complete() ? 1 : 0; }

// The defaulted copy constructor carries fractionDenominator along, so the clone keeps the
// precision.
TorUnitTransform* TorUnitFractalInch::clone() const { return new TorUnitFractalInch(*this); }
