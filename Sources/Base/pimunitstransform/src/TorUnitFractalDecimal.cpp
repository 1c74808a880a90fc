#include "TorUnitFractalDecimal.h"

#include <cmath>
#include <cstdlib>

#include "TorRuntime.h"
#include "TorTextBuffer.h"

namespace {

const wchar_t* separatorText(wchar_t separator) { return separator == L' ' ? L" " : L"-"; }

// "numerator/denominator".
void appendFraction(TorTextBuffer& out, int numerator, int denominator) {
  out.appendInteger(numerator);
  out += L'/';
  out.appendInteger(denominator);
}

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
  // The fractional part keeps the sign of `shown`.
  mixed.numerator = roundedFractionNumerator(fractionalPart(shown), fractionDenominator);
  if (std::abs(mixed.numerator) == mixed.denominator) {
    // A full unit moves the whole part away from zero by the sign of the value:
    // the whole part of -0.999 is 0 and has no sign of its own.
    mixed.whole += shown < 0.0 ? -1.0 : 1.0;
    mixed.numerator = 0;
    mixed.denominator = 0;
  }
  reduceFraction(mixed.numerator, mixed.denominator);
  return mixed;
}

TorString TorUnitFractalDecimal::getDisplayString(double value, int stripTrailingZeros, int /*stripLeadingZero*/,
                                                  int /*hideZeroFeet*/, int /*hideZeroInches*/,
                                                  wchar_t separator) const {
  TorTextBuffer out;
  const double shown = value / factor;
  if (const wchar_t* word = nonFiniteText(shown)) {
    out += word;
    return displayText(out);
  }
  // The integer quotient 1 / (3 x denominator) is 0 for every denominator of 1
  // or more: only a value within 0.001 of zero keeps the decimal text, and it is
  // written only then.
  const MixedNumber mixed = shown != 0.0 ? mixedNumber(shown) : MixedNumber{0.0, 0, 0};
  const bool hasFraction = mixed.numerator != 0 && mixed.denominator > 0;
  if (shown != 0.0 && mixed.whole != 0.0) {
    // "%.0f" writes the integral whole exactly, beyond the int range as well.
    out.appendFixed(mixed.whole, 0);
    if (hasFraction) {
      out += separatorText(separator);
      appendFraction(out, std::abs(mixed.numerator), mixed.denominator);
    }
  } else if (shown != 0.0 && std::fabs(shown) > 0.001) {
    if (hasFraction) {
      appendFraction(out, mixed.numerator, mixed.denominator);
    } else {
      out += L'0';
    }
  } else {
    out.appendFixed(shown, precision);
    if (TorRuntime::wtof(out.data()) == 0.0) {
      out.clear();
      out += L'0';
    }
  }
  trimTrailingZeros(out, stripTrailingZeros);
  return displayText(out);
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
    return out.text();
  }
  if (shown == 0.0) {
    return out.text();
  }
  const MixedNumber mixed = mixedNumber(shown);
  const bool hasFraction = mixed.numerator != 0 && mixed.denominator > 0;
  if (mixed.whole != 0.0) {
    out.appendFixed(mixed.whole, 0);
    if (hasFraction) {
      out += separatorText(separator);
      // The sign is written once, before the whole part.
      appendFractionMarkup(out, fractionRepresentation, lineArrangement, markupFlag, markupValue,
                           std::abs(mixed.numerator), mixed.denominator);
    }
    if (appendInchMark) {
      out += L'"';
    }
  } else if (std::fabs(shown) > 0.001 && hasFraction) {
    appendFractionMarkup(out, fractionRepresentation, lineArrangement, markupFlag, markupValue, mixed.numerator,
                         mixed.denominator);
    if (appendInchMark) {
      out += L'"';
    }
  }
  return out.text();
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
