#ifndef IMPERIALTESTSUPPORT_H
#define IMPERIALTESTSUPPORT_H

// Shared pieces of the inch unit tests: the units of each power from the
// factory, and a fixed sample of lengths for the round-trip tests.

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "UnitTestSupport.h"

namespace imperialtest {

// The decimal (TorUnitInch) or fractional (TorUnitFractalInch) unit of a power
// 1 to 4, through the length, area, volume and fourth-power rows.
inline unittest::UnitPtr imperialUnit(int power, bool fractional) {
  static const std::int32_t units[] = {20, 3020, 5004, 5104};
  static const std::int32_t decimalInch[] = {2, 3002, 4002, 5002};
  auto unit = unittest::makeUnit(units[power - 1], decimalInch[power - 1] - (fractional ? 1 : 0));
  EXPECT_EQ(unit->getPower(), power);
  return unit;
}

// `count` lengths in [-1e6, 1e6] mm, the same on every run: half spread
// evenly, half with magnitudes spread over the decades from 0.01 mm (so that
// the values under one foot are well represented), plus whole feet and values
// just beside them.
inline std::vector<double> sampleLengths(int count) {
  std::mt19937_64 generator(20240611u);
  const auto unit = [&generator] { return static_cast<double>(generator() >> 11) * 0x1.0p-53; };
  std::vector<double> lengths;
  for (int i = 0; i < count / 2; ++i) {
    lengths.push_back(-1e6 + 2e6 * unit());
  }
  for (int i = count / 2; i < count; ++i) {
    const double magnitude = std::pow(10.0, -2.0 + 8.0 * unit());
    lengths.push_back(unit() < 0.5 ? -magnitude : magnitude);
  }
  for (int feet = -3; feet <= 3; ++feet) {
    for (double offset : {0.0, 1e-9, -1e-9, 0.003, -0.003, 0.05, -0.05}) {
      lengths.push_back(feet * 304.8 + offset);
    }
  }
  return lengths;
}

// The millimetres^p of a unit of power p for a length: the same count of
// inches^p as the length has inches, so that every power meets feet and
// inches and stays far from the 32-bit limit of the feet.
inline double valueOfLength(double length, int power) { return length * std::pow(25.4, power - 1); }

}  // namespace imperialtest

#endif
