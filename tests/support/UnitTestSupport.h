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

// Sets LC_ALL for the library's locale reads while alive; the process's own
// C locale is not touched. available() is false when the system lacks it.
class ScopedUserLocale {
public:
  explicit ScopedUserLocale(const char* name) {
    const char* old = std::getenv("LC_ALL");
    m_hadOld = old != nullptr;
    if (m_hadOld) {
      m_old = old;
    }
#if defined(_WIN32)
    _putenv_s("LC_ALL", name);
    m_available = true;
#else
    setenv("LC_ALL", name, 1);
    locale_t probe = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    m_available = probe != static_cast<locale_t>(nullptr);
    if (m_available) {
      freelocale(probe);
    }
#endif
  }
  ~ScopedUserLocale() {
#if defined(_WIN32)
    _putenv_s("LC_ALL", m_hadOld ? m_old.c_str() : "");
#else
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
