#ifndef TORUNITPROTOTYPES_H
#define TORUNITPROTOTYPES_H

#include <cstdint>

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

// One prototype of each unit class: the factory copies them and never writes
// them. Members are built in declaration order, which is the load order of the
// library, and destroyed in reverse. The library holds one instance from load
// to unload (`library()`); a test may build its own with an observer to watch
// the order.
class TorUnitPrototypes {
public:
  enum class UnitClass : std::uint8_t {
    kFractalInch,
    kInch,
    kDecimal,
    kFractalDecimal,
    kDegree,
    kGradMinSec,
    kRadian,
    kGon,
    kLbsOunces,
    kGram,
    kKiloNewton,
    kKiloNewtonMeter,
    kNewtonPerSquareMm,
  };

  // Told of each prototype right after it is built and right before it is
  // destroyed.
  using Observer = void (*)(UnitClass unitClass, bool built, void* context);

  explicit TorUnitPrototypes(Observer observer = nullptr, void* context = nullptr);
  TorUnitPrototypes(const TorUnitPrototypes&) = delete;
  TorUnitPrototypes& operator=(const TorUnitPrototypes&) = delete;

  const TorUnitBase& prototype(UnitClass unitClass) const;

  // The instance the factory serves from.
  static const TorUnitPrototypes& library();

private:
  template <typename Unit, UnitClass kClass>
  struct Slot {
    Slot(Observer lifeObserver, void* observerContext) : observer(lifeObserver), context(observerContext) {
      if (observer != nullptr) {
        observer(kClass, true, context);
      }
    }
    ~Slot() {
      if (observer != nullptr) {
        observer(kClass, false, context);
      }
    }
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;

    const Unit unit;
    Observer observer;
    void* context;
  };

  Slot<TorUnitFractalInch, UnitClass::kFractalInch> m_fractalInch;
  Slot<TorUnitInch, UnitClass::kInch> m_inch;
  Slot<TorUnitDecimal, UnitClass::kDecimal> m_decimal;
  Slot<TorUnitFractalDecimal, UnitClass::kFractalDecimal> m_fractalDecimal;
  Slot<TorUnitDegree, UnitClass::kDegree> m_degree;
  Slot<TorUnitGradMinSec, UnitClass::kGradMinSec> m_gradMinSec;
  Slot<TorUnitRadian, UnitClass::kRadian> m_radian;
  Slot<TorUnitGon, UnitClass::kGon> m_gon;
  Slot<TorUnitLbsOunces, UnitClass::kLbsOunces> m_lbsOunces;
  Slot<TorUnitGram, UnitClass::kGram> m_gram;
  Slot<TorUnitKiloNewton, UnitClass::kKiloNewton> m_kiloNewton;
  Slot<TorUnitKiloNewtonMeter, UnitClass::kKiloNewtonMeter> m_kiloNewtonMeter;
  Slot<TorUnitNewtonPerSquareMm, UnitClass::kNewtonPerSquareMm> m_newtonPerSquareMm;
};

#endif
