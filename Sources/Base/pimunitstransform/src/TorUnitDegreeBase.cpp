#include "TorUnitDegreeBase.h"

#include <cmath>

#include "TorRuntime.h"

namespace {

const wchar_t* const kDegreeSign = L"\u00B0";
const wchar_t* const kMinuteMark = L"'";
const wchar_t* const kSecondsMark = L"\"";

}  // namespace

TorUnitDegreeBase::TorUnitDegreeBase() = default;

TorUnitDegreeBase::TorUnitDegreeBase(const TorUnitDegreeBase& other) = default;

TorUnitDegreeBase::~TorUnitDegreeBase() = default;

double TorUnitDegreeBase::degreesPerRadian() {
  static const double kDegreesPerRadian = 180.0 / std::acos(-1.0);
  return kDegreesPerRadian;
}

double TorUnitDegreeBase::getDegreesFromDecimal(const TorString& text) const {
  double value = text.toDouble(false);
  // A letter in the first place follows no number: it names no unit.
  if (text.find(L"r") >= 1) {
    value *= degreesPerRadian();
  } else if (text.find(L"g") >= 1) {
    value *= kDegreesPerGon;
  }
  return std::fmod(value, 360.0);
}

double TorUnitDegreeBase::getDegrees(const TorString& text) const {
  // White space at the ends holds no mark, so the untrimmed text is searched.
  const bool sexagesimal = text.find(kMinuteMark) >= 0 || text.find(kSecondsMark) >= 0 || text.find(L"d") >= 0 ||
                           text.find(kDegreeSign) >= 0;
  if (!sexagesimal) {
    return getDegreesFromDecimal(text);
  }
  double degrees = 0.0;
  double minutes = 0.0;
  double seconds = 0.0;
  parseDegreesMinutesSeconds(text, degrees, minutes, seconds);
  return (minutes / 60.0 + degrees) + seconds / 3600.0;
}

int TorUnitDegreeBase::parseDegreesMinutesSeconds(const TorString& text, double& degrees, double& minutes,
                                                  double& seconds) const {
  degrees = 0.0;
  minutes = 0.0;
  seconds = 0.0;
  TorString s(text);
  s.TrimLeft();
  const bool negative = s.at(0) == L'-';
  if (negative) {
    s.TrimLeft(L"-");
  }
  int degreeMark = s.find(kDegreeSign);
  if (degreeMark < 0) {
    degreeMark = s.find(L"d");
  }
  const int minuteMark = s.find(kMinuteMark);
  const int secondsMark = s.find(kSecondsMark);
  const int last = s.length() - 1;
  if (degreeMark == 0) {
    return 0;
  }
  // toDouble skips leading white space and stops at the next mark, so a field
  // is the text from its start up to the end.
  // Read in place: no mark continues a number, so a read from the start stops
  // at the first mark as a read of the text before that mark does.
  const auto atStart = [&s] { return TorRuntime::wtof(s.getStringW()); };
  const auto after = [&s](int mark) { return TorRuntime::wtof(s.getStringW() + mark + 1); };
  if (degreeMark > 0) {
    degrees = atStart();
    if (minuteMark >= 0) {
      // A minute mark before the degree mark ends the reading: only the degrees count.
      if (minuteMark > degreeMark) {
        minutes = after(degreeMark);
        const int end = secondsMark >= 0 ? secondsMark : last;
        if (end > degreeMark) {
          seconds = after(minuteMark);
        }
      }
    } else if (secondsMark < 0) {
      if (last > degreeMark) {
        minutes = after(degreeMark);
      }
    } else if (secondsMark > degreeMark) {
      seconds = after(degreeMark);
    }
  } else if (minuteMark >= 0) {
    minutes = atStart();
    const int end = secondsMark >= 0 ? secondsMark : last;
    if (end > minuteMark) {
      seconds = after(minuteMark);
    }
  } else {
    seconds = s.toDouble(false);
  }
  if (negative) {
    degrees = -degrees;
    minutes = -minutes;
    seconds = -seconds;
  }
  return 1;
}

int TorUnitDegreeBase::isValidInput(const TorString& text) {
  // The read skips leading white space and stops before trailing white space,
  // so the text is read as it stands.
  double number = 0.0;
  return TorRuntime::scanDouble(text.getStringW(), number) == 1 && std::isfinite(getDegrees(text)) ? 1 : 0;
}

int TorUnitDegreeBase::getPrecision() const { return decimalResolution(); }

void TorUnitDegreeBase::setPrecision(int resolution) { setDecimalPrecision(resolution); }

int TorUnitDegreeBase::incrementPrecision() { return incrementDecimalPrecision(); }
