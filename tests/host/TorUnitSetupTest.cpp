// TorUnitSetup's one-scan reading and its display written into a buffer,
// against the unit's own calls; the refusals of a text in the front ends' words.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TorUnitCatalogue.h"
#include "TorUnitInput.h"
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

struct RefusalCase {
  const char* selection;
  std::wstring text;
  bool entry;
  TorUnitInput::eReason reason;
  std::size_t position;
  const char* message;
};

const RefusalCase kRefusalCases[] = {
    // The selection as it was asked for, a number no row names too.
    {"8005:4003", L"abc", false, TorUnitInput::eReasonNumberExpected, 0,
     "not a valid 8005:4003 text: abc: at character 1, a number is expected here"},
    {"Length:Fractional-Inch", L"5' 6 1/0\"", false, TorUnitInput::eReasonZeroDenominator, 7,
     "not a valid Length:Fractional-Inch text: 5' 6 1/0\": at character 8, the denominator of a fraction cannot be 0"},
    {"length", L"-", false, TorUnitInput::eReasonNumberExpected, 1,
     "not a valid length text: -: incomplete: at character 2, a number is expected here"},
    {"length", L"12 im", true, TorUnitInput::eReasonUnknownWord, 3,
     "not a complete length entry: 12 im: at character 4, \"im\" is no unit word: did you mean \"in\"?"},
    {"length", L"10 / 0", true, TorUnitInput::eReasonDivisionByZero, 6,
     "not a complete length entry: 10 / 0: incomplete: at character 7, a division by zero"},
    // Blank is no value, also where the feet-inch check reads the empty text as 0, and in an entry.
    {"length:fractional-inch", L"", false, TorUnitInput::eReasonEmptyText, 0,
     "not a valid length:fractional-inch text: the text is empty"},
    {"length", L" \t", true, TorUnitInput::eReasonEmptyText, 0, "not a valid length text: the text is empty"},
    // A byte-order mark is nothing in the message; the position counts it.
    {"length", L"\uFEFF5x", false, TorUnitInput::eReasonUnexpectedCharacter, 2,
     "not a valid length text: 5x: at character 2, \"x\" cannot stand here"},
    {"length", L"\uFEFF ", false, TorUnitInput::eReasonEmptyText, 0, "not a valid length text: the text is empty"},
    // The text as a message shows it: control characters as "?", 60 characters at most, UTF-8 beyond ASCII.
    {"length", L"1\t2", false, TorUnitInput::eReasonUnexpectedCharacter, 2,
     "not a valid length text: 1?2: at character 3, \"2\" cannot stand here"},
    {"length", std::wstring(60, L'1') + L"x", false, TorUnitInput::eReasonUnexpectedCharacter, 60,
     "not a valid length text: 111111111111111111111111111111111111111111111111111111111111...: at character 61, "
     "\"x\" cannot stand here"},
    {"length:fractional-inch", L"5\u2032 6\"", false, TorUnitInput::eReasonUnexpectedCharacter, 1,
     "not a valid length:fractional-inch text: 5\xE2\x80\xB2 6\": at character 2, \"\xE2\x80\xB2\" cannot stand here"},
    // What is read is no refusal.
    {"length", L"12.5", false, TorUnitInput::eReasonNone, 0, ""},
    {"length:fractional-inch", L"\uFEFF3 + 250mm", true, TorUnitInput::eReasonNone, 0, ""},
};

TEST(TorUnitSetup, describeRefusalWordsWhereAndWhyATextIsNotRead) {
  for (const RefusalCase& c : kRefusalCases) {
    SCOPED_TRACE(std::string(c.selection) + (c.entry ? " entry " : " text ") + TorUnitSetup::toUtf8(c.text));
    const TorUnitSetup setup(c.selection, TorUnitSettings());
    ASSERT_TRUE(setup.isMade()) << setup.getError();
    const TorUnitSetup::Refusal refusal = setup.describeRefusal(TorString(c.text), c.entry);
    EXPECT_EQ(refusal.message, c.message);
    EXPECT_EQ(refusal.reason, c.reason);
    EXPECT_EQ(refusal.position, c.position);
  }
}

TEST(TorUnitSetup, toUtf8EncodesEveryCodePointAndReplacesLoneSurrogates) {
  const struct {
    std::wstring text;
    const char* utf8;
  } cases[] = {
      {L"12\u00B030'", "12\xC2\xB0" "30'"},                 // two bytes
      {L"5\u2032", "5\xE2\x80\xB2"},                         // three
      {L"\U0001D45A", "\xF0\x9D\x91\x9A"},                   // four, from a UTF-16 pair where wchar_t has 2 bytes
      {std::wstring(1, static_cast<wchar_t>(0xD835)) + L"m", "\xEF\xBF\xBDm"},  // a first half alone
      {L"m" + std::wstring(1, static_cast<wchar_t>(0xDC5A)), "m\xEF\xBF\xBD"},  // a second half alone
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TorUnitSetup::toUtf8(c.text), c.utf8);
  }
}

}  // namespace
