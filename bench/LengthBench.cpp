// Lengths: metric decimal, metric with fractions, feet and decimal inches, feet
// and fractional inches.

#include "BenchSupport.h"

namespace {

using bench::DisplayCase;
using bench::DisplayKind;
using bench::ReadCase;
using bench::UnitClass;
using bench::UnitSetup;
using Unit = TorUnitTransform;

// Two decimals, the symbol "mm".
constexpr UnitSetup kMetricDecimal{UnitClass::kDecimal, Unit::eUnitsLengthMetric, Unit::eReprLengthMetric, 100, 0.0, L"mm", 0};
// Quarters, the symbol "mm".
constexpr UnitSetup kMetricFraction{UnitClass::kFractalDecimal, Unit::eUnitsLengthMetric, Unit::eReprLengthMetricFraction,
                                    4, 0.0, L"mm", 0};
// Two decimals of an inch.
constexpr UnitSetup kDecimalInch{UnitClass::kInch, Unit::eUnitsLengthImperial, Unit::eReprLengthDecimalInch, 100, 0.0,
                                 nullptr, 0};
// Sixteenths of an inch.
constexpr UnitSetup kFractionalInch{UnitClass::kFractalInch, Unit::eUnitsLengthImperial, Unit::eReprLengthFractionalInch,
                                    16, 0.0, nullptr, 0};

// 1689.1 mm / 25.4 = 66.5 in, which is 5 ft 6.5 in. The separator '-' appears between feet and
// inches only in the plain display, and the with-units rows use a blank there. The arch text keeps
// the markup arguments as its first four fields. Its fraction is reduced, so 8/16 is written as
// 1,2 and 0.75 at quarters as 3,4.
constexpr DisplayCase kDisplayCases[] = {
    {"MetricDecimal", kMetricDecimal, DisplayKind::kPlain, 12.345, L"12.35", L' ', 0, 0},
    {"MetricDecimal", kMetricDecimal, DisplayKind::kWithUnits, 12.345, L"12.35 mm", L' ', 0, 0},
    {"MetricFraction", kMetricFraction, DisplayKind::kPlain, 12.75, L"12 3/4", L' ', 0, 0},
    {"MetricFraction", kMetricFraction, DisplayKind::kWithUnits, 12.75, L"12 3/4 mm", L' ', 0, 0},
    {"MetricFraction", kMetricFraction, DisplayKind::kArch, 12.75, L"12 #fraction(1,0,0,0.700000,3,4)\"", L' ', 0, 0},
    {"DecimalInch", kDecimalInch, DisplayKind::kPlain, 1689.1, L"5'-6.50\"", L'-', 0, 0},
    {"DecimalInch", kDecimalInch, DisplayKind::kWithUnits, 1689.1, L"5' 6.50\"", L'-', 0, 0},
    {"FractionalInch", kFractionalInch, DisplayKind::kPlain, 1689.1, L"5'-6 1/2\"", L'-', 0, 0},
    {"FractionalInch", kFractionalInch, DisplayKind::kWithUnits, 1689.1, L"5' 6 1/2\"", L'-', 0, 0},
    {"FractionalInch", kFractionalInch, DisplayKind::kArch, 1689.1, L"5'-6#fraction(1,0,0,0.700000,1,2)\"", L'-', 0,
     0},
};

// Expected values are in millimetres. The decimal-inch unit must also read a text with a fraction
// of an inch, and the fraction and decimal forms of 66.5 in both give 1689.1.
constexpr ReadCase kReadCases[] = {
    {"MetricDecimal", kMetricDecimal, L"1.5", 1.5},
    {"MetricFraction", kMetricFraction, L"12 3/4", 12.75},
    {"DecimalInch/feetInchFraction", kDecimalInch, L"5' 6 1/2\"", 1689.1},
    {"DecimalInch/feetInchDecimal", kDecimalInch, L"5'-6.50\"", 1689.1},
    {"FractionalInch", kFractionalInch, L"5' 6 1/2\"", 1689.1},
};

// Both tables go through the same registration as the other files, without a locale.
const bool kRegistered = (bench::registerDisplayCases(PIMUNITSTRANSFORM_BENCH_CASES(kDisplayCases)),
                          bench::registerReadCases(PIMUNITSTRANSFORM_BENCH_CASES(kReadCases)), true);

}  // namespace
