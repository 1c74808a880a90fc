// The factory: chains of getNewUnit, changeUnit, removeUnit and clone over
// eight slots, with settings changed between them.
//
// Input: a sequence of operations, each a byte (operation and slot) and its
// arguments: a pair of eSystemUnits and eSystemRepresentation values (each a
// byte of the catalogue's values, or 0xFF and four raw bytes), setting values,
// a second slot. At the end every slot is released through removeUnit, so
// LeakSanitizer sees any object that a chain loses.
//
// Promises checked:
//   - a unit is null only for the documented failures: metric volume (5003,
//     8005) with a representation other than 4003 and 4004, metric fourth
//     power (5103) with one other than 5003 and 5004; these report
//     "bInserted" and leave the representation;
//   - for every other pair the class, the power, the
//     representation written back and the assertion are those of the
//     catalogue, and the new object has its prototype's settings, also
//     after changeUnit of a unit whose settings were changed;
//   - units are independent: changing, cloning or releasing one leaves the
//     others' settings; a clone has its source's class and settings;
//   - removeUnit answers 1 for a unit and 0 for null; operator== compares
//     the families (isMetric, isFractional, isAngle);
//   - setters report only "pFactor" for a zero factor and "0" for a zero power.

#include <cstdint>
#include <string>

#include "FuzzSupport.h"

namespace {

using fuzz::UnitKind;
using U = TorUnitTransform;

// The expected outcome of one getNewUnit or changeUnit call, as the catalogue gives it; create
// compares each field with the unit it received and with the representation variable after the
// call.
struct Expected {
  bool none;                          // null: the "bInserted" failure
  // The class that fuzz::kindOf must report for the new unit.
  UnitKind kind;
  // The value getPower must answer right after construction.
  int power;
  std::int32_t writtenBack;           // 0: the caller's representation is kept
  const TorAssertionSite* assertion;  // reported by the factory, or null
};

// Builds a non-null expectation that reports no assertion; leaving writtenBack at 0 means the
// asked representation must come back unchanged.
Expected made(UnitKind kind, int power, std::int32_t writtenBack = 0) {
  return {false, kind, power, writtenBack, nullptr};
}

// The refusal expectation: create checks only that the unit is null, that the representation
// variable still holds the asked value, and that the one reported assertion is
// kNoClassForRepresentation; the kind and power fields are never read on this path.
const Expected kRefused{true, UnitKind::kUnknown, 1, 0, &TorAssertionSites::kNoClassForRepresentation};

// The catalogue, row by row.
Expected expectedFor(std::int32_t units, std::int32_t representation) {
  // Maps a units value to its expectation, and for some units also looks at the representation.
  // For example, eUnitsAreaMetric with eReprAreaMetricFraction gives kFractalDecimal, power 2,
  // with the representation kept. Any other representation gives kDecimal, power 2, with the
  // representation rewritten to eReprAreaMetric.
  switch (units) {
    case U::eUnitsLengthImperial:
      switch (representation) {
        case U::eReprLengthFractionalInch:
          return made(UnitKind::kFractalInch, 1);
        case U::eReprLengthMetricInImperial:
          return made(UnitKind::kDecimal, 1);
        case U::eReprLengthMetricFractionInImperial:
          return made(UnitKind::kFractalDecimal, 1);
        default:
          // Any representation outside the three fractional or metric ones gives the inch class,
          // and eReprLengthDecimalInch is written back.
          return made(UnitKind::kInch, 1, U::eReprLengthDecimalInch);
      }
    case U::eUnitsWeightMetric:
      return made(UnitKind::kGram, 1);
    case U::eUnitsWeightImperial:
      return made(UnitKind::kLbsOunces, 1);
    case U::eUnitsAngle:
      switch (representation) {
        case U::eReprAngleRadian:
          return made(UnitKind::kRadian, 1);
        case U::eReprAngleGon:
          return made(UnitKind::kGon, 1);
        case U::eReprAngleDegreeMinuteSecond:
          return made(UnitKind::kGradMinSec, 1);
        default:
          return made(UnitKind::kDegree, 1);
      }
    case U::eUnitsAreaMetric:
      return representation == U::eReprAreaMetricFraction ? made(UnitKind::kFractalDecimal, 2)
                                                          : made(UnitKind::kDecimal, 2, U::eReprAreaMetric);
    case U::eUnitsAreaImperial:
      switch (representation) {
        case U::eReprAreaFractionalInch:
          return made(UnitKind::kFractalInch, 2);
        case U::eReprAreaMetricInImperial:
          return made(UnitKind::kDecimal, 2);
        default:
          return made(UnitKind::kInch, 2, U::eReprAreaDecimalInch);
      }
    case U::eUnitsForce:
    case U::eUnitsForceAlternate:
      return made(UnitKind::kKiloNewton, 1);
    case U::eUnitsMoment:
    case U::eUnitsMomentAlternate:
      return made(UnitKind::kKiloNewtonMeter, 1);
    case U::eUnitsStress:
    case U::eUnitsStressAlternate:
      return made(UnitKind::kNewtonPerSquareMm, 1);
    case U::eUnitsVolumeMetric:
    case U::eUnitsVolumeMetricAlternate:
      switch (representation) {
        case U::eReprVolumeMetric:
          return made(UnitKind::kDecimal, 3);
        case U::eReprVolumeMetricFraction:
          return made(UnitKind::kFractalDecimal, 3);
        default:
          // Metric volume accepts only its two metric representations; every other one is the
          // documented refusal.
          return kRefused;
      }
    case U::eUnitsVolumeImperial:
    case U::eUnitsVolumeImperialAlternate:
      switch (representation) {
        case U::eReprVolumeFractionalInch:
          return made(UnitKind::kFractalInch, 3);
        case U::eReprVolumeMetricInImperial:
          return made(UnitKind::kDecimal, 3);
        default:
          return made(UnitKind::kInch, 3, U::eReprVolumeDecimalInch);
      }
    case U::eUnitsFourthPowerMetric:
      switch (representation) {
        case U::eReprFourthPowerMetric:
          return made(UnitKind::kDecimal, 4);
        case U::eReprFourthPowerMetricFraction:
          return made(UnitKind::kFractalDecimal, 4);
        default:
          // Metric fourth power has the same two-way rule as metric volume; anything else is
          // refused.
          return kRefused;
      }
    case U::eUnitsFourthPowerImperial:
      switch (representation) {
        case U::eReprFourthPowerFractionalInch:
          return made(UnitKind::kFractalInch, 4);
        case U::eReprFourthPowerMetricInImperial:
          return made(UnitKind::kDecimal, 4);
        default:
          return made(UnitKind::kInch, 4, U::eReprFourthPowerDecimalInch);
      }
    case U::eUnitsPlainDecimal:
    case U::eUnitsPlainDecimalAlternate:
    case U::eUnitsPlainDecimalThird:
      return made(UnitKind::kDecimal, 1, U::eReprPlainDecimal);
    // Checked in this order: the metric fraction wins first, and then a degree request gives
    // kDegree with the kAngleAskedOfLength assertion. Its writtenBack is 0, so the degree
    // representation stays. Everything else becomes kDecimal and is rewritten to
    // eReprLengthMetric.
    default:  // metric length and every value not listed
      if (representation == U::eReprLengthMetricFraction) {
        return made(UnitKind::kFractalDecimal, 1);
      }
      if (representation == U::eReprAngleDegree) {
        return {false, UnitKind::kDegree, 1, 0, &TorAssertionSites::kAngleAskedOfLength};
      }
      return made(UnitKind::kDecimal, 1, U::eReprLengthMetric);
  }
}

// The prototype's resolution as getPrecision answers it.
int prototypePrecision(UnitKind kind) {
  // create compares getPrecision with this value right after construction, before any setter has
  // run on the new unit.
  switch (kind) {
    case UnitKind::kFractalDecimal:
    case UnitKind::kFractalInch:
      return 4;
    case UnitKind::kGradMinSec:
      return 0;
    default:
      return 100;
  }
}

// isAngle, isMetric, isFractional of the class.
int familyOf(UnitKind kind) {
  // Same bit layout as the unit overload below: 4 is angle, 2 is metric, 1 is fractional. For
  // example, kFractalDecimal is 0b011 (metric and fractional), and the angle classes are 0b110
  // (angle and metric). The default 0b010 covers kDecimal, kGram and the force, moment and stress
  // classes.
  switch (kind) {
    case UnitKind::kFractalDecimal:
      return 0b011;
    case UnitKind::kInch:
    case UnitKind::kLbsOunces:
      return 0b000;
    case UnitKind::kFractalInch:
      return 0b001;
    case UnitKind::kDegree:
    case UnitKind::kGon:
    case UnitKind::kRadian:
    case UnitKind::kGradMinSec:
      return 0b110;
    default:
      return 0b010;
  }
}

int familyOf(const TorUnitTransform& unit) {
  // Folds the three integer answers into the same three bits, so a unit can be compared with its
  // class's expected family, or with another unit, by a single ==.
  return (unit.isAngle() != 0 ? 4 : 0) | (unit.isMetric() != 0 ? 2 : 0) | (unit.isFractional() != 0 ? 1 : 0);
}

// One of the eight places a unit lives in. unit is owned until release hands it to removeUnit.
// settings is the snapshot taken after the last change this harness made, and requireIndependent
// compares the live unit against it after every step.
struct Slot {
  TorUnitTransform* unit = nullptr;
  fuzz::SettingsSnapshot settings;
};

// Drives one chain of factory calls over eight slots. Each step changes at most one slot, or
// writes one clone into another slot, and then re-checks every slot's settings.
class Chain {
public:
  // Each remaining unit goes through release, so the final removeUnit calls are also checked to
  // answer 1.
  ~Chain() {
    for (Slot& slot : m_slots) {
      release(slot);
    }
  }

  void run(fuzz::Input& in) {
    // At most 64 steps; the loop ends earlier once the input is used up.
    for (int step = 0; step < 64 && in.remaining() > 0; ++step) {
      const std::uint8_t op = in.byte();
      // The low three bits pick the operation and the bits above pick the slot. For example, op 43
      // gives 43 % 8 = 3, a clone, and 43 >> 3 = 5, slot 5.
      Slot& slot = m_slots[(op >> 3) % kSlots];
      // Cleared at each step so the assertion checks in this step see only this step's reports.
      fuzz::assertionReports().clear();
      switch (op % 8) {
        case 0:
          release(slot);
          create(slot, nullptr, in);
          break;
        case 1:
          // When the slot is empty, old is null and changeNull is false, so create takes the
          // getNewUnit path rather than changeUnit.
          create(slot, slot.unit, in);
          break;
        case 2:
          release(slot);
          // The slot has just been emptied, so this only checks removeUnit's answer for null.
          FUZZ_REQUIRE(TorUnitsTransformArray::removeUnit(nullptr) == 0, "removeUnit of null answers 0", m_log);
          break;
        case 3:
          // The slot picked by op is the source; a further input byte picks the target.
          cloneInto(slot, m_slots[in.byte() % kSlots]);
          break;
        case 4:
          changeSettings(slot, in);
          break;
        case 5:
          release(slot);
          // changeUnit with a null unit must behave like getNewUnit, and is held to the same
          // catalogue.
          create(slot, nullptr, in, true);
          break;
        case 6:
          use(slot);
          break;
        default:
          // The two slots may be the same one, and then operator== must answer 1.
          compare(slot, m_slots[in.byte() % kSlots]);
          break;
      }
      // Runs after every operation, so a setter or clone that alters a unit held in another slot
      // is caught in the step that caused it.
      requireIndependent();
    }
  }

private:
  static constexpr int kSlots = 8;

  // The pointer is cleared after removeUnit, so neither a later step nor the destructor removes
  // the same unit twice.
  void release(Slot& slot) {
    if (slot.unit != nullptr) {
      FUZZ_REQUIRE(TorUnitsTransformArray::removeUnit(slot.unit) == 1, "removeUnit of a unit answers 1", m_log);
      slot.unit = nullptr;
    }
  }

  // getNewUnit, or changeUnit of `old` (which it releases), or changeUnit of null.
  void create(Slot& slot, TorUnitTransform* old, fuzz::Input& in, bool changeNull = false) {
    // The units value is read before the representation; both are read even when the slot's
    // operation ends up refused.
    const std::int32_t units = in.pickOrRaw(fuzz::kUnitsValues);
    const std::int32_t asked = in.pickOrRaw(fuzz::kRepresentationValues);
    // Kept in a variable because the factory may write a representation back into it; it is
    // compared with asked afterwards.
    auto representation = static_cast<TorUnitTransform::eSystemRepresentation>(asked);
    const auto quantity = static_cast<TorUnitTransform::eSystemUnits>(units);
    TorUnitTransform* unit = nullptr;
    if (old != nullptr || changeNull) {
      // changeUnit takes over old, so the slot must stop pointing at it before the call. Otherwise
      // a later release would remove it a second time.
      slot.unit = nullptr;  // released by changeUnit
      unit = TorUnitsTransformArray::changeUnit(old, quantity, representation);
    } else {
      unit = TorUnitsTransformArray::getNewUnit(quantity, representation);
    }
    // The log accumulates every step, so a failure message shows the whole chain that led to it.
    m_log += " new(" + std::to_string(units) + "," + std::to_string(asked) + ")";
    const Expected expected = expectedFor(units, asked);
    const std::string where = "units " + std::to_string(units) + " representation " + std::to_string(asked) +
                              " after" + m_log;
    // A refused pair leaves the slot empty, so later steps on it do nothing until a new unit is
    // made.
    if (expected.none) {
      FUZZ_REQUIRE(unit == nullptr, "the factory refuses the documented pairs", where);
      FUZZ_REQUIRE(representation == asked, "a refusal leaves the representation", where);
      FUZZ_REQUIRE(fuzz::reportedOnly(expected.assertion), "a refusal reports \"bInserted\"",
                   where + fuzz::describeAssertions());
      slot.unit = nullptr;
      return;
    }
    FUZZ_REQUIRE(unit != nullptr, "the factory returns null only for the documented pairs", where);
    slot.unit = unit;
    // The fresh settings become this slot's baseline for the independence check.
    slot.settings = fuzz::SettingsSnapshot(*unit);
    const UnitKind kind = fuzz::kindOf(*unit);
    FUZZ_REQUIRE(kind == expected.kind, "the catalogue's class",
                 where + ": " + fuzz::nameOf(kind) + " instead of " + fuzz::nameOf(expected.kind));
    // A zero writtenBack means the asked value must survive. For example, imperial length with any
    // representation other than its three special ones must come back as eReprLengthDecimalInch.
    const std::int32_t after = expected.writtenBack != 0 ? expected.writtenBack : asked;
    FUZZ_REQUIRE(representation == after, "the catalogue's representation written back",
                 where + ": " + std::to_string(static_cast<std::int32_t>(representation)));
    FUZZ_REQUIRE(fuzz::reportedOnly(expected.assertion), "the catalogue's assertion", where + fuzz::describeAssertions());
    // The inch classes must start with factor 25.4 and every other class with 1.0.
    const bool inch = kind == UnitKind::kInch || kind == UnitKind::kFractalInch;
    FUZZ_REQUIRE(unit->getPower() == expected.power && unit->getFactor() == (inch ? 25.4 : 1.0) &&
                     unit->getPrecision() == prototypePrecision(kind),
                 "a new unit has the prototype's settings and the catalogue's power", where);
    FUZZ_REQUIRE(familyOf(*unit) == familyOf(kind), "the class's family", where);
    FUZZ_REQUIRE(unit->getSymbol().isEmpty() != 0 && unit->getUnitKey() == -1 && unit->getUseRegionalSettings() == 0,
                 "a new unit has an empty symbol, key -1 and the regional settings off", where);
  }

  void cloneInto(Slot& source, Slot& target) {
    // The same-slot case returns early, because releasing the target would remove the source
    // before it is cloned.
    if (source.unit == nullptr || &source == &target) {
      return;
    }
    release(target);
    // The target is already released, so the copy replaces whatever it held; the copy's own
    // snapshot becomes the target's baseline.
    TorUnitTransform* copy = source.unit->clone();
    m_log += " clone";
    FUZZ_REQUIRE(copy != nullptr && fuzz::kindOf(*copy) == fuzz::kindOf(*source.unit) &&
                     fuzz::SettingsSnapshot(*copy) == source.settings && (*copy == *source.unit) == 1,
                 "a clone has its source's class and settings", m_log);
    target.unit = copy;
    target.settings = fuzz::SettingsSnapshot(*copy);
  }

  // which % 7 picks the setter. Only the factor and power setters may report an assertion, and
  // only for a zero argument. Afterwards the slot's baseline is replaced, so only this slot is
  // allowed to differ from its old snapshot.
  void changeSettings(Slot& slot, fuzz::Input& in) {
    // The selector byte is read even when the slot is empty, but the setter's arguments are read
    // only when there is a unit.
    const std::uint8_t which = in.byte();
    if (slot.unit == nullptr) {
      return;
    }
    TorUnitTransform& unit = *slot.unit;
    m_log += " set" + std::to_string(which % 7);
    switch (which % 7) {
      case 0: {
        // Bit 3 chooses a raw double or one of the first 22 entries of fuzz::kFactors. For
        // example, which = 14 selects the factor setter (14 % 7 = 0) with a raw value, while which
        // = 7 selects it with a table value.
        const double factor = (which & 8) != 0 ? in.f64() : fuzz::kFactors[in.byte() % 22];
        unit.setFactor(factor);
        const bool zero = factor == 0.0;
        // A zero factor must be stored as 1 with exactly one report; any other factor, including
        // non-finite raw ones, must be stored as given with none.
        FUZZ_REQUIRE(fuzz::sameDouble(unit.getFactor(), zero ? 1.0 : factor) &&
                         fuzz::assertionReports().size() == (zero ? 1u : 0u),
                     "setFactor stores the factor, a zero one as 1 with \"pFactor\"",
                     m_log + fuzz::describeAssertions());
        break;
      }
      case 1:
        unit.setPrecision(in.i32());
        break;
      case 2:
        unit.incrementPrecision();
        break;
      case 3: {
        // A signed byte, so powers range from -128 to 127; zero must be stored as 1 with one
        // report.
        const int power = static_cast<std::int8_t>(in.byte());
        unit.setPower(power);
        FUZZ_REQUIRE(unit.getPower() == (power == 0 ? 1 : power) &&
                         fuzz::assertionReports().size() == (power == 0 ? 1u : 0u),
                     "setPower stores the power, a zero one as 1 with \"0\"", m_log + fuzz::describeAssertions());
        break;
      }
      case 4:
        unit.setSymbol(TorString(in.shortText()));
        break;
      case 5: {
        const int key = in.i32();
        unit.setUnitKey(key);
        FUZZ_REQUIRE(unit.getUnitKey() == key, "setUnitKey stores the key", m_log);
        break;
      }
      default: {
        const int use = in.i32();
        unit.setUseRegionalSettings(use);
        FUZZ_REQUIRE(unit.getUseRegionalSettings() == use, "setUseRegionalSettings stores the value", m_log);
        break;
      }
    }
    // Cases 0 and 3 were already checked for their reports above; every other setter must report
    // nothing.
    FUZZ_REQUIRE(which % 7 == 0 || which % 7 == 3 || fuzz::assertionReports().empty(),
                 "the precision, symbol, key and regional setters report nothing", m_log + fuzz::describeAssertions());
    slot.settings = fuzz::SettingsSnapshot(unit);
  }

  // Runs the display, validation and reading paths on a unit that may have been through many
  // changes. Only the plain display is checked, for well-formedness once the unit's symbol is
  // removed; the other results are discarded and only need to run to completion.
  void use(Slot& slot) {
    if (slot.unit == nullptr) {
      return;
    }
    const TorString shown = slot.unit->getDisplayStringWithUnits(1234.5678, 1);
    const TorString plain = slot.unit->getDisplayString(-0.5, 0, 0, 0, 0, L' ');
    std::string why;
    FUZZ_REQUIRE(fuzz::isWellFormed(fuzz::withoutSymbol(*slot.unit, fuzz::kindOf(*slot.unit), plain.str()), why),
                 "outputs are well-formed wide text", "display of a chained unit: " + why + " in \"" +
                     fuzz::printable(plain) + "\" after" + m_log);
    slot.unit->isValidInput(shown);
    (void)fuzz::readQuantity(*slot.unit, fuzz::kindOf(*slot.unit), shown);
  }

  // The expected answer comes from the two units' live family bits, not from their classes.
  void compare(const Slot& a, const Slot& b) {
    if (a.unit == nullptr || b.unit == nullptr) {
      return;
    }
    FUZZ_REQUIRE((*a.unit == *b.unit) == (familyOf(*a.unit) == familyOf(*b.unit) ? 1 : 0),
                 "operator== compares the families", m_log);
  }

  // Compares each occupied slot with its own baseline; empty slots are skipped.
  void requireIndependent() const {
    for (const Slot& slot : m_slots) {
      if (slot.unit != nullptr) {
        FUZZ_REQUIRE(fuzz::SettingsSnapshot(*slot.unit) == slot.settings, "units are independent of each other",
                     m_log);
      }
    }
  }

  // All eight start null, so the first operations on a slot either create a unit or do nothing.
  Slot m_slots[kSlots];
  std::string m_log;
};

}  // namespace

// The assertion scope is declared before the chain, so it is destroyed after it, and the
// removeUnit calls made by the chain's destructor still happen inside the scope.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::AssertionScope assertions;
  fuzz::Input in(data, size);
  Chain chain;
  chain.run(in);
  return 0;
}
