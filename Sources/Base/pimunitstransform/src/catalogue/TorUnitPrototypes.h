#ifndef TORUNITPROTOTYPES_H
#define TORUNITPROTOTYPES_H

#include "TorUnitClasses.h"

// One prototype of each unit class: the factory copies them and never writes
// them. Members are built in declaration order, which is the load order of the
// library, and destroyed in reverse. The library holds one instance from load
// to unload (`library()`); a test may build its own with an observer to watch
// the order.
class TorUnitPrototypes {
public:
  // A prototype is found by the class it is.
  using UnitClass = TorUnitKind;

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
  struct Watch {
    Observer observer;
    void* context;
  };

  template <typename Unit, UnitClass kClass>
  struct Slot {
    explicit Slot(const Watch& watching) : watch(watching) {
      if (watch.observer != nullptr) {
        watch.observer(kClass, true, watch.context);
      }
    }
    ~Slot() {
      if (watch.observer != nullptr) {
        watch.observer(kClass, false, watch.context);
      }
    }
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;

    const Unit unit;
    Watch watch;
  };

  const Watch m_watch;
#define TOR_UNIT_CLASS_SLOT(name, quantity) Slot<TorUnit##name, UnitClass::k##name> m_##name{m_watch};
  TOR_UNIT_CLASSES(TOR_UNIT_CLASS_SLOT)
#undef TOR_UNIT_CLASS_SLOT
};

#endif
