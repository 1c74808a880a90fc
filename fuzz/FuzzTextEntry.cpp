// Text entry: a unit from the factory reads a typed text.
//
// Input: the unit and its settings as fuzz::makeUnit reads them (units,
// representation, factor, precision, steps finer, power, key, regional switch,
// locale), then the text: every remaining byte, decoded as FuzzSupport.h says.
//
// Promises checked:
//   - a text that isValidInput accepts reads, through the getter of the
//     unit's quantity, as a finite value;
//   - the check and the reads are repeatable and leave the unit's settings;
//   - no assertion is reported by a check or a read;
//   - every getter takes any text without a sanitizer report.

#include <cstdint>

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::AssertionScope assertions;
  fuzz::Input in(data, size);
  fuzz::UnitSetup setup;
  fuzz::UnitPtr unit = fuzz::makeUnit(in, setup);
  if (!unit) {
    return 0;
  }
  const TorString text(in.rest());
  const fuzz::UnitKind kind = fuzz::kindOf(*unit);
  const fuzz::SettingsSnapshot before(*unit);
  fuzz::assertionReports().clear();

  const int accepted = unit->isValidInput(text);
  const double value = fuzz::readQuantity(*unit, kind, text);
  FUZZ_REQUIRE(accepted == 0 || std::isfinite(value), "an accepted text reads as a finite value",
               setup.describe(*unit) + ": \"" + fuzz::printable(text) + "\" reads " + fuzz::printable(value));

  // Every reading slot, whatever the quantity.
  const double readings[] = {unit->getMillimeters(text), unit->getDegrees(text),        unit->getGrams(text),
                             unit->getKiloNewton(text),  unit->getKiloNewtonMeter(text), unit->getNewtonPerSquareMm(text)};
  (void)readings;

  FUZZ_REQUIRE(unit->isValidInput(text) == accepted, "the check is repeatable",
               setup.describe(*unit) + ": \"" + fuzz::printable(text) + "\"");
  FUZZ_REQUIRE(fuzz::sameDouble(fuzz::readQuantity(*unit, kind, text), value), "a read is repeatable",
               setup.describe(*unit) + ": \"" + fuzz::printable(text) + "\"");
  FUZZ_REQUIRE(fuzz::SettingsSnapshot(*unit) == before, "checks and reads leave the settings",
               setup.describe(*unit) + ": \"" + fuzz::printable(text) + "\"");
  FUZZ_REQUIRE(fuzz::assertionReports().empty(), "checks and reads report no assertion",
               setup.describe(*unit) + ": \"" + fuzz::printable(text) + "\"" + fuzz::describeAssertions());
  return 0;
}
