#include "TorUnitPrototypes.h"

namespace {

// Built when the library is loaded, destroyed when it is unloaded.
const TorUnitPrototypes g_library;

}  // namespace

TorUnitPrototypes::TorUnitPrototypes(Observer observer, void* context) : m_watch{observer, context} {}

const TorUnitBase& TorUnitPrototypes::prototype(UnitClass unitClass) const {
  switch (unitClass) {
#define TOR_UNIT_CLASS_CASE(name, quantity) \
  case UnitClass::k##name:                  \
    return m_##name.unit;
    TOR_UNIT_CLASSES(TOR_UNIT_CLASS_CASE)
#undef TOR_UNIT_CLASS_CASE
  }
  return m_Decimal.unit;  // not reached: every class has its case
}

const TorUnitPrototypes& TorUnitPrototypes::library() { return g_library; }
