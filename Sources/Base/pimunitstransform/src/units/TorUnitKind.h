#ifndef TORUNITKIND_H
#define TORUNITKIND_H

#include <cstddef>
#include <cstdint>

#include "TorString.h"
#include "TorUnitTransform.h"

// The unit classes of the library, one row each: the class TorUnit<name> and
// the quantity its texts read into. The rows are in the order in which the
// prototypes are built when the library is loaded. The prototypes, the
// catalogue, the fuzzers, the benchmarks and the tests take the classes from
// here, so a new class is its header (whose kind() answers its row), its source
// (listed in CMakeLists.txt), its row here and its #include in TorUnitClasses.h,
// and its rows in TorUnitCatalogue.cpp:
//   #define ROW(name, quantity) ...TorUnit##name..., TorUnitQuantity::quantity...
//   TOR_UNIT_CLASSES(ROW)
#define TOR_UNIT_CLASSES(X)   \
  X(FractalInch, kLength)     \
  X(Inch, kLength)            \
  X(Decimal, kLength)         \
  X(FractalDecimal, kLength)  \
  X(Degree, kAngle)           \
  X(GradMinSec, kAngle)       \
  X(Radian, kAngle)           \
  X(Gon, kAngle)              \
  X(LbsOunces, kWeight)       \
  X(Gram, kWeight)            \
  X(KiloNewton, kForce)       \
  X(KiloNewtonMeter, kMoment) \
  X(NewtonPerSquareMm, kStress)

// What a unit's texts become. Areas, volumes and fourth powers are lengths
// raised to the unit's power.
enum class TorUnitQuantity : std::uint8_t { kLength, kAngle, kWeight, kForce, kMoment, kStress };

// The quantity as the catalogue names it: "length" (for areas, volumes and
// fourth powers too), "angle", "weight", "force", "moment", "stress".
constexpr const char* quantityName(TorUnitQuantity quantity) {
  switch (quantity) {
    case TorUnitQuantity::kAngle:
      return "angle";
    case TorUnitQuantity::kWeight:
      return "weight";
    case TorUnitQuantity::kForce:
      return "force";
    case TorUnitQuantity::kMoment:
      return "moment";
    case TorUnitQuantity::kStress:
      return "stress";
    case TorUnitQuantity::kLength:
      break;
  }
  return "length";
}

// The getter through which a text of the quantity becomes its internal value.
using TorUnitReading = double (TorUnitTransform::*)(const TorString& text) const;

constexpr TorUnitReading readingOf(TorUnitQuantity quantity) {
  switch (quantity) {
    case TorUnitQuantity::kAngle:
      return &TorUnitTransform::getDegrees;
    case TorUnitQuantity::kWeight:
      return &TorUnitTransform::getGrams;
    case TorUnitQuantity::kForce:
      return &TorUnitTransform::getKiloNewton;
    case TorUnitQuantity::kMoment:
      return &TorUnitTransform::getKiloNewtonMeter;
    case TorUnitQuantity::kStress:
      return &TorUnitTransform::getNewtonPerSquareMm;
    case TorUnitQuantity::kLength:
      break;
  }
  return &TorUnitTransform::getMillimeters;
}

// The rows of the list as data, in its order.
struct TorUnitClassRow {
  const char* name;  // "TorUnitGram"
  TorUnitQuantity quantity;
};

inline constexpr TorUnitClassRow kTorUnitClassRows[] = {
#define TOR_UNIT_CLASS_ROW(name, quantity) {"TorUnit" #name, TorUnitQuantity::quantity},
    TOR_UNIT_CLASSES(TOR_UNIT_CLASS_ROW)
#undef TOR_UNIT_CLASS_ROW
};

// A unit's class, one per row of the list, in its order: what
// TorUnitBase::kind() answers.
enum class TorUnitKind : std::uint8_t {
#define TOR_UNIT_KIND_ENUMERATOR(name, quantity) k##name,
  TOR_UNIT_CLASSES(TOR_UNIT_KIND_ENUMERATOR)
#undef TOR_UNIT_KIND_ENUMERATOR
};

// The row of a class: its name and quantity.
constexpr const TorUnitClassRow& classRowOf(TorUnitKind kind) {
  return kTorUnitClassRows[static_cast<std::size_t>(kind)];
}

#endif
