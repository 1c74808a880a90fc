#ifndef UNITTESTSUPPORT_H
#define UNITTESTSUPPORT_H

// Shared pieces of the unit tests: units from the factory as owning handles,
// a recorder of assertion reports, and a scoped user locale.

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TorAssert.h"
#include "TorString.h"
#include "TorUnitTransform.h"
#include "TorUnitsTransformArray.h"

#if !defined(_WIN32)
#include <locale.h>
#endif

namespace unittest {

struct UnitDeleter {
  void operator()(TorUnitTransform* unit) const { TorUnitsTransformArray::removeUnit(unit); }
};
using UnitPtr = std::unique_ptr<TorUnitTransform, UnitDeleter>;

// A unit from the factory, released through the factory.
inline UnitPtr makeUnit(std::int32_t units, std::int32_t representation = 0) {
  auto requested = static_cast<TorUnitTransform::eSystemRepresentation>(representation);
  return UnitPtr(
      TorUnitsTransformArray::getNewUnit(static_cast<TorUnitTransform::eSystemUnits>(units), requested));
}

inline std::wstring text(const TorString& s) { return s.str(); }

// The reading of the quantity asked of the factory: millimetres (to the
// power), degrees, grams, kilonewtons, kilonewton-metres or newtons per square
// millimetre.
inline double readQuantity(TorUnitTransform& unit, std::int32_t units, const TorString& text) {
  switch (units) {
    case TorUnitTransform::eUnitsAngle:
      return unit.getDegrees(text);
    case TorUnitTransform::eUnitsWeightMetric:
    case TorUnitTransform::eUnitsWeightImperial:
      return unit.getGrams(text);
    case TorUnitTransform::eUnitsForce:
    case TorUnitTransform::eUnitsForceAlternate:
      return unit.getKiloNewton(text);
    case TorUnitTransform::eUnitsMoment:
    case TorUnitTransform::eUnitsMomentAlternate:
      return unit.getKiloNewtonMeter(text);
    case TorUnitTransform::eUnitsStress:
    case TorUnitTransform::eUnitsStressAlternate:
      return unit.getNewtonPerSquareMm(text);
    default:
      return unit.getMillimeters(text);
  }
}

// Records every assertion report while alive; restores the previous handler.
class AssertionRecorder {
public:
  struct Report {
    std::wstring expression;
    std::wstring file;
    unsigned int line;
  };

  AssertionRecorder() : m_previous(TorAssert::setHandler(&AssertionRecorder::record)) { reports().clear(); }
  ~AssertionRecorder() { TorAssert::setHandler(m_previous); }
  AssertionRecorder(const AssertionRecorder&) = delete;
  AssertionRecorder& operator=(const AssertionRecorder&) = delete;

  static std::vector<Report>& reports() {
    static std::vector<Report> list;
    return list;
  }

private:
  static void record(const wchar_t* expression, const wchar_t* file, unsigned int line) {
    reports().push_back({expression, file, line});
  }

  TorAssert::Handler m_previous;
};

// Whether a report is the assertion site `site` (a TorAssertionSite: its
// expression, file and line).
template <typename Site>
bool reportIs(const AssertionRecorder::Report& report, const Site& site) {
  return report.expression == site.expression && report.file == site.file && report.line == site.line;
}

// The user's locale as the platform's regional services see it, as language
// and region: "de_DE". On Windows the user default locale ("de-DE"), which wine
// takes from LC_ALL (then LANG) when the process starts; elsewhere the locale
// that LC_ALL, LC_NUMERIC or LANG names, without codeset or modifier; "C" when
// none is set.
std::string userLocaleName();

// False when the system cannot load the user's locale (POSIX systems without
// it installed); Windows always has one.
bool userLocaleInstalled();

// The language and region of a locale name: "de_DE.UTF-8" -> "de_DE".
std::string languageAndRegion(const std::string& name);

// Makes `name` the user's locale for the library's locale reads while alive;
// the process's own C locale is not touched. available() is false when the
// system lacks it. Elsewhere than on Windows this sets LC_ALL. Windows fixes
// the user locale when a process starts, so there the locale is available only
// when the process already runs in it: the tests that need one run once per
// locale in processes of their own (see tests/CMakeLists.txt).
class ScopedUserLocale {
public:
  explicit ScopedUserLocale(const char* name) {
#if defined(_WIN32)
    m_available = userLocaleName() == languageAndRegion(name);
#else
    const char* old = std::getenv("LC_ALL");
    m_hadOld = old != nullptr;
    if (m_hadOld) {
      m_old = old;
    }
    setenv("LC_ALL", name, 1);
    locale_t probe = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    m_available = probe != static_cast<locale_t>(nullptr);
    if (m_available) {
      freelocale(probe);
    }
#endif
  }
  ~ScopedUserLocale() {
#if !defined(_WIN32)
    if (m_hadOld) {
      setenv("LC_ALL", m_old.c_str(), 1);
    } else {
      unsetenv("LC_ALL");
    }
#endif
  }
  ScopedUserLocale(const ScopedUserLocale&) = delete;
  ScopedUserLocale& operator=(const ScopedUserLocale&) = delete;

  bool available() const { return m_available; }

private:
  bool m_hadOld = false;
  std::string m_old;
  bool m_available = false;
};

}  // namespace unittest

#endif
