#ifndef FUZZSUPPORT_H
#define FUZZSUPPORT_H

// What the fuzz harnesses share: the reading of an input's bytes, the units
// chosen and set up from them, the promises checked on the library's texts,
// and the failure report. A broken promise prints what broke and aborts, so
// libFuzzer keeps the input and a replay fails.
//
// Input bytes become wide characters by Latin-1 widening: each byte is the
// character of the same number ("°" is 0xB0, "²" is 0xB2). The byte 0xFF
// followed by four bytes is one raw 32-bit code unit, little-endian (any
// value: surrogates, U+202F, negative wchar_t); with fewer than four bytes
// left it is U+00FF. fuzz/units.dict is written in the same encoding.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TorAssert.h"
#include "TorAssertionSites.h"
#include "TorString.h"
#include "TorUnitClasses.h"
#include "TorUnitTransform.h"
#include "TorUnitsTransformArray.h"

namespace fuzz {

// ---------------------------------------------------------------------------
// Failure report

// The name of the input being replayed (set by ReplayMain), for the report.
inline std::string& currentInputName() {
  static std::string name;
  return name;
}

// Printable form of a wide text: ASCII as it is, everything else as \x{hex}.
inline std::string printable(const std::wstring& text) {
  std::string out;
  for (const wchar_t ch : text) {
    const auto code = static_cast<std::uint32_t>(ch);
    if (code >= 0x20 && code < 0x7F && ch != L'\\') {
      out.push_back(static_cast<char>(code));
    } else {
      char buffer[24];
      std::snprintf(buffer, sizeof buffer, "\\x{%X}", static_cast<unsigned>(code));
      out += buffer;
    }
  }
  return out;
}

inline std::string printable(const TorString& text) { return printable(text.str()); }

inline std::string printable(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

[[noreturn]] inline void fail(const char* promise, const std::string& detail) {
  std::fprintf(stderr, "\n*** broken promise: %s\n    %s\n", promise, detail.c_str());
  if (!currentInputName().empty()) {
    std::fprintf(stderr, "    input: %s\n", currentInputName().c_str());
  }
  std::fflush(stderr);
  std::abort();
}

#define FUZZ_REQUIRE(condition, promise, detail) \
  do {                                           \
    if (!(condition)) {                          \
      ::fuzz::fail(promise, detail);             \
    }                                            \
  } while (false)

// ---------------------------------------------------------------------------
// Reading the input

class Input {
public:
  Input(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

  std::size_t remaining() const { return m_size - m_position; }

  // 0 once the input is used up, so that every input is a complete one.
  std::uint8_t byte() { return m_position < m_size ? m_data[m_position++] : 0; }

  std::uint32_t u32() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      value |= static_cast<std::uint32_t>(byte()) << (8 * i);
    }
    return value;
  }
  std::int32_t i32() { return static_cast<std::int32_t>(u32()); }

  std::uint64_t u64() {
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i) {
      value |= static_cast<std::uint64_t>(byte()) << (8 * i);
    }
    return value;
  }
  // Raw bits: NaNs, infinities and subnormals included.
  double f64() {
    const std::uint64_t bits = u64();
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }

  // One character by the encoding above; L'\0' once the input is used up.
  wchar_t character() {
    if (remaining() == 0) {
      return L'\0';
    }
    const std::uint8_t first = byte();
    if (first == 0xFF && remaining() >= 4) {
      return static_cast<wchar_t>(u32());
    }
    return static_cast<wchar_t>(first);
  }

  // At most `count` characters.
  std::wstring text(std::size_t count) {
    std::wstring out;
    while (out.size() < count && remaining() > 0) {
      out.push_back(character());
    }
    return out;
  }
  // A text whose length in characters is the next byte.
  std::wstring shortText() { return text(byte()); }
  std::wstring rest() { return text(static_cast<std::size_t>(-1)); }

  // An entry of the table; the byte 0xFF instead takes four raw bytes.
  template <std::size_t N>
  std::int32_t pickOrRaw(const std::int32_t (&table)[N]) {
    const std::uint8_t b = byte();
    return b == 0xFF ? i32() : table[b % N];
  }

private:
  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_position = 0;
};

// ---------------------------------------------------------------------------
// Well-formed text
//
// A text that the library writes is well formed when it holds no U+0000 (its
// C-string view, which "%s" and the hosts use, is the whole text), every code
// unit belongs to a Unicode scalar value (on 32-bit wchar_t: at most U+10FFFF
// and no surrogate; on 16-bit wchar_t: surrogates only as high-low pairs),
// and no character is a control character (C0, DEL, C1), U+FFFD (the mark of
// a failed decoding) or a noncharacter U+FFFE/U+FFFF. An empty text is well
// formed.

inline bool isWellFormed(const std::wstring& text, std::string& why) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::uint32_t code = static_cast<std::uint32_t>(text[i]);
    if (sizeof(wchar_t) == 2) {
      code &= 0xFFFFu;
      if (code >= 0xD800 && code <= 0xDBFF) {
        const std::uint32_t next = i + 1 < text.size() ? static_cast<std::uint32_t>(text[i + 1]) & 0xFFFFu : 0;
        if (next < 0xDC00 || next > 0xDFFF) {
          why = "high surrogate without its low half at " + std::to_string(i);
          return false;
        }
        ++i;
        continue;
      }
    }
    if (code == 0) {
      why = "U+0000 at " + std::to_string(i);
      return false;
    }
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      why = "no Unicode scalar value at " + std::to_string(i);
      return false;
    }
    if (code < 0x20 || (code >= 0x7F && code < 0xA0)) {
      why = "control character at " + std::to_string(i);
      return false;
    }
    if (code == 0xFFFD || code == 0xFFFE || code == 0xFFFF) {
      why = "replacement or noncharacter at " + std::to_string(i);
      return false;
    }
  }
  return true;
}

inline void requireWellFormed(const TorString& text, const char* what) {
  std::string why;
  FUZZ_REQUIRE(isWellFormed(text.str(), why), "outputs are well-formed wide text",
               std::string(what) + ": " + why + " in \"" + printable(text) + "\"");
}

// ---------------------------------------------------------------------------
// Assertion reports

struct AssertionReport {
  std::wstring expression;
  std::wstring file;
  unsigned int line;
};

inline std::vector<AssertionReport>& assertionReports() {
  static std::vector<AssertionReport> reports;
  return reports;
}

// Routes the library's assertion reports into assertionReports() (and keeps
// them off stderr); idempotent.
inline void recordAssertions() {
  static const bool installed = [] {
    TorAssert::setHandler([](const wchar_t* expression, const wchar_t* file, unsigned int line) {
      assertionReports().push_back({expression, file, line});
    });
    return true;
  }();
  (void)installed;
}

// Records the assertion reports of one input and drops them at its end, so
// that an input leaves no allocation behind (libFuzzer runs a leak check after
// every input that does).
class AssertionScope {
public:
  AssertionScope() {
    recordAssertions();
    assertionReports().clear();
  }
  ~AssertionScope() { assertionReports().clear(); }
  AssertionScope(const AssertionScope&) = delete;
  AssertionScope& operator=(const AssertionScope&) = delete;
};

// The assertion reports since the last clear are exactly `site`, or none when
// `site` is null.
inline bool reportedOnly(const TorAssertionSite* site) {
  const std::vector<AssertionReport>& reports = assertionReports();
  if (site == nullptr) {
    return reports.empty();
  }
  return reports.size() == 1 && reports[0].expression == site->expression && reports[0].file == site->file &&
         reports[0].line == site->line;
}

inline std::string describeAssertions() {
  std::string out;
  for (const AssertionReport& report : assertionReports()) {
    out += " [" + printable(report.expression) + " " + printable(report.file) + ":" + std::to_string(report.line) + "]";
  }
  return out;
}

// ---------------------------------------------------------------------------
// Unit classes

// The unit classes in the order of the library's list (kTorUnitClassRows).
enum class UnitKind {
#define FUZZ_UNIT_KIND(name, quantity) k##name,
  TOR_UNIT_CLASSES(FUZZ_UNIT_KIND)
#undef FUZZ_UNIT_KIND
  kUnknown,
};

inline const char* nameOf(UnitKind kind) {
  return kind == UnitKind::kUnknown ? "unknown" : kTorUnitClassRows[static_cast<int>(kind)].name;
}

// The class of a unit, as the library tells it (TorUnitBase::kind).
inline UnitKind kindOf(const TorUnitTransform& unit) {
  const std::optional<TorUnitKind> kind = TorUnitBase::kindOf(unit);
  return kind ? static_cast<UnitKind>(*kind) : UnitKind::kUnknown;
}

// The getter through which a text of the unit's quantity becomes its internal
// value: millimetres (to the power), degrees, grams, kilonewtons,
// kilonewton-metres, newtons per square millimetre.
inline double readQuantity(const TorUnitTransform& unit, UnitKind kind, const TorString& text) {
  if (kind == UnitKind::kUnknown) {
    return unit.isAngle() != 0 ? unit.getDegrees(text) : unit.getMillimeters(text);
  }
  return (unit.*readingOf(kTorUnitClassRows[static_cast<int>(kind)].quantity))(text);
}

// ---------------------------------------------------------------------------
// Units from the input

struct UnitDeleter {
  void operator()(TorUnitTransform* unit) const { TorUnitsTransformArray::removeUnit(unit); }
};
using UnitPtr = std::unique_ptr<TorUnitTransform, UnitDeleter>;

// Every eSystemUnits and eSystemRepresentation value the factory tests, and
// representations that no row lists. An input picks an entry by its place, so
// the order is part of the corpora: add at the end.
using U = TorUnitTransform;
constexpr std::int32_t kUnitsValues[] = {
    U::eUnitsLengthMetric,          U::eUnitsLengthImperial,       U::eUnitsWeightMetric,
    U::eUnitsWeightImperial,        U::eUnitsAngle,                U::eUnitsAreaMetric,
    U::eUnitsAreaImperial,          U::eUnitsForce,                U::eUnitsForceAlternate,
    U::eUnitsMoment,                U::eUnitsMomentAlternate,      U::eUnitsStress,
    U::eUnitsStressAlternate,       U::eUnitsVolumeMetric,         U::eUnitsVolumeImperial,
    U::eUnitsFourthPowerMetric,     U::eUnitsFourthPowerImperial,  U::eUnitsPlainDecimal,
    U::eUnitsPlainDecimalAlternate, U::eUnitsPlainDecimalThird,    U::eUnitsVolumeMetricAlternate,
    U::eUnitsVolumeImperialAlternate,
};
constexpr std::int32_t kRepresentationValues[] = {
    U::eReprLengthFractionalInch,
    U::eReprLengthDecimalInch,
    U::eReprLengthMetric,
    U::eReprLengthMetricFraction,
    U::eReprLengthMetricInImperial,
    U::eReprAngleRadian,
    U::eReprAngleDegree,
    U::eReprAngleGon,
    U::eReprAngleDegreeMinuteSecond,
    U::eReprAreaFractionalInch,
    U::eReprAreaDecimalInch,
    U::eReprAreaMetric,
    U::eReprAreaMetricFraction,
    U::eReprAreaMetricInImperial,
    U::eReprVolumeFractionalInch,
    U::eReprVolumeDecimalInch,
    U::eReprVolumeMetric,
    U::eReprVolumeMetricFraction,
    U::eReprVolumeMetricInImperial,
    U::eReprFourthPowerFractionalInch,
    U::eReprFourthPowerDecimalInch,
    U::eReprFourthPowerMetric,
    U::eReprFourthPowerMetricFraction,
    U::eReprFourthPowerMetricInImperial,
    U::eReprLengthMetricFractionInImperial,
    U::eReprPlainDecimal,
    0,  // listed nowhere
    6,  // listed nowhere, one above the length group
};

// The locales a harness may make the user's; the first is the neutral one.
constexpr const char* kLocales[] = {"C", "de_DE.UTF-8", "fr_FR.UTF-8", "de_CH.UTF-8", "en_US.UTF-8"};

// Makes `name` the user's locale for the library's regional reads.
inline void setUserLocale(const char* name) {
#if defined(_WIN32)
  (void)name;  // the Windows services read the user's settings, not the environment
#else
  const char* current = std::getenv("LC_ALL");
  if (current == nullptr || std::strcmp(current, name) != 0) {
    setenv("LC_ALL", name, 1);
  }
#endif
}

// How the unit was asked for and set up.
struct UnitSetup {
  std::int32_t units = 0;
  std::int32_t representationAsked = 0;
  std::int32_t representation = 0;  // after the factory wrote it back
  const char* locale = kLocales[0];

  std::string describe(const TorUnitTransform& unit) const {
    return std::string(nameOf(kindOf(unit))) + " (units " + std::to_string(units) + ", representation " +
           std::to_string(representationAsked) + ") factor " + printable(unit.getFactor()) + " precision " +
           std::to_string(unit.getPrecision()) + " power " + std::to_string(unit.getPower()) + " key " +
           std::to_string(unit.getUnitKey()) + " regional " + std::to_string(unit.getUseRegionalSettings()) +
           " locale " + locale;
  }
};

// Factors of every family (metric, inch, angle turns, pounds) and edges.
constexpr double kFactors[] = {1.0,    10.0,   1000.0, 25.4,      645.16,     1000000.0,  360.0,   400.0,
                               0.9,    6.283185307179586,    0.001,     -1.0,       1e-300,  1e300,
                               453.59237, 28.349523125, 90000.0, 90000.5, 3.0, 0.3, 1e-5, 7.0};
// Resolutions of every family: powers of ten, fraction denominators,
// sexagesimal resolutions, and the edges of the int range.
constexpr std::int32_t kPrecisions[] = {1,      10,      100,     1000,       10000,      100000,    1000000,
                                        0,      -1,      2,       4,          8,          16,        32,
                                        64,     60,      3600,    36000,      3600000,    7200,      3,
                                        5000,   10000,   10001,   INT32_MAX,  INT32_MIN,  1000000000, 431999};

// A unit from the factory for a pair chosen by the input, set up by the
// input: factor, precision (then 0 to 3 steps finer), power, key, regional
// switch and the user's locale. Null for the pairs the factory refuses.
inline UnitPtr makeUnit(Input& in, UnitSetup& setup) {
  setup.units = in.pickOrRaw(kUnitsValues);
  setup.representationAsked = in.pickOrRaw(kRepresentationValues);
  setup.representation = setup.representationAsked;
  auto representation = static_cast<TorUnitTransform::eSystemRepresentation>(setup.representation);
  UnitPtr unit(TorUnitsTransformArray::getNewUnit(static_cast<TorUnitTransform::eSystemUnits>(setup.units),
                                                  representation));
  setup.representation = representation;
  if (!unit) {
    return unit;
  }
  const std::uint8_t factorChoice = in.byte();
  if (factorChoice == 0xFF) {
    unit->setFactor(in.f64());
  } else if (factorChoice != 0) {
    unit->setFactor(kFactors[(factorChoice - 1) % (sizeof kFactors / sizeof kFactors[0])]);
  }
  const std::uint8_t precisionChoice = in.byte();
  if (precisionChoice == 0xFF) {
    unit->setPrecision(in.i32());
  } else if (precisionChoice != 0) {
    unit->setPrecision(kPrecisions[(precisionChoice - 1) % (sizeof kPrecisions / sizeof kPrecisions[0])]);
  }
  for (int steps = in.byte() % 4; steps > 0; --steps) {
    unit->incrementPrecision();
  }
  const std::uint8_t powerChoice = in.byte();
  if (powerChoice == 0xFF) {
    unit->setPower(in.i32());
  } else if (powerChoice % 5 != 0) {
    unit->setPower(powerChoice % 5);
  }
  const std::uint8_t keyChoice = in.byte();
  if (keyChoice == 0xFF) {
    unit->setUnitKey(in.i32());
  } else if (keyChoice % 3 != 0) {
    unit->setUnitKey(keyChoice % 3 == 1 ? 1 : 0);
  }
  const std::uint8_t regionalChoice = in.byte();
  unit->setUseRegionalSettings(regionalChoice == 0xFF ? in.i32() : regionalChoice % 3);
  setup.locale = kLocales[in.byte() % (sizeof kLocales / sizeof kLocales[0])];
  setUserLocale(setup.locale);
  return unit;
}

// The text without the caller's symbol, which the decimal form of the
// pound-and-ounce unit writes after the number ("0.00 t").
inline std::wstring withoutSymbol(const TorUnitTransform& unit, UnitKind kind, const std::wstring& text) {
  const std::wstring symbol = L" " + std::wstring(unit.getSymbol().getStringW());
  if (kind == UnitKind::kLbsOunces && symbol.size() > 1 && text.size() >= symbol.size() &&
      text.compare(text.size() - symbol.size(), symbol.size(), symbol) == 0) {
    return text.substr(0, text.size() - symbol.size());
  }
  return text;
}

// The settings a conversion must leave as they are.
struct SettingsSnapshot {
  SettingsSnapshot() = default;
  explicit SettingsSnapshot(const TorUnitTransform& unit)
      : factorBits(bitsOf(unit.getFactor())),
        precision(unit.getPrecision()),
        power(unit.getPower()),
        unitKey(unit.getUnitKey()),
        regional(unit.getUseRegionalSettings()),
        symbol(unit.getSymbol().str()) {}

  static std::uint64_t bitsOf(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
  }

  bool operator==(const SettingsSnapshot& other) const {
    return factorBits == other.factorBits && precision == other.precision && power == other.power &&
           unitKey == other.unitKey && regional == other.regional && symbol == other.symbol;
  }

  std::uint64_t factorBits = 0;
  int precision = 0;
  int power = 0;
  int unitKey = 0;
  int regional = 0;
  std::wstring symbol;
};

// Doubles equal bit for bit, or both NaN.
inline bool sameDouble(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || SettingsSnapshot::bitsOf(a) == SettingsSnapshot::bitsOf(b);
}

// The text-entry promise: a text the unit accepts reads as a finite value.
inline void requireAcceptedTextIsFinite(TorUnitTransform& unit, UnitKind kind, const TorString& text,
                                        const UnitSetup& setup) {
  if (unit.isValidInput(text) == 0) {
    return;
  }
  const double value = readQuantity(unit, kind, text);
  FUZZ_REQUIRE(std::isfinite(value), "an accepted text reads as a finite value",
               setup.describe(unit) + ": \"" + printable(text) + "\" reads " + printable(value));
}

}  // namespace fuzz

#endif
