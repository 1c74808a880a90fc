#include "TorUnitGradMinSec.h"

#include <cmath>
#include <cstdint>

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

}  // namespace

TorUnitGradMinSec::TorUnitGradMinSec() : divisionsPerDegree(0) {}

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

TorString TorUnitGradMinSec::getDisplayString(double value, int /*stripTrailingZeros*/, int /*stripLeadingZero*/,
                                              int /*hideZeroFeet*/, int /*hideZeroInches*/,
                                              wchar_t /*separator*/) const {
  const double angle = reducedByTurn(value, 360.0);
  if (const wchar_t* word = nonFiniteText(angle)) {
    return TorString(word);
  }
  const int resolution = zeroPrecision != 0 ? 0 : getPrecision();
  if (resolution != 0) {
    return sexagesimalText(angle, resolution);
  }
  TorString text;
  text.format(L"%.0f", angle);
  TorUnitText::dropSignOfZero(text);
  return text + kDegreeSign;
}

TorString TorUnitGradMinSec::sexagesimalText(double angle, int resolution) const {
  // |angle| < 360: every field below is a small whole or fractional double.
  const double magnitude = std::fabs(angle);
  double degrees = std::floor(magnitude + kCutTolerance);
  const double minutesWithFraction = std::fmax(magnitude - degrees, 0.0) * 60.0;
  const bool withSeconds = resolution != kMinutesResolution;
  // Without seconds the minutes are the last field and round as it does; with
  // them they are cut, and the seconds carry into them.
  double minutes =
      withSeconds ? std::floor(minutesWithFraction + kCutTolerance) : std::nearbyint(minutesWithFraction);

  TorString secondsText;
  if (withSeconds) {
    const int decimals = resolution == kSecondsResolution ? 0 : secondsDecimals(resolution);
    secondsText.format(L"%.*f", decimals, std::fmax(minutesWithFraction - minutes, 0.0) * 60.0);
    if (secondsText.toDouble(false) >= 60.0) {
      secondsText.format(L"%.*f", decimals, 0.0);
      minutes += 1.0;
    }
  }
  if (minutes >= 60.0) {
    minutes -= 60.0;
    degrees += 1.0;
  }

  const bool shownNonZero = degrees != 0.0 || minutes != 0.0 || (withSeconds && secondsText.toDouble(false) != 0.0);
  TorString text;
  text.format(L"%s%.0f%s%.0f%s", angle < 0.0 && shownNonZero ? L"-" : L"", degrees, kDegreeSign, minutes, kMinuteMark);
  if (withSeconds) {
    text += secondsText + kSecondsMark;
  }
  return text;
}

double TorUnitGradMinSec::getDegrees(const TorString& text) const { return scanAngle(text, false, true).value; }

TorTextScan::Result TorUnitGradMinSec::scanInput(const TorString& text) const { return scanAngle(text, false, true); }

int TorUnitGradMinSec::isValidInput(const TorString& text) { return scanInput(text).complete() ? 1 : 0; }

TorUnitTransform* TorUnitGradMinSec::clone() const { return new TorUnitGradMinSec(*this); }
