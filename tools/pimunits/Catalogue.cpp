/*
 * Maps the selections a user types for the pimunits tool onto the library's eSystemUnits and
 * representation numbers, and gives each pair the unit class it is documented to produce. A
 * selection is either a quantity name with an optional representation name or number, such as
 * "length:fractional-inch", or a raw units number. Four constant tables hold all the data:
 * representation rows per quantity, quantity names with the reading each uses, known units values
 * with their default representation, and unit shortcuts with factors and symbols. parseSelection
 * drives the lookups. The other functions classify a TorUnitTransform, read a stored text, resolve
 * shortcut names and pick a default symbol. Several lookups take the first matching row, so table
 * order carries meaning.
 */
#include "Catalogue.h"

#include <vector>

#include "Text.h"

namespace pimunits {

namespace {

using U = TorUnitTransform;

// Each row joins a quantity and representation name to the eSystemUnits value and representation
// number it selects, a flag saying the quantity ignores the representation, and the class the pair
// is documented to produce. defaultRow takes the first row of each quantity and documentedClass
// takes the first row that fits, so reordering rows changes both. An empty name marks a quantity
// that has no named representation.
constexpr Representation kRepresentations[] = {
    {Quantity::kLength, "metric", U::eUnitsLengthMetric, U::eReprLengthMetric, false, UnitClass::kDecimal},
    {Quantity::kLength, "metric-fraction", U::eUnitsLengthMetric, U::eReprLengthMetricFraction, false,
     UnitClass::kFractalDecimal},
    {Quantity::kLength, "decimal-inch", U::eUnitsLengthImperial, U::eReprLengthDecimalInch, false, UnitClass::kInch},
    {Quantity::kLength, "fractional-inch", U::eUnitsLengthImperial, U::eReprLengthFractionalInch, false,
     UnitClass::kFractalInch},
    {Quantity::kLength, "metric-in-imperial", U::eUnitsLengthImperial, U::eReprLengthMetricInImperial, false,
     UnitClass::kDecimal},
    {Quantity::kLength, "metric-fraction-in-imperial", U::eUnitsLengthImperial,
     U::eReprLengthMetricFractionInImperial, false, UnitClass::kFractalDecimal},
    {Quantity::kArea, "metric", U::eUnitsAreaMetric, U::eReprAreaMetric, false, UnitClass::kDecimal},
    {Quantity::kArea, "metric-fraction", U::eUnitsAreaMetric, U::eReprAreaMetricFraction, false,
     UnitClass::kFractalDecimal},
    {Quantity::kArea, "decimal-inch", U::eUnitsAreaImperial, U::eReprAreaDecimalInch, false, UnitClass::kInch},
    {Quantity::kArea, "fractional-inch", U::eUnitsAreaImperial, U::eReprAreaFractionalInch, false,
     UnitClass::kFractalInch},
    {Quantity::kArea, "metric-in-imperial", U::eUnitsAreaImperial, U::eReprAreaMetricInImperial, false,
     UnitClass::kDecimal},
    {Quantity::kVolume, "metric", U::eUnitsVolumeMetric, U::eReprVolumeMetric, false, UnitClass::kDecimal},
    {Quantity::kVolume, "metric-fraction", U::eUnitsVolumeMetric, U::eReprVolumeMetricFraction, false,
     UnitClass::kFractalDecimal},
    {Quantity::kVolume, "decimal-inch", U::eUnitsVolumeImperial, U::eReprVolumeDecimalInch, false, UnitClass::kInch},
    {Quantity::kVolume, "fractional-inch", U::eUnitsVolumeImperial, U::eReprVolumeFractionalInch, false,
     UnitClass::kFractalInch},
    {Quantity::kVolume, "metric-in-imperial", U::eUnitsVolumeImperial, U::eReprVolumeMetricInImperial, false,
     UnitClass::kDecimal},
    {Quantity::kFourthPower, "metric", U::eUnitsFourthPowerMetric, U::eReprFourthPowerMetric, false,
     UnitClass::kDecimal},
    {Quantity::kFourthPower, "metric-fraction", U::eUnitsFourthPowerMetric, U::eReprFourthPowerMetricFraction, false,
     UnitClass::kFractalDecimal},
    {Quantity::kFourthPower, "decimal-inch", U::eUnitsFourthPowerImperial, U::eReprFourthPowerDecimalInch, false,
     UnitClass::kInch},
    {Quantity::kFourthPower, "fractional-inch", U::eUnitsFourthPowerImperial, U::eReprFourthPowerFractionalInch,
     false, UnitClass::kFractalInch},
    {Quantity::kFourthPower, "metric-in-imperial", U::eUnitsFourthPowerImperial,
     U::eReprFourthPowerMetricInImperial, false, UnitClass::kDecimal},
    {Quantity::kAngle, "degree", U::eUnitsAngle, U::eReprAngleDegree, false, UnitClass::kDegree},
    {Quantity::kAngle, "radian", U::eUnitsAngle, U::eReprAngleRadian, false, UnitClass::kRadian},
    {Quantity::kAngle, "gon", U::eUnitsAngle, U::eReprAngleGon, false, UnitClass::kGon},
    {Quantity::kAngle, "dms", U::eUnitsAngle, U::eReprAngleDegreeMinuteSecond, false, UnitClass::kGradMinSec},
    {Quantity::kWeight, "metric", U::eUnitsWeightMetric, 0, true, UnitClass::kGram},
    {Quantity::kWeight, "lb-oz", U::eUnitsWeightImperial, 0, true, UnitClass::kLbsOunces},
    {Quantity::kForce, "", U::eUnitsForce, 0, true, UnitClass::kKiloNewton},
    {Quantity::kMoment, "", U::eUnitsMoment, 0, true, UnitClass::kKiloNewtonMeter},
    {Quantity::kStress, "", U::eUnitsStress, 0, true, UnitClass::kNewtonPerSquareMm},
    {Quantity::kPlain, "", U::eUnitsPlainDecimal, U::eReprPlainDecimal, false, UnitClass::kDecimal},
};

// Each quantity's name and what its texts read into (areas, volumes, fourth
// powers and plain numbers are lengths as the library reads them).
struct QuantityName {
  Quantity quantity;
  const char* name;
  TorUnitQuantity reads;
};

// Order matters: findQuantity answers the alias "fourth-power" with the entry at index 3, so the
// fourth-power entry must stay fourth.
constexpr QuantityName kQuantityNames[] = {
    {Quantity::kLength, "length", TorUnitQuantity::kLength},
    {Quantity::kArea, "area", TorUnitQuantity::kLength},
    {Quantity::kVolume, "volume", TorUnitQuantity::kLength},
    {Quantity::kFourthPower, "fourth", TorUnitQuantity::kLength},
    {Quantity::kAngle, "angle", TorUnitQuantity::kAngle},
    {Quantity::kWeight, "weight", TorUnitQuantity::kWeight},
    {Quantity::kForce, "force", TorUnitQuantity::kForce},
    {Quantity::kMoment, "moment", TorUnitQuantity::kMoment},
    {Quantity::kStress, "stress", TorUnitQuantity::kStress},
    {Quantity::kPlain, "plain", TorUnitQuantity::kLength},
};

// The eSystemUnits values of each quantity; any value not here is a metric length.
struct UnitsValue {
  std::int32_t units;
  Quantity quantity;
  std::int32_t defaultRepresentation;  // asked for when none is given
};

// Searched by findUnitsValue for numeric selections, and alternate values share their quantity and
// default. Quantities whose representation is ignored default to 0.
constexpr UnitsValue kUnitsValues[] = {
    {U::eUnitsLengthMetric, Quantity::kLength, U::eReprLengthMetric},
    {U::eUnitsLengthImperial, Quantity::kLength, U::eReprLengthDecimalInch},
    {U::eUnitsWeightMetric, Quantity::kWeight, 0},
    {U::eUnitsWeightImperial, Quantity::kWeight, 0},
    {U::eUnitsAngle, Quantity::kAngle, U::eReprAngleDegree},
    {U::eUnitsAreaMetric, Quantity::kArea, U::eReprAreaMetric},
    {U::eUnitsAreaImperial, Quantity::kArea, U::eReprAreaDecimalInch},
    {U::eUnitsForce, Quantity::kForce, 0},
    {U::eUnitsForceAlternate, Quantity::kForce, 0},
    {U::eUnitsMoment, Quantity::kMoment, 0},
    {U::eUnitsMomentAlternate, Quantity::kMoment, 0},
    {U::eUnitsStress, Quantity::kStress, 0},
    {U::eUnitsStressAlternate, Quantity::kStress, 0},
    {U::eUnitsVolumeMetric, Quantity::kVolume, U::eReprVolumeMetric},
    {U::eUnitsVolumeImperial, Quantity::kVolume, U::eReprVolumeDecimalInch},
    {U::eUnitsFourthPowerMetric, Quantity::kFourthPower, U::eReprFourthPowerMetric},
    {U::eUnitsFourthPowerImperial, Quantity::kFourthPower, U::eReprFourthPowerDecimalInch},
    {U::eUnitsPlainDecimal, Quantity::kPlain, U::eReprPlainDecimal},
    {U::eUnitsPlainDecimalAlternate, Quantity::kPlain, U::eReprPlainDecimal},
    {U::eUnitsPlainDecimalThird, Quantity::kPlain, U::eReprPlainDecimal},
    {U::eUnitsVolumeMetricAlternate, Quantity::kVolume, U::eReprVolumeMetric},
    {U::eUnitsVolumeImperialAlternate, Quantity::kVolume, U::eReprVolumeDecimalInch},
};

// The double nearest to 2 pi: the radians in a turn.
constexpr double kTwoPi = 6.283185307179586;

// Each shortcut gives a quantity, the typed name, a factor, the symbol shown and, for angles only,
// the representation number it stands for. Factors count in the unit whose factor is 1.0: "m" is
// 1000 mm and "km2" is 1e12 mm². Angle factors are the unit's count in a turn instead.
// defaultSymbol takes the first factor-1.0 row, so "N/mm²" is chosen over "MPa".
constexpr UnitShortcut kShortcuts[] = {
    {Quantity::kLength, "mm", 1.0, L"mm", 0},
    {Quantity::kLength, "cm", 10.0, L"cm", 0},
    {Quantity::kLength, "dm", 100.0, L"dm", 0},
    {Quantity::kLength, "m", 1000.0, L"m", 0},
    {Quantity::kLength, "km", 1e6, L"km", 0},
    {Quantity::kArea, "mm2", 1.0, L"mm\u00B2", 0},
    {Quantity::kArea, "cm2", 100.0, L"cm\u00B2", 0},
    {Quantity::kArea, "dm2", 1e4, L"dm\u00B2", 0},
    {Quantity::kArea, "m2", 1e6, L"m\u00B2", 0},
    {Quantity::kArea, "km2", 1e12, L"km\u00B2", 0},
    {Quantity::kVolume, "mm3", 1.0, L"mm\u00B3", 0},
    {Quantity::kVolume, "cm3", 1e3, L"cm\u00B3", 0},
    {Quantity::kVolume, "dm3", 1e6, L"dm\u00B3", 0},
    {Quantity::kVolume, "l", 1e6, L"l", 0},
    {Quantity::kVolume, "m3", 1e9, L"m\u00B3", 0},
    {Quantity::kFourthPower, "mm4", 1.0, L"mm\u2074", 0},
    {Quantity::kFourthPower, "cm4", 1e4, L"cm\u2074", 0},
    {Quantity::kFourthPower, "dm4", 1e8, L"dm\u2074", 0},
    {Quantity::kFourthPower, "m4", 1e12, L"m\u2074", 0},
    {Quantity::kAngle, "deg", 360.0, L"\u00B0", U::eReprAngleDegree},
    {Quantity::kAngle, "gon", 400.0, L"gon", U::eReprAngleGon},
    {Quantity::kAngle, "rad", kTwoPi, L"rad", U::eReprAngleRadian},
    {Quantity::kWeight, "mg", 0.001, L"mg", 0},
    {Quantity::kWeight, "g", 1.0, L"g", 0},
    {Quantity::kWeight, "kg", 1000.0, L"kg", 0},
    {Quantity::kWeight, "t", 1e6, L"t", 0},
    {Quantity::kForce, "N", 0.001, L"N", 0},
    {Quantity::kForce, "kN", 1.0, L"kN", 0},
    {Quantity::kForce, "MN", 1000.0, L"MN", 0},
    {Quantity::kMoment, "Nmm", 1e-6, L"Nmm", 0},
    {Quantity::kMoment, "Nm", 0.001, L"Nm", 0},
    {Quantity::kMoment, "kNm", 1.0, L"kNm", 0},
    {Quantity::kMoment, "MNm", 1000.0, L"MNm", 0},
    {Quantity::kStress, "N/mm2", 1.0, L"N/mm\u00B2", 0},
    {Quantity::kStress, "MPa", 1.0, L"MPa", 0},
    {Quantity::kStress, "kPa", 0.001, L"kPa", 0},
    {Quantity::kStress, "GPa", 1000.0, L"GPa", 0},
    {Quantity::kStress, "kN/m2", 0.001, L"kN/m\u00B2", 0},
    {Quantity::kStress, "kN/cm2", 10.0, L"kN/cm\u00B2", 0},
};

// Names are taken in any case: "Length:Fractional-Inch".
const QuantityName* findQuantity(std::string_view name) {
  // The table's own names are tried first; the "fourth-power" alias is tried only after none of
  // them fits.
  for (const QuantityName& entry : kQuantityNames) {
    if (equalsIgnoringCase(name, entry.name)) {
      return &entry;
    }
  }
  if (equalsIgnoringCase(name, "fourth-power")) {
    return &kQuantityNames[3];
  }
  return nullptr;
}

const Representation* findRepresentation(Quantity quantity, std::string_view name) {
  // Only rows of the given quantity compete. An empty name also matches an unnamed row, and
  // parseSelection rejects such a match so that no one selects those rows by name.
  for (const Representation& row : kRepresentations) {
    if (row.quantity == quantity && equalsIgnoringCase(name, row.name)) {
      return &row;
    }
  }
  return nullptr;
}

// Used as the candidates for didYouMean when a typed quantity is unknown.
std::vector<std::string> quantityNames() {
  std::vector<std::string> names;
  for (const QuantityName& entry : kQuantityNames) {
    names.emplace_back(entry.name);
  }
  return names;
}

// Returns the same names as representationNames as a list for didYouMean, leaving out unnamed
// rows.
std::vector<std::string> representationNameList(Quantity quantity) {
  std::vector<std::string> names;
  for (const Representation& row : kRepresentations) {
    if (row.quantity == quantity && row.name[0] != '\0') {
      names.emplace_back(row.name);
    }
  }
  return names;
}

// The first row of a quantity is its default. kRepresentations[0] is returned only when no row has
// the quantity.
const Representation& defaultRow(Quantity quantity) {
  for (const Representation& row : kRepresentations) {
    if (row.quantity == quantity) {
      return row;
    }
  }
  return kRepresentations[0];
}

// Builds "metric, metric-fraction, ..." for error messages. It is empty for quantities whose only
// row is unnamed, and parseSelection then gives a different hint.
std::string representationNames(Quantity quantity) {
  std::string names;
  for (const Representation& row : kRepresentations) {
    if (row.quantity == quantity && row.name[0] != '\0') {
      names += names.empty() ? "" : ", ";
      names += row.name;
    }
  }
  return names;
}

// A null result marks an unknown units value, which quantityOfUnits and parseSelection treat as a
// metric length.
const UnitsValue* findUnitsValue(std::int32_t units) {
  for (const UnitsValue& entry : kUnitsValues) {
    if (entry.units == units) {
      return &entry;
    }
  }
  return nullptr;
}

// The library's row of a class; null for kNone and kUnknown.
const TorUnitClassRow* findClass(UnitClass unitClass) {
  // The enum value serves as the row index, so UnitClass must list its classes in the order of
  // kTorUnitClassRows.
  const auto index = static_cast<std::size_t>(unitClass);
  return index < sizeof(kTorUnitClassRows) / sizeof(kTorUnitClassRows[0]) ? &kTorUnitClassRows[index] : nullptr;
}

}  // namespace

const char* quantityName(Quantity quantity) {
  for (const QuantityName& entry : kQuantityNames) {
    if (entry.quantity == quantity) {
      return entry.name;
    }
  }
  // This fallback is used for a quantity that is missing from kQuantityNames.
  return "length";
}

const char* className(UnitClass unitClass) {
  // kNone is answered here because findClass has no row for it. Any other class without a row
  // reads as "unknown".
  if (unitClass == UnitClass::kNone) {
    return "none";
  }
  const TorUnitClassRow* row = findClass(unitClass);
  return row != nullptr ? row->name : "unknown";
}

const Representation* representations(std::size_t& count) {
  count = sizeof(kRepresentations) / sizeof(kRepresentations[0]);
  return kRepresentations;
}

// Gives "angle:dms" for a named row and just "force" for an unnamed one.
std::string readableName(const Representation& row) {
  std::string name = quantityName(row.quantity);
  if (row.name[0] != '\0') {
    name += ':';
    name += row.name;
  }
  return name;
}

// The selection is reset first so that no field from an earlier call survives. label keeps the
// typed text as given.
bool parseSelection(std::string_view typed, Selection& selection, std::string& error) {
  selection = Selection();
  selection.label = std::string(typed);
  // Splits at the first colon, so "length:1" gives "length" and "1". Without a colon the
  // representation part is empty and hasRepresentation is false.
  const std::size_t colon = typed.find(':');
  const std::string_view quantityPart = typed.substr(0, colon);
  const bool hasRepresentation = colon != std::string_view::npos;
  const std::string_view representationPart = hasRepresentation ? typed.substr(colon + 1) : std::string_view();

  // A named quantity starts from its default row: "area" gives eUnitsAreaMetric with
  // eReprAreaMetric.
  const QuantityName* named = findQuantity(quantityPart);
  std::int32_t number = 0;
  if (named != nullptr) {
    selection.quantity = named->quantity;
    const Representation& fallback = defaultRow(named->quantity);
    selection.units = fallback.units;
    selection.representation = fallback.representation;
  } else if (parseInt(quantityPart, number)) {
    selection.units = number;
    selection.quantity = quantityOfUnits(number);
    const UnitsValue* value = findUnitsValue(number);
    selection.representation = value != nullptr ? value->defaultRepresentation : U::eReprLengthMetric;
  } else {
    error = "unknown quantity " + quoted(quantityPart) + " (" + didYouMean(quantityPart, quantityNames()) +
            "see 'pimunits list')";
    return false;
  }
  if (!hasRepresentation) {
    return true;
  }

  // This is set before the representation is checked, so it stays true even when the call then
  // fails.
  selection.representationGiven = true;
  // A named row sets the representation, but its units replace the selection's only for a named
  // quantity; a typed units number is kept. "length:fractional-inch" gives eUnitsLengthImperial
  // with eReprLengthFractionalInch.
  if (const Representation* row = findRepresentation(selection.quantity, representationPart);
      row != nullptr && row->name[0] != '\0') {
    selection.representation = row->representation;
    if (named != nullptr) {
      selection.units = row->units;
    }
    return true;
  }
  // The text is neither a name nor a number. Quantities with named rows list those rows with a
  // suggestion, and quantities without them, such as force, ask for a number or none.
  if (!parseInt(representationPart, number)) {
    const std::string names = representationNames(selection.quantity);
    const std::string hint = didYouMean(representationPart, representationNameList(selection.quantity));
    error = std::string(quantityName(selection.quantity)) + " has no representation " + quoted(representationPart) +
            (names.empty() ? std::string(" (give a number or none)") : " (" + hint + "it has " + names + ")");
    return false;
  }
  // A numeric representation is stored even when no row lists it.
  selection.representation = number;
  if (named != nullptr) {
    // A named quantity takes the eSystemUnits value of the row that lists the
    // number: length:1 asks the imperial length row, as length:fractional-inch does.
    for (const Representation& row : kRepresentations) {
      // Rows that ignore the representation are skipped because their number is never compared
      // elsewhere. If no row lists the number, the default row's units stay.
      if (row.quantity == named->quantity && !row.representationIgnored && row.representation == number) {
        selection.units = row.units;
        break;
      }
    }
  }
  return true;
}

Quantity quantityOfUnits(std::int32_t units) {
  const UnitsValue* value = findUnitsValue(units);
  return value != nullptr ? value->quantity : Quantity::kLength;
}

// Quantities missing from kQuantityNames are read as lengths. The loop keeps the last match, and
// each quantity is listed once.
double readStoredValue(const TorUnitTransform& unit, Quantity quantity, const TorString& text) {
  TorUnitQuantity reads = TorUnitQuantity::kLength;
  for (const QuantityName& entry : kQuantityNames) {
    if (entry.quantity == quantity) {
      reads = entry.reads;
    }
  }
  // readingOf yields a TorUnitTransform member function for the reading, and it is called on unit
  // with the text.
  return (unit.*readingOf(reads))(text);
}

UnitClass classOf(const TorUnitTransform& unit) {
  // The first class that isUnitOfClass accepts wins, so a unit that passes several class tests
  // takes the earliest row.
  for (std::size_t i = 0; i < sizeof(kTorUnitClassRows) / sizeof(kTorUnitClassRows[0]); ++i) {
    if (isUnitOfClass(unit, kTorUnitClassRows[i].name)) {
      return static_cast<UnitClass>(i);
    }
  }
  return UnitClass::kUnknown;
}

// An unknown units value counts as a length. A row with representationIgnored matches any units
// and representation of its quantity, so such a quantity is answered by its first row. Other rows
// must match both numbers.
UnitClass documentedClass(std::int32_t units, std::int32_t representation) {
  const Quantity quantity = quantityOfUnits(units);
  for (const Representation& row : kRepresentations) {
    if (row.quantity == quantity &&
        (row.representationIgnored || (row.units == units && row.representation == representation))) {
      return row.documented;
    }
  }
  return UnitClass::kUnknown;
}

bool isAngleClass(UnitClass unitClass) {
  // Returns true only for classes whose library row is an angle; kNone and classes without a row
  // give false.
  const TorUnitClassRow* row = findClass(unitClass);
  return row != nullptr && row->quantity == TorUnitQuantity::kAngle;
}

bool isFeetInchClass(UnitClass unitClass) {
  return unitClass == UnitClass::kInch || unitClass == UnitClass::kFractalInch;
}

bool isFractionClass(UnitClass unitClass) {
  return unitClass == UnitClass::kFractalDecimal || unitClass == UnitClass::kFractalInch;
}

const UnitShortcut* findShortcut(Quantity quantity, std::string_view name) {
  // Superscript digits in UTF-8 ("m²", "m³", "m⁴") name the same units as "m2", "m3", "m4".
  std::string plain(name);
  const std::pair<const char*, const char*> kSuperscripts[] = {
      {"\xC2\xB2", "2"}, {"\xC2\xB3", "3"}, {"\xE2\x81\xB4", "4"}};
  for (const auto& [superscript, digit] : kSuperscripts) {
    // The search restarts from the start after each replacement and still ends, because the digit
    // written contains no superscript. "m²²" becomes "m22".
    for (std::size_t at = plain.find(superscript); at != std::string::npos; at = plain.find(superscript)) {
      plain.replace(at, std::char_traits<char>::length(superscript), digit);
    }
  }
  // The exact name first ("MN" and "mN" differ), then in any case when only one fits.
  const UnitShortcut* found = nullptr;
  // Counts the caseless matches. An exact match returns at once, even after caseless matches were
  // counted.
  int matches = 0;
  for (const UnitShortcut& shortcut : kShortcuts) {
    if (shortcut.quantity == quantity && plain == shortcut.name) {
      return &shortcut;
    }
    if (shortcut.quantity == quantity && equalsIgnoringCase(plain, shortcut.name)) {
      found = &shortcut;
      ++matches;
    }
  }
  // Two caseless matches make the name ambiguous and give null. If both "MN" and "mN" were listed,
  // "mn" would select neither.
  return matches == 1 ? found : nullptr;
}

std::string shortcutHint(Quantity quantity, std::string_view name) {
  std::vector<std::string> names;
  for (const UnitShortcut& shortcut : kShortcuts) {
    if (shortcut.quantity == quantity) {
      names.emplace_back(shortcut.name);
    }
  }
  // Quantities without shortcuts, such as plain numbers, get no suggestion. Both texts start with
  // a space so that they can follow a message directly.
  if (names.empty()) {
    return " (this quantity has none)";
  }
  return " (" + didYouMean(name, names) + "use one of: " + shortcutNames(quantity) + ")";
}

const wchar_t* defaultSymbol(Quantity quantity, UnitClass unitClass) {
  // Feet-inch texts and degrees-minutes-seconds carry their own marks.
  if (isFeetInchClass(unitClass) || unitClass == UnitClass::kGradMinSec) {
    return nullptr;
  }
  // An angle unit shows its representation's unit: its factor is that unit's turn.
  const UnitClass angleShown = unitClass == UnitClass::kRadian ? UnitClass::kRadian
                               : unitClass == UnitClass::kGon  ? UnitClass::kGon
                                                               : UnitClass::kDegree;
  for (const UnitShortcut& shortcut : kShortcuts) {
    if (shortcut.quantity != quantity) {
      continue;
    }
    // For angles this picks the shortcut whose representation is documented as the wanted class:
    // gon gives "gon", radian gives "rad", and anything else gives "°". Other quantities take
    // their first factor-1.0 shortcut, such as "mm" for length or "kN" for force.
    if (quantity == Quantity::kAngle ? documentedClass(U::eUnitsAngle, shortcut.representation) == angleShown
                                     : shortcut.factor == 1.0) {
      return shortcut.symbol;
    }
  }
  // Also null when the quantity has no matching shortcut, as with plain numbers.
  return nullptr;
}

// The names are separated by spaces, unlike the comma list of representationNames; shortcutHint
// shows this list.
std::string shortcutNames(Quantity quantity) {
  std::string names;
  for (const UnitShortcut& shortcut : kShortcuts) {
    if (shortcut.quantity == quantity) {
      names += names.empty() ? "" : " ";
      names += shortcut.name;
    }
  }
  return names;
}

}  // namespace pimunits
