#include "TorUnitCatalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "TorUnitSetup.h"
#include "TorUnitTransform.h"
#include "TorUnitsTransformArray.h"

// The factory serves each row as the catalogue names it, and keeps the representation asked for.
TEST(TorUnitCatalogue, everyRowIsServedAsItSays) {
  std::set<std::string> names;
  for (std::size_t i = 0; i < TorUnitCatalogue::getRowCount(); ++i) {
    const TorUnitCatalogue::Row& row = TorUnitCatalogue::getRow(i);
    const std::string name = TorUnitCatalogue::getName(row);
    SCOPED_TRACE(name);
    EXPECT_TRUE(names.insert(name).second) << "named twice";
    auto representation = static_cast<TorUnitTransform::eSystemRepresentation>(row.representationValue);
    TorUnitTransform* unit =
        TorUnitsTransformArray::getNewUnit(static_cast<TorUnitTransform::eSystemUnits>(row.units), representation);
    ASSERT_NE(unit, nullptr);
    EXPECT_STREQ(TorUnitCatalogue::getClassName(*unit), TorUnitCatalogue::getClassName(row));
    EXPECT_EQ(representation, row.representationValue);
    TorUnitsTransformArray::removeUnit(unit);
  }
  EXPECT_EQ(TorUnitCatalogue::getOtherUnitsNote(),
            "3102 as force, 3202 as moment, 3301 as stress, 7002 and 7003 as plain, 8005 as 5003 (volume:metric), "
            "8016 as 5004 (volume:decimal-inch), any other as 5 (length:metric)");
}

// A set-up unit starts with its row's factor and symbol and reads through its quantity's getter.
TEST(TorUnitCatalogue, setUpUnitsStartFromTheirRowAndReadThroughTheirGetter) {
  struct Case {
    const char* selection;
    const wchar_t* text;
    double value;
    double factor;
    const wchar_t* symbol;
  };
  const Case cases[] = {
      {"angle:gon", L"100", 90.0, 400.0, L"gon"},                   // getDegrees, a turn of 400 gon
      {"angle:dms", L"12\u00B030'", 12.5, 360.0, L""},              // its texts carry their marks
      {"weight:lb-oz", L"1 lb", 453.59232, 1.0, L"g"},              // getGrams, 16 ounces of 28.34952 g
      {"force", L"2.5", 2.5, 1.0, L"kN"},                           // getKiloNewton
      {"length:fractional-inch", L"2'", 609.6, 25.4, L""},          // getMillimeters, the class's own factor
      {"8005:4003", L"2.5", 2.5, 1.0, L"mm\u00B3"},                 // a number no row names: volume:metric
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selection);
    const TorUnitSetup setup(c.selection, TorUnitSettings());
    ASSERT_TRUE(setup.isMade()) << setup.getError();
    EXPECT_EQ(setup.read(TorString(c.text)), c.value);
    EXPECT_EQ(TorUnitCatalogue::read(setup.getUnit(), TorString(c.text)), c.value);
    EXPECT_EQ(setup.getUnit().getFactor(), c.factor);
    EXPECT_EQ(setup.getUnit().getSymbol().str(), c.symbol);
  }
}
