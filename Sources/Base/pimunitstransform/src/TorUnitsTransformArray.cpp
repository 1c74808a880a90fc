#include "TorUnitsTransformArray.h"

#include <cstddef>
#include <cstdint>

#include "TorAssert.h"
#include "TorUnitPrototypes.h"

// The factory's catalogue is data: each quantity is a row of representations
// tested in order, then the row's default; each entry names the class whose
// prototype is copied, the power set, the representation written back and the
// assertion raised.

namespace {

using UnitClass = TorUnitPrototypes::UnitClass;

const wchar_t* const kSourceFile = L"Sources/Base/pimunitstransform/src/TorUnitsTransformArray";

enum class Assertion : std::uint8_t { kNone, kFalse, kNotInserted };

// What one entry of the catalogue makes.
struct Choice {
  UnitClass unitClass;          // unused for a failure
  int power;                    // 1: setPower is not called
  std::int32_t writtenBack;     // 0: the caller's representation is kept
  Assertion assertion;
};

struct Entry {
  std::int32_t representation;
  Choice choice;
};

// One quantity: the representations tested in order, then the default.
struct Row {
  std::int32_t units[3];        // 0 pads unused places
  const Entry* entries;
  std::size_t entryCount;
  Choice fallback;
};

constexpr Choice kNotInserted{UnitClass::kDecimal, 1, 0, Assertion::kNotInserted};

// Length, area, volume and fourth power in metric decimal and with fractions.
constexpr Entry kLengthMetricEntries[] = {
    {4, {UnitClass::kFractalDecimal, 1, 0, Assertion::kNone}},
    {2006, {UnitClass::kDegree, 1, 0, Assertion::kFalse}},  // an angle asked of a length
};
constexpr Entry kLengthImperialEntries[] = {
    {1, {UnitClass::kFractalInch, 1, 0, Assertion::kNone}},
    {2, {UnitClass::kInch, 1, 2, Assertion::kNone}},
    {5, {UnitClass::kDecimal, 1, 0, Assertion::kNone}},
    {5006, {UnitClass::kFractalDecimal, 1, 0, Assertion::kNone}},
};
constexpr Entry kAreaMetricEntries[] = {
    {3004, {UnitClass::kFractalDecimal, 2, 0, Assertion::kNone}},
};
constexpr Entry kAreaImperialEntries[] = {
    {3001, {UnitClass::kFractalInch, 2, 0, Assertion::kNone}},
    {3002, {UnitClass::kInch, 2, 3002, Assertion::kNone}},
    {3005, {UnitClass::kDecimal, 2, 0, Assertion::kNone}},
};
constexpr Entry kVolumeMetricEntries[] = {
    {4003, {UnitClass::kDecimal, 3, 0, Assertion::kNone}},
    {4004, {UnitClass::kFractalDecimal, 3, 0, Assertion::kNone}},
};
constexpr Entry kVolumeImperialEntries[] = {
    {4001, {UnitClass::kFractalInch, 3, 0, Assertion::kNone}},
    {4002, {UnitClass::kInch, 3, 4002, Assertion::kNone}},
    {4005, {UnitClass::kDecimal, 3, 0, Assertion::kNone}},
};
constexpr Entry kFourthPowerMetricEntries[] = {
    {5003, {UnitClass::kDecimal, 4, 0, Assertion::kNone}},
    {5004, {UnitClass::kFractalDecimal, 4, 0, Assertion::kNone}},
};
constexpr Entry kFourthPowerImperialEntries[] = {
    {5001, {UnitClass::kFractalInch, 4, 0, Assertion::kNone}},
    {5002, {UnitClass::kInch, 4, 5002, Assertion::kNone}},
    {5005, {UnitClass::kDecimal, 4, 0, Assertion::kNone}},
};

// Angles.
constexpr Entry kAngleEntries[] = {
    {2005, {UnitClass::kRadian, 1, 0, Assertion::kNone}},
    {2006, {UnitClass::kDegree, 1, 0, Assertion::kNone}},
    {2007, {UnitClass::kGon, 1, 0, Assertion::kNone}},
    {2008, {UnitClass::kGradMinSec, 1, 0, Assertion::kNone}},
};

#define PIMUNITS_ENTRIES(list) list, sizeof(list) / sizeof(list[0])

// The catalogue. A units value found in no row is served by the first row.
constexpr Row kCatalogue[] = {
    {{5, 0, 0}, PIMUNITS_ENTRIES(kLengthMetricEntries), {UnitClass::kDecimal, 1, 3, Assertion::kNone}},
    {{20, 0, 0}, PIMUNITS_ENTRIES(kLengthImperialEntries), {UnitClass::kInch, 1, 2, Assertion::kNone}},
    {{1009, 0, 0}, nullptr, 0, {UnitClass::kGram, 1, 0, Assertion::kNone}},
    {{1010, 0, 0}, nullptr, 0, {UnitClass::kLbsOunces, 1, 0, Assertion::kNone}},
    {{2000, 0, 0}, PIMUNITS_ENTRIES(kAngleEntries), {UnitClass::kDegree, 1, 0, Assertion::kNone}},
    {{3005, 0, 0}, PIMUNITS_ENTRIES(kAreaMetricEntries), {UnitClass::kDecimal, 2, 3003, Assertion::kNone}},
    {{3020, 0, 0}, PIMUNITS_ENTRIES(kAreaImperialEntries), {UnitClass::kInch, 2, 3002, Assertion::kNone}},
    {{3101, 3102, 0}, nullptr, 0, {UnitClass::kKiloNewton, 1, 0, Assertion::kNone}},
    {{3201, 3202, 0}, nullptr, 0, {UnitClass::kKiloNewtonMeter, 1, 0, Assertion::kNone}},
    {{3300, 3301, 0}, nullptr, 0, {UnitClass::kNewtonPerSquareMm, 1, 0, Assertion::kNone}},
    {{5003, 8005, 0}, PIMUNITS_ENTRIES(kVolumeMetricEntries), kNotInserted},
    {{5004, 8016, 0}, PIMUNITS_ENTRIES(kVolumeImperialEntries), {UnitClass::kInch, 3, 4002, Assertion::kNone}},
    {{5103, 0, 0}, PIMUNITS_ENTRIES(kFourthPowerMetricEntries), kNotInserted},
    {{5104, 0, 0}, PIMUNITS_ENTRIES(kFourthPowerImperialEntries), {UnitClass::kInch, 4, 5002, Assertion::kNone}},
    {{7001, 7002, 7003}, nullptr, 0, {UnitClass::kDecimal, 1, 7001, Assertion::kNone}},
};

#undef PIMUNITS_ENTRIES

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
  const Choice& choice = choiceOf(rowOf(units), representation);
  if (choice.assertion == Assertion::kNotInserted) {
    TorAssert::torAssert(L"bInserted", kSourceFile, 368);
    return nullptr;  // nothing allocated, the representation untouched
  }
  if (choice.assertion == Assertion::kFalse) {
    TorAssert::torAssert(L"false", kSourceFile, 345);
  }
  TorUnitTransform* unit = TorUnitPrototypes::library().prototype(choice.unitClass).clone();
  if (choice.power != 1) {
    unit->setPower(choice.power);
  }
  if (choice.writtenBack != 0) {
    representation = static_cast<TorUnitTransform::eSystemRepresentation>(choice.writtenBack);
  }
  return unit;
}

TorUnitTransform* TorUnitsTransformArray::changeUnit(TorUnitTransform* unit, TorUnitTransform::eSystemUnits units,
                                                     TorUnitTransform::eSystemRepresentation& representation) {
  removeUnit(unit);
  return getNewUnit(units, representation);
}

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
