#include "TorUnitInch.h"

#include <cmath>
#include <cstddef>
#include <string>

#include "TorNumberText.h"
#include "TorUnitText.h"

namespace {

// The text of a value under one foot whose inches show as zero.
TorString zeroText(int hideZeroFeet, int hideZeroInches, const wchar_t* separator) {
  if (hideZeroFeet == 0) {
    return hideZeroInches == 0 ? TorString(L"0.0'") + TorString(separator) + TorString(L"0.0\"") : TorString(L"0'");
  }
  return hideZeroInches == 0 ? TorString(L"0.0'") : TorString(L"0\"");
}

// Whether the "%.*f" number in [first, last) of a text is a zero ("0.00",
// "-0.000"); "nan" and "inf" are not.
bool allDigitsZero(const std::wstring& text, std::size_t first, std::size_t last) {
  bool digit = false;
  for (std::size_t i = first; i < last; ++i) {
    if (text[i] == L'0') {
      digit = true;
    } else if (text[i] != L'-' && text[i] != L'.') {
      return false;
    }
  }
  return digit;
}

// The magnitude of the number in [first, last) of a text.
double magnitudeOf(const std::wstring& text, std::size_t first, std::size_t last) {
  return std::fabs(TorString(text.substr(first, last - first).c_str()).toDouble(false));
}

}  // namespace

TorUnitInch::TorUnitInch() = default;

TorUnitInch::TorUnitInch(const TorUnitInch& other) = default;

TorUnitInch::~TorUnitInch() = default;

int TorUnitInch::getPrecision() const { return decimalResolution(); }

void TorUnitInch::setPrecision(int resolution) {
  setDecimalPrecision(resolution);
  // Never whole inches: the inch part keeps at least one decimal.
  zeroPrecision = 0;
  if (precision < 1) {
    precision = 1;
  }
}

int TorUnitInch::incrementPrecision() { return incrementDecimalPrecision(); }

TorString TorUnitInch::getDisplayString(double value, int stripTrailingZeros, int /*stripLeadingZero*/,
                                        int hideZeroFeet, int hideZeroInches, wchar_t separator) const {
  const wchar_t* const sep = TorUnitText::separatorText(separator);
  double inches = value / millimetersPerInchPowered();
  if (const wchar_t* word = nonFiniteText(inches)) {
    return getPower() == 2 ? TorString(word) + kAreaSuffix : TorString(word);
  }
  const int decimals = decimalsShown();
  double feet = 0.0;
  splitFeetInches(feet, inches);

  // The usual text is written at once; the form then follows the inches as
  // they show there, never the unrounded rest: a rest that shows as zero is
  // dropped, one that shows as a whole foot is carried, and a rest a hair
  // short of either keeps its digits.
  TorString text;
  if (feet != 0) {
    text.format(L"%.0f'%s%.*f\"", feet, sep, decimals, inches);
  } else {
    text.format(L"%.*f\"", decimals, inches);
  }
  const std::wstring& written = text.str();
  // The inch number: after the feet mark and the one-character separator, up to the inch mark.
  const std::size_t first = feet != 0 ? written.find(L'\'') + 2 : 0;
  const std::size_t last = written.size() - 1;
  const double magnitude = std::fabs(inches);
  const double perFoot = inchesPerFootPowered();
  const double step = 1.0 / decimalResolution();
  const bool showsZero = magnitude < step && allDigitsZero(written, first, last);
  const bool showsWholeFoot = magnitude > perFoot - step && magnitudeOf(written, first, last) == perFoot;

  if (showsWholeFoot) {
    text.format(L"%.0f'", feet != 0 ? awayFromZero(feet) : (inches < 0.0 ? -1.0 : 1.0));
  } else if (feet != 0 && showsZero) {
    text.format(L"%.0f'", feet);
  } else if (feet == 0 && (showsZero || magnitude <= 0.001)) {
    // Never "-0.00\"": a value under one foot that shows no inches takes a
    // zero text.
    text = zeroText(hideZeroFeet, hideZeroInches, sep);
  }
  trimTrailingZeros(text, stripTrailingZeros);
  if (getPower() == 2) {
    text += kAreaSuffix;
  }
  return text;
}

TorTextScan::Result TorUnitInch::scanInput(const TorString& text) const {
  TorTextScan::Result scan = scanFeetInch(text, false);
  refuseUnlessFinite(scan, scan.value, TorTextScan::begin(text));
  return scan;
}

int TorUnitInch::isValidInput(const TorString& text) { return scanInput(text).complete() ? 1 : 0; }

TorUnitTransform* TorUnitInch::clone() const { return new TorUnitInch(*this); }
