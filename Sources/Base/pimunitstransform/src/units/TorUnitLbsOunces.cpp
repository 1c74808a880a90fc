#include "TorUnitLbsOunces.h"

#include <cmath>
#include <cstddef>
#include <cwchar>

#include "TorTextBuffer.h"
#include "TorUnitText.h"

namespace {

// From 2^52 ounces on every double is a whole number of ounces.
constexpr double kWholeOunces = 4503599627370496.0;

// Half a display step and a hundredth of one, for a resolution `resolution`.
struct StepParts {
  double half;
  double hundredth;
};

constexpr StepParts stepParts(double resolution) { return {1.0 / (2.0 * resolution), 1.0 / (100.0 * resolution)}; }

// The same divisions done once for the usual resolutions, 10^0 to 10^9: the
// compiler rounds a constant quotient as the processor rounds it.
constexpr StepParts kStepParts[] = {stepParts(1e0), stepParts(1e1), stepParts(1e2), stepParts(1e3), stepParts(1e4),
                                    stepParts(1e5), stepParts(1e6), stepParts(1e7), stepParts(1e8), stepParts(1e9)};

}  // namespace

TorUnitLbsOunces::TorUnitLbsOunces() { unitKind = TorUnitKind::kLbsOunces; }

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
    setup.regionalSymbolForm = useRegionalSettings != 0;
    setup.decimalFirst = factor > kDecimalFormFactor;
  }
  static const TorExactNumber::Factor kExactGramsPerOunce = TorExactNumber::factorOf(kGramsPerOunce);
  setup.gramsPerOunce = kGramsPerOunce;
  setup.exactGramsPerOunce = &kExactGramsPerOunce;
  return TorTextScan::poundsOunces(TorTextScan::begin(text), TorTextScan::end(text), setup);
}

double TorUnitLbsOunces::getGrams(const TorString& text) const { return scanInput(text).value; }

TorString TorUnitLbsOunces::getDisplayString(double value, int stripTrailingZeros, int stripLeadingZero,
                                             int hideZeroFeet, int hideZeroInches, wchar_t separator) const {
  TorTextBuffer out;
  writeDisplayString(out, value, stripTrailingZeros, stripLeadingZero, hideZeroFeet, hideZeroInches, separator);
  return displayText(out);
}

void TorUnitLbsOunces::writeDisplayString(TorTextBuffer& out, double value, int stripTrailingZeros,
                                          int /*stripLeadingZero*/, int /*hideZeroFeet*/, int /*hideZeroInches*/,
                                          wchar_t /*separator*/) const {
  writeDisplay(out, value, stripTrailingZeros);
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

  // The split starts from the ounces taken back to grams, not from `value`:
  // the product may differ from it in the last place, and the pounds and the
  // rest must come from the number the bare-ounce text is written from.
  const double grams = ounces * kGramsPerOunce;
  double pounds = std::trunc(grams / kGramsPerPound);
  // With pounds, the rest is a magnitude below 16; without, it keeps the sign.
  double rest =
      pounds != 0.0 ? std::fabs(grams) / kGramsPerOunce - std::fabs(pounds) * kOuncesPerPound : grams / kGramsPerOunce;
  if (std::fabs(ounces) >= kWholeOunces) {
    // Every double this large is whole and pounds x 16 no longer lands exactly
    // beside it: fmod takes the rest exactly.
    rest = std::fmod(std::fabs(grams) / kGramsPerOunce, kOuncesPerPound);
    pounds = std::copysign(std::trunc(std::fabs(grams) / kGramsPerPound), grams);
  }

  // Half a display step, and a hundredth of a step around it: the rest is
  // dropped below 0.49 of a step and carried within 0.51 of a step of 16.
  const StepParts step =
      precision >= 0 && precision < 10 ? kStepParts[precision] : stepParts(static_cast<double>(decimalResolution()));
  const double halfStep = step.half;
  const double margin = step.hundredth;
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
  return TorString(out.str());
}

void TorUnitLbsOunces::writeDecimalDisplay(TorTextBuffer& out, double value, int stripTrailingZeros) const {
  const double shown = value / factor;
  if (const wchar_t* word = nonFiniteText(shown)) {
    out += word;
  } else {
    out.appendFixed(shown, decimalsShown());
    finishDecimal(out, stripTrailingZeros);
  }
  if (symbol.length() > 0) {
    out += L' ';
    out += symbol.getStringW();  // as "%s" writes it: up to a U+0000 in it
  }
}

TorString TorUnitLbsOunces::getDisplayStringWithUnits(double value, int stripTrailingZeros) const {
  TorTextBuffer out;
  writeDisplay(out, value, stripTrailingZeros);
  out += L" (";
  if (stripTrailingZeros == 0 && useRegionalSettings == 0) {
    // Neither the regional form nor the trim looks at the text, so the
    // decimal form can follow the rest in the same buffer.
    writeDecimalDisplay(out, value, 0);
  } else {
    TorTextBuffer decimal;
    writeDecimalDisplay(decimal, value, stripTrailingZeros);
    out += decimal;
  }
  out += L')';
  return TorString(out.str());
}

int TorUnitLbsOunces::isValidInput(const TorString& text) { return scanInput(text).complete() ? 1 : 0; }

TorUnitTransform* TorUnitLbsOunces::clone() const { return new TorUnitLbsOunces(*this); }
