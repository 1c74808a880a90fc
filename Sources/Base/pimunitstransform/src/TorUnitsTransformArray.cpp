/*
 * Makes, replaces and destroys unit transforms for a units value and a representation. getNewUnit
 * takes the row for the units value, then the entry for the representation or the row's fallback.
 * It reports the assertion the choice carries, clones the chosen class's library prototype, sets
 * the power and may overwrite the caller's representation. changeUnit destroys the given unit
 * before making its replacement. removeUnit deletes only objects that are TorUnitBase.
 */
#include "TorUnitsTransformArray.h"

#include <cstddef>
#include <cstdint>

#include "TorAssertionSites.h"
#include "TorUnitPrototypes.h"

// The factory's catalogue is data: each quantity is a row of representations
// tested in order, then the row's default; each entry names the class whose
// prototype is copied, the power set, the representation written back and the
// assertion raised.

namespace {

using UnitClass = TorUnitPrototypes::UnitClass;
using U = TorUnitTransform;

// kFalse is reported and the unit is still made; kNotInserted is reported and no unit is made.
enum class Assertion : std::uint8_t { kNone, kFalse, kNotInserted };

// What one entry of the catalogue makes.
struct Choice {
  UnitClass unitClass;          // unused for a failure
  int power;                    // 1: setPower is not called
  std::int32_t writtenBack;     // kKept: the caller's representation is kept
  Assertion assertion;
};

// One representation a row knows, paired with what asking for it makes.
struct Entry {
  std::int32_t representation;
  Choice choice;
};

// One quantity: the representations tested in order, then the default.
struct Row {
  // Up to three units values share a row, as the plain decimal row does; because 0 pads, a units
  // value of 0 never matches a row.
  std::int32_t units[3];        // 0 pads unused places
  const Entry* entries;
  std::size_t entryCount;
  Choice fallback;
};

// Zero means "keep", so a choice can never write a representation of 0 back to the caller.
constexpr std::int32_t kKept = 0;
// The failure choice: its class and power are never used because getNewUnit returns before
// cloning.
constexpr Choice kNotInserted{UnitClass::kDecimal, 1, kKept, Assertion::kNotInserted};

// Length, area, volume and fourth power in metric decimal and with fractions.
constexpr Entry kLengthMetricEntries[] = {
    {U::eReprLengthMetricFraction, {UnitClass::kFractalDecimal, 1, kKept, Assertion::kNone}},
    {U::eReprAngleDegree, {UnitClass::kDegree, 1, kKept, Assertion::kFalse}},  // an angle asked of a length
};
// The decimal-inch entry writes back the very value asked for, so the caller's representation is
// effectively unchanged; only the fallback changes it.
constexpr Entry kLengthImperialEntries[] = {
    {U::eReprLengthFractionalInch, {UnitClass::kFractalInch, 1, kKept, Assertion::kNone}},
    {U::eReprLengthDecimalInch, {UnitClass::kInch, 1, U::eReprLengthDecimalInch, Assertion::kNone}},
    {U::eReprLengthMetricInImperial, {UnitClass::kDecimal, 1, kKept, Assertion::kNone}},
    {U::eReprLengthMetricFractionInImperial, {UnitClass::kFractalDecimal, 1, kKept, Assertion::kNone}},
};
// eReprAreaMetric itself is not listed here: it reaches the fallback, which makes the same decimal
// unit at power 2 and writes back eReprAreaMetric.
constexpr Entry kAreaMetricEntries[] = {
    {U::eReprAreaMetricFraction, {UnitClass::kFractalDecimal, 2, kKept, Assertion::kNone}},
};
constexpr Entry kAreaImperialEntries[] = {
    {U::eReprAreaFractionalInch, {UnitClass::kFractalInch, 2, kKept, Assertion::kNone}},
    {U::eReprAreaDecimalInch, {UnitClass::kInch, 2, U::eReprAreaDecimalInch, Assertion::kNone}},
    {U::eReprAreaMetricInImperial, {UnitClass::kDecimal, 2, kKept, Assertion::kNone}},
};
// Only these two representations make a unit, because the row's fallback is kNotInserted;
// eUnitsVolumeMetric asked with eReprLengthMetric reports and returns null.
constexpr Entry kVolumeMetricEntries[] = {
    {U::eReprVolumeMetric, {UnitClass::kDecimal, 3, kKept, Assertion::kNone}},
    {U::eReprVolumeMetricFraction, {UnitClass::kFractalDecimal, 3, kKept, Assertion::kNone}},
};
constexpr Entry kVolumeImperialEntries[] = {
    {U::eReprVolumeFractionalInch, {UnitClass::kFractalInch, 3, kKept, Assertion::kNone}},
    {U::eReprVolumeDecimalInch, {UnitClass::kInch, 3, U::eReprVolumeDecimalInch, Assertion::kNone}},
    {U::eReprVolumeMetricInImperial, {UnitClass::kDecimal, 3, kKept, Assertion::kNone}},
};
constexpr Entry kFourthPowerMetricEntries[] = {
    {U::eReprFourthPowerMetric, {UnitClass::kDecimal, 4, kKept, Assertion::kNone}},
    {U::eReprFourthPowerMetricFraction, {UnitClass::kFractalDecimal, 4, kKept, Assertion::kNone}},
};
constexpr Entry kFourthPowerImperialEntries[] = {
    {U::eReprFourthPowerFractionalInch, {UnitClass::kFractalInch, 4, kKept, Assertion::kNone}},
    {U::eReprFourthPowerDecimalInch, {UnitClass::kInch, 4, U::eReprFourthPowerDecimalInch, Assertion::kNone}},
    {U::eReprFourthPowerMetricInImperial, {UnitClass::kDecimal, 4, kKept, Assertion::kNone}},
};

// Angles.
constexpr Entry kAngleEntries[] = {
    {U::eReprAngleRadian, {UnitClass::kRadian, 1, kKept, Assertion::kNone}},
    {U::eReprAngleDegree, {UnitClass::kDegree, 1, kKept, Assertion::kNone}},
    {U::eReprAngleGon, {UnitClass::kGon, 1, kKept, Assertion::kNone}},
    {U::eReprAngleDegreeMinuteSecond, {UnitClass::kGradMinSec, 1, kKept, Assertion::kNone}},
};

// Expands to the array and its element count, which fill a Row's entries and entryCount fields.
#define PIMUNITS_ENTRIES(list) list, sizeof(list) / sizeof(list[0])

// The catalogue. A units value found in no row is served by the first row.
constexpr Row kCatalogue[] = {
    {{U::eUnitsLengthMetric}, PIMUNITS_ENTRIES(kLengthMetricEntries),
     {UnitClass::kDecimal, 1, U::eReprLengthMetric, Assertion::kNone}},
    {{U::eUnitsLengthImperial}, PIMUNITS_ENTRIES(kLengthImperialEntries),
     {UnitClass::kInch, 1, U::eReprLengthDecimalInch, Assertion::kNone}},
    {{U::eUnitsWeightMetric}, nullptr, 0, {UnitClass::kGram, 1, kKept, Assertion::kNone}},
    {{U::eUnitsWeightImperial}, nullptr, 0, {UnitClass::kLbsOunces, 1, kKept, Assertion::kNone}},
    {{U::eUnitsAngle}, PIMUNITS_ENTRIES(kAngleEntries), {UnitClass::kDegree, 1, kKept, Assertion::kNone}},
    {{U::eUnitsAreaMetric}, PIMUNITS_ENTRIES(kAreaMetricEntries),
     {UnitClass::kDecimal, 2, U::eReprAreaMetric, Assertion::kNone}},
    {{U::eUnitsAreaImperial}, PIMUNITS_ENTRIES(kAreaImperialEntries),
     {UnitClass::kInch, 2, U::eReprAreaDecimalInch, Assertion::kNone}},
    {{U::eUnitsForce, U::eUnitsForceAlternate}, nullptr, 0, {UnitClass::kKiloNewton, 1, kKept, Assertion::kNone}},
    {{U::eUnitsMoment, U::eUnitsMomentAlternate}, nullptr, 0,
     {UnitClass::kKiloNewtonMeter, 1, kKept, Assertion::kNone}},
    {{U::eUnitsStress, U::eUnitsStressAlternate}, nullptr, 0,
     {UnitClass::kNewtonPerSquareMm, 1, kKept, Assertion::kNone}},
    {{U::eUnitsVolumeMetric, U::eUnitsVolumeMetricAlternate}, PIMUNITS_ENTRIES(kVolumeMetricEntries), kNotInserted},
    {{U::eUnitsVolumeImperial, U::eUnitsVolumeImperialAlternate}, PIMUNITS_ENTRIES(kVolumeImperialEntries),
     {UnitClass::kInch, 3, U::eReprVolumeDecimalInch, Assertion::kNone}},
    {{U::eUnitsFourthPowerMetric}, PIMUNITS_ENTRIES(kFourthPowerMetricEntries), kNotInserted},
    {{U::eUnitsFourthPowerImperial}, PIMUNITS_ENTRIES(kFourthPowerImperialEntries),
     {UnitClass::kInch, 4, U::eReprFourthPowerDecimalInch, Assertion::kNone}},
    {{U::eUnitsPlainDecimal, U::eUnitsPlainDecimalAlternate, U::eUnitsPlainDecimalThird}, nullptr, 0,
     {UnitClass::kDecimal, 1, U::eReprPlainDecimal, Assertion::kNone}},
};

#undef PIMUNITS_ENTRIES

// Rows are searched in catalogue order, and the first row listing the value wins. Example:
// eUnitsForceAlternate matches the second place of the force row. A units value of 0 skips every
// padded place and falls to the length metric row.
const Row& rowOf(std::int32_t units) {
  for (const Row& row : kCatalogue) {
    for (const std::int32_t value : row.units) {
      if (value != 0 && value == units) {
        return row;
      }
    }
  }
  return kCatalogue[0];
}

// The first entry with an equal representation wins. A row with no entries (null, count 0) always
// gives its fallback.
const Choice& choiceOf(const Row& row, std::int32_t representation) {
  for (std::size_t i = 0; i < row.entryCount; ++i) {
    if (row.entries[i].representation == representation) {
      return row.entries[i].choice;
    }
  }
  return row.fallback;
}

}  // namespace

TorUnitTransform* TorUnitsTransformArray::getNewUnit(TorUnitTransform::eSystemUnits units,
                                                     TorUnitTransform::eSystemRepresentation& representation) {
  // Example: eUnitsLengthImperial with eReprAngleRadian matches no entry, so the fallback makes a
  // kInch unit at power 1 and writes back eReprLengthDecimalInch.
  const Choice& choice = choiceOf(rowOf(units), representation);
  // Only the volume metric and fourth-power metric rows carry this failure, for representations
  // they do not list.
  if (choice.assertion == Assertion::kNotInserted) {
    TorAssertionSites::report(TorAssertionSites::kNoClassForRepresentation);
    return nullptr;  // nothing allocated, the representation untouched
  }
  // A degree unit asked of a metric length is still made after the report.
  if (choice.assertion == Assertion::kFalse) {
    TorAssertionSites::report(TorAssertionSites::kAngleAskedOfLength);
  }
  // The caller releases the new unit through removeUnit or changeUnit.
  TorUnitTransform* unit = TorUnitPrototypes::library().prototype(choice.unitClass).clone();
  // Area, volume and fourth-power choices give powers 2, 3 and 4; for power 1 the clone keeps the
  // power copied from the prototype.
  if (choice.power != 1) {
    unit->setPower(choice.power);
  }
  // Example: eUnitsAreaImperial with an unlisted representation sets it to eReprAreaDecimalInch.
  if (choice.writtenBack != kKept) {
    representation = static_cast<TorUnitTransform::eSystemRepresentation>(choice.writtenBack);
  }
  return unit;
}

// The old unit is destroyed first, even when getNewUnit then returns null, so the caller's old
// pointer must not be used afterward.
TorUnitTransform* TorUnitsTransformArray::changeUnit(TorUnitTransform* unit, TorUnitTransform::eSystemUnits units,
                                                     TorUnitTransform::eSystemRepresentation& representation) {
  removeUnit(unit);
  return getNewUnit(units, representation);
}

// Returns 1 after deleting, and 0 for null or for an object that is not a TorUnitBase, which is
// left untouched.
int TorUnitsTransformArray::removeUnit(TorUnitTransform* unit) {
  if (unit == nullptr) {
    return 0;
  }
  // Every unit of this library derives from TorUnitBase, whose destructor is
  // virtual: deleting through it destroys the complete object.
  TorUnitBase* base = dynamic_cast<TorUnitBase*>(unit);
  if (base == nullptr) {
    return 0;  // not made here: it cannot be destroyed safely
  }
  delete base;
  return 1;
}
