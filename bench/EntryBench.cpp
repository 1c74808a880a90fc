// Entries: unit words and arithmetic typed into a field, through TorUnitEntry.

#include "BenchSupport.h"

namespace {

using bench::ReadCase;
using bench::UnitClass;
using bench::UnitSetup;
using Unit = TorUnitTransform;

// Sixteenths of an inch.
constexpr UnitSetup kFractionalInch{UnitClass::kFractalInch, Unit::eUnitsLengthImperial, Unit::eReprLengthFractionalInch,
                                    16, 0.0, nullptr, 0};
// The prototype's precision.
constexpr UnitSetup kDms{UnitClass::kGradMinSec, Unit::eUnitsAngle, Unit::eReprAngleDegreeMinuteSecond, 0, 0.0, nullptr,
                         0};

// Expected values are in the unit's internal millimetres or degrees. For example, 5'6" + 3 1/2" is
// 69.5 in × 25.4 = 1765.3. In the five terms, 10 mm + 1" + 1.5 in + 500 mil (0.5 in) make 86.2, so
// the bare 1 is read as 25.4, an inch of the unit. The angle sum is 135°11'30.5", which is 135 +
// 11/60 + 30.5/3600.
constexpr ReadCase kEntryCases[] = {
    {"OneTerm/millimetresInFractionalInch", kFractionalInch, L"150 mm", 150.0},
    {"/feetInchesPlusInches", kFractionalInch, L"5'6\" + 3 1/2\"", 1765.3},
    {"/fiveTerms", kFractionalInch, L"1 + 10mm + 1\" + 1.5in + 500mil", 111.6},
    {"/parenthesesTimesTwo", kFractionalInch, L"(1in + 500mil) * 2", 76.2},
    {"/degreesMinutesSecondsSum", kDms, L"130\u00B010'20.1\" + 5\u00B001'10.4\"", 135.19180555555556},
};

// The comma expression makes the registration run during static initialization, and the true value
// only gives the constant something to hold.
const bool kRegistered = (bench::registerEntryCases(PIMUNITSTRANSFORM_BENCH_CASES(kEntryCases)), true);

}  // namespace
