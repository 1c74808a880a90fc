#ifndef TORDOUBLE_H
#define TORDOUBLE_H

#include "PimUnitsTransformExport.h"

class PIMUNITSTRANSFORM_EXPORT TorDouble {
public:
  // Rounds `value` to `digits` decimals, halves away from zero; when `step` > 0 it
  // first becomes the nearest multiple of `step` (halves away from zero as well).
  // A non-finite value or step is returned unchanged (a non-finite step is ignored).
  //   round(2.5, 0, 0.0) -> 3.0      round(7.25, 1, 0.5) -> 7.5      round(-2.5, 0, 0.0) -> -3.0
  static double round(double value, unsigned short digits, double step);

  TorDouble() = delete;
};

#endif
