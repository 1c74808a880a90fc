#include "TorUnitLbsOunces.h"

#include <cmath>
#include <cstddef>

#include "TorRuntime.h"
#include "TorTextBuffer.h"
#include "TorUnitText.h"

namespace {

// From 2^52 ounces on every double is a whole number of ounces.
constexpr double kWholeOunces = 4503599627370496.0;

}  // namespace

TorUnitLbsOunces::TorUnitLbsOunces() = default;

TorUnitLbsOunces::TorUnitLbsOunces(const TorUnitLbsOunces& other) = default;

TorUnitLbsOunces::~TorUnitLbsOunces() = default;

double TorUnitLbsOunces::getGrams(const TorString& text) const {
  TorString rest(text);
  rest.TrimLeft();
  rest.TrimRight();
  double pounds = 0.0;
  const int poundMark = rest.find(L"lb");
  if (poundMark >= 0) {
    pounds = rest.left(poundMark).toDouble(false);
    rest = rest.mid(poundMark + 2);
  }
  int ounceMark = rest.find(L"oz");
  if (ounceMark < 0) {
    ounceMark = rest.length();
  }
  const double ounces = rest.left(ounceMark).toDouble(false);
  return (pounds * kOuncesPerPound + ounces) * kGramsPerOunce;
}

TorString TorUnitLbsOunces::getDisplayString(double value, int stripTrailingZeros, int /*stripLeadingZero*/,
                                             int /*hideZeroFeet*/, int /*hideZeroInches*/,
                                             wchar_t /*separator*/) const {
  TorTextBuffer out;
  writeDisplay(out, value, stripTrailingZeros);
  return displayText(out);
}

void TorUnitLbsOunces::writeDisplay(TorTextBuffer& out, double value, int stripTrailingZeros) const {
  if (factor > kDecimalFormFactor) {
    writeDecimalDisplay(out, value, stripTrailingZeros);
    return;
  }
  const double ounces = value / kGramsPerOunce;
  if (const wchar_t* word = nonFiniteText(ounces)) {
    out += word;
    return;
  }
  const int decimals = decimalsShown();
  // A zero loses its sign within the ounces' own field.
  const auto appendOunces = [&out, decimals](double shownOunces) {
    const std::size_t field = out.size();
    out.appendFixed(shownOunces, decimals);
    TorUnitText::dropSignOfZero(out, field);
  };

  const double grams = ounces * kGramsPerOunce;
  double pounds = std::trunc(grams / kGramsPerPound);
  // With pounds, the rest is a magnitude below 16; without, it keeps the sign.
  double rest = pounds != 0.0 ? std::fabs(grams) / kGramsPerOunce - std::fabs(pounds) * kOuncesPerPound
                              : grams / kGramsPerOunce;
  if (std::fabs(ounces) >= kWholeOunces) {
    // Every double this large is whole and pounds x 16 no longer lands exactly
    // beside it: fmod takes the rest exactly.
    rest = std::fmod(std::fabs(grams) / kGramsPerOunce, kOuncesPerPound);
    pounds = std::copysign(std::trunc(std::fabs(grams) / kGramsPerPound), grams);
  }

  // Half a display step, and a hundredth of a step around it: the rest is
  // dropped below 0.49 of a step and carried within 0.51 of a step of 16.
  const double resolution = static_cast<double>(decimalResolution());
  const double halfStep = 1.0 / (2.0 * resolution);
  const double margin = 1.0 / (100.0 * resolution);
  const double dropBelow = halfStep - margin;
  const double carryWithin = halfStep + margin;
  const bool carries = std::fabs(kOuncesPerPound - std::fabs(rest)) < carryWithin;

  if (pounds != 0.0) {
    const bool dropped = std::fabs(rest) < dropBelow;
    const bool showsOunces = !dropped && !carries;
    if (!dropped && carries) {
      out.appendFixed(pounds + (pounds > 0.0 ? 1.0 : -1.0), 0);
    } else {
      out.appendFixed(pounds, 0);
    }
    out += L" lb";
    if (showsOunces) {
      out += L' ';
      appendOunces(rest);
      out += L" oz";
    }
  } else if (std::fabs(rest) > dropBelow) {
    if (carries) {
      out += rest < 0.0 ? L"-1 lb" : L"1 lb";
    } else {
      appendOunces(rest);
      out += L"oz";
    }
  } else {
    // Neither pounds nor ounces to show: a blank and the ounces of the value.
    out += L' ';
    appendOunces(ounces);
  }
  trimTrailingZeros(out, stripTrailingZeros);
}

TorString TorUnitLbsOunces::getDecimalDisplayString(double value, int stripTrailingZeros) const {
  TorTextBuffer out;
  writeDecimalDisplay(out, value, stripTrailingZeros);
  return out.text();
}

void TorUnitLbsOunces::writeDecimalDisplay(TorTextBuffer& out, double value, int stripTrailingZeros) const {
  const double shown = value / factor;
  if (const wchar_t* word = nonFiniteText(shown)) {
    out += word;
  } else {
    out.appendFixed(shown, decimalsShown());
    toRegionalForm(out);
    trimTrailingZeros(out, stripTrailingZeros);
  }
  if (symbol.length() > 0) {
    out += L' ';
    out += symbol.getStringW();  // as "%s" writes it: up to a U+0000 in it
  }
}

TorString TorUnitLbsOunces::getDisplayStringWithUnits(double value, int stripTrailingZeros) const {
  TorTextBuffer decimal;
  writeDecimalDisplay(decimal, value, stripTrailingZeros);
  TorTextBuffer out;
  writeDisplay(out, value, stripTrailingZeros);
  out += L" (";
  out += decimal;
  out += L')';
  return out.text();
}

int TorUnitLbsOunces::isValidInput(const TorString& text) {
  TorString trimmed(text);
  trimmed.TrimLeft();
  trimmed.TrimRight();
  const int poundMark = trimmed.find(L"lb");
  const int ounceMark = trimmed.find(L"oz");
  bool valid = false;
  double number = 0.0;
  if (poundMark < 0) {
    // Without "oz", left(-1) is the whole text: a bare number is ounces.
    valid = TorRuntime::scanDouble(trimmed.left(ounceMark).getStringW(), number) == 1;
  } else if (ounceMark < 0 || ounceMark > poundMark) {
    long pounds = 0;
    valid = TorRuntime::scanLong(trimmed.left(poundMark).getStringW(), pounds) == 1;
    if (valid && ounceMark > poundMark) {
      // The text between "lb" and "oz" without its last character, the blank
      // that the display writes before "oz".
      const TorString ounces = trimmed.mid(poundMark + 2, ounceMark - poundMark - 3);
      valid = TorRuntime::scanDouble(ounces.getStringW(), number) == 1;
    }
  }
  return valid && std::isfinite(getGrams(text)) ? 1 : 0;
}

TorUnitTransform* TorUnitLbsOunces::clone() const { return new TorUnitLbsOunces(*this); }
