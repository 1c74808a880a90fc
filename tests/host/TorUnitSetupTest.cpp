// TorUnitSetup's one-scan reading and its display written into a buffer,
// against the unit's own calls.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TorUnitCatalogue.h"
#include "TorUnitSetup.h"
#include "TorUnitTransform.h"

namespace {

// Texts of every family, refused ones among them: what a display writes is
// added for each unit.
const wchar_t* const kTexts[] = {
    L"", L"  ", L"0", L"-0", L"+1.5", L"1.5", L" 12.345 ", L"1,5", L"1.234,5", L"1'234.5", L"1e3", L"1.5e-2",
    L"1e400", L"1/2", L"12 3/4", L"3/0", L"-", L"+", L".", L"abc", L"12abc", L"5'", L"5' 6 1/2\"", L"5'-6.50\"",
    L"-5'-6 1/2\"", L"6\"", L"12\u00B030'45\"", L"12\u00B0", L"-0\u00B030'", L"100", L"5 lb 3 oz", L"5 lb 3.20 oz",
    L"1 lb", L"3 oz", L"2.5 t", L"99999999999999999999999", L"0.1", L"1\u00B2", L"12 \u00B2", L"1 mm"};

// Values whose displays are added, in stored units.
const double kValues[] = {0.0, 1.0, -1689.1, 12.5125, 453.59232, 1234567.891, 0.0004, 1e300, -2.5e-7};

// The same bits: a reading is a double, never NaN for a complete text.
bool sameDouble(double a, double b) { return a == b && std::signbit(a) == std::signbit(b); }

TEST(TorUnitSetup, readAcceptedIsTheCheckAndTheGetterInOneScan) {
  for (std::size_t r = 0; r < TorUnitCatalogue::getRowCount(); ++r) {
    const TorUnitCatalogue::Row& row = TorUnitCatalogue::getRow(r);
    const std::string selection = std::string(row.quantity) + ":" + row.representation;
    for (const bool regional : {false, true}) {
      SCOPED_TRACE(selection + (regional ? " regional" : ""));
      TorUnitSettings settings;
      settings.regional = regional;
      const TorUnitSetup setup(selection, settings);
      ASSERT_TRUE(setup.isMade()) << setup.getError();
      TorUnitTransform& unit = setup.getUnit();
      std::vector<std::wstring> texts(std::begin(kTexts), std::end(kTexts));
      for (const double value : kValues) {
        texts.push_back(unit.getDisplayString(value, 0, 0, 0, 0, L'-').str());
        texts.push_back(unit.getDisplayString(value, 1, 0, 1, 1, L' ').str());
        texts.push_back(unit.getDisplayStringWithUnits(value, 0).str());
      }
      for (const std::wstring& typed : texts) {
        const TorString text(typed);
        double value = -7.0;
        const bool accepted = setup.readAccepted(text, value);
        EXPECT_EQ(accepted, unit.isValidInput(text) != 0) << typed;
        if (accepted) {
          EXPECT_TRUE(sameDouble(value, setup.read(text))) << value << " for the getter's " << setup.read(text);
        } else {
          EXPECT_EQ(value, -7.0);
        }
      }
    }
  }
}

TEST(TorUnitSetup, writeDisplayStringWritesWhatGetDisplayStringReturns) {
  const double values[] = {0.0, -0.0, 1689.1, -12.5125, 453.59232, 1e300, -1e-300, 0.0004, NAN, INFINITY};
  for (std::size_t r = 0; r < TorUnitCatalogue::getRowCount(); ++r) {
    const TorUnitCatalogue::Row& row = TorUnitCatalogue::getRow(r);
    const std::string selection = std::string(row.quantity) + ":" + row.representation;
    SCOPED_TRACE(selection);
    const TorUnitSetup setup(selection, TorUnitSettings());
    ASSERT_TRUE(setup.isMade()) << setup.getError();
    for (const double value : values) {
      for (int flags = 0; flags < 16; ++flags) {
        const wchar_t separator = flags % 3 == 0 ? L' ' : L'-';
        const std::wstring expected =
            setup.getUnit()
                .getDisplayString(value, flags & 1, (flags >> 1) & 1, (flags >> 2) & 1, (flags >> 3) & 1, separator)
                .str();
        // A room of 8 cuts the longer texts, which then fit the room their length asks.
        std::wstring written(8, L'#');
        std::size_t length = setup.writeDisplayString(value, flags & 1, (flags >> 1) & 1, (flags >> 2) & 1,
                                                      (flags >> 3) & 1, separator, written.data(), written.size());
        ASSERT_EQ(length, expected.size()) << value;
        EXPECT_EQ(written.substr(0, length), expected.substr(0, written.size()));
        if (length > written.size()) {
          written.assign(length, L'#');
          length = setup.writeDisplayString(value, flags & 1, (flags >> 1) & 1, (flags >> 2) & 1, (flags >> 3) & 1,
                                            separator, written.data(), written.size());
          EXPECT_EQ(written, expected);
        }
      }
    }
  }
}

}  // namespace
