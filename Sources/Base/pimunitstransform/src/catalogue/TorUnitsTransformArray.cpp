#include "TorUnitsTransformArray.h"

#include <cstddef>
#include <cstdint>

#include "TorAssertionSites.h"
#include "TorUnitCatalogue.h"
#include "TorUnitPrototypes.h"

// The factory's table is data: each quantity is a row of eSystemUnits values
// with the power its units take; a representation that the catalogue
// (TorUnitCatalogue) lists for the row is served as the catalogue says, then
// the row's own entries, then the default representation the catalogue gives
// the row's units, as the row says. Each choice names the class whose
// prototype is copied, the power set, the representation written back and the
// assertion raised.

namespace {

using UnitClass = TorUnitPrototypes::UnitClass;
using U = TorUnitTransform;

enum class Assertion : std::uint8_t { kNone, kFalse, kNotInserted };

// What one entry of the table makes.
struct Choice {
  UnitClass unitClass;          // unused for a failure
  int power;                    // 1: setPower is not called
  std::int32_t writtenBack;     // kKept: the caller's representation is kept
  Assertion assertion;
};

struct Entry {
  std::int32_t representation;
  Choice choice;
};

// How a row serves a representation that neither the catalogue nor its
// entries name.
enum class Otherwise : std::uint8_t {
  kDefault,                // as the default, which is written back
  kDefaultKeepingAsked,    // as the default, the representation asked for kept
  kNone,                   // no unit (assertion "bInserted")
};

// One quantity: its units values, the power of its units, the entries that no
// catalogue row names, then how it serves any other representation.
struct Row {
  std::int32_t units[3];        // 0 pads unused places; the first names the default
  int power;
  const Entry* entries;
  std::size_t entryCount;
  Otherwise otherwise;
};

constexpr std::int32_t kKept = 0;
constexpr Choice kNotInserted{UnitClass::kDecimal, 1, kKept, Assertion::kNotInserted};

constexpr Entry kLengthMetricEntries[] = {
    {U::eReprAngleDegree, {UnitClass::kDegree, 1, kKept, Assertion::kFalse}},  // an angle asked of a length
};

#define PIMUNITS_ENTRIES(list) list, sizeof(list) / sizeof(list[0])

// A units value found in no row is served by the first row.
constexpr Row kTable[] = {
    {{U::eUnitsLengthMetric}, 1, PIMUNITS_ENTRIES(kLengthMetricEntries), Otherwise::kDefault},
    {{U::eUnitsLengthImperial}, 1, nullptr, 0, Otherwise::kDefault},
    {{U::eUnitsWeightMetric}, 1, nullptr, 0, Otherwise::kDefault},
    {{U::eUnitsWeightImperial}, 1, nullptr, 0, Otherwise::kDefault},
    {{U::eUnitsAngle}, 1, nullptr, 0, Otherwise::kDefaultKeepingAsked},
    {{U::eUnitsAreaMetric}, 2, nullptr, 0, Otherwise::kDefault},
    {{U::eUnitsAreaImperial}, 2, nullptr, 0, Otherwise::kDefault},
    {{U::eUnitsForce, U::eUnitsForceAlternate}, 1, nullptr, 0, Otherwise::kDefault},
    {{U::eUnitsMoment, U::eUnitsMomentAlternate}, 1, nullptr, 0, Otherwise::kDefault},
    {{U::eUnitsStress, U::eUnitsStressAlternate}, 1, nullptr, 0, Otherwise::kDefault},
    {{U::eUnitsVolumeMetric, U::eUnitsVolumeMetricAlternate}, 3, nullptr, 0, Otherwise::kNone},
    {{U::eUnitsVolumeImperial, U::eUnitsVolumeImperialAlternate}, 3, nullptr, 0, Otherwise::kDefault},
    {{U::eUnitsFourthPowerMetric}, 4, nullptr, 0, Otherwise::kNone},
    {{U::eUnitsFourthPowerImperial}, 4, nullptr, 0, Otherwise::kDefault},
    {{U::eUnitsPlainDecimal, U::eUnitsPlainDecimalAlternate, U::eUnitsPlainDecimalThird}, 1, nullptr, 0,
     Otherwise::kDefault},
};

#undef PIMUNITS_ENTRIES

bool holds(const Row& row, std::int32_t units) {
  for (const std::int32_t value : row.units) {
    if (value != 0 && value == units) {
      return true;
    }
  }
  return false;
}

const Row& rowOf(std::int32_t units) {
  for (const Row& row : kTable) {
    if (holds(row, units)) {
      return row;
    }
  }
  return kTable[0];
}

// The catalogue's row of the representation among the row's units; null when none.
const TorUnitCatalogue::Row* namedRow(const Row& row, std::int32_t representation) {
  for (std::size_t i = 0; i < TorUnitCatalogue::getRowCount(); ++i) {
    const TorUnitCatalogue::Row& named = TorUnitCatalogue::getRow(i);
    if (named.representationValue == representation && holds(row, named.units)) {
      return &named;
    }
  }
  return nullptr;
}

// The representation the catalogue gives the row's units when none is asked
// for (0 where the factory does not look at it).
std::int32_t defaultOf(const Row& row) {
  for (std::size_t i = 0; i < TorUnitCatalogue::getUnitsCount(); ++i) {
    if (TorUnitCatalogue::getUnits(i).units == row.units[0]) {
      return TorUnitCatalogue::getUnits(i).defaultRepresentation;
    }
  }
  return kKept;  // not reached: the catalogue lists every units value of the table
}

Choice choiceOf(const Row& row, std::int32_t representation) {
  if (const TorUnitCatalogue::Row* named = namedRow(row, representation)) {
    return {static_cast<UnitClass>(named->unitClass), row.power, kKept, Assertion::kNone};
  }
  for (std::size_t i = 0; i < row.entryCount; ++i) {
    if (row.entries[i].representation == representation) {
      return row.entries[i].choice;
    }
  }
  const std::int32_t fallback = defaultOf(row);
  const TorUnitCatalogue::Row* served = namedRow(row, fallback);
  if (row.otherwise == Otherwise::kNone || served == nullptr) {
    return kNotInserted;
  }
  return {static_cast<UnitClass>(served->unitClass), row.power,
          row.otherwise == Otherwise::kDefault ? fallback : kKept, Assertion::kNone};
}

}  // namespace

TorUnitTransform* TorUnitsTransformArray::getNewUnit(TorUnitTransform::eSystemUnits units,
                                                     TorUnitTransform::eSystemRepresentation& representation) {
  const Choice choice = choiceOf(rowOf(units), representation);
  if (choice.assertion == Assertion::kNotInserted) {
    TorAssertionSites::report(TorAssertionSites::kNoClassForRepresentation);
    return nullptr;  // nothing allocated, the representation untouched
  }
  if (choice.assertion == Assertion::kFalse) {
    TorAssertionSites::report(TorAssertionSites::kAngleAskedOfLength);
  }
  TorUnitTransform* unit = TorUnitPrototypes::library().prototype(choice.unitClass).clone();
  if (choice.power != 1) {
    unit->setPower(choice.power);
  }
  if (choice.writtenBack != kKept) {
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
