#ifndef TORUNITCLASSES_H
#define TORUNITCLASSES_H

#include <cstring>
#include <typeinfo>

#include "TorUnitKind.h"
#include "TorUnitTransform.h"

// Every unit class of the list in TorUnitKind.h.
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
