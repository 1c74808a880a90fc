#ifndef TORUNITSTRANSFORMARRAY_H
#define TORUNITSTRANSFORMARRAY_H

#include "PimUnitsTransformExport.h"
#include "TorUnitTransform.h"

// The factory of unit objects. It keeps one prototype of each unit class from
// load to unload and hands out heap copies of them; it may be called from any
// thread. A unit object is used by one thread at a time.
class PIMUNITSTRANSFORM_EXPORT TorUnitsTransformArray {
public:
  // A new unit for the quantity, chosen by `representation`, which may be
  // overwritten with the representation actually served (a metric length asked
  // for as anything but fractions comes back as eReprLengthMetric). The caller
  // owns the object until removeUnit or changeUnit. Null only for a metric
  // volume or fourth power asked for in a representation that has no class
  // (assertion "bInserted"); `representation` is then unchanged.
  //   eUnitsAreaMetric, eReprLengthFractionalInch -> metric decimal unit, power 2, representation eReprAreaMetric
  static TorUnitTransform* getNewUnit(TorUnitTransform::eSystemUnits units,
                                      TorUnitTransform::eSystemRepresentation& representation);

  // Releases `unit` (when not null), then returns getNewUnit(units, representation):
  // the new object starts from the prototype, not from the old settings.
  static TorUnitTransform* changeUnit(TorUnitTransform* unit, TorUnitTransform::eSystemUnits units,
                                      TorUnitTransform::eSystemRepresentation& representation);

  // Destroys a unit that the factory (or clone) made and frees its memory: 1, or 0 for null.
  static int removeUnit(TorUnitTransform* unit);

  TorUnitsTransformArray() = delete;
};

#endif
