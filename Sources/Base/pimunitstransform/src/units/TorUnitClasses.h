#ifndef TORUNITCLASSES_H
#define TORUNITCLASSES_H

#include <cstdint>
#include <cstring>
#include <typeinfo>

#include "TorString.h"
#include "TorUnitTransform.h"

#include "TorUnitDecimal.h"
#include "TorUnitDegree.h"
#include "TorUnitFractalDecimal.h"
#include "TorUnitFractalInch.h"
#include "TorUnitGon.h"
#include "TorUnitGradMinSec.h"
#include "TorUnitGram.h"
#include "TorUnitInch.h"
#include "TorUnitKiloNewton.h"
#include "TorUnitKiloNewtonMeter.h"
#include "TorUnitLbsOunces.h"
#include "TorUnitNewtonPerSquareMm.h"
#include "TorUnitRadian.h"

// The unit classes of the library, one row each: the class TorUnit<name> and
// the quantity its texts read into. The rows are in the order in which the
// prototypes are built when the library is loaded. The prototypes, the
// catalogue, the fuzzers, the benchmarks and the tests take the classes from
// here, so a new class is its header, its source (listed in CMakeLists.txt), its
// #include and row here, and its rows in TorUnitCatalogue.cpp:
//   #define ROW(name, quantity) ...TorUnit##name..., TorUnitQuantity::quantity...
//   TOR_UNIT_CLASSES(ROW)
#define TOR_UNIT_CLASSES(X)          \
  X(FractalInch, kLength)            \
  X(Inch, kLength)                   \
  X(Decimal, kLength)                \
  X(FractalDecimal, kLength)         \
  X(Degree, kAngle)                  \
  X(GradMinSec, kAngle)              \
  X(Radian, kAngle)                  \
  X(Gon, kAngle)                     \
  X(LbsOunces, kWeight)              \
  X(Gram, kWeight)                   \
  X(KiloNewton, kForce)              \
  X(KiloNewtonMeter, kMoment)        \
  X(NewtonPerSquareMm, kStress)

// What a unit's texts become. Areas, volumes and fourth powers are lengths
// raised to the unit's power.
enum class TorUnitQuantity : std::uint8_t { kLength, kAngle, kWeight, kForce, kMoment, kStress };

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

// Whether the unit is an object of the class named `className`
// ("TorUnitGram"), told by the name of its type. Code outside the shared
// library (the tool, the benchmarks) cannot compare the types themselves: the
// library keeps them to itself. The name of the type ends with the class name
// ("11TorUnitGram", "class TorUnitGram").
inline bool isUnitOfClass(const TorUnitTransform& unit, const char* className) {
  const char* typeName = typeid(unit).name();
  const std::size_t typeLength = std::strlen(typeName);
  const std::size_t classLength = std::strlen(className);
  if (typeLength < classLength || std::strcmp(typeName + typeLength - classLength, className) != 0) {
    return false;
  }
  if (typeLength == classLength) {
    return true;
  }
  const char before = typeName[typeLength - classLength - 1];
  return !(before == '_' || (before >= 'A' && before <= 'Z') || (before >= 'a' && before <= 'z'));
}

#endif
