#include <gtest/gtest.h>

#include "TorUnitDecimal.h"
#include "TorUnitDegree.h"
#include "TorUnitFractalInch.h"
#include "TorUnitGon.h"
#include "TorUnitGradMinSec.h"
#include "TorUnitInch.h"
#include "TorUnitRadian.h"
#include "UnitTestSupport.h"

using unittest::AssertionRecorder;
using unittest::makeUnit;

namespace {

struct FactoryCase {
  std::int32_t units;
  std::int32_t representation;
  int power;
  std::int32_t representationAfter;
};

}  // namespace

TEST(TorUnitsTransformArray, metricDecimalRowsSetPowerAndWriteBack) {
  const FactoryCase cases[] = {
      {5, 3, 1, 3},
      {5, 17, 1, 3},          // any other representation is served as metric and written back
      {9999, 1, 1, 3},        // an unlisted quantity is a metric length
      {-1, 3, 1, 3},
      {20, 5, 1, 5},          // metric within an imperial length keeps the caller's value
      {3005, 1, 2, 3003},
      {3020, 3005, 2, 3005},
      {5003, 4003, 3, 4003},
      {8005, 4003, 3, 4003},
      {5004, 4005, 3, 4005},
      {8016, 4005, 3, 4005},
      {5103, 5003, 4, 5003},
      {5104, 5005, 4, 5005},
      {7001, 3, 1, 7001},
      {7002, 3, 1, 7001},
      {7003, 12345, 1, 7001},
  };
  AssertionRecorder recorder;
  for (const FactoryCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.units << "/" << c.representation);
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

TEST(TorUnitsTransformArray, imperialRowsServeTheInchUnits) {
  struct Case {
    std::int32_t units;
    std::int32_t representation;
    bool fractional;
    int power;
    std::int32_t representationAfter;
  };
  const Case cases[] = {
      {20, 1, true, 1, 1},
      {20, 2, false, 1, 2},
      {20, 6, false, 1, 2},          // the default is the decimal inch, written back
      {20, 3, false, 1, 2},
      {3020, 3001, true, 2, 3001},
      {3020, 3002, false, 2, 3002},
      {3020, 3003, false, 2, 3002},
      {5004, 4001, true, 3, 4001},
      {8016, 4001, true, 3, 4001},
      {5004, 4002, false, 3, 4002},
      {8016, 1, false, 3, 4002},
      {5104, 5001, true, 4, 5001},
      {5104, 5002, false, 4, 5002},
      {5104, 5004, false, 4, 5002},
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

TEST(TorUnitsTransformArray, metricVolumeAndFourthPowerWithoutClassFail) {
  const FactoryCase cases[] = {
      {5003, 3, 0, 3}, {8005, 4001, 0, 4001}, {5103, 5005, 0, 5005}, {5103, 0, 0, 0},
  };
  for (const FactoryCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.units << "/" << c.representation);
    AssertionRecorder recorder;
    auto representation = static_cast<TorUnitTransform::eSystemRepresentation>(c.representation);
    EXPECT_EQ(TorUnitsTransformArray::getNewUnit(static_cast<TorUnitTransform::eSystemUnits>(c.units), representation),
              nullptr);
    EXPECT_EQ(representation, c.representationAfter);
    ASSERT_EQ(AssertionRecorder::reports().size(), 1u);
    EXPECT_EQ(AssertionRecorder::reports()[0].expression, L"bInserted");
    EXPECT_EQ(AssertionRecorder::reports()[0].file, L"Sources/Base/pimunitstransform/src/TorUnitsTransformArray");
    EXPECT_EQ(AssertionRecorder::reports()[0].line, 368u);
  }
}

TEST(TorUnitsTransformArray, unitsAreIndependentCopiesOfThePrototype) {
  auto first = makeUnit(5, 3);
  auto second = makeUnit(5, 3);
  ASSERT_NE(first.get(), second.get());
  first->setFactor(1000.0);
  first->setPrecision(1);
  first->setSymbol(L"m");
  first->setUnitKey(7);
  first->setUseRegionalSettings(1);
  EXPECT_EQ(second->getFactor(), 1.0);
  auto later = makeUnit(5, 3);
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
  unit = TorUnitsTransformArray::changeUnit(unit, TorUnitTransform::eUnitsAreaMetric, representation);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->getFactor(), 1.0);
  EXPECT_EQ(unit->getSymbol(), TorString(L""));
  EXPECT_EQ(unit->getPower(), 2);
  EXPECT_EQ(representation, TorUnitTransform::eReprAreaMetric);
  EXPECT_EQ(TorUnitsTransformArray::removeUnit(unit), 1);
  unit = TorUnitsTransformArray::changeUnit(nullptr, TorUnitTransform::eUnitsLengthMetric, representation);
  ASSERT_NE(unit, nullptr);  // null simply creates
  EXPECT_EQ(TorUnitsTransformArray::removeUnit(unit), 1);
}

TEST(TorUnitsTransformArray, removeUnitReleasesFactoryUnitsAndClones) {
  EXPECT_EQ(TorUnitsTransformArray::removeUnit(nullptr), 0);
  auto representation = TorUnitTransform::eReprLengthMetric;
  TorUnitTransform* unit = TorUnitsTransformArray::getNewUnit(TorUnitTransform::eUnitsLengthMetric, representation);
  // A symbol long enough to live on the heap: the sanitizer build sees it leak
  // unless the complete object is destroyed.
  unit->setSymbol(L"a symbol well beyond the small-string buffer");
  TorUnitTransform* copy = unit->clone();
  EXPECT_EQ(copy->getSymbol(), unit->getSymbol());
  EXPECT_EQ(TorUnitsTransformArray::removeUnit(unit), 1);
  EXPECT_EQ(TorUnitsTransformArray::removeUnit(copy), 1);
}

TEST(TorUnitsTransformArray, angleRowServesEachAngleUnitAndKeepsTheRepresentation) {
  struct Case {
    std::int32_t representation;
    bool (*isExpectedClass)(const TorUnitTransform*);
  };
  const auto isDegree = [](const TorUnitTransform* u) { return dynamic_cast<const TorUnitDegree*>(u) != nullptr; };
  const Case cases[] = {
      {2005, [](const TorUnitTransform* u) { return dynamic_cast<const TorUnitRadian*>(u) != nullptr; }},
      {2006, isDegree},
      {2007, [](const TorUnitTransform* u) { return dynamic_cast<const TorUnitGon*>(u) != nullptr; }},
      {2008, [](const TorUnitTransform* u) { return dynamic_cast<const TorUnitGradMinSec*>(u) != nullptr; }},
      {3, isDegree},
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

TEST(TorUnitsTransformArray, degreeAskedOfALengthIsServedAfterAnAssertion) {
  for (std::int32_t units : {5, 9999}) {
    SCOPED_TRACE(units);
    AssertionRecorder recorder;
    auto representation = TorUnitTransform::eReprAngleDegree;
    unittest::UnitPtr unit(
        TorUnitsTransformArray::getNewUnit(static_cast<TorUnitTransform::eSystemUnits>(units), representation));
    EXPECT_NE(dynamic_cast<TorUnitDegree*>(unit.get()), nullptr);
    EXPECT_EQ(representation, TorUnitTransform::eReprAngleDegree);
    EXPECT_EQ(unit->getPower(), 1);
    ASSERT_EQ(AssertionRecorder::reports().size(), 1u);
    EXPECT_EQ(AssertionRecorder::reports()[0].expression, L"false");
    EXPECT_EQ(AssertionRecorder::reports()[0].file, L"Sources/Base/pimunitstransform/src/TorUnitsTransformArray");
    EXPECT_EQ(AssertionRecorder::reports()[0].line, 345u);
  }
}
