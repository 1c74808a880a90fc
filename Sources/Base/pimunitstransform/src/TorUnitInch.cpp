#include "TorUnitInch.h"

#include <cmath>

#include "TorNumberText.h"

namespace {

// The text of a value under one foot whose inches show as zero.
TorString zeroText(int hideZeroFeet, int hideZeroInches, const wchar_t* separator) {
  if (hideZeroFeet == 0) {
    return hideZeroInches == 0 ? TorString(L"0.0'") + TorString(separator) + TorString(L"0.0\"") : TorString(L"0'");
  }
  return hideZeroInches == 0 ? TorString(L"0.0'") : TorString(L"0\"");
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
  const wchar_t* const sep = separator == L' ' ? L" " : L"-";
  const int decimals = decimalsShown();
  int feet = 0;
  double inches = value / millimetersPerInchPowered();
  splitFeetInches(feet, inches);

  TorString text;
  if (feet != 0) {
    const double step = 1.0 / decimalResolution();
    if (std::fabs(inches) < step) {
      text.format(L"%d'", feet);
    } else if (std::fabs(inchesPerFootPowered() - inches) < step) {
      text.format(L"%d'", awayFromZero(feet));
    } else {
      text.format(L"%d'%s%.*f\"", feet, sep, decimals, inches);
    }
  } else {
    TorString number;
    number.format(L"%.*f", decimals, inches);
    // Beyond 0.001 inch a value may still round to "0.00": it shows as zero
    // too, never as "-0.00\"". NaN keeps its own text.
    const bool zero = std::fabs(inches) <= 0.001 || (std::isfinite(inches) && number.toDouble(false) == 0.0);
    if (zero) {
      text = zeroText(hideZeroFeet, hideZeroInches, sep);
    } else {
      text = number + TorString(L"\"");
    }
  }
  trimTrailingZeros(text, stripTrailingZeros);
  if (getPower() == 2) {
    text += kAreaSuffix;
  }
  return text;
}

int TorUnitInch::isValidInput(const TorString& text) {
  const TorTextScan::Result scan = scanFeetInch(text, false);
  return scan.complete() && std::isfinite(scan.value) ? 1 : 0;
}

TorUnitTransform* TorUnitInch::clone() const { return new TorUnitInch(*this); }
