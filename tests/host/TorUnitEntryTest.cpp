// Entries through the exported interface: unit words, terms side by side,
// arithmetic, bare numbers in the field's display unit, the hyphen, where an
// entry goes wrong and why, regional numbers and exact values.

#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "TorUnitCatalogue.h"
#include "TorUnitEntry.h"
#include "UnitTestSupport.h"

namespace {

using Unit = TorUnitTransform;
using Input = TorUnitInput;

// A field that entries are read in: the units and representation go to unittest::makeUnit, the
// factor is set only when it is not 0, and a locale, when given, is installed for the unit's
// lifetime and also turns the unit's regional settings on.
struct Field {
  const char* name;
  std::int32_t units;
  std::int32_t representation;
  double factor = 0.0;           // 0: the unit's own
  const char* locale = nullptr;  // regional settings on in this locale
};

const Field kFractionalInch{"fractional inch", Unit::eUnitsLengthImperial, Unit::eReprLengthFractionalInch};
const Field kMillimetres{"millimetres", Unit::eUnitsLengthMetric, Unit::eReprLengthMetric};
// A factor of 1000 makes a bare number count as metres while values stay in millimetres, so "3 +
// 250mm" reads 3000 + 250 = 3250.
const Field kMetres{"metres", Unit::eUnitsLengthMetric, Unit::eReprLengthMetric, 1000.0};
// The German and French fields differ from kMillimetres only in the locale, so the same millimetre
// field is read with each region's number separators; a host without the locale skips their cases
// through prepare.
const Field kMillimetresGerman{"millimetres, de_DE", Unit::eUnitsLengthMetric, Unit::eReprLengthMetric, 0.0, "de_DE.UTF-8"};
const Field kMillimetresFrench{"millimetres, fr_FR", Unit::eUnitsLengthMetric, Unit::eReprLengthMetric, 0.0, "fr_FR.UTF-8"};
const Field kArea{"square millimetres", Unit::eUnitsAreaMetric, Unit::eReprAreaMetric};
const Field kVolume{"cubic millimetres", Unit::eUnitsVolumeMetric, Unit::eReprVolumeMetric};
const Field kDegrees{"degrees", Unit::eUnitsAngle, Unit::eReprAngleDegree};
const Field kDms{"degrees-minutes-seconds", Unit::eUnitsAngle, Unit::eReprAngleDegreeMinuteSecond};
const Field kPoundsOunces{"pounds and ounces", Unit::eUnitsWeightImperial, 0};
// These fields set a factor of 1.0 and pass 0 as representation; the cases then fix the internal
// unit by example: "2 kg" reads 2000 in kGrams, and "500 N" reads 0.5 in kForce.
const Field kGrams{"grams", Unit::eUnitsWeightMetric, 0, 1.0};
const Field kForce{"kN", Unit::eUnitsForce, 0, 1.0};
const Field kMoment{"kNm", Unit::eUnitsMoment, 0, 1.0};
const Field kStress{"N/mm2", Unit::eUnitsStress, 0, 1.0};

constexpr Input::eState kComplete = Input::eInputComplete;
constexpr Input::eState kIncomplete = Input::eInputIncomplete;
constexpr Input::eState kInvalid = Input::eInputInvalid;
// Casting -1 gives the largest size_t, which no real position reaches, so expectCases can tell it
// apart and put the text's length in its place.
constexpr std::size_t kEnd = static_cast<std::size_t>(-1);  // the text's length

// One expected outcome of reading a text in a field; the position kEnd stands for the text's end,
// and value is compared only for a complete entry, since any other entry must read 0.
struct EntryCase {
  const Field* field;
  const wchar_t* text;
  Input::eState state;
  std::size_t position;
  Input::eReason reason;
  double value;  // of a complete entry, in internal units
};

// Keeps the locale guard together with the unit, so the locale stays in force while the unit is
// used; members are destroyed in reverse order, so the unit goes before the locale is restored.
struct PreparedField {
  std::unique_ptr<unittest::ScopedUserLocale> locale;
  unittest::UnitPtr unit;
};

// Builds the unit a field describes; when the field's locale is not available it returns with a
// null unit, which the callers that check it take as a reason to skip the case.
PreparedField prepare(const Field& f) {
  PreparedField prepared;
  if (f.locale != nullptr) {
    prepared.locale = std::make_unique<unittest::ScopedUserLocale>(f.locale);
    // The unit is left null here, so no case runs under separators other than the ones it was
    // written for.
    if (!prepared.locale->available()) {
      return prepared;
    }
  }
  prepared.unit = unittest::makeUnit(f.units, f.representation);
  // A factor of 0 means the unit keeps its own, so setFactor is called only for a non-zero factor.
  if (f.factor != 0.0) {
    prepared.unit->setFactor(f.factor);
  }
  // Regional settings are switched on (1) only for fields that name a locale; every other field
  // has them off (0).
  prepared.unit->setUseRegionalSettings(f.locale != nullptr ? 1 : 0);
  return prepared;
}

// A sum of a few terms is within 4 units in the last place; one term is exact.
void expectValue(double value, double expected) {
  // The tolerance is 4 ulps of the expected value: for 1765.3 it is 4 * 1765.3 * 2^-52, about
  // 1.57e-12. An expected 0 gives a tolerance of 0, so cancelling sums must read exactly 0.
  EXPECT_NEAR(value, expected, 4.0 * std::fabs(expected) * 2.220446049250313e-16) << "reads " << value;
}

void expectCases(const EntryCase* first, const EntryCase* last) {
  for (const EntryCase* c = first; c != last; ++c) {
    // Names the field and the text, so a failure inside the loop tells which case it came from.
    SCOPED_TRACE(testing::Message() << c->field->name << " " << testing::PrintToString(std::wstring(c->text)));
    PreparedField prepared = prepare(*c->field);
    // Cases in a locale the host lacks are skipped, not failed.
    if (prepared.unit == nullptr) {
      continue;  // the locale is missing here
    }
    const TorString text(c->text);
    const TorUnitEntry entry(*prepared.unit, text);
    EXPECT_EQ(entry.getState(), c->state);
    // kEnd is resolved against the TorString's own length, the same text the entry read.
    EXPECT_EQ(entry.getPosition(), c->position == kEnd ? text.str().size() : c->position);
    // On a wrong reason the entry's message is printed, so the failure shows what the library
    // said.
    EXPECT_EQ(entry.getReason(), c->reason) << testing::PrintToString(std::wstring(entry.getMessage()));
    // A complete entry is checked within a few ulps; an incomplete or invalid one must hold
    // exactly 0, not a partial sum.
    if (c->state == kComplete) {
      expectValue(entry.getValue(), c->value);
    } else {
      EXPECT_EQ(entry.getValue(), 0.0);
    }
  }
}

// Deduces N from the array, so each test passes its cases array by name.
template <std::size_t N>
void expectCases(const EntryCase (&cases)[N]) {
  expectCases(cases, cases + N);
}

const Input::eReason kNone = Input::eReasonNone;

TEST(TorUnitEntry, headerExamples) {
  // In the inch field "5'6\" + 3 1/2\"" is 66 + 3.5 = 69.5 in, and 69.5 * 25.4 = 1765.3 mm; "12
  // im" fails at 3, where the word starts; "(1+2" is incomplete at 4, its end, since typing on can
  // still close it.
  const EntryCase cases[] = {
      {&kFractionalInch, L"150 mm", kComplete, kEnd, kNone, 150.0},
      {&kFractionalInch, L"5'6\" + 3 1/2\"", kComplete, kEnd, kNone, 1765.3},
      {&kFractionalInch, L"12 im", kInvalid, 3, Input::eReasonUnknownWord, 0.0},
      {&kFractionalInch, L"2\u00B0", kInvalid, 1, Input::eReasonOtherQuantity, 0.0},
      {&kFractionalInch, L"(1+2", kIncomplete, 4, Input::eReasonNumberExpected, 0.0},
      {&kMetres, L"3 + 250mm", kComplete, kEnd, kNone, 3250.0},
  };
  expectCases(cases);
}

TEST(TorUnitEntry, theUnitsOwnTextsAreEntriesWithTheirReading) {
  // "5' 6 1/2\"" is 66.5 in = 1689.1 mm; "12°30'15\"" is 12 + 30/60 + 15/3600 = 12.5041666…;
  // "+1e3" in the kN field reads 1000 with the leading sign and the exponent.
  const EntryCase cases[] = {
      {&kFractionalInch, L"5' 6 1/2\"", kComplete, kEnd, kNone, 1689.1},
      {&kFractionalInch, L"5 6", kComplete, kEnd, kNone, 1676.4},   // feet and inches without marks
      {&kFractionalInch, L"5' 6 1/", kIncomplete, kEnd, Input::eReasonNumberExpected, 0.0},
      {&kDms, L"12\u00B030'15\"", kComplete, kEnd, kNone, 12.504166666666666},
      {&kDegrees, L"370", kComplete, kEnd, kNone, 10.0},            // reduced, as the unit reads it
      {&kPoundsOunces, L"5 lb 3", kComplete, kEnd, kNone, 2353.01016},
      {&kForce, L"+1e3", kComplete, kEnd, kNone, 1000.0},
  };
  expectCases(cases);
}

// An entry asks the unit's own check only of texts whose letters and signs
// an own text may hold: the own texts with letters, signs and separators keep
// their reading to the last bit.
TEST(TorUnitEntry, ownTextsWithLettersSignsAndSeparatorsKeepTheirExactReading) {
  struct Own {
    const Field* field;
    const wchar_t* text;
  };
  const Own kOwn[] = {
      {&kDms, L"12d30'"},           {&kDms, L"12.5 deg"},          {&kDegrees, L"1.5e+2"},
      {&kForce, L" +1.5E+3 "},      {&kPoundsOunces, L"5 lbs 3.5 oz"}, {&kFractionalInch, L"5'-6-1/2\""},
      {&kMillimetresGerman, L" +1.234,5"}, {&kMillimetresFrench, L" +1 234,5"},
  };
  for (const Own& own : kOwn) {
    SCOPED_TRACE(testing::Message() << own.field->name << " " << testing::PrintToString(std::wstring(own.text)));
    PreparedField prepared = prepare(*own.field);
    if (prepared.unit == nullptr) {
      continue;  // the locale is missing here
    }
    const TorString text(own.text);
    // The unit itself must take the text, so the comparison below is between two readings of a
    // text the unit calls valid.
    ASSERT_EQ(prepared.unit->isValidInput(text), 1);
    const TorUnitEntry entry(*prepared.unit, text);
    EXPECT_EQ(entry.getState(), kComplete);
    // Equality, not nearness: the entry must give the very double TorUnitInput reads from the same
    // text in the same unit.
    EXPECT_EQ(entry.getValue(), Input(*prepared.unit, text).getValue());
  }
}

TEST(TorUnitEntry, unitWordsOfTheFieldsQuantity) {
  // Values are in the field's internal unit: "2 ft" is 2 * 304.8 = 609.6 mm, "12 ¾\"" is 12.75 *
  // 25.4 = 323.85, and "1 ft^2" is 304.8² = 92903.04 mm². "2 m" in an area field is incomplete at
  // its end because "²" may follow, while "2 m + 1" is invalid at 2. "1 ft^2 3-1/2 in²" adds 3.5 *
  // 645.16 = 2258.06 to give 95161.1. In kN, "500 N" is 0.5; in N/mm², "250 kPa" is 0.25.
  const EntryCase cases[] = {
      {&kFractionalInch, L"150mm", kComplete, kEnd, kNone, 150.0},
      {&kMillimetres, L"2 ft", kComplete, kEnd, kNone, 609.6},
      {&kMillimetres, L"12 \u00BE\"", kComplete, kEnd, kNone, 323.85},
      {&kMillimetres, L"5\u2032 6\u00BD\u2033", kComplete, kEnd, kNone, 1689.1},
      {&kMillimetres, L"1\u20442 in", kComplete, kEnd, kNone, 12.7},        // the fraction slash
      {&kMillimetres, L"1 mi", kComplete, kEnd, kNone, 1609344.0},
      {&kMillimetres, L"10 mil", kComplete, kEnd, kNone, 0.254},
      {&kMillimetres, L"3 yards", kComplete, kEnd, kNone, 2743.2},
      {&kMillimetres, L"5 \u00B5m", kComplete, kEnd, kNone, 0.005},
      {&kMillimetres, L"0.1 in", kComplete, kEnd, kNone, 2.54},
      {&kArea, L"2 m\u00B2", kComplete, kEnd, kNone, 2e6},
      {&kArea, L"1 ft^2", kComplete, kEnd, kNone, 92903.04},
      {&kArea, L"2 m + 1", kInvalid, 2, Input::eReasonOtherQuantity, 0.0},     // a length in an area field
      {&kArea, L"2 m", kIncomplete, kEnd, Input::eReasonUnfinished, 0.0},      // on the way to "2 m²"
      {&kArea, L"1 ft^2 3-", kIncomplete, kEnd, Input::eReasonNumberExpected, 0.0},  // to "1 ft^2 3-1/2 in\u00B2"
      {&kArea, L"1 ft^2 3-1/2 in\u00B2", kComplete, kEnd, kNone, 95161.1},
      {&kVolume, L"1 l", kComplete, kEnd, kNone, 1e6},
      {&kVolume, L"1 in\u00B3", kComplete, kEnd, kNone, 16387.064},
      {&kDegrees, L"100 gon", kComplete, kEnd, kNone, 90.0},
      {&kDegrees, L"0.5 turn", kComplete, kEnd, kNone, 180.0},
      {&kDegrees, L"1 rad", kComplete, kEnd, kNone, 57.29577951308232},
      {&kGrams, L"1 st", kComplete, kEnd, kNone, 6350.29248},
      {&kGrams, L"2 kg", kComplete, kEnd, kNone, 2000.0},
      {&kForce, L"1 kip", kComplete, kEnd, kNone, 4.4482216152605},
      {&kForce, L"500 N", kComplete, kEnd, kNone, 0.5},
      {&kMoment, L"1000 N\u00B7m", kComplete, kEnd, kNone, 1.0},
      {&kMoment, L"1 kip\u00B7ft", kComplete, kEnd, kNone, 1.3558179483314004},
      {&kStress, L"1 ksi", kComplete, kEnd, kNone, 6.894757293168361},
      {&kStress, L"2 N/mm\u00B2", kComplete, kEnd, kNone, 2.0},
      {&kStress, L"250 kPa", kComplete, kEnd, kNone, 0.25},
  };
  expectCases(cases);
}

TEST(TorUnitEntry, termsSideBySideAddUnderOneSign) {
  // A sign before side-by-side terms covers the whole group: "-1m 10mm" is -(1000 + 10) = -1010. A
  // bare number after feet counts as inches, so "5' 6" is 66 in = 1676.4. "1m 10 + 1" fails at 3,
  // the bare "10", which only a unit word could finish.
  const EntryCase cases[] = {
      {&kMillimetres, L"2 ft 3 in", kComplete, kEnd, kNone, 685.8},
      {&kMillimetres, L"1m 10mm", kComplete, kEnd, kNone, 1010.0},
      {&kMillimetres, L"-1m 10mm", kComplete, kEnd, kNone, -1010.0},      // not -990
      {&kMillimetres, L"-2 ft 6 in", kComplete, kEnd, kNone, -762.0},
      {&kMillimetres, L"1mi 4\"", kComplete, kEnd, kNone, 1609445.6},
      {&kMillimetres, L"5' 6", kComplete, kEnd, kNone, 1676.4},           // a bare number after feet: inches
      {&kGrams, L"5 lb 3 oz 20 g", kComplete, kEnd, kNone, 2373.01016},
      {&kDms, L"12\u00B030", kComplete, kEnd, kNone, 12.5},
      {&kMillimetres, L"1m 10 + 1", kInvalid, 3, Input::eReasonUnexpectedCharacter, 0.0},
      {&kMillimetres, L"1m 10", kIncomplete, kEnd, Input::eReasonUnfinished, 0.0},   // on the way to "1m 10mm"
  };
  expectCases(cases);
}

TEST(TorUnitEntry, arithmeticWithPrecedenceAndDimensions) {
  // "2*3mm" reads 6 because the word binds to 3 alone. "2mm * 3mm" fails at 4, the "*", and "2 /
  // 3mm" fails at 2, the "/", because their dimensions do not fit a length. "2mm / 0" stays
  // incomplete while a digit or "-1/2" can still follow (2 / 0.5 = 4), but "2mm / 0 + 1" is
  // invalid at 6, the zero. The degree-minute-second sum is 135°11'30.5".
  const EntryCase cases[] = {
      {&kMillimetres, L"2*3mm", kComplete, kEnd, kNone, 6.0},             // the word binds to its number
      {&kMillimetres, L"1in/2", kComplete, kEnd, kNone, 12.7},
      {&kMillimetres, L"1 + 2 * 3", kComplete, kEnd, kNone, 7.0},
      {&kMillimetres, L"(1 + 2) * 3", kComplete, kEnd, kNone, 9.0},
      {&kMillimetres, L"6 \u00F7 4 \u00D7 2", kComplete, kEnd, kNone, 3.0},
      {&kMillimetres, L"3 \u2212 1", kComplete, kEnd, kNone, 2.0},
      {&kMillimetres, L"-(2 + 3)", kComplete, kEnd, kNone, -5.0},
      {&kMillimetres, L"6\" + 3/4\"", kComplete, kEnd, kNone, 171.45},
      {&kMillimetres, L"1 1/2 + 2 1/4", kComplete, kEnd, kNone, 3.75},
      {&kFractionalInch, L"(1in + 500mil) * 2", kComplete, kEnd, kNone, 76.2},
      {&kFractionalInch, L"12 3/4 * 2", kComplete, kEnd, kNone, 647.7},
      {&kDms, L"130\u00B010'20.1\" + 5\u00B001'10.4\"", kComplete, kEnd, kNone, 135.0 + 11.0 / 60.0 + 30.5 / 3600.0},
      {&kMillimetres, L"2mm * 3mm", kInvalid, 4, Input::eReasonQuantityMismatch, 0.0},
      {&kMillimetres, L"2 / 3mm", kInvalid, 2, Input::eReasonQuantityMismatch, 0.0},
      {&kMillimetres, L"2mm / 0 + 1", kInvalid, 6, Input::eReasonDivisionByZero, 0.0},
      {&kMillimetres, L"2mm / 0", kIncomplete, kEnd, Input::eReasonDivisionByZero, 0.0},   // on the way to "/ 0.5"
      {&kMillimetres, L"2mm / 0-1", kIncomplete, kEnd, Input::eReasonDivisionByZero, 0.0},  // to "/ 0-1/2"
      {&kMillimetres, L"2mm / 0-1/2", kComplete, kEnd, kNone, 4.0},
      {&kMillimetres, L"2mm / 0.0-1", kInvalid, 6, Input::eReasonDivisionByZero, 0.0},
      {&kMillimetres, L"2\u00B0", kInvalid, 1, Input::eReasonOtherQuantity, 0.0},
      {&kForce, L"5 kg", kInvalid, 2, Input::eReasonOtherQuantity, 0.0},
  };
  expectCases(cases);
}

TEST(TorUnitEntry, bareNumbersAreInTheDisplayUnit) {
  // Bare numbers count in the display unit: in the fractional-inch field, 1 + 10mm + 1\" + 1.5in +
  // 500mil is 25.4 + 10 + 25.4 + 38.1 + 12.7 = 111.6 mm. In the degree-minute-second field, "1 +
  // 30'" is 1.5 degrees.
  const EntryCase cases[] = {
      {&kMetres, L"3 + 250mm", kComplete, kEnd, kNone, 3250.0},
      {&kMetres, L"2 * 3", kComplete, kEnd, kNone, 6000.0},
      {&kMillimetres, L"10+10mm", kComplete, kEnd, kNone, 20.0},
      {&kFractionalInch, L"1 + 10mm + 1\" + 1.5in + 500mil", kComplete, kEnd, kNone, 111.6},
      {&kDms, L"1 + 30'", kComplete, kEnd, kNone, 1.5},
  };
  expectCases(cases);
}

// What a bare number counts is kept between entries: a unit whose settings
// changed, or another unit read in between, must not see the last answer.
TEST(TorUnitEntry, aBareNumberFollowsTheSettingsOfTheUnitAskedNow) {
  const unittest::UnitPtr metres = unittest::makeUnit(Unit::eUnitsLengthMetric, Unit::eReprLengthMetric);
  const unittest::UnitPtr inches = unittest::makeUnit(Unit::eUnitsLengthImperial, Unit::eReprLengthFractionalInch);
  const unittest::UnitPtr degrees = unittest::makeUnit(Unit::eUnitsAngle, Unit::eReprAngleDegree);
  const TorString sum(L"3 + 1mm");
  // Reads the same text in whichever unit is passed and requires it to complete, so only the
  // unit's settings change between calls.
  const auto read = [&sum](Unit& unit) {
    const TorUnitEntry entry(unit, sum);
    EXPECT_EQ(entry.getState(), kComplete);
    return entry.getValue();
  };
  metres->setFactor(1000.0);
  // Factor 1000: 3 m + 1 mm = 3001; factor 10 then makes the bare 3 mean 30, giving 31.
  EXPECT_EQ(read(*metres), 3001.0);
  metres->setFactor(10.0);
  EXPECT_EQ(read(*metres), 31.0);
  // In the inch field 3 in is 76.2 mm, plus 1 mm gives 77.2. Reading metres again must still give
  // 31, not a value left over from the inch unit.
  EXPECT_EQ(read(*inches), 77.2);
  EXPECT_EQ(read(*metres), 31.0);
  // An angle entry read in between must not change what a bare number means in the inch field read
  // next.
  const TorUnitEntry angle(*degrees, TorString(L"3 + 30'"));
  EXPECT_EQ(angle.getValue(), 3.5);
  EXPECT_EQ(read(*inches), 77.2);
  inches->setUnitKey(1);  // a bare number in feet
  // With the unit key switched, the bare 3 is 3 ft = 914.4 mm, plus 1 mm gives 915.4.
  EXPECT_EQ(read(*inches), 915.4);
  inches->setPower(2);
  const TorUnitEntry area(*inches, TorString(L"3 + 1mm²"));
  // At power 2 the expected value comes from the unit's own reading of "1", so the bare 3 must
  // scale as the squared unit reads it.
  EXPECT_EQ(area.getValue(), 3 * inches->getMillimeters(TorString(L"1")) + 1);
}

TEST(TorUnitEntry, aHyphenWithoutBlanksMakesAMixedNumber) {
  // A hyphen with no blanks before a fraction makes a mixed number: "2-1/4" is 2.25, but "2 - 1/4"
  // is 1.75. "5'-6\"" joins the inches to the feet (66 in), "5' - 6\"" subtracts them (54 in =
  // 1371.6), and "5-3" with no fraction is 2.
  const EntryCase cases[] = {
      {&kMillimetres, L"2-1/4", kComplete, kEnd, kNone, 2.25},
      {&kMillimetres, L"2 - 1/4", kComplete, kEnd, kNone, 1.75},
      {&kMillimetres, L"6-1/2\"", kComplete, kEnd, kNone, 165.1},
      {&kMillimetres, L"5'-6\"", kComplete, kEnd, kNone, 1676.4},
      {&kMillimetres, L"5' - 6\"", kComplete, kEnd, kNone, 1371.6},
      {&kMillimetres, L"5-3", kComplete, kEnd, kNone, 2.0},
  };
  expectCases(cases);
}

TEST(TorUnitEntry, invalidAtTheFirstCharacterNoEntryHoldsIncompleteWhileOneCan) {
  // The position is the first character no continuation can save: "1 2 + 3" fails at 2 and "1+2)"
  // at 3, while "1 2" or "12 i" still could become valid text and stay incomplete. "" is
  // incomplete at 0. "3/0" is incomplete, but "3/0 mm" fails at 2, the zero.
  const EntryCase cases[] = {
      {&kMillimetres, L"12 im", kInvalid, 3, Input::eReasonUnknownWord, 0.0},   // not 12 m
      {&kMillimetres, L"12 i", kIncomplete, kEnd, Input::eReasonUnfinished, 0.0},
      {&kMillimetres, L"1 2 + 3", kInvalid, 2, Input::eReasonUnexpectedCharacter, 0.0},
      {&kMillimetres, L"1 2", kIncomplete, kEnd, Input::eReasonUnfinished, 0.0},  // "1 2/3" is a mixed number
      {&kMillimetres, L"(1)(2)", kInvalid, 3, Input::eReasonUnexpectedCharacter, 0.0},
      {&kMillimetres, L"1+2)", kInvalid, 3, Input::eReasonUnmatchedParenthesis, 0.0},
      {&kMillimetres, L"", kIncomplete, 0, Input::eReasonEmptyText, 0.0},
      {&kFractionalInch, L"5'6\" +", kIncomplete, kEnd, Input::eReasonNumberExpected, 0.0},
      {&kMillimetres, L"2*(", kIncomplete, kEnd, Input::eReasonNumberExpected, 0.0},
      {&kPoundsOunces, L"5 lb 3 o", kIncomplete, kEnd, Input::eReasonUnfinished, 0.0},
      {&kMillimetres, L"3/0", kIncomplete, kEnd, Input::eReasonZeroDenominator, 0.0},   // on the way to "3/05"
      {&kMillimetres, L"3/0 mm", kInvalid, 2, Input::eReasonZeroDenominator, 0.0},
      {&kMillimetres, L"1 # 2", kInvalid, 2, Input::eReasonUnexpectedCharacter, 0.0},
  };
  expectCases(cases);
}

TEST(TorUnitEntry, regionalNumbersWhereTheSettingsAreOn) {
  // With the German locale "," is the decimal mark and "." groups thousands: "1,5 m + 20 cm" is
  // 1500 + 200 = 1700, and "1,5 + 1" is 2.5, not two terms.
  const EntryCase cases[] = {
      {&kMillimetresGerman, L"1,5 m + 20 cm", kComplete, kEnd, kNone, 1700.0},
      {&kMillimetresGerman, L"1.234,5 mm", kComplete, kEnd, kNone, 1234.5},
      {&kMillimetresGerman, L"1,5 + 1", kComplete, kEnd, kNone, 2.5},   // "," is no operator
  };
  expectCases(cases);
}

// The gon field reads "300 + 100" as 360 degrees, one whole turn that it keeps, whereas the degree
// field reduces "300 + 100" to 40.
const Field kGon{"gon", Unit::eUnitsAngle, Unit::eReprAngleGon, 400.0};
const Field kRadians{"radians", Unit::eUnitsAngle, Unit::eReprAngleRadian, 6.283185307179586};

// The exact value of an entry rounded once: equal to the last bit.
void expectExactCases(const EntryCase* first, const EntryCase* last) {
  // Unlike expectCases, the value is compared with exact equality and the position is not checked;
  // incomplete cases here expect 0 as well.
  for (const EntryCase* c = first; c != last; ++c) {
    SCOPED_TRACE(testing::Message() << c->field->name << " " << testing::PrintToString(std::wstring(c->text)));
    PreparedField prepared = prepare(*c->field);
    // The locale is missing here.
    if (prepared.unit == nullptr) {
      continue;
    }
    const TorUnitEntry entry(*prepared.unit, TorString(c->text));
    EXPECT_EQ(entry.getState(), c->state);
    EXPECT_EQ(entry.getReason(), c->reason);
    EXPECT_EQ(entry.getValue(), c->value);
  }
}

template <std::size_t N>
void expectExactCases(const EntryCase (&cases)[N]) {
  expectExactCases(cases, cases + N);
}

// Sums and differences, products and quotients of exact numbers: no noise of
// a rounding per term, and a sum that cancels is 0.
TEST(TorUnitEntryExact, theWholeEntryIsRoundedOnce) {
  // The whole text is rounded once, not term by term: "0.3 - 0.1 - 0.2" must be exactly 0,
  // although in doubles it leaves about -2.8e-17. "5'6\" - 5'5 15/16\"" is 1/16 in = 1.5875, and
  // "1in / 3 * 3" returns to exactly 25.4. In the metre field "0.1 + 0.2" is exactly 300.
  const EntryCase cases[] = {
      {&kFractionalInch, L"5'6\" + 3 1/2\"", kComplete, kEnd, kNone, 1765.3},
      {&kMillimetres, L"2 ft 3 in", kComplete, kEnd, kNone, 685.8},
      {&kFractionalInch, L"(1in + 500mil) * 2", kComplete, kEnd, kNone, 76.2},
      {&kMillimetres, L"1m - 999.99mm", kComplete, kEnd, kNone, 0.01},
      {&kMillimetres, L"0.3 - 0.1 - 0.2", kComplete, kEnd, kNone, 0.0},
      {&kMillimetres, L"2.5 in - 2 in - 0.5 in", kComplete, kEnd, kNone, 0.0},
      {&kMillimetres, L"5'6\" - 5'5 15/16\"", kComplete, kEnd, kNone, 1.5875},
      {&kMillimetres, L"0 ft 0.03", kComplete, kEnd, kNone, 0.762},   // the bare inches as exact as the word
      {&kMillimetres, L"0 ft 0.03 in", kComplete, kEnd, kNone, 0.762},
      {&kMillimetres, L"1in / 3", kComplete, kEnd, kNone, 8.466666666666667},
      {&kMillimetres, L"1in / 3 * 3", kComplete, kEnd, kNone, 25.4},
      {&kMetres, L"0.1 + 0.2", kComplete, kEnd, kNone, 300.0},
      {&kGrams, L"5 lb 3.2 oz", kComplete, kEnd, kNone, 2358.680064},
      {&kMoment, L"123.45 lbf\u00B7ft - 123.45 lbf\u00B7ft", kComplete, kEnd, kNone, 0.0},   // past 64 bits
      {&kMillimetres, L"1e3 mm", kComplete, kEnd, kNone, 1000.0},
      {&kMetres, L"1.5E-3 m", kComplete, kEnd, kNone, 1.5},
      {&kMillimetres, L"2e+2 + 1", kComplete, kEnd, kNone, 201.0},
      {&kMillimetres, L"1e-400 mm * 1e400", kComplete, kEnd, kNone, 1.0},   // below the doubles on the way
      {&kMillimetres, L"12345678901234567890123 mm - 12345678901234567890122 mm", kComplete, kEnd, kNone, 1.0},
      {&kMillimetres, L"1e", kIncomplete, kEnd, Input::eReasonUnfinished, 0.0},
      {&kMillimetres, L"1e-", kIncomplete, kEnd, Input::eReasonUnfinished, 0.0},
  };
  expectExactCases(cases);
  PreparedField millimetres = prepare(kMillimetres);
  // Past the doubles an entry is not complete, but typing on may cancel it.
  for (const wchar_t* beyond : {L"1e400 mm", L"1e99999999 mm", L"2 * 1e308 mm", L"1e309mm-1e309m"}) {
    const TorUnitEntry entry(*millimetres.unit, TorString(beyond));
    EXPECT_EQ(entry.getState(), kIncomplete);
    EXPECT_EQ(entry.getReason(), Input::eReasonNumberTooLarge);
  }
  // Here both terms are 1e309 mm and cancel to 0. In the loop above the second term is 1e309 m,
  // which is 1e312 mm, so that difference still exceeds the range.
  EXPECT_EQ(TorUnitEntry(*millimetres.unit, TorString(L"1e309mm-1e309mm")).getValue(), 0.0);
}

// Sums at the bounds of each kind of integer the reader takes them in: one
// division below 2^53, 64-bit and 128-bit integers, the wide numbers; and at
// the ends of the doubles.
TEST(TorUnitEntryExact, sumsAtTheBoundsOfEachIntegerPathRoundOnce) {
  constexpr double kLargest = std::numeric_limits<double>::max();
  constexpr double kSmallest = std::numeric_limits<double>::denorm_min();
  // 9007199254740993 is 2^53 + 1, halfway between 2^53 and 2^53 + 2, so it rounds to the even
  // 2^53; adding 0.5 mm breaks the tie upward. The 2^64 - 1 and 2^128 - 1 sums cross the 64-bit
  // and 128-bit integer bounds. 1e-400 mm lies below the smallest denormal and reads 0.
  const EntryCase cases[] = {
      {&kMillimetres, L"9007199254740993 mm", kComplete, kEnd, kNone, 9007199254740992.0},   // a tie, to even
      {&kMillimetres, L"9007199254740993 mm + 0.5 mm", kComplete, kEnd, kNone, 9007199254740994.0},
      {&kMillimetres, L"18446744073709551615 mm + 1 mm", kComplete, kEnd, kNone, 18446744073709551616.0},
      {&kMillimetres, L"18446744073709551616 mm - 0.5 mm", kComplete, kEnd, kNone, 18446744073709551616.0},
      {&kMillimetres, L"340282366920938463463374607431768211455 mm + 1 mm", kComplete, kEnd, kNone,
       340282366920938463463374607431768211456.0},
      {&kMillimetres, L"340282366920938463463374607431768211457 mm - 340282366920938463463374607431768211456 mm",
       kComplete, kEnd, kNone, 1.0},
      {&kMillimetres, L"1.7976931348623157e308 mm", kComplete, kEnd, kNone, kLargest},
      {&kMillimetres, L"1.7976931348623157e308 mm - 1 mm", kComplete, kEnd, kNone, kLargest},
      {&kMillimetres, L"4.9406564584124654e-324 mm", kComplete, kEnd, kNone, kSmallest},
      {&kMillimetres, L"4.9406564584124654e-324 mm * 3", kComplete, kEnd, kNone, 3 * kSmallest},
      {&kMillimetres, L"1e-400 mm", kComplete, kEnd, kNone, 0.0},
  };
  expectExactCases(cases);
}

// A hyphen right after feet joins inches to them, and subtracts anything else.
TEST(TorUnitEntryExact, aHyphenAfterFeetJoinsOnlyInches) {
  // A hyphen right after feet is followed by inches only when the next term is bare or in inches:
  // "5 ft-6" is 66 in. Other units subtract: "6 ft-1 m" is 1828.8 - 1000 = 828.8, and "85 ft-0.5
  // mi" is 25908 - 804672 = -778764. A blank before the hyphen, as in "5' -6\"", also subtracts.
  const EntryCase cases[] = {
      {&kMillimetres, L"10 ft-2 ft", kComplete, kEnd, kNone, 2438.4},
      {&kMillimetres, L"6 ft-1 m", kComplete, kEnd, kNone, 828.8},
      {&kMillimetres, L"85 ft-0.5 mi", kComplete, kEnd, kNone, -778764.0},
      {&kMillimetres, L"5'-.5\"", kComplete, kEnd, kNone, 1536.7},
      {&kFractionalInch, L"5'-.5\"", kComplete, kEnd, kNone, 1536.7},
      {&kMillimetres, L"5 ft-6", kComplete, kEnd, kNone, 1676.4},
      {&kMillimetres, L"5'-6 1/2\"", kComplete, kEnd, kNone, 1689.1},
      {&kMillimetres, L"2 ft-1/2", kComplete, kEnd, kNone, 622.3},
      {&kMillimetres, L"5'-6mm", kComplete, kEnd, kNone, 1518.0},
      {&kMillimetres, L"5' -6\"", kComplete, kEnd, kNone, 1371.6},
  };
  expectExactCases(cases);
}

// An entry in an angle field leaves whole turns as the field's reading of a
// number does; the field's own marked texts keep their reading.
TEST(TorUnitEntryExact, anglesTakeOffWholeTurnsAsTheFieldReads) {
  // Whole turns come off a sum as off a single number, keeping the sign: "-300 - 100" is -40. "1
  // turn * 2" is 0. The unit's own text "400°" keeps 400, but a sum of marked degrees in the
  // degree-minute-second field, "300° + 100°", is reduced to 40.
  const EntryCase cases[] = {
      {&kDegrees, L"400", kComplete, kEnd, kNone, 40.0},
      {&kDegrees, L"300 + 100", kComplete, kEnd, kNone, 40.0},
      {&kDegrees, L"-300 - 100", kComplete, kEnd, kNone, -40.0},
      {&kDegrees, L"1 turn * 2", kComplete, kEnd, kNone, 0.0},
      {&kDegrees, L"400\u00B0", kComplete, kEnd, kNone, 400.0},   // the unit's own sexagesimal text
      {&kDms, L"300\u00B0 + 100\u00B0", kComplete, kEnd, kNone, 40.0},
      {&kGon, L"300 + 100", kComplete, kEnd, kNone, 360.0},       // gon: 400 gon, one turn, kept
      {&kGon, L"300\u00B0 + 100\u00B0", kComplete, kEnd, kNone, 400.0},
  };
  expectExactCases(cases);
  // Radians hold pi: the entry and the field's reading may part by a few
  // units in the last place of the angle before whole turns are taken off.
  PreparedField radians = prepare(kRadians);
  const TorUnitEntry seven(*radians.unit, TorString(L"7 + 0"));
  // 7 rad is about 401.07°, which reduces to 41.07; the tolerance is scaled by 401 because the
  // rounding happens at that size, before 360 is taken off.
  EXPECT_NEAR(seven.getValue(), radians.unit->getDegrees(TorString(L"7")), 4 * 401.0 * 2.220446049250313e-16);
  EXPECT_NEAR(seven.getValue(), 41.07045659157626, 4 * 401.0 * 2.220446049250313e-16);
}

TEST(TorUnitEntryExact, wordsUsersType) {
  // "1 sq" and "1 sq f" stay incomplete on the way to "sq ft". "5ft2" in a length field is 62 in =
  // 1574.8 mm. "1 sq ft" in a length field fails at 2, the word. "10 N*m" is 0.01 in the kNm
  // field.
  const EntryCase cases[] = {
      {&kArea, L"1 m2", kComplete, kEnd, kNone, 1e6},
      {&kArea, L"1 ft2", kComplete, kEnd, kNone, 92903.04},
      {&kArea, L"1 sq ft", kComplete, kEnd, kNone, 92903.04},
      {&kArea, L"2 sqft", kComplete, kEnd, kNone, 185806.08},
      {&kArea, L"1 sq", kIncomplete, kEnd, Input::eReasonUnfinished, 0.0},
      {&kArea, L"1 sq f", kIncomplete, kEnd, Input::eReasonUnfinished, 0.0},
      {&kVolume, L"1 cu yd", kComplete, kEnd, kNone, 764554857.984},
      {&kVolume, L"1 m3", kComplete, kEnd, kNone, 1e9},
      {&kMillimetres, L"5ft2", kComplete, kEnd, kNone, 1574.8},      // feet and inches in a length field
      {&kMillimetres, L"1 sq ft", kInvalid, 2, Input::eReasonOtherQuantity, 0.0},
      {&kMoment, L"10 kN*m", kComplete, kEnd, kNone, 10.0},
      {&kMoment, L"10 kN.m", kComplete, kEnd, kNone, 10.0},
      {&kMoment, L"10 N*m", kComplete, kEnd, kNone, 0.01},
      {&kMoment, L"1 lbf*ft", kComplete, kEnd, kNone, 0.0013558179483314004},
      {&kGrams, L"2.5 kgs", kComplete, kEnd, kNone, 2500.0},
      {&kDegrees, L"45\u00BA", kComplete, kEnd, kNone, 45.0},
      {&kDms, L"45\u02DA30", kComplete, kEnd, kNone, 45.5},
  };
  expectExactCases(cases);
}

// Every display unit of the catalogue, by its name and by its symbol, types
// back as what it shows.
TEST(TorUnitEntryExact, everyDisplayUnitTypesBack) {
  for (std::size_t r = 0; r < TorUnitCatalogue::getRowCount(); ++r) {
    const TorUnitCatalogue::Row& row = TorUnitCatalogue::getRow(r);
    const std::string quantity = row.quantity;
    // Only metric rows are read, one field per quantity; angle and plain rows are skipped.
    if (std::string(row.representation) != "metric" || quantity == "angle" || quantity == "plain") {
      continue;  // one field per quantity; the angle words have their own cases
    }
    const unittest::UnitPtr unit = unittest::makeUnit(row.units, row.representationValue);
    // The names come as one string separated by whitespace, split with >>.
    std::istringstream names(TorUnitCatalogue::getShortcutNames(row.quantity));
    for (std::string name; names >> name;) {
      const TorUnitCatalogue::Shortcut* shortcut = TorUnitCatalogue::findShortcut(row.quantity, name);
      ASSERT_NE(shortcut, nullptr);
      // Each display unit is typed twice, by its name and by its symbol, and both must read the
      // same.
      for (const std::wstring& word : {std::wstring(name.begin(), name.end()), std::wstring(shortcut->symbol)}) {
        SCOPED_TRACE(testing::Message() << row.quantity << " " << testing::PrintToString(word));
        const TorUnitEntry entry(*unit, TorString(L"1 " + word));
        EXPECT_EQ(entry.getState(), kComplete) << testing::PrintToString(std::wstring(entry.getMessage()));
        // Exact equality: one of each display unit must read as the shortcut's factor, to the last
        // bit.
        EXPECT_EQ(entry.getValue(), shortcut->factor);
      }
    }
  }
}

TEST(TorUnitEntryExact, anUnknownWordNamesTheWordOneSlipAway) {
  struct Slip {
    const Field* field;
    const wchar_t* text;
    const wchar_t* meant;  // null: none
  };
  // Slips one edit away get a suggestion ("im" → "in", "fet" → "feet", "ozz" → "oz"); "qq" and "x"
  // get none.
  const Slip kSlips[] = {
      {&kMillimetres, L"12 im", L"in"},     {&kMillimetres, L"12 fet", L"feet"}, {&kMillimetres, L"12 mn", L"mm"},
      {&kGrams, L"2 ozz", L"oz"},           {&kMillimetres, L"12 qq", nullptr},  {&kMillimetres, L"12 x", nullptr},
  };
  for (const Slip& slip : kSlips) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(slip.text)));
    PreparedField prepared = prepare(*slip.field);
    const TorString text(slip.text);
    const TorUnitEntry entry(*prepared.unit, text);
    EXPECT_EQ(entry.getReason(), Input::eReasonUnknownWord);
    if (slip.meant == nullptr) {
      EXPECT_EQ(entry.getSuggestion(), nullptr);
      continue;
    }
    ASSERT_NE(entry.getSuggestion(), nullptr);
    EXPECT_EQ(std::wstring(entry.getSuggestion()), slip.meant);
    // The suggestion must also appear in the description built for the text, quoted inside "did
    // you mean …?".
    EXPECT_NE(entry.describe(text).str().find(L"did you mean \"" + std::wstring(slip.meant) + L"\"?"),
              std::wstring::npos);
  }
}

// No text of any length or nesting stops the reader; nesting beyond 256 is
// refused at the parenthesis that passes it.
TEST(TorUnitEntryExact, entriesOfAnyDepthAndLength) {
  const unittest::UnitPtr unit = unittest::makeUnit(Unit::eUnitsLengthMetric, Unit::eReprLengthMetric);
  // Wraps "1" in depth pairs of parentheses.
  const auto nested = [](std::size_t depth) {
    return std::wstring(depth, L'(') + L"1" + std::wstring(depth, L')');
  };
  // 256 levels are still read: the value is 1.
  const TorUnitEntry deepest(*unit, TorString(nested(256)));
  EXPECT_EQ(deepest.getState(), kComplete);
  EXPECT_EQ(deepest.getValue(), 1.0);
  // Each of these is refused at 256, the index of the 257th "(", whatever follows; even a million
  // unclosed parentheses stop there.
  for (const std::wstring& text : {nested(257), nested(200000), std::wstring(1000000, L'(')}) {
    const TorUnitEntry entry(*unit, TorString(text));
    EXPECT_EQ(entry.getState(), kInvalid);
    EXPECT_EQ(entry.getReason(), Input::eReasonNestingTooDeep);
    EXPECT_EQ(entry.getPosition(), 256u);
  }
  // 100001 minus signs, an odd count, so the value is -5 and nothing stops the reader on the long
  // chain.
  std::wstring signs;
  for (int i = 0; i < 100001; ++i) {
    signs += L"- ";
  }
  EXPECT_EQ(TorUnitEntry(*unit, TorString(signs + L"5")).getValue(), -5.0);
  // 100000 terms alternate +0.25 mm and -1/8, 50000 of each, so the total is 0.5 + 50000 * (0.25 -
  // 0.125).
  std::wstring terms = L"0.5";
  for (int i = 0; i < 100000; ++i) {
    terms += i % 2 == 0 ? L" + 0.25 mm" : L" - 1/8";
  }
  EXPECT_EQ(TorUnitEntry(*unit, TorString(terms)).getValue(), 0.5 + 50000 * 0.125);
}

}  // namespace

// Every word the listing gives reads as an entry in a field of the quantity it
// names ("l" and "ml" in a volume field), so the tool's help and the fuzz
// dictionary name only words that entries take, each with its quantity.
TEST(TorUnitEntry, everyListedWordReadsInAFieldOfItsQuantity) {
  // Index 3 of the listing is "mm", a common length word.
  const TorUnitEntry::Word example = TorUnitEntry::getWord(3);
  EXPECT_EQ(std::wstring(example.text), L"mm");
  EXPECT_STREQ(example.quantity, "length");
  EXPECT_TRUE(example.common);
  // Asking one past the last index gives a word whose text is null.
  EXPECT_EQ(TorUnitEntry::getWord(TorUnitEntry::getWordCount()).text, nullptr);

  struct FieldOf {
    const char* quantity;
    const Field* field;
  };
  // A word passes if any field of its quantity reads "1" followed by the word as complete;
  // "length" tries both the millimetre and the cubic-millimetre field.
  const FieldOf fields[] = {{"length", &kMillimetres}, {"length", &kVolume}, {"angle", &kDegrees},
                            {"weight", &kGrams},       {"force", &kForce},   {"moment", &kMoment},
                            {"stress", &kStress}};
  std::size_t common = 0;
  for (std::size_t i = 0; i < TorUnitEntry::getWordCount(); ++i) {
    const TorUnitEntry::Word word = TorUnitEntry::getWord(i);
    SCOPED_TRACE(testing::Message() << word.quantity << " " << testing::PrintToString(std::wstring(word.text)));
    common += word.common ? 1 : 0;
    bool read = false;
    for (const FieldOf& f : fields) {
      if (std::string(f.quantity) == word.quantity) {
        // These fields have no locale, so prepare always returns a unit here; the locale guard is
        // discarded with the temporary.
        const unittest::UnitPtr unit = prepare(*f.field).unit;
        read = read || TorUnitEntry(*unit, TorString(L"1" + std::wstring(word.text))).getState() == kComplete;
      }
    }
    EXPECT_TRUE(read);
  }
  // The listing must mark at least one word as common.
  EXPECT_GT(common, 0u);
}
