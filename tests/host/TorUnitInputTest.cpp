// Typing assistance through the exported interface: the state of a text, where
// a refused text goes wrong and why, and agreement with the check and the
// reading.

#include <cmath>
#include <cstddef>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "TorUnitInput.h"
#include "UnitTestSupport.h"

namespace {

using Unit = TorUnitTransform;
using Input = TorUnitInput;

struct UnitSetup {
  std::int32_t units;
  std::int32_t representation;
  const char* locale = nullptr;  // regional settings on in this locale; off when null
  double factor = 0.0;           // 0: the unit's own
};

const UnitSetup kFractionalInch{Unit::eUnitsLengthImperial, Unit::eReprLengthFractionalInch};
const UnitSetup kDecimalInch{Unit::eUnitsLengthImperial, Unit::eReprLengthDecimalInch};
const UnitSetup kMetric{Unit::eUnitsLengthMetric, Unit::eReprLengthMetric};
const UnitSetup kMetricGerman{Unit::eUnitsLengthMetric, Unit::eReprLengthMetric, "de_DE.UTF-8"};
const UnitSetup kMetricFraction{Unit::eUnitsLengthMetric, Unit::eReprLengthMetricFraction};
const UnitSetup kDms{Unit::eUnitsAngle, Unit::eReprAngleDegreeMinuteSecond};
const UnitSetup kGon{Unit::eUnitsAngle, Unit::eReprAngleGon, nullptr, 400.0};
const UnitSetup kPoundsOunces{Unit::eUnitsWeightImperial, 0};
const UnitSetup kForce{Unit::eUnitsForce, 0, nullptr, 1000.0};
const UnitSetup kGonTinyFactor{Unit::eUnitsAngle, Unit::eReprAngleGon, nullptr, 4.1445231576861154e-315};

// A unit from the factory set up as `s` says; null when its locale is missing
// here (its locale runs cover it).
struct PreparedUnit {
  std::unique_ptr<unittest::ScopedUserLocale> locale;
  unittest::UnitPtr unit;
};

PreparedUnit prepare(const UnitSetup& s) {
  PreparedUnit prepared;
  if (s.locale != nullptr) {
    prepared.locale = std::make_unique<unittest::ScopedUserLocale>(s.locale);
    if (!prepared.locale->available()) {
      return prepared;
    }
  }
  prepared.unit = unittest::makeUnit(s.units, s.representation);
  if (prepared.unit != nullptr) {
    if (s.factor != 0.0) {
      prepared.unit->setFactor(s.factor);
    }
    prepared.unit->setUseRegionalSettings(s.locale != nullptr ? 1 : 0);
  }
  return prepared;
}

constexpr Input::eState kComplete = Input::eInputComplete;
constexpr Input::eState kIncomplete = Input::eInputIncomplete;
constexpr Input::eState kInvalid = Input::eInputInvalid;

struct StateCase {
  UnitSetup setup;
  const wchar_t* text;
  Input::eState state;
  std::size_t position;
  Input::eReason reason;
};

const StateCase kStateCases[] = {
    // Feet and inches: an unfinished fraction or feet, then where each kind of fault stands.
    {kFractionalInch, L"5' 6 1/2\"", kComplete, 9, Input::eReasonNone},
    {kFractionalInch, L"5' 6 1/", kIncomplete, 7, Input::eReasonNumberExpected},
    {kFractionalInch, L"-", kIncomplete, 1, Input::eReasonNumberExpected},
    {kFractionalInch, L"5' 6 1/0\"", kInvalid, 7, Input::eReasonZeroDenominator},
    {kFractionalInch, L"5'6\"7\"", kInvalid, 4, Input::eReasonUnexpectedCharacter},    // nothing after the inch mark
    {kFractionalInch, L"12 -3/4", kInvalid, 3, Input::eReasonMinusNotAtStart},
    {kFractionalInch, L"- 3/4", kInvalid, 1, Input::eReasonNumberExpected},             // the sign clings to the number
    {kFractionalInch, L"1.5/2", kInvalid, 0, Input::eReasonDecimalInFraction},
    {kFractionalInch, L"5x", kInvalid, 1, Input::eReasonUnexpectedCharacter},
    {kDecimalInch, L"5'-6.5\"", kComplete, 7, Input::eReasonNone},
    // Metric: a plain number alone; the check takes no exponent even where the reading would.
    {kMetric, L"12.5", kComplete, 4, Input::eReasonNone},
    {kMetric, L"1e3", kInvalid, 1, Input::eReasonUnexpectedCharacter},
    {kMetric, L"", kIncomplete, 0, Input::eReasonEmptyText},
    {kMetric, L"12 5", kInvalid, 3, Input::eReasonUnexpectedCharacter},
    {kMetricFraction, L"12 3/", kIncomplete, 5, Input::eReasonNumberExpected},
    {kMetricFraction, L"3/0", kIncomplete, 3, Input::eReasonUnfinished},                 // "3/05" is 3/5
    {kMetricFraction, L"3/0 ", kInvalid, 2, Input::eReasonZeroDenominator},
    // The user's groups: a short group can still grow, a group after the decimal comma cannot.
    {kMetricGerman, L"1.234,5", kComplete, 7, Input::eReasonNone},
    {kMetricGerman, L"12.3", kIncomplete, 4, Input::eReasonThousandsSeparatorMisplaced},
    {kMetricGerman, L"1.23,4", kInvalid, 1, Input::eReasonThousandsSeparatorMisplaced},
    // Angles: fields in order, an unfinished mark word, marks twice.
    {kDms, L"12°30'15\"", kComplete, 9, Input::eReasonNone},
    {kDms, L"12'30°", kInvalid, 5, Input::eReasonMarkOutOfOrder},
    {kDms, L"12°x'", kInvalid, 3, Input::eReasonUnexpectedCharacter},
    {kDms, L"12°30'15\"4", kInvalid, 9, Input::eReasonUnexpectedCharacter},
    {kGon, L"1e999", kInvalid, 0, Input::eReasonNumberTooLarge},
    // Pounds and ounces.
    {kPoundsOunces, L"5 lb 3.", kComplete, 7, Input::eReasonNone},
    {kPoundsOunces, L"5 lb 3 o", kIncomplete, 8, Input::eReasonUnfinished},           // a word typed in part
    {kPoundsOunces, L"3 oz 5 lb", kInvalid, 5, Input::eReasonUnexpectedCharacter},
    // A number whose scaled value passes the double range.
    {kForce, L"1e306", kInvalid, 0, Input::eReasonNumberTooLarge},
    {kForce, L"+", kIncomplete, 1, Input::eReasonNumberExpected},
    // One leading "+" wherever one "-" may stand; a misplaced sign is named as found.
    {kFractionalInch, L"+5' 6 1/2\"", kComplete, 10, Input::eReasonNone},
    {kFractionalInch, L"12 +3/4", kInvalid, 3, Input::eReasonPlusNotAtStart},
    {kFractionalInch, L"5' +6\"", kInvalid, 3, Input::eReasonPlusNotAtStart},
    {kDecimalInch, L"+1234", kComplete, 5, Input::eReasonNone},
    {kMetric, L"+12", kComplete, 3, Input::eReasonNone},
    {kMetric, L"++5", kInvalid, 1, Input::eReasonPlusNotAtStart},
    {kMetric, L"+-5", kInvalid, 1, Input::eReasonMinusNotAtStart},
    {kMetricFraction, L"+3/4", kComplete, 4, Input::eReasonNone},
    {kMetricFraction, L"3/+4", kInvalid, 2, Input::eReasonPlusNotAtStart},
    {kMetricGerman, L"+1.234,5", kComplete, 8, Input::eReasonNone},
    {kDms, L"+12\u00B030'", kComplete, 7, Input::eReasonNone},
    {kDms, L"12\u00B0+30'", kInvalid, 3, Input::eReasonPlusNotAtStart},
    {kPoundsOunces, L"+5 lb", kComplete, 5, Input::eReasonNone},
    {kPoundsOunces, L"5 lb +3 oz", kInvalid, 5, Input::eReasonPlusNotAtStart},
    {kForce, L"+1.5", kComplete, 4, Input::eReasonNone},
};

std::string describe(const UnitSetup& s, const std::wstring& text) {
  return std::to_string(s.units) + ":" + std::to_string(s.representation) + " " +
         (s.locale != nullptr ? s.locale : "-") + " " + testing::PrintToString(text);
}

// Complete exactly when the check accepts, and then the reading.
void expectAgreement(Unit& unit, std::int32_t units, const TorString& text, const Input& input) {
  EXPECT_EQ(input.getState() == Input::eInputComplete, unit.isValidInput(text) != 0);
  if (input.getState() == Input::eInputComplete) {
    EXPECT_EQ(input.getValue(), unittest::readQuantity(unit, units, text));
    EXPECT_EQ(input.getReason(), Input::eReasonNone);
  } else {
    EXPECT_NE(input.getReason(), Input::eReasonNone);
    EXPECT_LE(input.getPosition(), text.str().size());
  }
}

}  // namespace

TEST(TorUnitInput, tellsTheStateAndWhereAndWhyATextGoesWrong) {
  for (const StateCase& c : kStateCases) {
    SCOPED_TRACE(describe(c.setup, c.text));
    PreparedUnit prepared = prepare(c.setup);
    if (prepared.unit == nullptr) {
      continue;
    }
    const TorString text(c.text);
    const Input input(*prepared.unit, text);
    EXPECT_EQ(input.getState(), c.state);
    EXPECT_EQ(input.getPosition(), c.position);
    EXPECT_EQ(input.getReason(), c.reason);
    expectAgreement(*prepared.unit, c.setup.units, text, input);
  }
}

// Typed one character at a time, a valid text never passes through an invalid state.
TEST(TorUnitInput, everyPrefixOfAValidTextCanStillBeCompleted) {
  struct Typed {
    UnitSetup setup;
    std::wstring text;
  };
  const Typed kTyped[] = {
      {kFractionalInch, L"-5' 6 1/2\""},
      {kFractionalInch, L"5'-6-1/2\""},
      {kDecimalInch, L"12'-3.25\""},
      {kMetric, L"-1234.50"},
      {kMetricGerman, L"-1.234.567,89"},
      {kMetricFraction, L"-12 3/4"},
      {kDms, L"-12°30'15.5\""},
      {kDms, L"12d30'"},
      {kDms, L"12.5 deg"},
      {kGon, L"+1.5e3"},
      {kPoundsOunces, L"-5 lbs 3.5 oz"},
      {kForce, L"-2.5E-3"},
      {kForce, L"1" + std::wstring(306, L'0') + L"e-5"},  // too large until its exponent
      {kMetricGerman, std::wstring(200, L'1') + L".5"},  // too long for the grouped form: written plain
      {kGonTinyFactor, L"684.8e-324"},  // too large until its exponent, which the exact arithmetic cannot hold at first
      {kGonTinyFactor, L"1e-324"},      // "1e-" waits for the places of its exponent
  };
  for (const Typed& t : kTyped) {
    PreparedUnit prepared = prepare(t.setup);
    if (prepared.unit == nullptr) {
      continue;
    }
    const std::wstring whole = t.text;
    for (std::size_t length = 0; length <= whole.size(); ++length) {
      const std::wstring prefix = whole.substr(0, length);
      SCOPED_TRACE(describe(t.setup, prefix));
      const TorString text(prefix);
      const Input input(*prepared.unit, text);
      EXPECT_NE(input.getState(), Input::eInputInvalid);
      expectAgreement(*prepared.unit, t.setup.units, text, input);
    }
    EXPECT_EQ(Input(*prepared.unit, TorString(whole)).getState(), Input::eInputComplete);
  }
}

TEST(TorUnitInput, everyReasonHasItsOwnMessage) {
  EXPECT_STREQ(Input::getMessage(Input::eReasonZeroDenominator), L"the denominator of a fraction cannot be 0");
  EXPECT_STREQ(Input::getMessage(Input::eReasonNone), L"");
  for (std::int32_t reason = Input::eReasonEmptyText; reason <= Input::eReasonThousandsSeparatorMisplaced; ++reason) {
    const std::wstring message = Input::getMessage(static_cast<Input::eReason>(reason));
    EXPECT_FALSE(message.empty());
    for (std::int32_t other = Input::eReasonEmptyText; other < reason; ++other) {
      EXPECT_NE(message, Input::getMessage(static_cast<Input::eReason>(other))) << reason << " " << other;
    }
  }
}

// The message of a refused text names what the user typed where it cannot stand.
TEST(TorUnitInput, describeNamesTheCharacterOrWordFound) {
  struct Described {
    UnitSetup setup;
    const wchar_t* text;
    const wchar_t* message;
  };
  const Described kDescribed[] = {
      {kFractionalInch, L"5\u2032 6\"", L"\"\u2032\" cannot stand here"},      // a prime for the foot mark
      {kFractionalInch, L"5' 6\u201D", L"\"\u201D\" cannot stand here"},        // a curly quote for the inch mark
      {kMetric, L"12abc", L"\"abc\" cannot stand here"},                          // a word, whole
      {kMetric, L"1\U0001F4CF", L"\"\U0001F4CF\" cannot stand here"},           // beyond the BMP, a pair in UTF-16
      {kFractionalInch, L"5' 6 1/0\"", L"the denominator of a fraction cannot be 0"},  // other reasons as they are
      {kMetric, L"", L"the text is empty"},
  };
  for (const Described& d : kDescribed) {
    SCOPED_TRACE(describe(d.setup, d.text));
    PreparedUnit prepared = prepare(d.setup);
    const TorString text(d.text);
    EXPECT_EQ(Input(*prepared.unit, text).describe(text).str(), d.message);
  }
  // A text shorter than the position, as a host may pass by mistake: the plain message.
  PreparedUnit metric = prepare(kMetric);
  EXPECT_EQ(Input(*metric.unit, TorString(L"12abc")).describe(TorString(L"1")).str(),
            Input::getMessage(Input::eReasonUnexpectedCharacter));
}

namespace {

// A unit a host writes itself: only its check is known.
class HostUnit : public TorUnitTransform {
public:
  int isValidInput(const TorString& text) override { return text.str() == L"ok" ? 1 : 0; }
  int isMetric() const override { return 1; }
  int isFractional() const override { return 0; }
  TorUnitTransform* clone() const override { return nullptr; }
};

}  // namespace

TEST(TorUnitInput, aHostsOwnUnitIsAnsweredByItsCheck) {
  HostUnit unit;
  EXPECT_EQ(Input(unit, TorString(L"ok")).getState(), Input::eInputComplete);
  const Input refused(unit, TorString(L"no"));
  EXPECT_EQ(refused.getState(), Input::eInputInvalid);
  EXPECT_EQ(refused.getPosition(), 0u);
  EXPECT_EQ(refused.getReason(), Input::eReasonUnexpectedCharacter);
}
