#include "TorUnitGradMinSec.h"

#include <cmath>
#include <cstdint>

#include "TorNumberText.h"
#include "TorTextBuffer.h"
#include "TorUnitText.h"

namespace {

const wchar_t* const kDegreeSign = TorUnitText::kDegreeSignText;
const wchar_t* const kMinuteMark = TorUnitText::kMinuteMarkText;
const wchar_t* const kSecondsMark = TorUnitText::kSecondMarkText;

// Added before degrees and minutes are cut, in their unit: a value computed a
// hair below a whole minute (10.2 degrees is 11 minutes and 59.99999999999744
// seconds) shows the whole minute.
constexpr double kCutTolerance = 1e-9;

constexpr int kMinutesResolution = 60;
constexpr int kSecondsResolution = 3600;

// The whole part of a plain non-negative number text such as "59.99", read
// from its digits: enough for the seconds field, which never passes 60 by much.
int wholePart(const TorTextBuffer& text) {
  int whole = 0;
  for (std::size_t i = 0; i < text.size() && TorNumberText::isDigit(text[i]) && whole < 1000; ++i) {
    whole = whole * 10 + (text[i] - L'0');
  }
  return whole;
}

bool hasNonZeroDigit(const TorTextBuffer& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] >= L'1' && text[i] <= L'9') {
      return true;
    }
  }
  return false;
}

}  // namespace

TorUnitGradMinSec::TorUnitGradMinSec() : divisionsPerDegree(0) { unitKind = TorUnitKind::kGradMinSec; }

TorUnitGradMinSec::TorUnitGradMinSec(const TorUnitGradMinSec& other) = default;

TorUnitGradMinSec::~TorUnitGradMinSec() = default;

int TorUnitGradMinSec::getPrecision() const { return divisionsPerDegree; }

void TorUnitGradMinSec::setPrecision(int resolution) {
  zeroPrecision = 0;
  if (resolution > 0) {
    divisionsPerDegree = resolution;
    return;
  }
  zeroPrecision = 1;
  divisionsPerDegree = 1;
}

int TorUnitGradMinSec::incrementPrecision() {
  // 0 is the whole-degree state of a fresh unit, as 1 is after setPrecision(0).
  if (divisionsPerDegree == 0 || divisionsPerDegree == 1) {
    zeroPrecision = 0;
    divisionsPerDegree = kMinutesResolution;
  } else if (divisionsPerDegree == kMinutesResolution) {
    divisionsPerDegree = kSecondsResolution;
  } else {
    const std::int64_t finer = static_cast<std::int64_t>(divisionsPerDegree) * 10;
    if (finer <= INT32_MAX && finer >= INT32_MIN) {
      divisionsPerDegree = static_cast<int>(finer);
    }
  }
  return 1;
}

int TorUnitGradMinSec::secondsDecimals(int resolution) {
  int count = 0;
  for (int rest = resolution; rest > 1; rest /= 60) {
    ++count;
  }
  return count > 2 ? count - 2 : 0;
}

TorString TorUnitGradMinSec::getDisplayString(double value, int stripTrailingZeros, int stripLeadingZero,
                                              int hideZeroFeet, int hideZeroInches, wchar_t separator) const {
  TorTextBuffer out;
  writeDisplayString(out, value, stripTrailingZeros, stripLeadingZero, hideZeroFeet, hideZeroInches, separator);
  return displayText(out);
}

void TorUnitGradMinSec::writeDisplayString(TorTextBuffer& out, double value, int /*stripTrailingZeros*/,
                                           int /*stripLeadingZero*/, int /*hideZeroFeet*/, int /*hideZeroInches*/,
                                           wchar_t /*separator*/) const {
  const double angle = reducedByTurn(value, 360.0);
  if (const wchar_t* word = nonFiniteText(angle)) {
    out += word;
    return;
  }
  const int resolution = zeroPrecision != 0 ? 0 : getPrecision();
  if (resolution != 0) {
    writeSexagesimal(out, angle, resolution);
    return;
  }
  out.appendFixed(angle, 0);
  TorUnitText::dropSignOfZero(out);
  out += kDegreeSign;
}

void TorUnitGradMinSec::writeSexagesimal(TorTextBuffer& out, double angle, int resolution) const {
  // |angle| < 360: every field below is a small whole or fractional double.
  const double magnitude = std::fabs(angle);
  double degrees = std::floor(magnitude + kCutTolerance);
  const double minutesWithFraction = std::fmax(magnitude - degrees, 0.0) * 60.0;
  const bool withSeconds = resolution != kMinutesResolution;
  // Without seconds the minutes are the last field and round as it does; with
  // them they are cut, and the seconds carry into them.
  double minutes = withSeconds ? std::floor(minutesWithFraction + kCutTolerance) : std::nearbyint(minutesWithFraction);

  // The seconds as they show: a field that shows 60 carries into the minutes.
  TorTextBuffer seconds;
  bool secondsShown = false;
  if (withSeconds) {
    const int decimals = resolution == kSecondsResolution ? 0 : secondsDecimals(resolution);
    seconds.appendFixed(std::fmax(minutesWithFraction - minutes, 0.0) * 60.0, decimals);
    if (wholePart(seconds) >= 60) {
      seconds.clear();
      seconds.appendFixed(0.0, decimals);
      minutes += 1.0;
    }
    secondsShown = hasNonZeroDigit(seconds);
  }
  if (minutes >= 60.0) {
    minutes -= 60.0;
    degrees += 1.0;
  }

  if (angle < 0.0 && (degrees != 0.0 || minutes != 0.0 || secondsShown)) {
    out += L'-';
  }
  out.appendFixed(degrees, 0);
  out += kDegreeSign;
  out.appendFixed(minutes, 0);
  out += kMinuteMark;
  if (withSeconds) {
    out += seconds;
    out += kSecondsMark;
  }
}

double TorUnitGradMinSec::getDegrees(const TorString& text) const { return scanAngle(text, false, true).value; }

TorTextScan::Result TorUnitGradMinSec::scanInput(const TorString& text) const { return scanAngle(text, false, true); }

int TorUnitGradMinSec::isValidInput(const TorString& text) { return scanInput(text).complete() ? 1 : 0; }

TorUnitTransform* TorUnitGradMinSec::clone() const { return new TorUnitGradMinSec(*this); }
