/*
 * Builds one prototype of each unit class and hands them out by class. The constructor passes the
 * same observer and context to every slot in declaration order. The single namespace-scope
 * instance, made with no observer, is the one library() returns.
 */
#include "TorUnitPrototypes.h"

namespace {

// Built when the library is loaded, destroyed when it is unloaded.
const TorUnitPrototypes g_library;

}  // namespace

TorUnitPrototypes::TorUnitPrototypes(Observer observer, void* context)
    : m_fractalInch(observer, context),
      m_inch(observer, context),
      m_decimal(observer, context),
      m_fractalDecimal(observer, context),
      m_degree(observer, context),
      m_gradMinSec(observer, context),
      m_radian(observer, context),
      m_gon(observer, context),
      m_lbsOunces(observer, context),
      m_gram(observer, context),
      m_kiloNewton(observer, context),
      m_kiloNewtonMeter(observer, context),
      m_newtonPerSquareMm(observer, context) {}

// A value outside the enumerators leaves the switch just as kNewtonPerSquareMm does, so it gets
// the stress prototype.
const TorUnitBase& TorUnitPrototypes::prototype(UnitClass unitClass) const {
  switch (unitClass) {
    case UnitClass::kFractalInch:
      return m_fractalInch.unit;
    case UnitClass::kInch:
      return m_inch.unit;
    case UnitClass::kDecimal:
      return m_decimal.unit;
    case UnitClass::kFractalDecimal:
      return m_fractalDecimal.unit;
    case UnitClass::kDegree:
      return m_degree.unit;
    case UnitClass::kGradMinSec:
      return m_gradMinSec.unit;
    case UnitClass::kRadian:
      return m_radian.unit;
    case UnitClass::kGon:
      return m_gon.unit;
    case UnitClass::kLbsOunces:
      return m_lbsOunces.unit;
    case UnitClass::kGram:
      return m_gram.unit;
    case UnitClass::kKiloNewton:
      return m_kiloNewton.unit;
    case UnitClass::kKiloNewtonMeter:
      return m_kiloNewtonMeter.unit;
    case UnitClass::kNewtonPerSquareMm:
      break;
  }
  return m_newtonPerSquareMm.unit;
}

// The reference stays valid only until the library is unloaded.
const TorUnitPrototypes& TorUnitPrototypes::library() { return g_library; }
