/*
 * Pins the expression, file and line carried by each TorAssertionSites constant, checking every
 * field of every site against a literal table so any changed text fails the test.
 */
#include <string>

#include <gtest/gtest.h>

#include "TorAssertionSites.h"

// Hosts filter their logs on these texts: a change to any of them is a change
// of the library's interface, whatever moved in the sources.
TEST(TorAssertionSites, keepTheTextsHostsLogsRelyOn) {
  struct Case {
    // Bound by reference, so each row reads the library's own constant rather than a copy of it.
    const TorAssertionSite& site;
    const wchar_t* expression;
    const wchar_t* file;
    unsigned int line;
  };
  const Case cases[] = {
      {TorAssertionSites::kZeroFactor, L"pFactor", L"Sources/Base/pimunitstransform/src/TorUnitTransform", 150},
      {TorAssertionSites::kNegativePrecision, L"0", L"Sources/Base/pimunitstransform/src/TorUnitTransform", 170},
      {TorAssertionSites::kZeroPower, L"0", L"Sources/Base/pimunitstransform/src/TorUnitTransform", 186},
      {TorAssertionSites::kNoFinerPrecision, L"false", L"Sources/Base/pimunitstransform/src/TorUnitTransform", 310},
      {TorAssertionSites::kDivisorOverflow, L"GreatestCommonDivisor==Failed",
       L"Sources/Base/pimunitstransform/src/TorUnitBase", 274},
      {TorAssertionSites::kAngleAskedOfLength, L"false", L"Sources/Base/pimunitstransform/src/TorUnitsTransformArray",
       345},
      {TorAssertionSites::kNoClassForRepresentation, L"bInserted",
       L"Sources/Base/pimunitstransform/src/TorUnitsTransformArray", 368},
      {TorAssertionSites::kValuesBelowResolution, L"!displayInchValuesLowerThanPrecision",
       L"Sources/Base/pimunitstransform/src/TorUnitFractalInch", 407},
  };
  for (const Case& c : cases) {
    // Tags every failure in this iteration with the row's expected texts, so a failing check below
    // names its site.
    SCOPED_TRACE(testing::Message() << "site " << c.expression << " " << c.file << ":" << c.line);
    // Wrapping in std::wstring compares the texts' contents; comparing the raw pointers would test
    // only their addresses.
    EXPECT_EQ(std::wstring(c.site.expression), c.expression);
    EXPECT_EQ(std::wstring(c.site.file), c.file);
    EXPECT_EQ(c.site.line, c.line);
  }
}
