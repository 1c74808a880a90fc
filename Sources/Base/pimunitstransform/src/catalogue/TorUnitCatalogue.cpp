/*
 * Holds constant tables: each quantity with its base symbol, each named representation row with
 * its units value, representation value, class and symbol, the default representation of each
 * units value, and named unit shortcuts with their scale factors. The static getters index these
 * tables. getName, getClassName and read link a row or a unit to its class and reading.
 * getOtherUnitsNote describes in text the units values without a row. findShortcut,
 * getShortcutNames, equalsIgnoringCase, nearestName and quoted help match and show typed names.
 */
#include "TorUnitCatalogue.h"

#include <algorithm>
#include <optional>

#include "TorUnitClasses.h"
#include "TorUnitPrototypes.h"

namespace {

using U = TorUnitTransform;
using UnitClass = TorUnitPrototypes::UnitClass;

// The underlying value of a UnitClass, used by getClassName as the index into kTorUnitClassRows.
constexpr std::uint8_t classIndex(UnitClass unitClass) { return static_cast<std::uint8_t>(unitClass); }

// Display units in a full turn: an angle unit's factor. The double nearest to 2 pi for radians.
constexpr double kDegreesPerTurn = 360.0;
constexpr double kGonPerTurn = 400.0;
constexpr double kRadiansPerTurn = 6.283185307179586;

// Each quantity's name and base symbol; "plain" has none. For most quantities this symbol is also
// that of the quantity's 1.0 shortcut.
constexpr TorUnitCatalogue::Quantity kQuantities[] = {
    {"length", L"mm"},      {"area", L"mm\u00B2"}, {"volume", L"mm\u00B3"}, {"fourth", L"mm\u2074"},
    {"angle", L"\u00B0"},   {"weight", L"g"},      {"force", L"kN"},        {"moment", L"kNm"},
    {"stress", L"N/mm\u00B2"}, {"plain", L""},
};

// Feet-inch and degrees-minutes-seconds texts carry their own marks: no symbol.
constexpr TorUnitCatalogue::Row kRows[] = {
    {"length", "metric", U::eUnitsLengthMetric, U::eReprLengthMetric, classIndex(UnitClass::kDecimal), 0.0, L"mm"},
    {"length", "metric-fraction", U::eUnitsLengthMetric, U::eReprLengthMetricFraction,
     classIndex(UnitClass::kFractalDecimal), 0.0, L"mm"},
    {"length", "decimal-inch", U::eUnitsLengthImperial, U::eReprLengthDecimalInch, classIndex(UnitClass::kInch), 0.0,
     nullptr},
    {"length", "fractional-inch", U::eUnitsLengthImperial, U::eReprLengthFractionalInch,
     classIndex(UnitClass::kFractalInch), 0.0, nullptr},
    {"length", "metric-in-imperial", U::eUnitsLengthImperial, U::eReprLengthMetricInImperial,
     classIndex(UnitClass::kDecimal), 0.0, L"mm"},
    {"length", "metric-fraction-in-imperial", U::eUnitsLengthImperial, U::eReprLengthMetricFractionInImperial,
     classIndex(UnitClass::kFractalDecimal), 0.0, L"mm"},
    {"area", "metric", U::eUnitsAreaMetric, U::eReprAreaMetric, classIndex(UnitClass::kDecimal), 0.0, L"mm\u00B2"},
    {"area", "metric-fraction", U::eUnitsAreaMetric, U::eReprAreaMetricFraction,
     classIndex(UnitClass::kFractalDecimal), 0.0, L"mm\u00B2"},
    {"area", "decimal-inch", U::eUnitsAreaImperial, U::eReprAreaDecimalInch, classIndex(UnitClass::kInch), 0.0,
     nullptr},
    {"area", "fractional-inch", U::eUnitsAreaImperial, U::eReprAreaFractionalInch,
     classIndex(UnitClass::kFractalInch), 0.0, nullptr},
    {"area", "metric-in-imperial", U::eUnitsAreaImperial, U::eReprAreaMetricInImperial,
     classIndex(UnitClass::kDecimal), 0.0, L"mm\u00B2"},
    {"volume", "metric", U::eUnitsVolumeMetric, U::eReprVolumeMetric, classIndex(UnitClass::kDecimal), 0.0,
     L"mm\u00B3"},
    {"volume", "metric-fraction", U::eUnitsVolumeMetric, U::eReprVolumeMetricFraction,
     classIndex(UnitClass::kFractalDecimal), 0.0, L"mm\u00B3"},
    {"volume", "decimal-inch", U::eUnitsVolumeImperial, U::eReprVolumeDecimalInch, classIndex(UnitClass::kInch), 0.0,
     nullptr},
    {"volume", "fractional-inch", U::eUnitsVolumeImperial, U::eReprVolumeFractionalInch,
     classIndex(UnitClass::kFractalInch), 0.0, nullptr},
    {"volume", "metric-in-imperial", U::eUnitsVolumeImperial, U::eReprVolumeMetricInImperial,
     classIndex(UnitClass::kDecimal), 0.0, L"mm\u00B3"},
    {"fourth", "metric", U::eUnitsFourthPowerMetric, U::eReprFourthPowerMetric, classIndex(UnitClass::kDecimal), 0.0,
     L"mm\u2074"},
    {"fourth", "metric-fraction", U::eUnitsFourthPowerMetric, U::eReprFourthPowerMetricFraction,
     classIndex(UnitClass::kFractalDecimal), 0.0, L"mm\u2074"},
    {"fourth", "decimal-inch", U::eUnitsFourthPowerImperial, U::eReprFourthPowerDecimalInch,
     classIndex(UnitClass::kInch), 0.0, nullptr},
    {"fourth", "fractional-inch", U::eUnitsFourthPowerImperial, U::eReprFourthPowerFractionalInch,
     classIndex(UnitClass::kFractalInch), 0.0, nullptr},
    {"fourth", "metric-in-imperial", U::eUnitsFourthPowerImperial, U::eReprFourthPowerMetricInImperial,
     classIndex(UnitClass::kDecimal), 0.0, L"mm\u2074"},
    {"angle", "degree", U::eUnitsAngle, U::eReprAngleDegree, classIndex(UnitClass::kDegree), kDegreesPerTurn,
     L"\u00B0"},
    {"angle", "radian", U::eUnitsAngle, U::eReprAngleRadian, classIndex(UnitClass::kRadian), kRadiansPerTurn, L"rad"},
    {"angle", "gon", U::eUnitsAngle, U::eReprAngleGon, classIndex(UnitClass::kGon), kGonPerTurn, L"gon"},
    {"angle", "dms", U::eUnitsAngle, U::eReprAngleDegreeMinuteSecond, classIndex(UnitClass::kGradMinSec),
     kDegreesPerTurn, nullptr},
    {"weight", "metric", U::eUnitsWeightMetric, 0, classIndex(UnitClass::kGram), 0.0, L"g"},
    {"weight", "lb-oz", U::eUnitsWeightImperial, 0, classIndex(UnitClass::kLbsOunces), 0.0, L"g"},
    {"force", "metric", U::eUnitsForce, 0, classIndex(UnitClass::kKiloNewton), 0.0, L"kN"},
    {"moment", "metric", U::eUnitsMoment, 0, classIndex(UnitClass::kKiloNewtonMeter), 0.0, L"kNm"},
    {"stress", "metric", U::eUnitsStress, 0, classIndex(UnitClass::kNewtonPerSquareMm), 0.0, L"N/mm\u00B2"},
    {"plain", "metric", U::eUnitsPlainDecimal, U::eReprPlainDecimal, classIndex(UnitClass::kDecimal), 0.0, nullptr},
};

// The default representation of each units value, written here alone: the set-up
// asks it for a selection by number, and the factory (TorUnitsTransformArray.cpp)
// serves it for a representation that it does not list.
constexpr TorUnitCatalogue::Units kUnits[] = {
    {U::eUnitsLengthMetric, "length", U::eReprLengthMetric},
    {U::eUnitsLengthImperial, "length", U::eReprLengthDecimalInch},
    {U::eUnitsWeightMetric, "weight", 0},
    {U::eUnitsWeightImperial, "weight", 0},
    {U::eUnitsAngle, "angle", U::eReprAngleDegree},
    {U::eUnitsAreaMetric, "area", U::eReprAreaMetric},
    {U::eUnitsAreaImperial, "area", U::eReprAreaDecimalInch},
    {U::eUnitsForce, "force", 0},
    {U::eUnitsForceAlternate, "force", 0},
    {U::eUnitsMoment, "moment", 0},
    {U::eUnitsMomentAlternate, "moment", 0},
    {U::eUnitsStress, "stress", 0},
    {U::eUnitsStressAlternate, "stress", 0},
    {U::eUnitsVolumeMetric, "volume", U::eReprVolumeMetric},
    {U::eUnitsVolumeImperial, "volume", U::eReprVolumeDecimalInch},
    {U::eUnitsFourthPowerMetric, "fourth", U::eReprFourthPowerMetric},
    {U::eUnitsFourthPowerImperial, "fourth", U::eReprFourthPowerDecimalInch},
    {U::eUnitsPlainDecimal, "plain", U::eReprPlainDecimal},
    {U::eUnitsPlainDecimalAlternate, "plain", U::eReprPlainDecimal},
    {U::eUnitsPlainDecimalThird, "plain", U::eReprPlainDecimal},
    {U::eUnitsVolumeMetricAlternate, "volume", U::eReprVolumeMetric},
    {U::eUnitsVolumeImperialAlternate, "volume", U::eReprVolumeDecimalInch},
};

// Fields: quantity, typed name, factor, symbol and representation (set only for angles, 0
// elsewhere). Non-angle factors count base units per shortcut unit: "m2" is 1e6, that is 1000
// squared mm². "l" equals "dm3", and "MPa" equals "N/mm2". Angle factors count units per turn
// instead, as the rows do.
constexpr TorUnitCatalogue::Shortcut kShortcuts[] = {
    {"length", "mm", 1.0, L"mm", 0},
    {"length", "cm", 10.0, L"cm", 0},
    {"length", "dm", 100.0, L"dm", 0},
    {"length", "m", 1000.0, L"m", 0},
    {"length", "km", 1e6, L"km", 0},
    {"area", "mm2", 1.0, L"mm\u00B2", 0},
    {"area", "cm2", 100.0, L"cm\u00B2", 0},
    {"area", "dm2", 1e4, L"dm\u00B2", 0},
    {"area", "m2", 1e6, L"m\u00B2", 0},
    {"area", "km2", 1e12, L"km\u00B2", 0},
    {"volume", "mm3", 1.0, L"mm\u00B3", 0},
    {"volume", "cm3", 1e3, L"cm\u00B3", 0},
    {"volume", "dm3", 1e6, L"dm\u00B3", 0},
    {"volume", "l", 1e6, L"l", 0},
    {"volume", "m3", 1e9, L"m\u00B3", 0},
    {"fourth", "mm4", 1.0, L"mm\u2074", 0},
    {"fourth", "cm4", 1e4, L"cm\u2074", 0},
    {"fourth", "dm4", 1e8, L"dm\u2074", 0},
    {"fourth", "m4", 1e12, L"m\u2074", 0},
    {"angle", "deg", kDegreesPerTurn, L"\u00B0", U::eReprAngleDegree},
    {"angle", "gon", kGonPerTurn, L"gon", U::eReprAngleGon},
    {"angle", "rad", kRadiansPerTurn, L"rad", U::eReprAngleRadian},
    {"weight", "mg", 0.001, L"mg", 0},
    {"weight", "g", 1.0, L"g", 0},
    {"weight", "kg", 1000.0, L"kg", 0},
    {"weight", "t", 1e6, L"t", 0},
    {"force", "N", 0.001, L"N", 0},
    {"force", "kN", 1.0, L"kN", 0},
    {"force", "MN", 1000.0, L"MN", 0},
    {"moment", "Nmm", 1e-6, L"Nmm", 0},
    {"moment", "Nm", 0.001, L"Nm", 0},
    {"moment", "kNm", 1.0, L"kNm", 0},
    {"moment", "MNm", 1000.0, L"MNm", 0},
    {"stress", "N/mm2", 1.0, L"N/mm\u00B2", 0},
    {"stress", "MPa", 1.0, L"MPa", 0},
    {"stress", "kPa", 0.001, L"kPa", 0},
    {"stress", "GPa", 1000.0, L"GPa", 0},
    {"stress", "kN/m2", 0.001, L"kN/m\u00B2", 0},
    {"stress", "kN/cm2", 10.0, L"kN/cm\u00B2", 0},
};

// The array length comes from its type, so a table can grow without a separate count to keep in
// step.
template <typename T, std::size_t N>
constexpr std::size_t countOf(const T (&)[N]) {
  return N;
}

// Folds only A to Z; every other byte, UTF-8 bytes included, is compared as it is.
char asciiLower(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

}  // namespace

// Each getter indexes its table without a check: the index must be below the matching count.
std::size_t TorUnitCatalogue::getQuantityCount() { return countOf(kQuantities); }
const TorUnitCatalogue::Quantity& TorUnitCatalogue::getQuantity(std::size_t index) { return kQuantities[index]; }
std::size_t TorUnitCatalogue::getRowCount() { return countOf(kRows); }
const TorUnitCatalogue::Row& TorUnitCatalogue::getRow(std::size_t index) { return kRows[index]; }
std::size_t TorUnitCatalogue::getUnitsCount() { return countOf(kUnits); }
const TorUnitCatalogue::Units& TorUnitCatalogue::getUnits(std::size_t index) { return kUnits[index]; }

// Example: the radian row gives "angle:radian".
std::string TorUnitCatalogue::getName(const Row& row) {
  return std::string(row.quantity) + ":" + row.representation;
}

// row.unitClass holds the UnitClass value stored through classIndex.
const char* TorUnitCatalogue::getClassName(const Row& row) { return kTorUnitClassRows[row.unitClass].name; }

// A unit whose kind TorUnitBase::kindOf cannot tell is named "unknown".
const char* TorUnitCatalogue::getClassName(const TorUnitTransform& unit) {
  const std::optional<TorUnitKind> kind = TorUnitBase::kindOf(unit);
  return kind ? classRowOf(*kind).name : "unknown";
}

// Calls the reading member chosen for the unit's quantity through a member pointer; a unit of
// unknown kind is read as a length.
double TorUnitCatalogue::read(const TorUnitTransform& unit, const TorString& text) {
  const std::optional<TorUnitKind> kind = TorUnitBase::kindOf(unit);
  return (unit.*readingOf(kind ? classRowOf(*kind).quantity : TorUnitQuantity::kLength))(text);
}

// With these tables, the alternate force, moment and stress values are each named by quantity
// alone, because one named value serves each. The two alternate plain values are joined with
// "and". Each alternate volume value, whose quantity has both a metric and an imperial row, is
// named by the number and name of the first row of the named value with the same default, such as
// volume:metric.
std::string TorUnitCatalogue::getOtherUnitsNote() {
  // Each value no row names, grouped by the value it is served as.
  std::string note;
  // True when any row lists the units value.
  const auto named = [](std::int32_t units) {
    return std::any_of(std::begin(kRows), std::end(kRows), [units](const Row& row) { return row.units == units; });
  };
  // Marks values already placed in a group, so that each is written once.
  std::vector<bool> told(countOf(kUnits), false);
  for (std::size_t i = 0; i < countOf(kUnits); ++i) {
    if (told[i] || named(kUnits[i].units)) {
      continue;
    }
    std::vector<std::int32_t> values;
    // Collects later unnamed values with the same quantity and default; PlainDecimalAlternate and
    // PlainDecimalThird share both and come out as "a and b".
    for (std::size_t j = i; j < countOf(kUnits); ++j) {
      if (!named(kUnits[j].units) && std::string_view(kUnits[j].quantity) == kUnits[i].quantity &&
          kUnits[j].defaultRepresentation == kUnits[i].defaultRepresentation) {
        values.push_back(kUnits[j].units);
        told[j] = true;
      }
    }
    std::string as = kUnits[i].quantity;
    // A quantity served by several values names the one these are: its first row.
    std::size_t servedBy = 0;
    const Row* first = nullptr;
    for (const Units& units : kUnits) {
      if (named(units.units) && std::string_view(units.quantity) == kUnits[i].quantity) {
        ++servedBy;
        if (units.defaultRepresentation == kUnits[i].defaultRepresentation) {
          for (const Row& row : kRows) {
            if (row.units == units.units && first == nullptr) {
              first = &row;
            }
          }
        }
      }
    }
    // When one named value serves the quantity, its name is unambiguous; with several, the
    // matching row's number and name say which is meant.
    if (servedBy > 1 && first != nullptr) {
      as = std::to_string(first->units) + " (" + getName(*first) + ")";
    }
    for (std::size_t k = 0; k < values.size(); ++k) {
      note += k == 0 ? "" : " and ";
      note += std::to_string(values[k]);
    }
    note += " as " + as + ", ";
  }
  // kRows[0] is the length metric row, the same units value the factory's first catalogue row
  // serves for unknown values.
  return note + "any other as " + std::to_string(kRows[0].units) + " (" + getName(kRows[0]) + ")";
}

// An exact name wins at once; otherwise a single case-insensitive match is accepted, and several
// are refused with null. Example: for "force", "mn" finds only "MN", and "m²" is read as "m2"
// before any comparison.
const TorUnitCatalogue::Shortcut* TorUnitCatalogue::findShortcut(std::string_view quantity, std::string_view name) {
  // Superscript digits in UTF-8 ("m²", "m³", "m⁴") name the same units as "m2", "m3", "m4".
  std::string plain(name);
  const std::pair<const char*, const char*> kSuperscripts[] = {
      {"\xC2\xB2", "2"}, {"\xC2\xB3", "3"}, {"\xE2\x81\xB4", "4"}};
  for (const auto& [superscript, digit] : kSuperscripts) {
    // Each pass restarts from the start of the text, and it ends because the digit put in is never
    // a superscript.
    for (std::size_t at = plain.find(superscript); at != std::string::npos; at = plain.find(superscript)) {
      plain.replace(at, std::char_traits<char>::length(superscript), digit);
    }
  }
  const Shortcut* found = nullptr;
  int matches = 0;
  for (const Shortcut& shortcut : kShortcuts) {
    if (quantity != shortcut.quantity) {
      continue;
    }
    if (plain == shortcut.name) {
      return &shortcut;
    }
    if (equalsIgnoringCase(plain, shortcut.name)) {
      found = &shortcut;
      ++matches;
    }
  }
  // No case-insensitive match, or more than one, gives null.
  return matches == 1 ? found : nullptr;
}

// Names are joined by single spaces in table order: "length" gives "mm cm dm m km", and a quantity
// without shortcuts gives an empty string.
std::string TorUnitCatalogue::getShortcutNames(std::string_view quantity) {
  std::string names;
  for (const Shortcut& shortcut : kShortcuts) {
    if (quantity == shortcut.quantity) {
      names += names.empty() ? "" : " ";
      names += shortcut.name;
    }
  }
  return names;
}

// Texts of unequal length differ at once; otherwise bytes are compared after ASCII folding only.
bool TorUnitCatalogue::equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (asciiLower(a[i]) != asciiLower(b[i])) {
      return false;
    }
  }
  return true;
}

// Returns the first name at the smallest distance within the allowed edits, or an empty string
// when none is close enough.
std::string TorUnitCatalogue::nearestName(std::string_view typed, const std::vector<std::string>& names) {
  // Edits without regard to case, a swap of two neighbours counting as one.
  const auto distance = [](std::string_view a, std::string_view b) {
    // d[i][j] is the distance between the first i characters of a and the first j of b; row 0 and
    // column 0 hold i+j, all insertions or deletions.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) {
      for (std::size_t j = 0; j <= b.size(); ++j) {
        if (i == 0 || j == 0) {
          d[i][j] = i + j;
          continue;
        }
        const bool same = asciiLower(a[i - 1]) == asciiLower(b[j - 1]);
        d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (same ? 0 : 1)});
        // Two swapped neighbours cost one edit: "ab" against "ba" is 1, not 2.
        if (i > 1 && j > 1 && asciiLower(a[i - 1]) == asciiLower(b[j - 2]) &&
            asciiLower(a[i - 2]) == asciiLower(b[j - 1])) {
          d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
      }
    }
    return d[a.size()][b.size()];
  };
  // A near miss: one edit in a short name, two in a longer one.
  std::string nearest;
  // best starts one above the limit, so d < best accepts up to it: a typed name under 6 characters
  // allows 1 edit, longer ones allow 2. Example: "kgg" against "kg" is 1 and is accepted.
  std::size_t best = (typed.size() < 6 ? 1 : 2) + 1;
  for (const std::string& name : names) {
    const std::size_t d = distance(typed, name);
    if (d < best) {
      best = d;
      nearest = name;
    }
  }
  return nearest;
}

// Quotes the text for display, keeping at most 60 characters.
std::string TorUnitCatalogue::quoted(std::string_view text) {
  constexpr std::size_t kShown = 60;
  std::string out = "\"";
  std::size_t count = 0;
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    // Cut only before the first byte of a character, never inside one.
    if ((byte & 0xC0) != 0x80) {
      // The start of a 61st character stops the copy: 70 ASCII characters show as the first 60
      // followed by "...".
      if (count == kShown) {
        out += "...";
        break;
      }
      ++count;
    }
    // Control bytes below 0x20 and DEL are shown as '?', so a tab or line break cannot split the
    // quoted text.
    out += byte < 0x20 || byte == 0x7F ? '?' : ch;
  }
  return out + "\"";
}
