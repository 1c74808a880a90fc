#include "TorUnitInch.h"

#include <cmath>
#include <cstddef>

#include "TorNumberText.h"
#include "TorTextBuffer.h"
#include "TorUnitText.h"

namespace {

// The text of a value under one foot whose inches show as zero.
const wchar_t* zeroText(int hideZeroFeet, int hideZeroInches, wchar_t separator) {
  if (hideZeroFeet == 0) {
    if (hideZeroInches != 0) {
      return L"0'";
    }
    return separator == L' ' ? L"0.0' 0.0\"" : L"0.0'-0.0\"";
  }
  return hideZeroInches == 0 ? L"0.0'" : L"0\"";
}

// Whether the "%.*f" number in [first, last) is a zero ("0.00", "-0.000");
// "nan" and "inf" are not.
bool allDigitsZero(const wchar_t* first, const wchar_t* last) {
  bool digit = false;
  for (; first != last; ++first) {
    if (*first == L'0') {
      digit = true;
    } else if (*first != L'-' && *first != L'.') {
      return false;
    }
  }
  return digit;
}

}  // namespace

TorUnitInch::TorUnitInch() { unitKind = TorUnitKind::kInch; }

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

TorString TorUnitInch::getDisplayString(double value, int stripTrailingZeros, int stripLeadingZero, int hideZeroFeet,
                                        int hideZeroInches, wchar_t separator) const {
  TorTextBuffer out;
  writeDisplayString(out, value, stripTrailingZeros, stripLeadingZero, hideZeroFeet, hideZeroInches, separator);
  return displayText(out);
}

void TorUnitInch::writeDisplayString(TorTextBuffer& out, double value, int stripTrailingZeros, int /*stripLeadingZero*/,
                                     int hideZeroFeet, int hideZeroInches, wchar_t separator) const {
  const wchar_t sep = separator == L' ' ? L' ' : L'-';
  double inches = value / millimetersPerInchPowered();
  if (const wchar_t* word = nonFiniteText(inches)) {
    out += word;
    if (power == 2) {
      out += kAreaSuffix;
    }
    return;
  }
  const int decimals = decimalsShown();
  double feet = 0.0;
  splitFeetInches(feet, inches);

  // The usual text is written at once; the form then follows the inches as
  // they show there, never the unrounded rest: a rest that shows as zero is
  // dropped, one that shows as a whole foot is carried, and a rest a hair
  // short of either keeps its digits.
  if (feet != 0) {
    out.appendFixed(feet, 0);
    out += L'\'';
    out += sep;
  }
  // The inch number is [first, last), before the inch mark.
  const std::size_t first = out.size();
  out.appendFixed(inches, decimals);
  const std::size_t last = out.size();
  out += L'"';
  const double magnitude = std::fabs(inches);
  const double perFoot = inchesPerFootPowered();
  const double step = 1.0 / decimalResolution();
  const bool showsZero = magnitude < step && allDigitsZero(out.data() + first, out.data() + last);
  // The mark after the number ends its reading.
  const bool showsWholeFoot =
      magnitude > perFoot - step && std::fabs(TorNumberText::wtof(out.data() + first)) == perFoot;

  if (showsWholeFoot) {
    out.clear();
    out.appendFixed(feet != 0 ? awayFromZero(feet) : (inches < 0.0 ? -1.0 : 1.0), 0);
    out += L'\'';
  } else if (feet != 0 && showsZero) {
    out.clear();
    out.appendFixed(feet, 0);
    out += L'\'';
  } else if (feet == 0 && (showsZero || magnitude <= 0.001)) {
    // Never "-0.00\"": a value under one foot that shows no inches takes a
    // zero text.
    out.clear();
    out += zeroText(hideZeroFeet, hideZeroInches, sep);
  }
  trimTrailingZeros(out, stripTrailingZeros);
  if (power == 2) {
    out += kAreaSuffix;
  }
}

TorTextScan::Result TorUnitInch::scanInput(const TorString& text) const {
  TorTextScan::Result scan = scanFeetInch(text, false);
  refuseUnlessFinite(scan, scan.value, TorTextScan::begin(text));
  return scan;
}

int TorUnitInch::isValidInput(const TorString& text) { return scanInput(text).complete() ? 1 : 0; }

TorUnitTransform* TorUnitInch::clone() const { return new TorUnitInch(*this); }
