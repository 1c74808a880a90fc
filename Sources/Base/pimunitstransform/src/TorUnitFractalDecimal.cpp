#include "TorUnitFractalDecimal.h"

#include <cmath>
#include <cstdlib>

namespace {

const wchar_t* separatorText(wchar_t separator) { return separator == L' ' ? L" " : L"-"; }

// A piece without its one leading "-".
TorString withoutSign(const TorString& piece) { return piece[0] == L'-' ? piece.mid(1) : piece; }

}  // namespace

TorUnitFractalDecimal::TorUnitFractalDecimal() : fractionDenominator(4) {}

TorUnitFractalDecimal::TorUnitFractalDecimal(const TorUnitFractalDecimal& other) = default;

TorUnitFractalDecimal::~TorUnitFractalDecimal() = default;

int TorUnitFractalDecimal::getPrecision() const { return fractionDenominator; }

void TorUnitFractalDecimal::setPrecision(int denominator) {
  fractionDenominator = boundedFractionDenominator(denominator);
}

int TorUnitFractalDecimal::incrementPrecision() {
  fractionDenominator = doubledFractionDenominator(fractionDenominator);
  return 1;
}

TorUnitFractalDecimal::MixedNumber TorUnitFractalDecimal::mixedNumber(double shown) const {
  MixedNumber mixed{std::trunc(shown), 0, fractionDenominator};
  // fmod keeps the sign of `shown`.
  mixed.numerator = roundedFractionNumerator(std::fmod(shown, 1.0), fractionDenominator);
  if (std::abs(mixed.numerator) == mixed.denominator) {
    // A full unit moves the whole part away from zero by the sign of the value:
    // the whole part of -0.999 is 0 and has no sign of its own.
    mixed.whole += shown < 0.0 ? -1.0 : 1.0;
    mixed.numerator = 0;
    mixed.denominator = 0;
  }
  const int divisor = greatestCommonDivisor(mixed.numerator, mixed.denominator);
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
  // The integer quotient 1 / (3 x denominator) is 0 for every denominator of 1
  // or more: only a zero keeps the decimal text here.
  if (shown != 0.0) {
    const MixedNumber mixed = mixedNumber(shown);
    const bool hasFraction = mixed.numerator != 0 && mixed.denominator > 0;
    if (mixed.whole != 0.0) {
      // "%.0f" writes the integral whole exactly, beyond the int range as well.
      if (hasFraction) {
        text.format(L"%.0f%s%d/%d", mixed.whole, separatorText(separator), std::abs(mixed.numerator),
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
      text += separatorText(separator);
      // The sign is written once, before the whole part.
      appendFractionMarkup(text, fractionRepresentation, lineArrangement, markupFlag, markupValue,
                           std::abs(mixed.numerator), mixed.denominator);
    }
    if (appendInchMark) {
      text += L'"';
    }
  } else if (std::fabs(shown) > 0.001 && hasFraction) {
    appendFractionMarkup(text, fractionRepresentation, lineArrangement, markupFlag, markupValue, mixed.numerator,
                         mixed.denominator);
    if (appendInchMark) {
      text += L'"';
    }
  }
  return text;
}

int TorUnitFractalDecimal::isValidInput(const TorString& text) {
  TorString s(text);
  s.TrimLeft();
  s.TrimRight();
  const int slash = s.find(L"/");
  if (s.find(L"'") >= 0 || s.find(L"\"") >= 0 || slash == 0) {
    return 0;
  }
  const auto emptyOrNumeric = [](const TorString& piece) { return piece.isEmpty() != 0 || piece.IsNumeric(); };
  const int blank = s.find(L" ");
  bool valid = false;
  if (blank >= 0) {
    valid = slash > blank && emptyOrNumeric(withoutSign(s.left(blank))) &&
            withoutSign(s.mid(blank + 1, slash - blank - 1)).IsNumeric() && emptyOrNumeric(s.mid(slash + 1));
  } else if (slash < 0) {
    valid = withoutSign(s).IsNumeric();
  } else {
    valid = withoutSign(s.left(slash)).IsNumeric() && emptyOrNumeric(s.mid(slash + 1));
  }
  return valid && std::isfinite(getMillimeters(text)) ? 1 : 0;
}

TorUnitTransform* TorUnitFractalDecimal::clone() const { return new TorUnitFractalDecimal(*this); }
