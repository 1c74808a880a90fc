// Angles: decimal degrees, gon, radians, degrees-minutes-seconds. The factor of
// a decimal angle unit is its number of display units in a turn.

#include "BenchSupport.h"

namespace {

using bench::DisplayCase;
using bench::DisplayKind;
using bench::ReadCase;
using bench::UnitClass;
using bench::UnitSetup;
using Unit = TorUnitTransform;

// 2π, the radian unit's factor: one turn in radians.
constexpr double kTurnInRadians = 6.283185307179586;

// In the cases below, the precision 100 goes with two shown decimals and 10000 with four.
constexpr UnitSetup kDegree{UnitClass::kDegree, Unit::eUnitsAngle, Unit::eReprAngleDegree, 100, 360.0, L"\u00B0", 0};
constexpr UnitSetup kGon{UnitClass::kGon, Unit::eUnitsAngle, Unit::eReprAngleGon, 100, 400.0, L"gon", 0};
constexpr UnitSetup kRadian{UnitClass::kRadian, Unit::eUnitsAngle, Unit::eReprAngleRadian, 10000, kTurnInRadians, L"rad", 0};
// Whole seconds.
constexpr UnitSetup kDegreeMinuteSecond{UnitClass::kGradMinSec, Unit::eUnitsAngle, Unit::eReprAngleDegreeMinuteSecond,
                                        3600, 0.0, nullptr, 0};

constexpr DisplayCase kDisplayCases[] = {
    {"Degree", kDegree, DisplayKind::kPlain, 12.5125, L"12.51", L' ', 0, 0},
    {"Degree", kDegree, DisplayKind::kWithUnits, 12.5125, L"12.51 \u00B0", L' ', 0, 0},
    {"Gon", kGon, DisplayKind::kPlain, 12.5125, L"13.90", L' ', 0, 0},
    {"Gon", kGon, DisplayKind::kWithUnits, 12.5125, L"13.90 gon", L' ', 0, 0},
    {"Radian", kRadian, DisplayKind::kPlain, 12.5125, L"0.2184", L' ', 0, 0},
    {"Radian", kRadian, DisplayKind::kWithUnits, 12.5125, L"0.2184 rad", L' ', 0, 0},
    {"DegreeMinuteSecond", kDegreeMinuteSecond, DisplayKind::kPlain, 12.5125, L"12\u00B030'45\"", L' ', 0, 0},
    {"DegreeMinuteSecond", kDegreeMinuteSecond, DisplayKind::kWithUnits, 12.5125, L"12\u00B030'45\"", L' ', 0, 0},
};

// Read values are degrees: gon 1.5 x 360 / 400 = 1.35 and radian 1.5 x 180 / π = 85.9437, while
// 12°30' is 12.5 and 12°30'45" is 12 + 30.75 / 60 = 12.5125.
constexpr ReadCase kReadCases[] = {
    {"Degree", kDegree, L"1.5", 1.5},
    {"Degree/degreesMinutes", kDegree, L"12\u00B030'", 12.5},
    {"Gon", kGon, L"1.5", 1.35},
    {"Radian", kRadian, L"1.5", 85.94366926962348},
    {"DegreeMinuteSecond", kDegreeMinuteSecond, L"12\u00B030'", 12.5},
    {"DegreeMinuteSecond/withSeconds", kDegreeMinuteSecond, L"12\u00B030'45\"", 12.5125},
};

// The namespace-scope initializer registers the cases before main runs them; each read case
// becomes a check row and a read row.
const bool kRegistered = (bench::registerDisplayCases(PIMUNITSTRANSFORM_BENCH_CASES(kDisplayCases)),
                          bench::registerReadCases(PIMUNITSTRANSFORM_BENCH_CASES(kReadCases)), true);

}  // namespace
