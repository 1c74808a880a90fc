// Weights: grams (shown in kilograms) and pounds with ounces.

#include "BenchSupport.h"

namespace {

using bench::DisplayCase;
using bench::DisplayKind;
using bench::ReadCase;
using bench::UnitClass;
using bench::UnitSetup;
using Unit = TorUnitTransform;

constexpr UnitSetup kKilogram{UnitClass::kGram, Unit::eUnitsWeightMetric, 0, 100, 1000.0, L"kg", 0};
// Two decimals of an ounce; the factor and symbol serve the decimal form in brackets.
constexpr UnitSetup kPoundsOunces{UnitClass::kLbsOunces, Unit::eUnitsWeightImperial, 0, 100, 1000.0, L"kg", 0};

constexpr DisplayCase kDisplayCases[] = {
    {"Gram", kKilogram, DisplayKind::kPlain, 2358.7, L"2.36", L' ', 0, 0},
    {"Gram", kKilogram, DisplayKind::kWithUnits, 2358.7, L"2.36 kg", L' ', 0, 0},
    {"PoundsOunces", kPoundsOunces, DisplayKind::kPlain, 2358.7, L"5 lb 3.20 oz", L' ', 0, 0},
    {"PoundsOunces", kPoundsOunces, DisplayKind::kWithUnits, 2358.7, L"5 lb 3.20 oz (2.36 kg)", L' ', 0, 0},
};

constexpr ReadCase kReadCases[] = {
    {"Gram", kKilogram, L"1.5", 1500.0},
    {"PoundsOunces", kPoundsOunces, L"5 lb 3 oz", 2353.01016},
};

const bool kRegistered = (bench::registerDisplayCases(PIMUNITSTRANSFORM_BENCH_CASES(kDisplayCases)),
                          bench::registerReadCases(PIMUNITSTRANSFORM_BENCH_CASES(kReadCases)), true);

}  // namespace
