// Display: a unit from the factory shows a value, plain, with its symbol and
// with the fraction markup.
//
// Input: the unit and its settings as fuzz::makeUnit reads them; a byte that
// chooses how the value is made (raw bits, a 32-bit integer over 1000, over
// 65536, in 4096ths of an inch, in seconds of arc, in 65536ths of an ounce, a
// whole number of inches to a power just off by one unit in the last place,
// or an edge value); the
// separator character; the markup arguments (two 32-bit enumeration values,
// the markup value as raw bits, a byte of flags); the symbol: every remaining
// byte.
//
// Promises checked:
//   - every output is well-formed wide text (FuzzSupport.h) for any double;
//   - a value that is no finite number shows as one word, "nan" (always for
//     a NaN), "inf" or "-inf", in the plain and the markup display, followed
//     only by what the display adds after any number (the area suffix, the
//     symbol of the pounds' decimal form);
//   - a displayed text that the unit accepts reads as a finite value;
//   - round trips of every class, each under
//     the conditions its contract gives (see checkRoundTrip);
//   - getDisplayStringWithUnits is the display followed by the symbol;
//   - getDisplayStringArch is the plain display for the classes without
//     markup, and for the fraction classes writes one well-formed markup
//     holding exactly the arguments passed; only the fractional inch unit
//     reports "!displayInchValuesLowerThanPrecision", once per call with
//     that flag set;
//   - displays report no other assertion and leave the settings.

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include "FuzzSupport.h"

namespace {

using fuzz::UnitKind;

double makeValue(fuzz::Input& in) {
  static const double kEdges[] = {0.0,
                                  -0.0,
                                  std::numeric_limits<double>::quiet_NaN(),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  DBL_MAX,
                                  -DBL_MAX,
                                  DBL_MIN,
                                  std::numeric_limits<double>::denorm_min(),
                                  -std::numeric_limits<double>::denorm_min(),
                                  1e308,
                                  -1e308,
                                  6.5e11,
                                  -6.5e11,
                                  2147483648.0,
                                  -2147483649.0,
                                  0.5,
                                  -0.5,
                                  0.001,
                                  -0.001,
                                  304.797206,
                                  359.9999999,
                                  -359.9999999,
                                  12.99,
                                  10.2};
  switch (in.byte() % 8) {
    case 0:
      return in.f64();
    case 1:
      return in.i32() / 1000.0;
    case 2:
      return in.i32() / 65536.0;
    case 3:
      return in.i32() / 4096.0 * 25.4;
    case 4:
      return in.i32() / 3600.0;
    case 5:
      return in.i32() / 65536.0 * 28.34952;  // ounces
    case 6: {
      // A whole number of inches to a power (millimetres when 0), one unit in
      // the last place off. The input is read in a fixed order.
      const double whole = in.i32();
      const double inchPowered = std::pow(25.4, in.byte() % 5);
      return std::nextafter(whole * inchPowered, (in.byte() & 1) != 0 ? HUGE_VAL : -HUGE_VAL);
    }
    default:
      return kEdges[in.byte() % (sizeof kEdges / sizeof kEdges[0])];
  }
}

// The decimals of a unit whose precision is the resolution 10^decimals.
int decimalsOf(const TorUnitTransform& unit) {
  const auto* base = dynamic_cast<const TorUnitBase*>(&unit);
  if (base != nullptr && base->getZeroPrecision() != 0) {
    return 0;
  }
  int decimals = 0;
  for (int resolution = unit.getPrecision(); resolution >= 10 && resolution % 10 == 0; resolution /= 10) {
    ++decimals;
  }
  return decimals;
}

// |read - expected| within the tolerance, give or take the rounding of the
// arithmetic on both sides (a few units in the last place).
bool isClose(double read, double expected, double tolerance) {
  const double slack = 16.0 * DBL_EPSILON * std::fmax(std::fabs(read), std::fabs(expected));
  return std::fabs(read - expected) <= tolerance + slack;
}

struct Shown {
  double value;
  TorString text;
  int stripTrailingZeros;
  int stripLeadingZero;
  int hideZeroFeet;
  int hideZeroInches;
  wchar_t separator;

  std::string describe() const {
    return std::string("value ") + fuzz::printable(value) + " flags " + std::to_string(stripTrailingZeros) +
           std::to_string(stripLeadingZero) + std::to_string(hideZeroFeet) + std::to_string(hideZeroInches) +
           " separator " + fuzz::printable(std::wstring(1, separator)) + " shows \"" + fuzz::printable(text) + "\"";
  }
};

// Reads a displayed text back. With `mustAccept` the unit must accept it,
// unless it would read as no finite number (at the ends of the double range);
// the reading must land within `tolerance` of `expected`.
void requireReadsBack(TorUnitTransform& unit, UnitKind kind, const fuzz::UnitSetup& setup, const Shown& shown,
                      double expected, double tolerance, bool mustAccept, const char* promise) {
  const int accepted = unit.isValidInput(shown.text);
  const double read = fuzz::readQuantity(unit, kind, shown.text);
  FUZZ_REQUIRE(accepted != 0 || !mustAccept || !std::isfinite(read), promise,
               setup.describe(unit) + ": the check refuses the display, " + shown.describe());
  if (accepted == 0) {
    return;
  }
  FUZZ_REQUIRE(isClose(read, expected, tolerance), promise,
               setup.describe(unit) + ": " + shown.describe() + " reads " + fuzz::printable(read) + ", expected " +
                   fuzz::printable(expected) + " within " + fuzz::printable(tolerance));
}

// Reads a displayed angle back and compares on the circle: the decimal
// angle displays reduce by their turn and the readers modulo 360 degrees, so
// an angle just below a full turn may show as the turn and read as 0.
void requireReadsBackOnCircle(TorUnitTransform& unit, UnitKind kind, const fuzz::UnitSetup& setup,
                              const Shown& shown, double tolerance, const char* promise) {
  const double read = fuzz::readQuantity(unit, kind, shown.text);
  const std::wstring& written = shown.text.str();
  const bool number = written.find(L"nan") == std::wstring::npos && written.find(L"inf") == std::wstring::npos;
  if (unit.isValidInput(shown.text) == 0) {
    // Only a text that is no number, or whose angle is none, may be refused.
    FUZZ_REQUIRE(!number || !std::isfinite(read), promise,
                 setup.describe(unit) + ": the check refuses the display, " + shown.describe());
    return;
  }
  const double expected = std::fmod(shown.value, 360.0);
  double apart = std::fmod(std::fabs(read - expected), 360.0);
  apart = std::fmin(apart, 360.0 - apart);
  // The products with the value lose its last places: relative to the value.
  const double slack = 64.0 * DBL_EPSILON * std::fmax(std::fabs(shown.value), 360.0);
  FUZZ_REQUIRE(apart <= tolerance + slack, promise,
               setup.describe(unit) + ": " + shown.describe() + " reads " + fuzz::printable(read) + ", expected " +
                   fuzz::printable(expected) + " modulo 360 within " + fuzz::printable(tolerance));
}

// The smallest 10^k, k from 1 to 6, not below ten times the denominator:
// the cut of the fraction rounding.
double fractionCut(int denominator) {
  double scale = 10.0;
  for (int k = 1; k < 6 && scale < 10.0 * denominator; ++k) {
    scale *= 10.0;
  }
  return scale;
}

// The round trips promised for a displayed value:
//   - metric decimal, and the weight, force, moment and stress units that
//     share its display, the regional settings off or on in any of the
//     locales: a finite text is accepted and reads back within half a step
//     (10^-decimals display units);
//   - fractional metric: for a value from -1e5 to 1e5 display units, the text
//     is accepted and reads back within half of 1/denominator display unit;
//   - fractional metric: the same near zero (at most 0.001 display unit),
//     where the text has the precision field's decimals instead of a fraction,
//     within 0.001 display unit;
//   - decimal inch and fractional inch, powers 1 to 4, non-zero values from
//     -1e6 to 1e6 (millimetres to the power): accepted and read back within
//     half a step (10^-decimals inch, or 1/denominator inch, raised to the
//     power through 25.4^power). The zero texts of a decimal-inch value under
//     one foot are coarser: within 0.001 inch^power (inches up to 0.001 show
//     as zero). The fraction rounding first cuts the fraction to 1/scale
//     steps, which adds 1/scale of a step;
//   - degrees-minutes-seconds: accepted and read back to the angle reduced
//     modulo 360 within half a step of the shown resolution (whole degrees
//     included);
//   - decimal degrees at factor 360, gon at any factor, radians at factor
//     2 pi, the regional settings off or on: a finite text is accepted and
//     reads back to the angle modulo 360 within half a step (10^-decimals
//     display units);
//   - pounds and ounces, from minus one pound (exclusive: the reading takes a
//     minus for the pounds alone) up to any finite weight in the
//     pound-and-ounce form: accepted and read back within half a step of the
//     ounces plus the carry margin of the form, 10^-(decimals + 2) ounce (the
//     pounds are written whole at any size).
void checkRoundTrip(TorUnitTransform& unit, UnitKind kind, const fuzz::UnitSetup& setup, const Shown& shown) {
  const double value = shown.value;
  if (!std::isfinite(value)) {
    return;
  }
  const double factor = unit.getFactor();
  const int power = unit.getPower();
  // The display writes "inf" or "nan" for a value whose quotient by the factor is none.
  const bool finiteShown = std::isfinite(value / factor);
  switch (kind) {
    case UnitKind::kDecimal:
    case UnitKind::kGram:
    case UnitKind::kKiloNewton:
    case UnitKind::kKiloNewtonMeter:
    case UnitKind::kNewtonPerSquareMm:
      if (finiteShown) {
        const double tolerance = 0.5 * std::pow(10.0, -decimalsOf(unit)) * std::fabs(factor);
        requireReadsBack(unit, kind, setup, shown, value, tolerance, true,
                         "a decimal display reads back within half a step");
      }
      break;
    case UnitKind::kFractalDecimal:
      if (std::isfinite(factor) && std::fabs(value / factor) <= 1e5) {
        const int denominator = unit.getPrecision();
        double tolerance = (0.5 + 1.0 / fractionCut(denominator)) / denominator;
        if (std::fabs(value / factor) <= 0.001) {
          tolerance = std::fmax(tolerance, 0.001);  // the decimals of the precision field, not a fraction
        }
        tolerance *= std::fabs(factor);
        requireReadsBack(unit, kind, setup, shown, value, tolerance, true,
                         "a metric fraction display reads back within half a step");
      }
      break;
    case UnitKind::kInch:
      if (value != 0.0 && std::fabs(value) <= 1e6 && power >= 1 && power <= 4) {
        const double inchPowered = std::pow(25.4, power);
        const double step = std::pow(10.0, -decimalsOf(unit)) * inchPowered;
        std::wstring body = shown.text.str();
        if (power == 2 && body.size() > 2) {
          body.resize(body.size() - 2);
        }
        double tolerance = 0.5 * step;
        if (body == L"0.0'-0.0\"" || body == L"0.0' 0.0\"" || body == L"0'" || body == L"0.0'" || body == L"0\"") {
          tolerance = std::fmax(tolerance, 0.001 * inchPowered);
        }
        requireReadsBack(unit, kind, setup, shown, value, tolerance, true,
                         "a decimal inch display reads back within half a step");
      }
      break;
    case UnitKind::kFractalInch:
      if (value != 0.0 && std::fabs(value) <= 1e6 && power >= 1 && power <= 4) {
        const int denominator = unit.getPrecision();
        const double tolerance =
            (0.5 + 1.0 / fractionCut(denominator)) / denominator * std::pow(25.4, power);
        requireReadsBack(unit, kind, setup, shown, value, tolerance, true,
                         "a fractional inch display reads back within half a step");
      }
      break;
    case UnitKind::kDegree:
    case UnitKind::kGon:
    case UnitKind::kRadian: {
      // Each decimal angle display shows the angle in turns of `factor` units,
      // and the reader takes degrees, gon by 360/factor, radians by 180/pi: the
      // two invert each other for the degree unit at factor 360, the gon unit at
      // any factor, the radian unit at factor 2 pi.
      const double halfStep = 0.5 * std::pow(10.0, -decimalsOf(unit));
      const bool inverse = kind == UnitKind::kGon ||
                           (kind == UnitKind::kDegree && factor == 360.0) ||
                           (kind == UnitKind::kRadian && factor == 2.0 * std::acos(-1.0));
      if (inverse && std::isfinite(factor)) {
        requireReadsBackOnCircle(unit, kind, setup, shown, halfStep * 360.0 / std::fabs(factor),
                                 "a decimal angle display reads back within half a step");
      }
      break;
    }
    case UnitKind::kGradMinSec: {
      const auto* base = dynamic_cast<const TorUnitBase*>(&unit);
      const int resolution = unit.getPrecision();
      double tolerance = 0.5;
      if (base->getZeroPrecision() != 0 || resolution == 0) {
        tolerance = 0.5;
      } else if (resolution == 60) {
        tolerance = 0.5 / 60.0;
      } else {
        int count = 0;
        for (int q = resolution; q > 1; q /= 60) {
          ++count;
        }
        const int secondDecimals = count > 2 ? count - 2 : 0;
        tolerance = 0.5 * std::pow(10.0, -secondDecimals) / 3600.0;
      }
      // The cut fields carry a tolerance of 1e-9 of their unit.
      tolerance += 1e-9;
      requireReadsBack(unit, kind, setup, shown, std::fmod(value, 360.0), tolerance, true,
                       "a degree-minute-second display reads back within half a step");
      break;
    }
    case UnitKind::kLbsOunces:
      if (value > -16.0 * 28.34952 && !(factor > 90000.0)) {
        const int decimals = decimalsOf(unit);
        const double ounces = 0.5 * std::pow(10.0, -decimals) + std::pow(10.0, -(decimals + 2));
        requireReadsBack(unit, kind, setup, shown, value, ounces * 28.34952, true,
                         "a pound-and-ounce display reads back within half a step");
      }
      break;
    default:
      break;
  }
}

bool isFractionKind(UnitKind kind) { return kind == UnitKind::kFractalDecimal || kind == UnitKind::kFractalInch; }

// A display of a value that is no finite number: the word alone, then only
// the area suffix or the symbol of the pounds' decimal form.
void checkNonFiniteText(const TorUnitTransform& unit, UnitKind kind, const fuzz::UnitSetup& setup, double value,
                        const std::wstring& text) {
  std::wstring word = text;
  const auto dropEnding = [&word](const std::wstring& ending) {
    if (word.size() > ending.size() && word.compare(word.size() - ending.size(), ending.size(), ending) == 0) {
      word.resize(word.size() - ending.size());
    }
  };
  if (kind == UnitKind::kLbsOunces && unit.getSymbol().length() > 0) {
    // "%s" takes the symbol as a C string: up to its first U+0000.
    dropEnding(L" " + std::wstring(unit.getSymbol().getStringW()));
  }
  dropEnding(L" \u00B2");
  // An infinity over a factor that is no finite number is a NaN.
  const bool expected = word == L"nan" || (!std::isnan(value) && (word == L"inf" || word == L"-inf"));
  FUZZ_REQUIRE(expected, "a value that is no finite number shows as one word",
               setup.describe(unit) + ": value " + fuzz::printable(value) + " shows \"" + fuzz::printable(text) + "\"");
}

// The markup written by the fraction classes: at most one
// "#fraction(f1,f2,f3,f4,f5,f6)" holding the arguments passed and a reduced
// proper fraction of the unit's denominator; around it only digits, "-",
// the marks, blanks, and for a value that is no finite number "nan" or "inf".
void checkMarkup(const TorUnitTransform& unit, const fuzz::UnitSetup& setup, const std::wstring& text,
                 std::int32_t representation, std::int32_t arrangement, bool markupFlag, double markupValue,
                 bool finite) {
  const std::wstring opening = L"#fraction(";
  const auto where = [&] { return setup.describe(unit) + ": \"" + fuzz::printable(text) + "\""; };
  const std::size_t start = text.find(opening);
  std::wstring outside = text;
  if (start != std::wstring::npos) {
    const std::size_t close = text.find(L')', start);
    FUZZ_REQUIRE(close != std::wstring::npos, "the markup is complete", where());
    FUZZ_REQUIRE(text.find(opening, close) == std::wstring::npos, "one markup at most", where());
    std::vector<std::wstring> fields(1);
    for (std::size_t i = start + opening.size(); i < close; ++i) {
      if (text[i] == L',') {
        fields.emplace_back();
      } else {
        fields.back().push_back(text[i]);
      }
    }
    FUZZ_REQUIRE(fields.size() == 6, "the markup has six fields", where());
    TorString shownValue;
    shownValue.format(L"%f", markupValue);
    FUZZ_REQUIRE(fields[0] == std::to_wstring(representation) && fields[1] == std::to_wstring(arrangement) &&
                     fields[2] == (markupFlag ? L"1" : L"0") && fields[3] == shownValue.str(),
                 "the markup holds the arguments passed", where());
    const TorString numeratorText(fields[4]);
    const TorString denominatorText(fields[5]);
    const long numerator = numeratorText.toLong();
    const long denominator = denominatorText.toLong();
    FUZZ_REQUIRE(std::to_wstring(numerator) == fields[4] && std::to_wstring(denominator) == fields[5],
                 "the markup's fraction fields are integers", where());
    const int unitDenominator = unit.getPrecision();
    FUZZ_REQUIRE(numerator != 0 && denominator > 0 && std::labs(numerator) < denominator &&
                     std::gcd(std::labs(numerator), denominator) == 1 && unitDenominator % denominator == 0,
                 "the markup's fraction is reduced, proper and of the unit's denominator", where());
    outside = text.substr(0, start) + text.substr(close + 1);
  }
  if (!finite) {
    for (const wchar_t* word : {L"nan", L"inf"}) {
      const std::size_t at = outside.find(word);
      if (at != std::wstring::npos) {
        outside.erase(at, 3);
      }
    }
  }
  for (const wchar_t ch : outside) {
    const bool allowed = (ch >= L'0' && ch <= L'9') || ch == L'-' || ch == L'\'' || ch == L'"' || ch == L' ' ||
                         ch == L'\u00B2';
    FUZZ_REQUIRE(allowed, "around the markup stand only digits, signs, marks and blanks", where());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::AssertionScope assertions;
  fuzz::Input in(data, size);
  fuzz::UnitSetup setup;
  fuzz::UnitPtr unit = fuzz::makeUnit(in, setup);
  if (!unit) {
    return 0;
  }
  const UnitKind kind = fuzz::kindOf(*unit);
  const double value = makeValue(in);
  const wchar_t separator = in.character();
  const auto fractionRepresentation = static_cast<TorUnitTransform::eFractionRepresentation>(in.i32());
  const auto lineArrangement = static_cast<TorUnitTransform::eFractionLineArrangement>(in.i32());
  const double markupValue = in.f64();
  const std::uint8_t markupFlags = in.byte();
  unit->setSymbol(TorString(in.rest()));
  const fuzz::SettingsSnapshot before(*unit);
  fuzz::assertionReports().clear();

  const wchar_t separators[] = {L' ', separator};
  for (int flags = 0; flags < 16; ++flags) {
    for (const wchar_t sep : separators) {
      Shown shown{value, TorString(), flags & 1, (flags >> 1) & 1, (flags >> 2) & 1, (flags >> 3) & 1, sep};
      shown.text = unit->getDisplayString(value, shown.stripTrailingZeros, shown.stripLeadingZero,
                                          shown.hideZeroFeet, shown.hideZeroInches, sep);
      std::string why;
      FUZZ_REQUIRE(fuzz::isWellFormed(fuzz::withoutSymbol(*unit, kind, shown.text.str()), why),
                   "outputs are well-formed wide text", setup.describe(*unit) + ": " + why + ", " + shown.describe());
      fuzz::requireAcceptedTextIsFinite(*unit, kind, shown.text, setup);
      if (!std::isfinite(value) && kind != UnitKind::kUnknown) {
        checkNonFiniteText(*unit, kind, setup, value, shown.text.str());
      }
      checkRoundTrip(*unit, kind, setup, shown);
    }
  }

  const std::wstring& symbol = unit->getSymbol().str();
  for (int strip = 0; strip < 2; ++strip) {
    const TorString withUnits = unit->getDisplayStringWithUnits(value, strip);
    const std::wstring plain = unit->getDisplayString(value, strip, 0, 1, 1, L' ').str();
    std::wstring expected;
    if (kind == UnitKind::kLbsOunces) {
      const auto& pounds = dynamic_cast<const TorUnitLbsOunces&>(*unit);
      expected = plain + L" (" + pounds.getDecimalDisplayString(value, strip).str() + L")";
    } else {
      // "%s" takes the symbol as a C string: up to its first U+0000.
      expected = symbol.empty() ? plain : plain + L" " + std::wstring(symbol.c_str());
    }
    FUZZ_REQUIRE(withUnits.str() == expected, "the display with units is the display and the symbol",
                 setup.describe(*unit) + ": value " + fuzz::printable(value) + " gives \"" +
                     fuzz::printable(withUnits) + "\", expected \"" + fuzz::printable(expected) + "\"");
  }

  const bool appendInchMark = (markupFlags & 1) != 0;
  const bool markupFlag = (markupFlags & 2) != 0;
  const bool feetInchHyphen = (markupFlags & 4) != 0;
  const bool lowerThanPrecision = (markupFlags & 8) != 0;
  const int stripTrailingZeros = (markupFlags >> 4) & 1;
  const int stripLeadingZero = (markupFlags >> 5) & 1;
  FUZZ_REQUIRE(fuzz::assertionReports().empty(), "displays report no assertion",
               setup.describe(*unit) + ": value " + fuzz::printable(value) + fuzz::describeAssertions());
  for (int hide = 0; hide < 4; ++hide) {
    for (const wchar_t sep : separators) {
      const int hideZeroFeet = hide & 1;
      const int hideZeroInches = hide >> 1;
      const TorString arch = unit->getDisplayStringArch(
          value, stripTrailingZeros, fractionRepresentation, lineArrangement, markupValue, appendInchMark,
          markupFlag, feetInchHyphen, lowerThanPrecision, stripLeadingZero, hideZeroFeet, hideZeroInches, sep);
      const auto where = [&] {
        return setup.describe(*unit) + ": value " + fuzz::printable(value) + " markup flags " +
               std::to_string(markupFlags) + " hide " + std::to_string(hide) + " gives \"" + fuzz::printable(arch) +
               "\"";
      };
      std::string why;
      FUZZ_REQUIRE(fuzz::isWellFormed(fuzz::withoutSymbol(*unit, kind, arch.str()), why), "outputs are well-formed wide text",
                   where() + ": " + why);
      if (kind == UnitKind::kFractalInch && lowerThanPrecision) {
        FUZZ_REQUIRE(fuzz::reportedOnly(&TorAssertionSites::kValuesBelowResolution),
                     "the markup display with displayInchValuesLowerThanPrecision reports it once",
                     where() + fuzz::describeAssertions());
      } else {
        FUZZ_REQUIRE(fuzz::assertionReports().empty(), "the markup display reports no other assertion",
                     where() + fuzz::describeAssertions());
      }
      fuzz::assertionReports().clear();
      if (!std::isfinite(value) && kind != UnitKind::kUnknown) {
        checkNonFiniteText(*unit, kind, setup, value, arch.str());
      }
      if (isFractionKind(kind)) {
        // The number the display writes: inches to the power, or display units.
        const double shown = kind == UnitKind::kFractalInch ? value / std::pow(25.4, unit->getPower())
                                                            : value / unit->getFactor();
        checkMarkup(*unit, setup, arch.str(), fractionRepresentation, lineArrangement, markupFlag, markupValue,
                    std::isfinite(shown));
      } else if (kind != UnitKind::kUnknown) {
        const TorString plain =
            unit->getDisplayString(value, stripTrailingZeros, stripLeadingZero, hideZeroFeet, hideZeroInches, L' ');
        FUZZ_REQUIRE(arch == plain, "without markup the markup display is the plain display", where());
      }
    }
  }

  FUZZ_REQUIRE(fuzz::SettingsSnapshot(*unit) == before, "displays leave the settings", setup.describe(*unit));
  return 0;
}
