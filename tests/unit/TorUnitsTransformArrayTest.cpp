#include <atomic>
#include <thread>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "TorUnitDecimal.h"
#include "TorUnitDegree.h"
#include "TorUnitFractalDecimal.h"
#include "TorUnitFractalInch.h"
#include "TorUnitGon.h"
#include "TorUnitGradMinSec.h"
#include "TorUnitGram.h"
#include "TorUnitInch.h"
#include "TorUnitKiloNewton.h"
#include "TorUnitKiloNewtonMeter.h"
#include "TorUnitLbsOunces.h"
#include "TorUnitNewtonPerSquareMm.h"
#include "TorUnitPrototypes.h"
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

namespace {

enum class Served { kNone, kFractalInch, kInch, kDecimal, kFractalDecimal, kDegree, kGradMinSec, kRadian, kGon,
                    kLbsOunces, kGram, kKiloNewton, kKiloNewtonMeter, kNewtonPerSquareMm };

Served servedClass(const TorUnitTransform* unit) {
  if (unit == nullptr) return Served::kNone;
  const std::type_info& type = typeid(*unit);
  if (type == typeid(TorUnitFractalInch)) return Served::kFractalInch;
  if (type == typeid(TorUnitInch)) return Served::kInch;
  if (type == typeid(TorUnitDecimal)) return Served::kDecimal;
  if (type == typeid(TorUnitFractalDecimal)) return Served::kFractalDecimal;
  if (type == typeid(TorUnitDegree)) return Served::kDegree;
  if (type == typeid(TorUnitGradMinSec)) return Served::kGradMinSec;
  if (type == typeid(TorUnitRadian)) return Served::kRadian;
  if (type == typeid(TorUnitGon)) return Served::kGon;
  if (type == typeid(TorUnitLbsOunces)) return Served::kLbsOunces;
  if (type == typeid(TorUnitGram)) return Served::kGram;
  if (type == typeid(TorUnitKiloNewton)) return Served::kKiloNewton;
  if (type == typeid(TorUnitKiloNewtonMeter)) return Served::kKiloNewtonMeter;
  if (type == typeid(TorUnitNewtonPerSquareMm)) return Served::kNewtonPerSquareMm;
  return Served::kNone;
}

struct CatalogueCase {
  std::int32_t units;
  std::int32_t representation;
  Served served;
  int power;
  std::int32_t representationAfter;
  const wchar_t* assertion;  // nullptr: none
};

constexpr std::int32_t kKept = -1;  // the caller's representation stays

// Every row of the catalogue: each listed representation, then the default.
const CatalogueCase kCatalogue[] = {
    // metric length, and every quantity that is not listed
    {5, 4, Served::kFractalDecimal, 1, kKept, nullptr},
    {5, 2006, Served::kDegree, 1, kKept, L"false"},
    {5, 3, Served::kDecimal, 1, 3, nullptr},
    {5, 5006, Served::kDecimal, 1, 3, nullptr},
    {0, 4, Served::kFractalDecimal, 1, kKept, nullptr},
    {2001, 2006, Served::kDegree, 1, kKept, L"false"},
    {-7, 12345, Served::kDecimal, 1, 3, nullptr},
    {2147483647, 1, Served::kDecimal, 1, 3, nullptr},
    // imperial length
    {20, 1, Served::kFractalInch, 1, kKept, nullptr},
    {20, 2, Served::kInch, 1, 2, nullptr},
    {20, 5, Served::kDecimal, 1, kKept, nullptr},
    {20, 5006, Served::kFractalDecimal, 1, kKept, nullptr},
    {20, 4, Served::kInch, 1, 2, nullptr},  // 4 is no fraction representation here
    {20, 6, Served::kInch, 1, 2, nullptr},
    // weight, angle
    {1009, 2008, Served::kGram, 1, kKept, nullptr},
    {1010, 3, Served::kLbsOunces, 1, kKept, nullptr},
    {2000, 2005, Served::kRadian, 1, kKept, nullptr},
    {2000, 2006, Served::kDegree, 1, kKept, nullptr},
    {2000, 2007, Served::kGon, 1, kKept, nullptr},
    {2000, 2008, Served::kGradMinSec, 1, kKept, nullptr},
    {2000, 3, Served::kDegree, 1, kKept, nullptr},
    // areas
    {3005, 3004, Served::kFractalDecimal, 2, kKept, nullptr},
    {3005, 3003, Served::kDecimal, 2, 3003, nullptr},
    {3005, 1, Served::kDecimal, 2, 3003, nullptr},
    {3020, 3001, Served::kFractalInch, 2, kKept, nullptr},
    {3020, 3002, Served::kInch, 2, 3002, nullptr},
    {3020, 3005, Served::kDecimal, 2, kKept, nullptr},
    {3020, 3003, Served::kInch, 2, 3002, nullptr},
    // force, moment, stress
    {3101, 0, Served::kKiloNewton, 1, kKept, nullptr},
    {3102, 3, Served::kKiloNewton, 1, kKept, nullptr},
    {3201, 0, Served::kKiloNewtonMeter, 1, kKept, nullptr},
    {3202, 7001, Served::kKiloNewtonMeter, 1, kKept, nullptr},
    {3300, 0, Served::kNewtonPerSquareMm, 1, kKept, nullptr},
    {3301, 2, Served::kNewtonPerSquareMm, 1, kKept, nullptr},
    // volumes
    {5003, 4003, Served::kDecimal, 3, kKept, nullptr},
    {5003, 4004, Served::kFractalDecimal, 3, kKept, nullptr},
    {5003, 4005, Served::kNone, 0, kKept, L"bInserted"},
    {8005, 4003, Served::kDecimal, 3, kKept, nullptr},
    {8005, 4004, Served::kFractalDecimal, 3, kKept, nullptr},
    {8005, 3, Served::kNone, 0, kKept, L"bInserted"},
    {5004, 4001, Served::kFractalInch, 3, kKept, nullptr},
    {5004, 4002, Served::kInch, 3, 4002, nullptr},
    {5004, 4005, Served::kDecimal, 3, kKept, nullptr},
    {5004, 4003, Served::kInch, 3, 4002, nullptr},
    {8016, 4001, Served::kFractalInch, 3, kKept, nullptr},
    {8016, 4002, Served::kInch, 3, 4002, nullptr},
    {8016, 4005, Served::kDecimal, 3, kKept, nullptr},
    {8016, 1, Served::kInch, 3, 4002, nullptr},
    // fourth powers
    {5103, 5003, Served::kDecimal, 4, kKept, nullptr},
    {5103, 5004, Served::kFractalDecimal, 4, kKept, nullptr},
    {5103, 5005, Served::kNone, 0, kKept, L"bInserted"},
    {5104, 5001, Served::kFractalInch, 4, kKept, nullptr},
    {5104, 5002, Served::kInch, 4, 5002, nullptr},
    {5104, 5005, Served::kDecimal, 4, kKept, nullptr},
    {5104, 5003, Served::kInch, 4, 5002, nullptr},
    // plain decimal quantities
    {7001, 3, Served::kDecimal, 1, 7001, nullptr},
    {7002, 2006, Served::kDecimal, 1, 7001, nullptr},
    {7003, 5006, Served::kDecimal, 1, 7001, nullptr},
};

}  // namespace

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
    if (unit != nullptr) {
      EXPECT_EQ(unit->getPower(), c.power);
    }
  }
}

TEST(TorUnitsTransformArray, everyUnitStartsFromItsPrototypeValues) {
  struct Start {
    std::int32_t units;
    std::int32_t representation;
    double factor;
    int precision;  // as getPrecision exchanges it
  };
  const Start starts[] = {
      {20, 1, 25.4, 4},      // fraction denominator 4
      {20, 2, 25.4, 100},    // two decimals
      {5, 3, 1.0, 100},      {5, 4, 1.0, 4},       {2000, 2006, 1.0, 100},
      {2000, 2008, 1.0, 0},  // whole degrees
      {2000, 2005, 1.0, 100}, {2000, 2007, 1.0, 100}, {1010, 0, 1.0, 100}, {1009, 0, 1.0, 100},
      {3101, 0, 1.0, 100},   {3201, 0, 1.0, 100},  {3300, 0, 1.0, 100},
  };
  for (const Start& s : starts) {
    SCOPED_TRACE(testing::Message() << s.units << "/" << s.representation);
    auto unit = makeUnit(s.units, s.representation);
    ASSERT_NE(unit, nullptr);
    unit->setFactor(123.0);  // a changed unit does not change the next one
    unit->setPrecision(8);
    auto next = makeUnit(s.units, s.representation);
    EXPECT_EQ(next->getFactor(), s.factor);
    EXPECT_EQ(next->getPrecision(), s.precision);
    EXPECT_EQ(next->getPower(), 1);
    EXPECT_EQ(next->getUnitKey(), -1);
    EXPECT_EQ(next->getUseRegionalSettings(), 0);
    EXPECT_EQ(next->getSymbol().isEmpty(), 1);
  }
}

TEST(TorUnitsTransformArray, prototypesAreBuiltInLoadOrderAndDestroyedInReverse) {
  using UnitClass = TorUnitPrototypes::UnitClass;
  struct Event {
    UnitClass unitClass;
    bool built;
  };
  std::vector<Event> events;
  {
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
  constexpr int kRounds = 200;
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &failures] {
      for (int round = 0; round < kRounds; ++round) {
        auto representation = TorUnitTransform::eReprLengthFractionalInch;
        TorUnitTransform* inch =
            TorUnitsTransformArray::getNewUnit(TorUnitTransform::eUnitsLengthImperial, representation);
        inch->setPrecision(16);
        if (inch->getDisplayString(1689.1, 0, 0, 0, 0, L'-') != TorString(L"5'-6 1/2\"") ||
            inch->getMillimeters(L"5' 6 1/2\"") != 1689.1) {
          ++failures;
        }
        auto angle = TorUnitTransform::eReprAngleDegreeMinuteSecond;
        inch = TorUnitsTransformArray::changeUnit(inch, TorUnitTransform::eUnitsAngle, angle);
        inch->setPrecision(3600);
        if (inch->getDisplayString(12.5125, 0, 0, 0, 0, L' ') != TorString(L"12\u00B030'45\"")) {
          ++failures;
        }
        auto metric = TorUnitTransform::eReprLengthMetric;
        TorUnitTransform* decimal =
            TorUnitsTransformArray::getNewUnit(TorUnitTransform::eUnitsLengthMetric, metric);
        decimal->setFactor(1000.0 + t);  // each thread its own setting
        if (decimal->getMillimeters(L"2") != 2.0 * (1000.0 + t)) {
          ++failures;
        }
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
