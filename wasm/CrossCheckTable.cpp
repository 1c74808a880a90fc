// Writes one table of displays and readings from every unit of the factory, so
// that two builds (native and WebAssembly) can be compared line by line: the
// texts in ASCII and every double as its 64 bits, so that equal lines mean
// identical texts and identical values. Regional settings stay off: the
// platforms' locale data differ on purpose.
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "PrintableText.h"
#include "TorString.h"
#include "TorUnitCatalogue.h"
#include "TorUnitTransform.h"
#include "TorUnitsTransformArray.h"

namespace {

using U = TorUnitTransform;

struct Request {
  std::int32_t units;
  std::int32_t representation;
};

const Request kRequests[] = {
    {U::eUnitsLengthMetric, U::eReprLengthMetric},
    {U::eUnitsLengthMetric, U::eReprLengthMetricFraction},
    {U::eUnitsLengthImperial, U::eReprLengthDecimalInch},
    {U::eUnitsLengthImperial, U::eReprLengthFractionalInch},
    {U::eUnitsLengthImperial, U::eReprLengthMetricFractionInImperial},
    {U::eUnitsAreaMetric, U::eReprAreaMetric},
    {U::eUnitsAreaImperial, U::eReprAreaDecimalInch},
    {U::eUnitsAreaImperial, U::eReprAreaFractionalInch},
    {U::eUnitsVolumeImperial, U::eReprVolumeFractionalInch},
    {U::eUnitsFourthPowerMetric, U::eReprFourthPowerMetricFraction},
    {U::eUnitsAngle, U::eReprAngleDegree},
    {U::eUnitsAngle, U::eReprAngleRadian},
    {U::eUnitsAngle, U::eReprAngleGon},
    {U::eUnitsAngle, U::eReprAngleDegreeMinuteSecond},
    {U::eUnitsWeightMetric, 0},
    {U::eUnitsWeightImperial, 0},
    {U::eUnitsForce, 0},
    {U::eUnitsMoment, 0},
    {U::eUnitsStress, 0},
    {U::eUnitsPlainDecimal, U::eReprPlainDecimal},
};

// Resolutions in each family's terms: powers of ten, denominators, steps per degree.
const int kPrecisions[] = {1, 10, 100, 10000, 16, 64, 3600};

// Ties of "%.*f" at two decimals, values at a radix, the largest and smallest
// doubles, and the non-finite ones.
const double kFixedValues[] = {0.0,       -0.0,      0.125,      2.675,      1689.1,    -1689.1,   0.005,
                               304.8,     25.4,      12.5125,    359.99999,  453.59237, 1e15,      1e300,
                               -1.5e-300, 5e-324,    1.7976931348623157e308,   std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),       std::numeric_limits<double>::quiet_NaN()};

// Texts typed by a user: numbers near the limits of a double, many digits, exponents.
const wchar_t* const kTypedTexts[] = {
    L"1689.1", L"5' 6 1/2\"", L"12°30'45\"", L"5 lb 3.2 oz", L"0.1", L"1e5", L"2.5E-3", L"-0.000001",
    L"123456789012345678901234567890", L"0.1000000000000000055511151231257827", L"9007199254740993",
    L"1.7976931348623157e308", L"1.8e308", L"4.9e-324", L"2.4e-324", L"1e-400", L"12 3/4", L"6\"5'", L"abc",
    L"1,5", L"  42  ", L"-5'-0 1/16\"", L"3.14159265358979323846264338327950288"};

std::uint64_t bits(double value) {
  std::uint64_t out = 0;
  std::memcpy(&out, &value, sizeof out);
  return out;
}

// One line for the text: whether the unit accepts it and what it reads as.
void printReading(TorUnitTransform& unit, const std::wstring& text) {
  const TorString typed(text);
  const int valid = unit.isValidInput(typed) != 0 ? 1 : 0;
  std::printf("  read %s -> %d %016" PRIx64 "\n", printableText(text).c_str(), valid,
              bits(TorUnitCatalogue::read(unit, typed)));
}

// A fixed sequence of values of every magnitude, the same on every platform.
class Values {
public:
  double next() {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    const double mantissa = static_cast<double>(state >> 11) / 9007199254740992.0;  // [0, 1)
    const int exponent = static_cast<int>((state >> 3) % 12) - 4;                  // 1e-4 .. 1e7
    const double value = mantissa * std::pow(10.0, exponent);
    return (state & 1) != 0 ? -value : value;
  }

private:
  std::uint64_t state = 0x2545F4914F6CDD1DULL;
};

}  // namespace

int main() {
  Values values;
  for (const Request& request : kRequests) {
    for (const int precision : kPrecisions) {
      auto served = static_cast<U::eSystemRepresentation>(request.representation);
      TorUnitTransform* unit =
          TorUnitsTransformArray::getNewUnit(static_cast<U::eSystemUnits>(request.units), served);
      if (unit == nullptr) {
        std::printf("unit %d %d: none\n", request.units, request.representation);
        continue;
      }
      unit->setPrecision(precision);
      unit->setSymbol(L"u");
      std::printf("unit %d %d precision %d -> %d\n", request.units, request.representation, precision,
                  unit->getPrecision());
      // Every display is read back; the flags vary from row to row.
      int row = 0;
      const auto showAndReadBack = [&](double value) {
        const int strip = row % 2;
        const std::wstring shown =
            unit->getDisplayString(value, strip, row % 3 == 0, row % 4 == 0, row % 5 == 0, L'-').str();
        const std::wstring withUnits = unit->getDisplayStringWithUnits(value, strip).str();
        // The markup writes its value with "%f".
        const std::wstring markup =
            unit->getDisplayStringArch(value, strip, U::eFractionStacked, U::eFractionLineCentered, 0.7 + row / 7.0,
                                       true, true, row % 2 == 0, true, 0, 0, 0, L'-')
                .str();
        std::printf("show %016" PRIx64 " -> %s | %s | %s\n", bits(value), printableText(shown).c_str(),
                    printableText(withUnits).c_str(), printableText(markup).c_str());
        printReading(*unit, shown);
        ++row;
      };
      for (const double value : kFixedValues) {
        showAndReadBack(value);
      }
      for (int i = 0; i < 20; ++i) {
        showAndReadBack(values.next());
      }
      for (const wchar_t* text : kTypedTexts) {
        printReading(*unit, text);
      }
      TorUnitsTransformArray::removeUnit(unit);
    }
  }
  return 0;
}
