#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TorUnitBase.h"
#include "UnitTestSupport.h"

using unittest::makeUnit;
using unittest::text;

namespace {

unittest::UnitPtr dmsUnit() {
  return makeUnit(TorUnitTransform::eUnitsAngle, TorUnitTransform::eReprAngleDegreeMinuteSecond);
}

// Resolution 0 is the fresh unit; -1 stands for setPrecision(0).
constexpr int kWholeDegreeState = -1;

unittest::UnitPtr dmsUnit(int resolution) {
  auto unit = dmsUnit();
  if (resolution == kWholeDegreeState) {
    unit->setPrecision(0);
  } else if (resolution != 0) {
    unit->setPrecision(resolution);
  }
  return unit;
}

struct DisplayCase {
  int resolution;
  double value;
  const wchar_t* expected;
};

void expectDisplays(const DisplayCase* first, const DisplayCase* last) {
  for (const DisplayCase* c = first; c != last; ++c) {
    SCOPED_TRACE(testing::Message() << "resolution " << c->resolution << ", value " << c->value);
    auto unit = dmsUnit(c->resolution);
    EXPECT_EQ(text(unit->getDisplayString(c->value, 1, 0, 0, 0, L' ')), c->expected);
  }
}

}  // namespace

TEST(TorUnitGradMinSec, wholeDegreeDisplayRoundsTheSignedAngle) {
  const DisplayCase cases[] = {
      {0, 12.4, L"12\u00B0"},
      {0, 12.6, L"13\u00B0"},
      {0, -12.6, L"-13\u00B0"},
      {0, 370.25, L"10\u00B0"},
      {0, 359.7, L"360\u00B0"},                    // rounded, not wrapped
      {0, -0.4, L"0\u00B0"},                       // rounds to zero: no sign
      {0, -0.6, L"-1\u00B0"},
      {kWholeDegreeState, 12.6, L"13\u00B0"},
      {kWholeDegreeState, -725.5, L"-6\u00B0"},    // -5.5: an exact tie goes to even
  };
  expectDisplays(std::begin(cases), std::end(cases));
}

TEST(TorUnitGradMinSec, minuteDisplayRoundsMinutesAndKeepsSignOfSmallAngles) {
  const DisplayCase cases[] = {
      {60, 12.5, L"12\u00B030'"},
      {60, -12.5, L"-12\u00B030'"},
      {60, 12.99, L"12\u00B059'"},                 // 59.4 minutes round down...
      {60, 12.992, L"13\u00B00'"},                 // ...59.52 round up and carry into the degrees
      {60, 12.9999, L"13\u00B00'"},
      {60, -12.9999, L"-13\u00B00'"},
      {60, 1.113355, L"1\u00B07'"},                // 6.8 minutes
      {60, 3.999999, L"4\u00B00'"},
      {60, -0.009, L"-0\u00B01'"},                 // a minute that rounds up shows the sign
      {60, 725.5, L"5\u00B030'"},
      {60, 10.2, L"10\u00B012'"},                  // 11.99999999999996 minutes before the tolerance
      {60, -0.5, L"-0\u00B030'"},                  // above -1 degree the sign stays
      {60, -0.001, L"0\u00B00'"},                  // nothing shown but zeros: no sign
      {60, 0.0, L"0\u00B00'"},
      {60, 359.99, L"359\u00B059'"},
      {60, 359.9999, L"360\u00B00'"},              // rounded, not wrapped
      {60, 12.9999999999, L"13\u00B00'"},          // within the tolerance of the next degree
  };
  expectDisplays(std::begin(cases), std::end(cases));
}

TEST(TorUnitGradMinSec, secondsDisplayRoundsAndCarries) {
  const DisplayCase cases[] = {
      {3600, 12.5125, L"12\u00B030'45\""},
      {3600, -12.5125, L"-12\u00B030'45\""},
      {3600, 0.0, L"0\u00B00'0\""},
      {3600, 10.2, L"10\u00B012'0\""},
      {3600, 12.99999, L"13\u00B00'0\""},          // 59.964 seconds round to 60 and carry twice
      {3600, 12.5 - 0.4 / 3600, L"12\u00B030'0\""},   // 59.6 seconds carry into 30 minutes
      {3600, 359.9999999, L"360\u00B00'0\""},
      {3600, -0.001, L"-0\u00B00'4\""},
      {3600, -0.0001, L"0\u00B00'0\""},            // 0.36 seconds show as 0: no sign
      {36000, 12.5125, L"12\u00B030'45.0\""},       // the strip flag leaves the text as it is
      {36000, 12.9999999, L"13\u00B00'0.0\""},
      {7200, 12.5125, L"12\u00B030'45.0\""},
      {3600000, 12.5125, L"12\u00B030'45.00\""},
      {3600000, -0.02 / 3600, L"-0\u00B00'0.02\""},
      {1, 12.5125, L"12\u00B030'45\""},             // setPrecision(1) shows seconds
      {10, 12.5125, L"12\u00B030'45\""},
  };
  expectDisplays(std::begin(cases), std::end(cases));
}

TEST(TorUnitGradMinSec, secondsDecimalsGrowWithEachFactorOfSixty) {
  struct Case {
    int resolution;
    const wchar_t* expected;  // 1/3 of a degree
  };
  const Case cases[] = {
      {7199, L"0\u00B020'0\""},           {7200, L"0\u00B020'0.0\""},
      {431999, L"0\u00B020'0.0\""},       {432000, L"0\u00B020'0.00\""},
      {25919999, L"0\u00B020'0.00\""},    {25920000, L"0\u00B020'0.000\""},
      {1555199999, L"0\u00B020'0.000\""}, {1555200000, L"0\u00B020'0.0000\""},
      {2147483647, L"0\u00B020'0.0000\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resolution);
    auto unit = dmsUnit(c.resolution);
    EXPECT_EQ(text(unit->getDisplayString(1.0 / 3.0, 0, 0, 0, 0, L' ')), c.expected);
  }
}

TEST(TorUnitGradMinSec, displayOfAnyDoubleIsSafe) {
  for (int resolution : {0, 60, 3600, 3600000}) {
    SCOPED_TRACE(resolution);
    auto unit = dmsUnit(resolution);
    EXPECT_EQ(text(unit->getDisplayString(NAN, 0, 0, 0, 0, L' ')), L"nan");
    EXPECT_EQ(text(unit->getDisplayString(-NAN, 0, 0, 0, 0, L' ')), L"nan");
    EXPECT_EQ(text(unit->getDisplayString(INFINITY, 0, 0, 0, 0, L' ')), L"inf");
    EXPECT_EQ(text(unit->getDisplayString(-INFINITY, 0, 0, 0, 0, L' ')), L"-inf");
    for (double value : {DBL_MAX, -DBL_MAX, 1e308, -1e308, 5e-324, -5e-324, DBL_MIN}) {
      SCOPED_TRACE(value);
      const TorString shown = unit->getDisplayString(value, 0, 0, 0, 0, L' ');
      EXPECT_EQ(unit->isValidInput(shown), 1) << text(shown);
      EXPECT_NEAR(unit->getDegrees(shown), std::fmod(value, 360.0), 0.5);
    }
  }
}

TEST(TorUnitGradMinSec, precisionStepsFromWholeDegreesToSecondsAndStaysInRange) {
  auto unit = dmsUnit();
  EXPECT_EQ(unit->getPrecision(), 0);           // a fresh unit shows whole degrees
  EXPECT_EQ(unit->incrementPrecision(), 1);
  EXPECT_EQ(unit->getPrecision(), 60);          // ...and steps to minutes like the whole-degree state

  unit->setPrecision(0);
  EXPECT_EQ(unit->getPrecision(), 1);
  EXPECT_EQ(dynamic_cast<const TorUnitBase&>(*unit).getZeroPrecision(), 1);
  const int expected[] = {60, 3600, 36000, 360000, 3600000};
  for (int resolution : expected) {
    EXPECT_EQ(unit->incrementPrecision(), 1);
    EXPECT_EQ(unit->getPrecision(), resolution);
    EXPECT_EQ(dynamic_cast<const TorUnitBase&>(*unit).getZeroPrecision(), 0);
  }

  unit->setPrecision(-5);
  EXPECT_EQ(unit->getPrecision(), 1);
  EXPECT_EQ(dynamic_cast<const TorUnitBase&>(*unit).getZeroPrecision(), 1);
  unit->setPrecision(7);
  EXPECT_EQ(unit->getPrecision(), 7);
  EXPECT_EQ(dynamic_cast<const TorUnitBase&>(*unit).getZeroPrecision(), 0);

  unit->setPrecision(214748364);
  unit->incrementPrecision();
  EXPECT_EQ(unit->getPrecision(), 2147483640);
  EXPECT_EQ(unit->incrementPrecision(), 1);     // ten times would pass the int range
  EXPECT_EQ(unit->getPrecision(), 2147483640);
}

TEST(TorUnitGradMinSec, inputCheckWantsMarksInOrderWithNumbersBeforeThem) {
  struct Case {
    const wchar_t* input;
    int valid;
  };
  const Case cases[] = {
      {L"12\u00B030'15\"", 1},
      {L"12\u00B030'15.5\"", 1},
      {L" -12\u00B030'15\" ", 1},
      {L"12\u00B0", 1},
      {L"12\u00B030'", 1},
      {L"12.5\u00B0", 1},              // the integer start of the degrees is enough
      {L"30'", 1},
      {L"30'15\"", 1},
      {L"15\"", 1},
      {L"12\u00B015\"", 1},
      {L"12d30'15\"", 1},              // "d" is no mark here: "12d30" starts with an integer
      {L"12\u00B030'15\"xyz", 0},      // every character must be read
      {L"12\u00B030'15\"N", 0},        // no compass letters
      {L"12\u00B030@15\"", 0},         {L"15^30'", 0},  {L"12 32 99", 0},
      {L"-7.56W", 0},
      {L"12\u00B060'", 1},             // 13 degrees: each field reads as it says
      {L"12\u00B030'75\"", 1},        {L"12\u00B030.5'15\"", 1},  {L"12d30'", 1},  {L"12.5deg", 1},
      {L"12.5", 1},
      {L"12.5 deg", 1},
      {L"abc", 0},                     // a text without marks must start with a number
      {L"", 0},
      {L"\u00B030'", 0},
      {L"12'30\u00B0", 0},
      {L"x\u00B0", 0},
      {L"12\u00B0x'", 0},
      {L"12\u00B030.5'", 1},           // "%d" reads the 30
      {L"12\u00B030'x\"", 0},
      {L"12\u00B015\"30'", 0},
      {L"12\u00B0x\"", 0},
      {L"x'15\"", 0},
      {L"x\"", 0},
      {L"1e400\u00B0", 0},              // reads as infinite
      {L"12\u00B030'1e400\"", 0},
      {L"1e400", 0},
  };
  auto unit = dmsUnit();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "input " << testing::PrintToString(c.input));
    EXPECT_EQ(unit->isValidInput(c.input), c.valid);
  }
}

TEST(TorUnitGradMinSec, readsSexagesimalAndPlainTexts) {
  auto unit = dmsUnit();
  EXPECT_DOUBLE_EQ(unit->getDegrees(L"12\u00B030'45\""), 12.5125);
  EXPECT_DOUBLE_EQ(unit->getDegrees(L"12.5"), 12.5);
  EXPECT_DOUBLE_EQ(unit->getDegrees(L"-0\u00B030'"), -0.5);
  EXPECT_DOUBLE_EQ(unit->getDegrees(L"370"), 10.0);
}

// Every text the display writes for a finite angle is accepted and reads back
// to the angle (reduced modulo 360) within half a display step.
TEST(TorUnitGradMinSec, displayedTextsReadBackToTheShownAngle) {
  struct Form {
    int resolution;
    double step;  // in degrees
  };
  // The display depends on the resolution only through its form: whole
  // degrees, minutes, whole seconds, or seconds with 1 or 2 decimals. Each form
  // is taken at its bounds.
  const Form forms[] = {
      {0, 1.0},          {kWholeDegreeState, 1.0}, {60, 1.0 / 60},     {3600, 1.0 / 3600},
      {1, 1.0 / 3600},   {59, 1.0 / 3600},         {7199, 1.0 / 3600}, {7200, 0.1 / 3600},
      {36000, 0.1 / 3600}, {360000, 0.1 / 3600},   {431999, 0.1 / 3600}, {432000, 0.01 / 3600},
      {3600000, 0.01 / 3600},
  };

  std::vector<double> angles;
  std::mt19937_64 generator(20240611);
  std::uniform_real_distribution<double> anywhere(-1000.0, 1000.0);
  for (int i = 0; i < 4000; ++i) {
    angles.push_back(anywhere(generator));
  }
  // Field bounds, where the cuts, the tolerance and the carries act.
  for (int degrees = -361; degrees <= 361; degrees += 19) {
    for (int steps = 0; steps <= 3600; steps += 59) {
      const double onStep = degrees + steps / 3600.0;
      for (double nudge : {-1e-6, -1e-9, -1e-12, 0.0, 1e-12, 1e-9, 1e-6}) {
        angles.push_back(onStep + nudge);
      }
    }
  }
  for (double special : {-0.0, 5e-324, -5e-324, 359.999999999, -359.999999999, 1e308, -1e308, DBL_MAX}) {
    angles.push_back(special);
  }

  for (const Form& form : forms) {
    SCOPED_TRACE(form.resolution);
    auto unit = dmsUnit(form.resolution);
    const double bound = form.step / 2 + 1e-9;
    int failures = 0;
    for (double angle : angles) {
      const TorString shown = unit->getDisplayString(angle, 0, 0, 0, 0, L' ');
      const bool valid = unit->isValidInput(shown) == 1;
      const double error = std::fabs(unit->getDegrees(shown) - std::fmod(angle, 360.0));
      if (!valid || !(error <= bound)) {
        ADD_FAILURE() << "angle " << angle << " shows as " << testing::PrintToString(text(shown))
                      << (valid ? "" : ", refused") << ", error " << error;
        if (++failures == 10) {
          break;
        }
      }
    }
  }
}

// Around whole degrees and whole minutes, positive and negative, at each form:
// no minutes or seconds field shows 60, and the text is the nearest point of
// the form's grid, within half a step.
TEST(TorUnitGradMinSec, aroundEveryCarryTheTextIsTheNearestAndNoFieldShowsSixty) {
  struct Form {
    int resolution;
    double step;  // in degrees
  };
  const Form forms[] = {{60, 1.0 / 60}, {3600, 1.0 / 3600}, {36000, 0.1 / 3600}, {3600000, 0.01 / 3600}};
  // The numbers after the degree sign and after the minute mark.
  const auto fieldsBelowSixty = [](const std::wstring& shown) {
    for (const wchar_t mark : {L'\u00B0', L'\''}) {
      const std::size_t at = shown.find(mark);
      if (at != std::wstring::npos && at + 1 < shown.size() && std::wcstod(shown.c_str() + at + 1, nullptr) >= 60.0) {
        return false;
      }
    }
    return true;
  };
  for (const Form& form : forms) {
    auto unit = dmsUnit(form.resolution);
    for (int degrees : {-359, -13, -1, 0, 1, 12, 359}) {
      for (int minutes : {0, 1, 30, 59}) {
        for (int k = -2; k <= 2; ++k) {
          const double sign = degrees < 0 ? -1.0 : 1.0;
          const double onGrid = degrees + sign * minutes / 60.0 + k * form.step;
          const double little = form.step / 1000;
          for (double angle : {onGrid, onGrid - 1e-12, onGrid + form.step / 2 - little,
                               onGrid + form.step / 2 + little, onGrid - form.step / 2 - little,
                               onGrid - form.step / 2 + little}) {
            const TorString shown = unit->getDisplayString(angle, 0, 0, 0, 0, L' ');
            SCOPED_TRACE(testing::Message() << "resolution " << form.resolution << ", " << angle << " shows "
                                            << testing::PrintToString(text(shown)));
            EXPECT_TRUE(fieldsBelowSixty(shown.str()));
            // On the circle: the reading reduces modulo 360 as the display does.
            double apart = std::fmod(std::fabs(unit->getDegrees(shown) - std::fmod(angle, 360.0)), 360.0);
            apart = std::fmin(apart, 360.0 - apart);
            EXPECT_LE(apart, form.step / 2 * (1 + 1e-6) + 1e-12);
          }
        }
      }
    }
  }
}
