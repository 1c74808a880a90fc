// The regional path: the same units with the regional settings on, under
// LC_ALL=de_DE.UTF-8 (",", "."), fr_FR.UTF-8 (",", narrow no-break space) and
// de_CH.UTF-8 (".", "’"). Each call looks whether the locale changed; the
// difference to the plain rows of the same values is the cost of that look and
// of the regional layout.

#include "BenchSupport.h"

namespace {

using bench::DisplayCase;
using bench::DisplayKind;
using bench::ReadCase;
using bench::UnitClass;
using bench::UnitSetup;
using Unit = TorUnitTransform;

// This unit and the next differ only in useRegionalSettings (0 here, 1 there), so the time between
// their rows is the regional path alone.
constexpr UnitSetup kMetricDecimal{UnitClass::kDecimal, Unit::eUnitsLengthMetric, Unit::eReprLengthMetric, 100, 0.0, L"mm", 0};
constexpr UnitSetup kRegionalMetricDecimal{UnitClass::kDecimal, Unit::eUnitsLengthMetric, Unit::eReprLengthMetric, 100, 0.0,
                                           L"mm", 1};
// Factor 360 with precision 100 shows 12.5125 as 12.51, with the locale's decimal sign.
constexpr UnitSetup kRegionalDegree{UnitClass::kDegree, Unit::eUnitsAngle, Unit::eReprAngleDegree, 100, 360.0, L"\u00B0", 1};
// Factor 1000 shows grams as kilograms: 2358.7 / 1000 = 2.3587, which becomes 2,36 under the
// German locale.
constexpr UnitSetup kRegionalKilogram{UnitClass::kGram, Unit::eUnitsWeightMetric, 0, 100, 1000.0, L"kg", 1};

// The plain counterparts of the regional rows below.
constexpr DisplayCase kPlainDisplayCases[] = {
    {"MetricDecimal/grouped", kMetricDecimal, DisplayKind::kPlain, 1234.567, L"1234.57", L' ', 0, 0},
};
// Read with the regional settings off, "1234.5" has no group separator.
constexpr ReadCase kPlainReadCases[] = {
    {"MetricDecimal/grouped", kMetricDecimal, L"1234.5", 1234.5},
};

// Under de_DE the point groups thousands and the comma is the decimal sign, so 1234.567 shows as
// 1.234,57.
constexpr DisplayCase kRegionalDisplayCases[] = {
    {"MetricDecimal/grouped", kRegionalMetricDecimal, DisplayKind::kPlain, 1234.567, L"1.234,57", L' ', 0, 0},
    {"MetricDecimal", kRegionalMetricDecimal, DisplayKind::kPlain, 12.345, L"12,35", L' ', 0, 0},
    {"Degree", kRegionalDegree, DisplayKind::kPlain, 12.5125, L"12,51", L' ', 0, 0},
    {"Gram", kRegionalKilogram, DisplayKind::kPlain, 2358.7, L"2,36", L' ', 0, 0},
};
// The reading must take the German group point and decimal comma, giving 1234.5 and 1.5.
constexpr ReadCase kRegionalReadCases[] = {
    {"MetricDecimal/grouped", kRegionalMetricDecimal, L"1.234,5", 1234.5},
    {"MetricDecimal", kRegionalMetricDecimal, L"1,5", 1.5},
};

// The French group separator is U+202F, a narrow no-break space, and the decimal sign is a comma.
constexpr DisplayCase kFrenchDisplayCases[] = {
    {"MetricDecimal/grouped", kRegionalMetricDecimal, DisplayKind::kPlain, 1234.567, L"1\u202F234,57", L' ', 0, 0},
    {"MetricDecimal", kRegionalMetricDecimal, DisplayKind::kPlain, 12.345, L"12,35", L' ', 0, 0},
};
// The reading must accept U+202F inside the number.
constexpr ReadCase kFrenchReadCases[] = {
    {"MetricDecimal/grouped", kRegionalMetricDecimal, L"1\u202F234,5", 1234.5},
    {"MetricDecimal", kRegionalMetricDecimal, L"1,5", 1.5},
};

// In de_CH the decimal sign is a point, so the ungrouped 12.35 looks like the plain row but still
// takes the regional path. Grouping uses U+2019.
constexpr DisplayCase kSwissDisplayCases[] = {
    {"MetricDecimal/grouped", kRegionalMetricDecimal, DisplayKind::kPlain, 1234.567, L"1\u2019234.57", L' ', 0, 0},
    {"MetricDecimal", kRegionalMetricDecimal, DisplayKind::kPlain, 12.345, L"12.35", L' ', 0, 0},
};
// "1.5" is read through the regional settings here, with the point as the locale's decimal sign.
constexpr ReadCase kSwissReadCases[] = {
    {"MetricDecimal/grouped", kRegionalMetricDecimal, L"1\u2019234.5", 1234.5},
    {"MetricDecimal", kRegionalMetricDecimal, L"1.5", 1.5},
};

// Each name is placed in LC_ALL only for the cases registered with it.
constexpr bench::Environment kGerman{"de_DE.UTF-8"};
constexpr bench::Environment kFrench{"fr_FR.UTF-8"};
constexpr bench::Environment kSwiss{"de_CH.UTF-8"};

// The plain rows come first and have no environment, so they run under the locale the process
// already has.
const bool kRegistered = (bench::registerDisplayCases(PIMUNITSTRANSFORM_BENCH_CASES(kPlainDisplayCases)),
                          bench::registerReadCases(PIMUNITSTRANSFORM_BENCH_CASES(kPlainReadCases)),
                          bench::registerDisplayCases(PIMUNITSTRANSFORM_BENCH_CASES(kRegionalDisplayCases), kGerman),
                          bench::registerReadCases(PIMUNITSTRANSFORM_BENCH_CASES(kRegionalReadCases), kGerman),
                          bench::registerDisplayCases(PIMUNITSTRANSFORM_BENCH_CASES(kFrenchDisplayCases), kFrench),
                          bench::registerReadCases(PIMUNITSTRANSFORM_BENCH_CASES(kFrenchReadCases), kFrench),
                          bench::registerDisplayCases(PIMUNITSTRANSFORM_BENCH_CASES(kSwissDisplayCases), kSwiss),
                          bench::registerReadCases(PIMUNITSTRANSFORM_BENCH_CASES(kSwissReadCases), kSwiss), true);

}  // namespace
