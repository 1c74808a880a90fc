/*
 * Checks the factory that turns a quantity and a representation into a unit object. getNewUnit
 * picks a class, sets its power, may rewrite the caller's representation variable, and reports an
 * assertion when a pair has no class or asks a length for an angle. Units come back as independent
 * copies of per-class prototypes, so settings made on one never reach the next. changeUnit
 * releases a unit and creates another, and removeUnit releases one. A catalogue table drives one
 * check over every row, and the last tests cover the build and teardown order of the prototypes
 * and use from several threads.
 */
#include <atomic>
#include <thread>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "TorAssertionSites.h"
#include "TorUnitClasses.h"
#include "TorUnitPrototypes.h"
#include "UnitTestSupport.h"

using U = TorUnitTransform;
using unittest::AssertionRecorder;
using unittest::makeUnit;

namespace {

// One factory call and its outcome: the quantity and representation passed in, the power the unit
// must carry, and the representation expected in the caller's variable afterwards. The int32
// fields let rows hold values outside the enums, such as 9999 or 12345.
struct FactoryCase {
  std::int32_t units;
  std::int32_t representation;
  int power;
  std::int32_t representationAfter;
};

}  // namespace

// Every row here must give a TorUnitDecimal with factor 1 and precision 100. The power follows the
// quantity: area 2, volume 3, fourth power 4. The representation is rewritten to the metric form
// unless the caller asked for metric inside an imperial quantity.
TEST(TorUnitsTransformArray, metricDecimalRowsSetPowerAndWriteBack) {
  const FactoryCase cases[] = {
      {U::eUnitsLengthMetric, U::eReprLengthMetric, 1, U::eReprLengthMetric},
      // any other representation is served as metric and written back
      {U::eUnitsLengthMetric, 17, 1, U::eReprLengthMetric},
      // an unlisted quantity is a metric length
      {9999, U::eReprLengthFractionalInch, 1, U::eReprLengthMetric},
      {-1, U::eReprLengthMetric, 1, U::eReprLengthMetric},
      // metric within an imperial length keeps the caller's value
      {U::eUnitsLengthImperial, U::eReprLengthMetricInImperial, 1, U::eReprLengthMetricInImperial},
      {U::eUnitsAreaMetric, U::eReprLengthFractionalInch, 2, U::eReprAreaMetric},
      {U::eUnitsAreaImperial, U::eReprAreaMetricInImperial, 2, U::eReprAreaMetricInImperial},
      {U::eUnitsVolumeMetric, U::eReprVolumeMetric, 3, U::eReprVolumeMetric},
      {U::eUnitsVolumeMetricAlternate, U::eReprVolumeMetric, 3, U::eReprVolumeMetric},
      {U::eUnitsVolumeImperial, U::eReprVolumeMetricInImperial, 3, U::eReprVolumeMetricInImperial},
      {U::eUnitsVolumeImperialAlternate, U::eReprVolumeMetricInImperial, 3, U::eReprVolumeMetricInImperial},
      {U::eUnitsFourthPowerMetric, U::eReprFourthPowerMetric, 4, U::eReprFourthPowerMetric},
      {U::eUnitsFourthPowerImperial, U::eReprFourthPowerMetricInImperial, 4, U::eReprFourthPowerMetricInImperial},
      {U::eUnitsPlainDecimal, U::eReprLengthMetric, 1, U::eReprPlainDecimal},
      {U::eUnitsPlainDecimalAlternate, U::eReprLengthMetric, 1, U::eReprPlainDecimal},
      {U::eUnitsPlainDecimalThird, 12345, 1, U::eReprPlainDecimal},
  };
  // The recorder collects every assertion report while it lives. The final check therefore proves
  // that no row triggers one, not even an unlisted quantity such as 9999 or -1.
  AssertionRecorder recorder;
  for (const FactoryCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.units << "/" << c.representation);
    // The factory rewrites this local through its representation argument, and the local is then
    // compared with representationAfter.
    auto representation = static_cast<TorUnitTransform::eSystemRepresentation>(c.representation);
    unittest::UnitPtr unit(
        TorUnitsTransformArray::getNewUnit(static_cast<TorUnitTransform::eSystemUnits>(c.units), representation));
    ASSERT_NE(unit, nullptr);
    EXPECT_NE(dynamic_cast<TorUnitDecimal*>(unit.get()), nullptr);
    EXPECT_EQ(unit->getPower(), c.power);
    EXPECT_EQ(representation, c.representationAfter);
    EXPECT_EQ(unit->getFactor(), 1.0);
    EXPECT_EQ(unit->getPrecision(), 100);
  }
  EXPECT_TRUE(AssertionRecorder::reports().empty());
}

// Imperial rows get the fractional inch class when the representation asks for a fraction and the
// decimal inch class otherwise, both with factor 25.4. Any representation other than the two inch
// forms is rewritten to the decimal inch of the matching power.
TEST(TorUnitsTransformArray, imperialRowsServeTheInchUnits) {
  struct Case {
    std::int32_t units;
    std::int32_t representation;
    bool fractional;
    int power;
    std::int32_t representationAfter;
  };
  const Case cases[] = {
      {U::eUnitsLengthImperial, U::eReprLengthFractionalInch, true, 1, U::eReprLengthFractionalInch},
      {U::eUnitsLengthImperial, U::eReprLengthDecimalInch, false, 1, U::eReprLengthDecimalInch},
      // the default is the decimal inch, written back
      {U::eUnitsLengthImperial, 6, false, 1, U::eReprLengthDecimalInch},
      {U::eUnitsLengthImperial, U::eReprLengthMetric, false, 1, U::eReprLengthDecimalInch},
      {U::eUnitsAreaImperial, U::eReprAreaFractionalInch, true, 2, U::eReprAreaFractionalInch},
      {U::eUnitsAreaImperial, U::eReprAreaDecimalInch, false, 2, U::eReprAreaDecimalInch},
      {U::eUnitsAreaImperial, U::eReprAreaMetric, false, 2, U::eReprAreaDecimalInch},
      {U::eUnitsVolumeImperial, U::eReprVolumeFractionalInch, true, 3, U::eReprVolumeFractionalInch},
      {U::eUnitsVolumeImperialAlternate, U::eReprVolumeFractionalInch, true, 3, U::eReprVolumeFractionalInch},
      {U::eUnitsVolumeImperial, U::eReprVolumeDecimalInch, false, 3, U::eReprVolumeDecimalInch},
      {U::eUnitsVolumeImperialAlternate, U::eReprLengthFractionalInch, false, 3, U::eReprVolumeDecimalInch},
      {U::eUnitsFourthPowerImperial, U::eReprFourthPowerFractionalInch, true, 4, U::eReprFourthPowerFractionalInch},
      {U::eUnitsFourthPowerImperial, U::eReprFourthPowerDecimalInch, false, 4, U::eReprFourthPowerDecimalInch},
      {U::eUnitsFourthPowerImperial, U::eReprFourthPowerMetricFraction, false, 4, U::eReprFourthPowerDecimalInch},
  };
  AssertionRecorder recorder;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.units << "/" << c.representation);
    auto representation = static_cast<TorUnitTransform::eSystemRepresentation>(c.representation);
    unittest::UnitPtr unit(
        TorUnitsTransformArray::getNewUnit(static_cast<TorUnitTransform::eSystemUnits>(c.units), representation));
    ASSERT_NE(unit, nullptr);
    if (c.fractional) {
      EXPECT_NE(dynamic_cast<TorUnitFractalInch*>(unit.get()), nullptr);
      EXPECT_EQ(unit->getPrecision(), 4);  // quarter inches
    } else {
      EXPECT_NE(dynamic_cast<TorUnitInch*>(unit.get()), nullptr);
      EXPECT_EQ(unit->getPrecision(), 100);
    }
    EXPECT_EQ(unit->getPower(), c.power);
    EXPECT_EQ(unit->getFactor(), 25.4);
    EXPECT_EQ(unit->getUnitKey(), -1);
    EXPECT_EQ(representation, c.representationAfter);
  }
  EXPECT_TRUE(AssertionRecorder::reports().empty());
}

// Metric volume and metric fourth power have no class for these representations. getNewUnit
// returns null, leaves the representation as it was passed, and sends exactly one
// kNoClassForRepresentation report.
TEST(TorUnitsTransformArray, metricVolumeAndFourthPowerWithoutClassFail) {
  const FactoryCase cases[] = {
      {U::eUnitsVolumeMetric, U::eReprLengthMetric, 0, U::eReprLengthMetric},
      {U::eUnitsVolumeMetricAlternate, U::eReprVolumeFractionalInch, 0, U::eReprVolumeFractionalInch},
      {U::eUnitsFourthPowerMetric, U::eReprFourthPowerMetricInImperial, 0, U::eReprFourthPowerMetricInImperial},
      {U::eUnitsFourthPowerMetric, 0, 0, 0},
  };
  for (const FactoryCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.units << "/" << c.representation);
    // A fresh recorder for each row, so each row's single report is counted on its own.
    AssertionRecorder recorder;
    auto representation = static_cast<TorUnitTransform::eSystemRepresentation>(c.representation);
    EXPECT_EQ(TorUnitsTransformArray::getNewUnit(static_cast<TorUnitTransform::eSystemUnits>(c.units), representation),
              nullptr);
    EXPECT_EQ(representation, c.representationAfter);
    ASSERT_EQ(AssertionRecorder::reports().size(), 1u);
    EXPECT_TRUE(unittest::reportIs(AssertionRecorder::reports()[0], TorAssertionSites::kNoClassForRepresentation));
  }
}

// Two calls for the same row give distinct objects. Settings changed on the first appear neither
// on the second nor on a unit made afterwards, so the prototype itself is never handed out.
TEST(TorUnitsTransformArray, unitsAreIndependentCopiesOfThePrototype) {
  auto first = makeUnit(U::eUnitsLengthMetric, U::eReprLengthMetric);
  auto second = makeUnit(U::eUnitsLengthMetric, U::eReprLengthMetric);
  ASSERT_NE(first.get(), second.get());
  first->setFactor(1000.0);
  first->setPrecision(1);
  first->setSymbol(L"m");
  first->setUnitKey(7);
  first->setUseRegionalSettings(1);
  EXPECT_EQ(second->getFactor(), 1.0);
  auto later = makeUnit(U::eUnitsLengthMetric, U::eReprLengthMetric);
  EXPECT_EQ(later->getFactor(), 1.0);
  EXPECT_EQ(later->getPrecision(), 100);
  EXPECT_EQ(later->getSymbol(), TorString(L""));
  EXPECT_EQ(later->getUnitKey(), -1);
  EXPECT_EQ(later->getUseRegionalSettings(), 0);
}

TEST(TorUnitsTransformArray, changeUnitReleasesTheOldUnitAndStartsFresh) {
  auto representation = TorUnitTransform::eReprLengthMetric;
  TorUnitTransform* unit = TorUnitsTransformArray::getNewUnit(TorUnitTransform::eUnitsLengthMetric, representation);
  unit->setFactor(10.0);
  unit->setSymbol(L"cm");
  // changeUnit releases the old unit and returns a new one for the new quantity. The new unit
  // starts from prototype values rather than the old factor 10 and symbol cm, and the
  // representation is rewritten to the area form.
  unit = TorUnitsTransformArray::changeUnit(unit, TorUnitTransform::eUnitsAreaMetric, representation);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->getFactor(), 1.0);
  EXPECT_EQ(unit->getSymbol(), TorString(L""));
  EXPECT_EQ(unit->getPower(), 2);
  EXPECT_EQ(representation, TorUnitTransform::eReprAreaMetric);
  EXPECT_EQ(TorUnitsTransformArray::removeUnit(unit), 1);
  // With null there is nothing to release, and the call behaves like getNewUnit.
  unit = TorUnitsTransformArray::changeUnit(nullptr, TorUnitTransform::eUnitsLengthMetric, representation);
  ASSERT_NE(unit, nullptr);  // null simply creates
  EXPECT_EQ(TorUnitsTransformArray::removeUnit(unit), 1);
}

// removeUnit returns 0 for null and 1 for a unit it releases, and it accepts a clone just as it
// accepts a factory unit.
TEST(TorUnitsTransformArray, removeUnitReleasesFactoryUnitsAndClones) {
  EXPECT_EQ(TorUnitsTransformArray::removeUnit(nullptr), 0);
  auto representation = TorUnitTransform::eReprLengthMetric;
  TorUnitTransform* unit = TorUnitsTransformArray::getNewUnit(TorUnitTransform::eUnitsLengthMetric, representation);
  // A symbol long enough to live on the heap: the sanitizer build sees it leak
  // unless the complete object is destroyed.
  unit->setSymbol(L"a symbol well beyond the small-string buffer");
  // The clone carries the same heap-held symbol, so releasing both must destroy two complete
  // objects.
  TorUnitTransform* copy = unit->clone();
  EXPECT_EQ(copy->getSymbol(), unit->getSymbol());
  EXPECT_EQ(TorUnitsTransformArray::removeUnit(unit), 1);
  EXPECT_EQ(TorUnitsTransformArray::removeUnit(copy), 1);
}

// For the angle quantity the class follows the representation: radian, gon and
// degree-minute-second each get their own class, and anything else falls back to degrees. The
// representation is never rewritten, and every angle unit reports itself as metric, not
// fractional, and an angle.
TEST(TorUnitsTransformArray, angleRowServesEachAngleUnitAndKeepsTheRepresentation) {
  struct Case {
    std::int32_t representation;
    bool (*isExpectedClass)(const TorUnitTransform*);
  };
  const auto isDegree = [](const TorUnitTransform* u) { return dynamic_cast<const TorUnitDegree*>(u) != nullptr; };
  const Case cases[] = {
      {U::eReprAngleRadian, [](const TorUnitTransform* u) { return dynamic_cast<const TorUnitRadian*>(u) != nullptr; }},
      {U::eReprAngleDegree, isDegree},
      {U::eReprAngleGon, [](const TorUnitTransform* u) { return dynamic_cast<const TorUnitGon*>(u) != nullptr; }},
      {U::eReprAngleDegreeMinuteSecond,
       [](const TorUnitTransform* u) { return dynamic_cast<const TorUnitGradMinSec*>(u) != nullptr; }},
      {U::eReprLengthMetric, isDegree},
      {0, isDegree},
  };
  AssertionRecorder recorder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.representation);
    auto representation = static_cast<TorUnitTransform::eSystemRepresentation>(c.representation);
    unittest::UnitPtr unit(TorUnitsTransformArray::getNewUnit(TorUnitTransform::eUnitsAngle, representation));
    ASSERT_NE(unit, nullptr);
    EXPECT_TRUE(c.isExpectedClass(unit.get()));
    EXPECT_EQ(representation, c.representation);
    EXPECT_EQ(unit->getPower(), 1);
    EXPECT_EQ(unit->getFactor(), 1.0);
    EXPECT_EQ(unit->isAngle(), 1);
    EXPECT_EQ(unit->isMetric(), 1);
    EXPECT_EQ(unit->isFractional(), 0);
  }
  EXPECT_TRUE(AssertionRecorder::reports().empty());
  auto representation = TorUnitTransform::eReprAngleDegreeMinuteSecond;
  unittest::UnitPtr dms(TorUnitsTransformArray::getNewUnit(TorUnitTransform::eUnitsAngle, representation));
  EXPECT_EQ(dms->getPrecision(), 0);  // whole degrees until a precision is set
}

// When a length quantity, or an unlisted one, is asked for the degree representation, a
// TorUnitDegree with power 1 is still served, but only after one kAngleAskedOfLength report.
TEST(TorUnitsTransformArray, degreeAskedOfALengthIsServedAfterAnAssertion) {
  for (std::int32_t units : {std::int32_t{U::eUnitsLengthMetric}, std::int32_t{9999}}) {
    SCOPED_TRACE(units);
    AssertionRecorder recorder;
    auto representation = TorUnitTransform::eReprAngleDegree;
    unittest::UnitPtr unit(
        TorUnitsTransformArray::getNewUnit(static_cast<TorUnitTransform::eSystemUnits>(units), representation));
    EXPECT_NE(dynamic_cast<TorUnitDegree*>(unit.get()), nullptr);
    EXPECT_EQ(representation, TorUnitTransform::eReprAngleDegree);
    EXPECT_EQ(unit->getPower(), 1);
    ASSERT_EQ(AssertionRecorder::reports().size(), 1u);
    EXPECT_TRUE(unittest::reportIs(AssertionRecorder::reports()[0], TorAssertionSites::kAngleAskedOfLength));
  }
}

namespace {

// One enumerator per unit class, generated from the same TOR_UNIT_CLASSES list as the classes,
// plus kNone for a null result.
enum class Served {
  kNone,
#define SERVED_CLASS(name, quantity) k##name,
  TOR_UNIT_CLASSES(SERVED_CLASS)
#undef SERVED_CLASS
};

// Maps a unit to its enumerator by exact dynamic type. A subclass would therefore not match its
// base and would give kNone, and null also gives kNone.
Served servedClass(const TorUnitTransform* unit) {
  if (unit == nullptr) return Served::kNone;
  // typeid of the dereferenced polymorphic object yields its dynamic type; the null case has
  // already returned above.
  const std::type_info& type = typeid(*unit);
#define SERVED_CLASS_OF(name, quantity) \
  if (type == typeid(TorUnit##name)) return Served::k##name;
  TOR_UNIT_CLASSES(SERVED_CLASS_OF)
#undef SERVED_CLASS_OF
  return Served::kNone;
}

// A catalogue row: what is asked, which class must come back, its power, and the representation
// afterwards or kKept. It also holds the expression text of the expected assertion.
struct CatalogueCase {
  std::int32_t units;
  std::int32_t representation;
  Served served;
  int power;
  std::int32_t representationAfter;
  const wchar_t* assertion;  // nullptr: none
};

// No catalogue row passes -1 as its representation, so -1 can stand for "unchanged".
constexpr std::int32_t kKept = -1;  // the caller's representation stays

// Every row of the catalogue: each listed representation, then the default.
const CatalogueCase kCatalogue[] = {
    // metric length, and every quantity that is not listed
    {U::eUnitsLengthMetric, U::eReprLengthMetricFraction, Served::kFractalDecimal, 1, kKept, nullptr},
    {U::eUnitsLengthMetric, U::eReprAngleDegree, Served::kDegree, 1, kKept, L"false"},
    {U::eUnitsLengthMetric, U::eReprLengthMetric, Served::kDecimal, 1, U::eReprLengthMetric, nullptr},
    {U::eUnitsLengthMetric, U::eReprLengthMetricFractionInImperial, Served::kDecimal, 1, U::eReprLengthMetric, nullptr},
    {0, U::eReprLengthMetricFraction, Served::kFractalDecimal, 1, kKept, nullptr},
    {2001, U::eReprAngleDegree, Served::kDegree, 1, kKept, L"false"},
    {-7, 12345, Served::kDecimal, 1, U::eReprLengthMetric, nullptr},
    {2147483647, U::eReprLengthFractionalInch, Served::kDecimal, 1, U::eReprLengthMetric, nullptr},
    // imperial length
    {U::eUnitsLengthImperial, U::eReprLengthFractionalInch, Served::kFractalInch, 1, kKept, nullptr},
    {U::eUnitsLengthImperial, U::eReprLengthDecimalInch, Served::kInch, 1, U::eReprLengthDecimalInch, nullptr},
    {U::eUnitsLengthImperial, U::eReprLengthMetricInImperial, Served::kDecimal, 1, kKept, nullptr},
    {U::eUnitsLengthImperial, U::eReprLengthMetricFractionInImperial, Served::kFractalDecimal, 1, kKept, nullptr},
    // the metric fraction of a metric length is no fraction representation here
    {U::eUnitsLengthImperial, U::eReprLengthMetricFraction, Served::kInch, 1, U::eReprLengthDecimalInch, nullptr},
    {U::eUnitsLengthImperial, 6, Served::kInch, 1, U::eReprLengthDecimalInch, nullptr},
    // weight, angle
    {U::eUnitsWeightMetric, U::eReprAngleDegreeMinuteSecond, Served::kGram, 1, kKept, nullptr},
    {U::eUnitsWeightImperial, U::eReprLengthMetric, Served::kLbsOunces, 1, kKept, nullptr},
    {U::eUnitsAngle, U::eReprAngleRadian, Served::kRadian, 1, kKept, nullptr},
    {U::eUnitsAngle, U::eReprAngleDegree, Served::kDegree, 1, kKept, nullptr},
    {U::eUnitsAngle, U::eReprAngleGon, Served::kGon, 1, kKept, nullptr},
    {U::eUnitsAngle, U::eReprAngleDegreeMinuteSecond, Served::kGradMinSec, 1, kKept, nullptr},
    {U::eUnitsAngle, U::eReprLengthMetric, Served::kDegree, 1, kKept, nullptr},
    // areas
    {U::eUnitsAreaMetric, U::eReprAreaMetricFraction, Served::kFractalDecimal, 2, kKept, nullptr},
    {U::eUnitsAreaMetric, U::eReprAreaMetric, Served::kDecimal, 2, U::eReprAreaMetric, nullptr},
    {U::eUnitsAreaMetric, U::eReprLengthFractionalInch, Served::kDecimal, 2, U::eReprAreaMetric, nullptr},
    {U::eUnitsAreaImperial, U::eReprAreaFractionalInch, Served::kFractalInch, 2, kKept, nullptr},
    {U::eUnitsAreaImperial, U::eReprAreaDecimalInch, Served::kInch, 2, U::eReprAreaDecimalInch, nullptr},
    {U::eUnitsAreaImperial, U::eReprAreaMetricInImperial, Served::kDecimal, 2, kKept, nullptr},
    {U::eUnitsAreaImperial, U::eReprAreaMetric, Served::kInch, 2, U::eReprAreaDecimalInch, nullptr},
    // force, moment, stress
    {U::eUnitsForce, 0, Served::kKiloNewton, 1, kKept, nullptr},
    {U::eUnitsForceAlternate, U::eReprLengthMetric, Served::kKiloNewton, 1, kKept, nullptr},
    {U::eUnitsMoment, 0, Served::kKiloNewtonMeter, 1, kKept, nullptr},
    {U::eUnitsMomentAlternate, U::eReprPlainDecimal, Served::kKiloNewtonMeter, 1, kKept, nullptr},
    {U::eUnitsStress, 0, Served::kNewtonPerSquareMm, 1, kKept, nullptr},
    {U::eUnitsStressAlternate, U::eReprLengthDecimalInch, Served::kNewtonPerSquareMm, 1, kKept, nullptr},
    // volumes
    {U::eUnitsVolumeMetric, U::eReprVolumeMetric, Served::kDecimal, 3, kKept, nullptr},
    {U::eUnitsVolumeMetric, U::eReprVolumeMetricFraction, Served::kFractalDecimal, 3, kKept, nullptr},
    {U::eUnitsVolumeMetric, U::eReprVolumeMetricInImperial, Served::kNone, 0, kKept, L"bInserted"},
    {U::eUnitsVolumeMetricAlternate, U::eReprVolumeMetric, Served::kDecimal, 3, kKept, nullptr},
    {U::eUnitsVolumeMetricAlternate, U::eReprVolumeMetricFraction, Served::kFractalDecimal, 3, kKept, nullptr},
    {U::eUnitsVolumeMetricAlternate, U::eReprLengthMetric, Served::kNone, 0, kKept, L"bInserted"},
    {U::eUnitsVolumeImperial, U::eReprVolumeFractionalInch, Served::kFractalInch, 3, kKept, nullptr},
    {U::eUnitsVolumeImperial, U::eReprVolumeDecimalInch, Served::kInch, 3, U::eReprVolumeDecimalInch, nullptr},
    {U::eUnitsVolumeImperial, U::eReprVolumeMetricInImperial, Served::kDecimal, 3, kKept, nullptr},
    {U::eUnitsVolumeImperial, U::eReprVolumeMetric, Served::kInch, 3, U::eReprVolumeDecimalInch, nullptr},
    {U::eUnitsVolumeImperialAlternate, U::eReprVolumeFractionalInch, Served::kFractalInch, 3, kKept, nullptr},
    {U::eUnitsVolumeImperialAlternate, U::eReprVolumeDecimalInch, Served::kInch, 3, U::eReprVolumeDecimalInch, nullptr},
    {U::eUnitsVolumeImperialAlternate, U::eReprVolumeMetricInImperial, Served::kDecimal, 3, kKept, nullptr},
    {U::eUnitsVolumeImperialAlternate, U::eReprLengthFractionalInch,
     Served::kInch, 3, U::eReprVolumeDecimalInch, nullptr},
    // fourth powers
    {U::eUnitsFourthPowerMetric, U::eReprFourthPowerMetric, Served::kDecimal, 4, kKept, nullptr},
    {U::eUnitsFourthPowerMetric, U::eReprFourthPowerMetricFraction, Served::kFractalDecimal, 4, kKept, nullptr},
    {U::eUnitsFourthPowerMetric, U::eReprFourthPowerMetricInImperial, Served::kNone, 0, kKept, L"bInserted"},
    {U::eUnitsFourthPowerImperial, U::eReprFourthPowerFractionalInch, Served::kFractalInch, 4, kKept, nullptr},
    {U::eUnitsFourthPowerImperial, U::eReprFourthPowerDecimalInch,
     Served::kInch, 4, U::eReprFourthPowerDecimalInch, nullptr},
    {U::eUnitsFourthPowerImperial, U::eReprFourthPowerMetricInImperial, Served::kDecimal, 4, kKept, nullptr},
    {U::eUnitsFourthPowerImperial, U::eReprFourthPowerMetric,
     Served::kInch, 4, U::eReprFourthPowerDecimalInch, nullptr},
    // plain decimal quantities
    {U::eUnitsPlainDecimal, U::eReprLengthMetric, Served::kDecimal, 1, U::eReprPlainDecimal, nullptr},
    {U::eUnitsPlainDecimalAlternate, U::eReprAngleDegree, Served::kDecimal, 1, U::eReprPlainDecimal, nullptr},
    {U::eUnitsPlainDecimalThird, U::eReprLengthMetricFractionInImperial,
     Served::kDecimal, 1, U::eReprPlainDecimal, nullptr},
};

}  // namespace

// Each row runs under its own recorder. A row with an assertion must report that exact expression
// once. The line number tells the two sources apart: 368 when no unit is served, and 345 when a
// degree is served after the "false" report.
TEST(TorUnitsTransformArray, servesEveryRowOfTheCatalogue) {
  for (const CatalogueCase& c : kCatalogue) {
    SCOPED_TRACE(testing::Message() << "units " << c.units << ", representation " << c.representation);
    AssertionRecorder recorder;
    auto representation = static_cast<TorUnitTransform::eSystemRepresentation>(c.representation);
    unittest::UnitPtr unit(
        TorUnitsTransformArray::getNewUnit(static_cast<TorUnitTransform::eSystemUnits>(c.units), representation));
    EXPECT_EQ(servedClass(unit.get()), c.served);
    EXPECT_EQ(representation, c.representationAfter == kKept ? c.representation : c.representationAfter);
    const auto& reports = AssertionRecorder::reports();
    if (c.assertion == nullptr) {
      EXPECT_TRUE(reports.empty());
    } else {
      ASSERT_EQ(reports.size(), 1u);
      EXPECT_EQ(reports[0].expression, c.assertion);
      EXPECT_EQ(reports[0].line, c.served == Served::kNone ? 368u : 345u);
    }
    // Power is checked only when a unit came back. Rows that fail hold power 0, which is never
    // compared.
    if (unit != nullptr) {
      EXPECT_EQ(unit->getPower(), c.power);
    }
  }
}

// The starting values of each class's prototype. Fractional classes report their denominator,
// decimal ones report 100 for two decimals, and degree-minute-second reports 0.
TEST(TorUnitsTransformArray, everyUnitStartsFromItsPrototypeValues) {
  struct Start {
    std::int32_t units;
    std::int32_t representation;
    double factor;
    int precision;  // as getPrecision exchanges it
  };
  const Start starts[] = {
      {U::eUnitsLengthImperial, U::eReprLengthFractionalInch, 25.4, 4},  // fraction denominator 4
      {U::eUnitsLengthImperial, U::eReprLengthDecimalInch, 25.4, 100},   // two decimals
      {U::eUnitsLengthMetric, U::eReprLengthMetric, 1.0, 100},
      {U::eUnitsLengthMetric, U::eReprLengthMetricFraction, 1.0, 4},
      {U::eUnitsAngle, U::eReprAngleDegree, 1.0, 100},
      {U::eUnitsAngle, U::eReprAngleDegreeMinuteSecond, 1.0, 0},  // whole degrees
      {U::eUnitsAngle, U::eReprAngleRadian, 1.0, 100},
      {U::eUnitsAngle, U::eReprAngleGon, 1.0, 100},
      {U::eUnitsWeightImperial, 0, 1.0, 100},
      {U::eUnitsWeightMetric, 0, 1.0, 100},
      {U::eUnitsForce, 0, 1.0, 100},
      {U::eUnitsMoment, 0, 1.0, 100},
      {U::eUnitsStress, 0, 1.0, 100},
  };
  for (const Start& s : starts) {
    SCOPED_TRACE(testing::Message() << s.units << "/" << s.representation);
    auto unit = makeUnit(s.units, s.representation);
    ASSERT_NE(unit, nullptr);
    unit->setFactor(123.0);  // a changed unit does not change the next one
    unit->setPrecision(8);
    // A unit made after the first one was changed must still hold the prototype values: power 1,
    // key -1, regional settings off and an empty symbol.
    auto next = makeUnit(s.units, s.representation);
    EXPECT_EQ(next->getFactor(), s.factor);
    EXPECT_EQ(next->getPrecision(), s.precision);
    EXPECT_EQ(next->getPower(), 1);
    EXPECT_EQ(next->getUnitKey(), -1);
    EXPECT_EQ(next->getUseRegionalSettings(), 0);
    EXPECT_EQ(next->getSymbol().isEmpty(), 1);
  }
}

// Builds a private TorUnitPrototypes that reports each construction and destruction through a
// callback. The events must show all 13 classes built in load order and then destroyed in reverse
// order.
TEST(TorUnitsTransformArray, prototypesAreBuiltInLoadOrderAndDestroyedInReverse) {
  using UnitClass = TorUnitPrototypes::UnitClass;
  struct Event {
    UnitClass unitClass;
    bool built;
  };
  std::vector<Event> events;
  {
    // The lambda captures nothing, so it converts to a plain function pointer, and the vector
    // reaches it through the void* context. Leaving this block destroys the prototypes, which adds
    // the second half of the events.
    const TorUnitPrototypes prototypes(
        [](UnitClass unitClass, bool built, void* context) {
          static_cast<std::vector<Event>*>(context)->push_back({unitClass, built});
        },
        &events);
    EXPECT_EQ(prototypes.prototype(UnitClass::kGon).isAngle(), 1);
  }
  const UnitClass loadOrder[] = {
      UnitClass::kFractalInch, UnitClass::kInch,       UnitClass::kDecimal,         UnitClass::kFractalDecimal,
      UnitClass::kDegree,      UnitClass::kGradMinSec, UnitClass::kRadian,          UnitClass::kGon,
      UnitClass::kLbsOunces,   UnitClass::kGram,       UnitClass::kKiloNewton,      UnitClass::kKiloNewtonMeter,
      UnitClass::kNewtonPerSquareMm,
  };
  constexpr std::size_t kCount = sizeof(loadOrder) / sizeof(loadOrder[0]);
  // 13 classes give 26 events. Entry i is the build of loadOrder[i], and entry 13 + i is the
  // destruction of loadOrder[12 - i].
  ASSERT_EQ(events.size(), 2 * kCount);
  for (std::size_t i = 0; i < kCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(events[i].built);
    EXPECT_EQ(events[i].unitClass, loadOrder[i]);
    EXPECT_FALSE(events[kCount + i].built);
    EXPECT_EQ(events[kCount + i].unitClass, loadOrder[kCount - 1 - i]);
  }
}

TEST(TorUnitsTransformArray, servesAndUsesUnitsOnSeveralThreadsAtOnce) {
  // Each thread creates, configures, uses, changes and releases its own units
  // while the others do the same; every result must be what one thread alone gets.
  constexpr int kThreads = 4;
  // All threads increment this counter, so it is atomic. It is checked once after every thread has
  // been joined.
  constexpr int kRounds = 200;
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // Each thread captures its index t, so its metric unit gets a factor no other thread uses. A
    // setting leaking between threads would then show up in the read.
    threads.emplace_back([t, &failures] {
      for (int round = 0; round < kRounds; ++round) {
        auto representation = TorUnitTransform::eReprLengthFractionalInch;
        TorUnitTransform* inch =
            TorUnitsTransformArray::getNewUnit(TorUnitTransform::eUnitsLengthImperial, representation);
        // With denominator 16, 1689.1 mm is 1689.1 / 25.4 = 66.5 in. That shows as 5 feet 6 1/2
        // inches, and the same text reads back as 1689.1.
        inch->setPrecision(16);
        if (inch->getDisplayString(1689.1, 0, 0, 0, 0, L'-') != TorString(L"5'-6 1/2\"") ||
            inch->getMillimeters(L"5' 6 1/2\"") != 1689.1) {
          ++failures;
        }
        auto angle = TorUnitTransform::eReprAngleDegreeMinuteSecond;
        // The fractional inch is swapped for a degree-minute-second unit, and precision 3600 gives
        // seconds. So 12.5125 degrees becomes 12 degrees and 0.5125 × 60 = 30.75 minutes, which is
        // 30' and 0.75 × 60 = 45".
        inch = TorUnitsTransformArray::changeUnit(inch, TorUnitTransform::eUnitsAngle, angle);
        inch->setPrecision(3600);
        if (inch->getDisplayString(12.5125, 0, 0, 0, 0, L' ') != TorString(L"12\u00B030'45\"")) {
          ++failures;
        }
        auto metric = TorUnitTransform::eReprLengthMetric;
        TorUnitTransform* decimal =
            TorUnitsTransformArray::getNewUnit(TorUnitTransform::eUnitsLengthMetric, metric);
        decimal->setFactor(1000.0 + t);  // each thread its own setting
        // The read multiplies by the factor, so "2" with factor 1000 + t gives 2000 + 2t.
        if (decimal->getMillimeters(L"2") != 2.0 * (1000.0 + t)) {
          ++failures;
        }
        // Every unit created in a round is released within that round, including the one
        // changeUnit returned.
        TorUnitsTransformArray::removeUnit(decimal);
        TorUnitsTransformArray::removeUnit(inch);
      }
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  EXPECT_EQ(failures.load(), 0);
}
