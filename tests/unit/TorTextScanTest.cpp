/*
 * Checks TorTextScan's readers for plain and regional numbers, metric fractions, feet and inches,
 * angles, and pounds and ounces. Each reader takes a begin and end pointer with a setup struct and
 * returns a Result holding a reason, a stop pointer and a value. Each ScanCase row gives the
 * expected reason, the offset where the scan stops and, for a complete text, the value, and
 * expectScan compares a Result with its row.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "TorTextScan.h"
#include "UnitTestSupport.h"

namespace {

using Reason = TorTextScan::Reason;

// A row of the scan tables; its value is only compared when the reason is kNone.
struct ScanCase {
  const wchar_t* text;
  Reason reason;
  std::size_t stop;    // where the scan stopped; the length for a complete text
  double value;        // the reading, of a complete text
};

// Checks one scan against its row.
void expectScan(const ScanCase& c, const TorTextScan::Result& result) {
  SCOPED_TRACE(testing::Message() << "\"" << testing::PrintToString(std::wstring(c.text)) << "\"");
  // Both reasons are compared as ints so a mismatch prints as a number.
  EXPECT_EQ(static_cast<int>(result.reason), static_cast<int>(c.reason));
  // result.stop points into c.text, so the difference is the offset of the stop.
  EXPECT_EQ(static_cast<std::size_t>(result.stop - c.text), c.stop);
  if (c.reason == Reason::kNone) {
    EXPECT_DOUBLE_EQ(result.value, c.value);
  }
}

// The readers take a range, so the end is found from the terminating null.
const wchar_t* endOf(const wchar_t* text) { return text + std::wstring(text).size(); }

// The regional form of de_DE, written out so that no locale is needed.
TorTextScan::NumberForm germanNumbers() {
  // Only the decimal mark, the first thousands character and the grouping are set; every other
  // field keeps the NumberForm default.
  TorTextScan::NumberForm form;
  form.decimal = L',';
  form.thousands[0] = L'.';
  form.grouping = 3;
  return form;
}

}  // namespace

TEST(TorTextScan, numberTakesOneSignedNumberAlone) {
  const ScanCase cases[] = {
      {L" -12.5 ", Reason::kNone, 7, -12.5},
      {L"7.", Reason::kNone, 2, 7.0},
      {L"", Reason::kEmptyText, 0, 0},
      {L"-", Reason::kNumberExpected, 1, 0},
      {L"12abc", Reason::kUnexpectedCharacter, 2, 0},
      {L"1,5", Reason::kUnexpectedCharacter, 1, 0}, // plain form: "," is nothing
      {L"--5", Reason::kMinusNotAtStart, 1, 0},
      {L"1e400", Reason::kUnexpectedCharacter, 1, 0},  // no exponent in this form
  };
  // In this plain form "e" is an unexpected character at offset 1. The form from
  // plainNumbers(true) reads "1e400" far enough to report kNumberTooLarge.
  const TorTextScan::NumberForm plain = TorTextScan::plainNumbers(false);
  for (const ScanCase& c : cases) {
    expectScan(c, TorTextScan::number(c.text, endOf(c.text), plain));
  }
  const wchar_t* huge = L"1e400";
  EXPECT_EQ(TorTextScan::number(huge, endOf(huge), TorTextScan::plainNumbers(true)).reason,
            Reason::kNumberTooLarge);
}

TEST(TorTextScan, groupsStandOnlyAtTheirBoundaries) {
  // A misplaced separator stops the scan at that separator. "12.3" stops at 2, before the short
  // last group, and "1234.567" stops at 4, after a first group of four digits.
  const ScanCase cases[] = {
      {L"1.234.567,8", Reason::kNone, 11, 1234567.8},
      {L"1234,5", Reason::kNone, 6, 1234.5},          // groups may be left out
      {L",5", Reason::kNone, 2, 0.5},
      {L"12.3", Reason::kThousandsSeparatorMisplaced, 2, 0},  // a short last group
      {L"0.5", Reason::kThousandsSeparatorMisplaced, 1, 0},
      {L"1234.567", Reason::kThousandsSeparatorMisplaced, 4, 0},  // the first group is too long
      {L"1.2345", Reason::kThousandsSeparatorMisplaced, 1, 0},
      {L"1,234.5", Reason::kUnexpectedCharacter, 5, 0},  // no groups after the decimals
  };
  const TorTextScan::NumberForm german = germanNumbers();
  for (const ScanCase& c : cases) {
    expectScan(c, TorTextScan::number(c.text, endOf(c.text), german));
  }
  // A number whose regional form would be too long for the display stays plain, and reads so.
  TorTextScan::NumberForm user = german;
  // With regional set, a plain "1" plus 250 zeros plus ".5" still reads as 1e250. A short plain
  // "12.5" is refused, because it is read in the German form.
  user.regional = true;
  const std::wstring longPlain = L"1" + std::wstring(250, L'0') + L".5";
  EXPECT_DOUBLE_EQ(TorTextScan::number(longPlain.data(), longPlain.data() + longPlain.size(), user).value, 1e250);
  const wchar_t* shortPlain = L"12.5";
  EXPECT_FALSE(TorTextScan::number(shortPlain, endOf(shortPlain), user).complete());
  // Long by its decimals only, it is no display's text, and no plain number then.
  const std::wstring longDecimals = L"0." + std::wstring(300, L'5');
  EXPECT_FALSE(TorTextScan::number(longDecimals.data(), longDecimals.data() + longDecimals.size(), user).complete());
  // Three, then twos.
  TorTextScan::NumberForm indian = german;
  // Grouping 32 means a last group of three and twos before it, so "12.34.567" reads as 1234567
  // while "1.234.567" is refused.
  indian.grouping = 32;
  const wchar_t* lakh = L"12.34.567";
  EXPECT_DOUBLE_EQ(TorTextScan::number(lakh, endOf(lakh), indian).value, 1234567.0);
  const wchar_t* thousands = L"1.234.567";
  EXPECT_FALSE(TorTextScan::number(thousands, endOf(thousands), indian).complete());
}

TEST(TorTextScan, metricFractionsAreWholeNumbersOverANonZeroDenominator) {
  // Mixed numbers may join with a space or "-". A decimal point stops the scan at the numerator's
  // start for "1.5/2" but at the point itself for "24/0.50". A zero denominator stops at the "0".
  const ScanCase cases[] = {
      {L"12 3/4", Reason::kNone, 6, 12.75},
      {L"12-3/4", Reason::kNone, 6, 12.75},
      {L"-12 3/4", Reason::kNone, 7, -12.75},
      {L"3/", Reason::kNumberExpected, 2, 0},
      {L"3/0", Reason::kZeroDenominator, 2, 0},
      {L"1.5/2", Reason::kDecimalInFraction, 0, 0},
      {L"12 -3/4", Reason::kMinusNotAtStart, 3, 0},
      {L"- 3/4", Reason::kNumberExpected, 1, 0},
      {L"/4", Reason::kNumberExpected, 0, 0},
      {L"3/-4", Reason::kMinusNotAtStart, 2, 0},
      {L"24/0.50", Reason::kDecimalInFraction, 4, 0},
  };
  for (const ScanCase& c : cases) {
    expectScan(c, TorTextScan::metric(c.text, endOf(c.text), TorTextScan::plainNumbers(false), true));
  }
}

TEST(TorTextScan, feetAndInchesReadEveryPieceInInches) {
  // Every result is in inches: 5' 6 1/2" is 60+6.5 = 66.5. A leading minus applies to the whole,
  // so "-1'6-1/2\"" is -(12+6.5) = -18.5.
  const ScanCase cases[] = {
      {L"5' 6 1/2\"", Reason::kNone, 9, 66.5},
      {L"5'-6.50\"", Reason::kNone, 8, 66.5},
      {L"-1'6-1/2\"", Reason::kNone, 9, -18.5},
      {L"5 6 1/2", Reason::kNone, 7, 66.5},        // without marks: feet and inches
      {L"0.0'-0.0\"", Reason::kNone, 9, 0.0},
      {L"2.5' 6\"", Reason::kNone, 7, 36.0},       // decimal feet and inches, both read
      {L"5'6\"7\"", Reason::kUnexpectedCharacter, 4, 0},
      {L"6\"5'", Reason::kUnexpectedCharacter, 2, 0},
      {L"5' -6\"", Reason::kMinusNotAtStart, 3, 0},
      {L"5'-", Reason::kNumberExpected, 3, 0},
      {L"5' 6 1/", Reason::kNumberExpected, 7, 0},
      {L"3 1/0", Reason::kZeroDenominator, 4, 0},
      {L"'6", Reason::kNumberExpected, 0, 0},
      {L"2 1/2'", Reason::kUnexpectedCharacter, 5, 0},  // no fractions of feet
  };
  const TorTextScan::FeetInch setup;
  for (const ScanCase& c : cases) {
    expectScan(c, TorTextScan::feetInch(c.text, endOf(c.text), setup));
  }
  TorTextScan::FeetInch feetKey;
  // With bareNumberIsFeet, "1 1/2" reads as one foot and half an inch, 12+0.5 = 12.5.
  feetKey.bareNumberIsFeet = true;
  const wchar_t* shorthand = L"1 1/2";
  EXPECT_DOUBLE_EQ(TorTextScan::feetInch(shorthand, endOf(shorthand), feetKey).value, 12.5);
  TorTextScan::FeetInch area;
  // With power 2 a foot counts as 144 square inches, so "2'-72\"" with the area suffix reads as
  // 2*144+72 = 360.
  area.power = 2;
  const wchar_t* shown = L"2'-72\" \u00B2";
  EXPECT_DOUBLE_EQ(TorTextScan::feetInch(shown, endOf(shown), area).value, 360.0);
}

TEST(TorTextScan, anglesAreSexagesimalInOrderOrOneDecimalNumber) {
  // Degrees, minutes and seconds must come in that order; "12'30°" stops at the degree mark,
  // offset 5. A bare number after the degrees counts as minutes, so "12°3" is 12+3/60 = 12.05. A
  // decimal angle of 370 is reduced to 10.
  const ScanCase cases[] = {
      {L"12\u00B030'15\"", Reason::kNone, 9, 12.0 + 30.0 / 60.0 + 15.0 / 3600.0},
      {L"-10\u00B030'", Reason::kNone, 7, -10.5},
      {L"12\u00B030", Reason::kNone, 5, 12.5},      // minutes unmarked after the degrees
      {L"12.5 deg", Reason::kNone, 8, 12.5},
      {L"370", Reason::kNone, 3, 10.0},             // a decimal angle is reduced
      {L"12'30\u00B0", Reason::kMarkOutOfOrder, 5, 0},
      {L"12\u00B030'15\"N", Reason::kUnexpectedCharacter, 9, 0},
      {L"\u00B030'", Reason::kNumberExpected, 0, 0},
      {L"12\u00B03", Reason::kNone, 4, 12.05},
      {L"12\u00B0-30'", Reason::kMinusNotAtStart, 3, 0},
      {L"7 apples", Reason::kUnexpectedCharacter, 2, 0},
  };
  const TorTextScan::Angle setup;
  for (const ScanCase& c : cases) {
    expectScan(c, TorTextScan::angle(c.text, endOf(c.text), setup));
  }
}

TEST(TorTextScan, poundsAndOuncesReadAsOneSignedWeight) {
  const double ounce = 28.34952;
  // Results are in grams at 28.34952 per ounce; 5 lb 3 oz is 83 ounces. An ounce part ending in a
  // bare point, "3.", is still read.
  const ScanCase cases[] = {
      {L"5 lb 3 oz", Reason::kNone, 9, 83 * ounce},
      {L"-5 lb 3.20 oz", Reason::kNone, 13, -83.2 * ounce},
      {L"5lbs3oz", Reason::kNone, 7, 83 * ounce},
      {L"2.36 t", Reason::kUnexpectedCharacter, 5, 0},  // no symbol given
      {L"3 oz 5 lb", Reason::kUnexpectedCharacter, 5, 0},
      {L"5 lb -3 oz", Reason::kMinusNotAtStart, 5, 0},
      {L"5 lb 3.", Reason::kNone, 7, 83 * ounce},
  };
  const TorTextScan::PoundsOunces setup;
  for (const ScanCase& c : cases) {
    expectScan(c, TorTextScan::poundsOunces(c.text, endOf(c.text), setup));
  }
  TorTextScan::PoundsOunces tonnes;
  tonnes.symbol = L"t";
  tonnes.symbolLength = 1;
  // With symbol "t" at 1e6 grams, "2.36 t" reads as 2.36*1e6 = 2360000.
  tonnes.gramsPerSymbol = 1e6;
  const wchar_t* decimal = L"2.36 t";
  EXPECT_DOUBLE_EQ(TorTextScan::poundsOunces(decimal, endOf(decimal), tonnes).value, 2360000.0);
  // A symbol that ends as an ounce text: the form the display writes comes first.
  TorTextScan::PoundsOunces ounceLike = tonnes;
  // "0.0085oz" can be 0.0085 ounces, or 0.008 followed by the symbol "5oz". By default the ounce
  // reading wins; with decimalFirst it reads as 0.008*1e6 = 8000.
  ounceLike.symbol = L"5oz";
  ounceLike.symbolLength = 3;
  const wchar_t* both = L"0.0085oz";
  EXPECT_DOUBLE_EQ(TorTextScan::poundsOunces(both, endOf(both), ounceLike).value, 0.0085 * ounce);
  ounceLike.decimalFirst = true;
  EXPECT_DOUBLE_EQ(TorTextScan::poundsOunces(both, endOf(both), ounceLike).value, 0.008 * 1e6);
}
