#include "TorUnitLbsOunces.h"

#include <cmath>
#include <cstdint>
#include <cwchar>

#include "TorUnitText.h"

TorUnitLbsOunces::TorUnitLbsOunces() = default;

TorUnitLbsOunces::TorUnitLbsOunces(const TorUnitLbsOunces& other) = default;

TorUnitLbsOunces::~TorUnitLbsOunces() = default;

TorTextScan::Result TorUnitLbsOunces::scanInput(const TorString& text) const {
  TorTextScan::PoundsOunces setup;
  // The decimal form's symbol, as the display writes it: up to a U+0000 in it.
  const wchar_t* const shownSymbol = symbol.getStringW();
  const std::size_t symbolLength = std::wcslen(shownSymbol);
  const bool poundOrOunceWord = std::wcscmp(shownSymbol, L"lb") == 0 || std::wcscmp(shownSymbol, L"lbs") == 0 ||
                                std::wcscmp(shownSymbol, L"oz") == 0;
  if (symbolLength > 0 && !poundOrOunceWord) {
    setup.symbol = shownSymbol;
    setup.symbolLength = symbolLength;
    setup.gramsPerSymbol = factor;
    setup.symbolForm = TorTextScan::userNumbers(useRegionalSettings != 0, true, false);
    setup.decimalFirst = factor > kDecimalFormFactor;
  }
  setup.gramsPerOunce = kGramsPerOunce;
  return TorTextScan::poundsOunces(TorTextScan::begin(text), TorTextScan::end(text), setup);
}

double TorUnitLbsOunces::getGrams(const TorString& text) const { return scanInput(text).value; }

TorString TorUnitLbsOunces::getDisplayString(double value, int stripTrailingZeros, int /*stripLeadingZero*/,
                                             int /*hideZeroFeet*/, int /*hideZeroInches*/,
                                             wchar_t /*separator*/) const {
  if (factor > kDecimalFormFactor) {
    return getDecimalDisplayString(value, stripTrailingZeros);
  }
  const int decimals = decimalsShown();
  const auto ouncesText = [decimals](double ounces) {
    TorString text;
    text.format(L"%.*f", decimals, ounces);
    TorUnitText::dropSignOfZero(text);
    return text;
  };
  const double ounces = value / kGramsPerOunce;
  // The split starts from the ounces taken back to grams, not from `value`:
  // the product may differ from it in the last place, and the pounds and the
  // rest must come from the number the bare-ounce text is written from.
  const double grams = ounces * kGramsPerOunce;
  // Saturated beyond the 32-bit range (0 for NaN); the ounces then hold the rest.
  const std::int32_t pounds = truncateToInt32(grams / kGramsPerPound);
  const double magnitude = std::fabs(static_cast<double>(pounds));
  // With pounds, the rest is a magnitude, below 16 within the 32-bit range;
  // without, it keeps the sign.
  const double rest =
      pounds != 0 ? std::fabs(grams) / kGramsPerOunce - magnitude * kOuncesPerPound : grams / kGramsPerOunce;

  // Half a display step, and a hundredth of a step around it: the rest is
  // dropped below 0.49 of a step and carried within 0.51 of a step of 16.
  const double resolution = static_cast<double>(decimalResolution());
  const double halfStep = 1.0 / (2.0 * resolution);
  const double margin = 1.0 / (100.0 * resolution);
  const double dropBelow = halfStep - margin;
  const double carryWithin = halfStep + margin;
  const bool carries = std::fabs(kOuncesPerPound - std::fabs(rest)) < carryWithin;

  TorString result;
  if (pounds != 0) {
    if (std::fabs(rest) < dropBelow) {
      result.format(L"%d lb", pounds);
    } else if (carries) {
      // In a double: one pound past the 32-bit bound still shows exactly.
      result.format(L"%.0f lb", static_cast<double>(pounds) + (pounds > 0 ? 1.0 : -1.0));
    } else {
      result.format(L"%d lb %s oz", pounds, ouncesText(rest));
    }
  } else if (std::fabs(rest) > dropBelow) {
    if (carries) {
      result = rest < 0.0 ? L"-1 lb" : L"1 lb";
    } else {
      result = ouncesText(rest) + L"oz";
    }
  } else {
    // Neither pounds nor ounces to show: a blank and the ounces of the value.
    result = TorString(L" ") + ouncesText(ounces);
  }
  trimTrailingZeros(result, stripTrailingZeros);
  return result;
}

TorString TorUnitLbsOunces::getDecimalDisplayString(double value, int stripTrailingZeros) const {
  TorString result;
  result.format(L"%.*f", decimalsShown(), value / factor);
  setInternationalNumberFormat(result);
  trimTrailingZeros(result, stripTrailingZeros);
  if (symbol.length() > 0) {
    result += L' ';
    result += symbol.getStringW();  // as "%s" writes it: up to a U+0000 in it
  }
  return result;
}

TorString TorUnitLbsOunces::getDisplayStringWithUnits(double value, int stripTrailingZeros) const {
  const TorString decimal = getDecimalDisplayString(value, stripTrailingZeros);
  TorString result = getDisplayString(value, stripTrailingZeros, 0, 1, 1, L' ');
  result += L" (";
  result += decimal;
  result += L')';
  return result;
}

int TorUnitLbsOunces::isValidInput(const TorString& text) { return scanInput(text).complete() ? 1 : 0; }

TorUnitTransform* TorUnitLbsOunces::clone() const { return new TorUnitLbsOunces(*this); }
