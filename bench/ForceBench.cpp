// Forces, moments and stresses, in their internal units.

#include "BenchSupport.h"

namespace {

using bench::DisplayCase;
using bench::DisplayKind;
using bench::ReadCase;
using bench::UnitClass;
using bench::UnitSetup;
using Unit = TorUnitTransform;

// Precision 100 gives two decimals and factor 1.0 shows the internal value unchanged. These three
// units differ only in class, quantity and symbol.
constexpr UnitSetup kKiloNewton{UnitClass::kKiloNewton, Unit::eUnitsForce, 0, 100, 1.0, L"kN", 0};
constexpr UnitSetup kKiloNewtonMeter{UnitClass::kKiloNewtonMeter, Unit::eUnitsMoment, 0, 100, 1.0, L"kNm", 0};
constexpr UnitSetup kNewtonPerSquareMm{UnitClass::kNewtonPerSquareMm, Unit::eUnitsStress, 0, 100, 1.0, L"N/mm\u00B2", 0};

// Every row shows 1234.567, which rounds to 1234.57. The plain kind writes the number alone, and
// the with-units kind adds a blank and the symbol, including the superscript two of the stress
// symbol.
constexpr DisplayCase kDisplayCases[] = {
    {"KiloNewton", kKiloNewton, DisplayKind::kPlain, 1234.567, L"1234.57", L' ', 0, 0},
    {"KiloNewton", kKiloNewton, DisplayKind::kWithUnits, 1234.567, L"1234.57 kN", L' ', 0, 0},
    {"KiloNewtonMeter", kKiloNewtonMeter, DisplayKind::kPlain, 1234.567, L"1234.57", L' ', 0, 0},
    {"KiloNewtonMeter", kKiloNewtonMeter, DisplayKind::kWithUnits, 1234.567, L"1234.57 kNm", L' ', 0, 0},
    {"NewtonPerSquareMm", kNewtonPerSquareMm, DisplayKind::kPlain, 1234.567, L"1234.57", L' ', 0, 0},
    {"NewtonPerSquareMm", kNewtonPerSquareMm, DisplayKind::kWithUnits, 1234.567, L"1234.57 N/mm\u00B2", L' ', 0, 0},
};

// With factor 1.0 a read text maps one to one, so "1.5" must give 1.5 internal units.
constexpr ReadCase kReadCases[] = {
    {"KiloNewton", kKiloNewton, L"1.5", 1.5},
    {"KiloNewtonMeter", kKiloNewtonMeter, L"1.5", 1.5},
    {"NewtonPerSquareMm", kNewtonPerSquareMm, L"1.5", 1.5},
};

// Display rows are registered before read rows.
const bool kRegistered = (bench::registerDisplayCases(PIMUNITSTRANSFORM_BENCH_CASES(kDisplayCases)),
                          bench::registerReadCases(PIMUNITSTRANSFORM_BENCH_CASES(kReadCases)), true);

}  // namespace
