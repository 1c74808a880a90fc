#ifndef TORASSERTIONSITES_H
#define TORASSERTIONSITES_H

#include "TorAssert.h"

// Every assertion the library reports, as the (expression, file, line) that
// TorAssert::torAssert hands to the host's handler. These are texts that hosts'
// logs and log filters rely on, not line numbers of this or any other file:
// they stay as they are when the code around a site moves.
struct TorAssertionSite {
  const wchar_t* expression;
  const wchar_t* file;
  unsigned int line;
};

namespace TorAssertionSites {

// setFactor(0): the factor is stored as 1.0.
inline constexpr TorAssertionSite kZeroFactor{L"pFactor", L"Sources/Base/pimunitstransform/src/TorUnitTransform", 150};
// setPrecision below 0 on a unit without a precision of its own: stored as 0.
inline constexpr TorAssertionSite kNegativePrecision{L"0", L"Sources/Base/pimunitstransform/src/TorUnitTransform",
                                                    170};
// setPower(0): the power is stored as 1.
inline constexpr TorAssertionSite kZeroPower{L"0", L"Sources/Base/pimunitstransform/src/TorUnitTransform", 186};
// incrementPrecision on a unit that has no finer step.
inline constexpr TorAssertionSite kNoFinerPrecision{L"false", L"Sources/Base/pimunitstransform/src/TorUnitTransform",
                                                    310};
// A greatest common divisor that has no int (2^31).
inline constexpr TorAssertionSite kDivisorOverflow{L"GreatestCommonDivisor==Failed",
                                                   L"Sources/Base/pimunitstransform/src/TorUnitBase", 274};
// An angle representation asked of a length quantity: a degree unit is served.
inline constexpr TorAssertionSite kAngleAskedOfLength{L"false",
                                                      L"Sources/Base/pimunitstransform/src/TorUnitsTransformArray", 345};
// A representation that a metric volume or fourth power has no class for: null is returned.
inline constexpr TorAssertionSite kNoClassForRepresentation{
    L"bInserted", L"Sources/Base/pimunitstransform/src/TorUnitsTransformArray", 368};
// A fractional inch display asked to show values below its resolution.
inline constexpr TorAssertionSite kValuesBelowResolution{
    L"!displayInchValuesLowerThanPrecision", L"Sources/Base/pimunitstransform/src/TorUnitFractalInch", 407};

inline void report(const TorAssertionSite& site) { TorAssert::torAssert(site.expression, site.file, site.line); }

}  // namespace TorAssertionSites

#endif
