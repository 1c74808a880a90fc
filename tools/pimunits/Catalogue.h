#ifndef PIMUNITS_CATALOGUE_H
#define PIMUNITS_CATALOGUE_H

// What the tool knows of the factory: the readable names of the quantities and
// representations with their numeric values, the class each is documented to
// yield, the display unit shortcuts. The classes and the reading getter of
// each quantity come from the library's one list of unit classes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "TorUnitClasses.h"
#include "TorUnitTransform.h"
#include "TorUnitsTransformArray.h"

namespace pimunits {

struct UnitDeleter {
  void operator()(TorUnitTransform* unit) const { TorUnitsTransformArray::removeUnit(unit); }
};
// A unit from the factory, given back to the factory.
using UnitPtr = std::unique_ptr<TorUnitTransform, UnitDeleter>;

enum class Quantity { kLength, kArea, kVolume, kFourthPower, kAngle, kWeight, kForce, kMoment, kStress, kPlain };

// The unit classes in the order of the library's list (kTorUnitClassRows),
// then the answers that name none.
enum class UnitClass {
#define PIMUNITS_UNIT_CLASS(name, quantity) k##name,
  TOR_UNIT_CLASSES(PIMUNITS_UNIT_CLASS)
#undef PIMUNITS_UNIT_CLASS
  kNone,  // the factory gave no unit
  kUnknown,
};

const char* quantityName(Quantity quantity);
const char* className(UnitClass unitClass);

// One readable QUANTITY:REPRESENTATION. An empty name is the quantity alone.
struct Representation {
  Quantity quantity;
  const char* name;
  std::int32_t units;
  std::int32_t representation;
  bool representationIgnored;  // the factory does not look at it
  UnitClass documented;
};

// Every readable representation, the default of each quantity first.
const Representation* representations(std::size_t& count);

// The readable form of a row: "length:metric", "force".
std::string readableName(const Representation& row);

// A unit asked for on the command line.
struct Selection {
  std::int32_t units = TorUnitTransform::eUnitsLengthMetric;
  std::int32_t representation = TorUnitTransform::eReprLengthMetric;
  Quantity quantity = Quantity::kLength;
  bool representationGiven = false;
  std::string label;  // as typed, for messages
};

// "QUANTITY[:REPRESENTATION]", each part a readable name or a number. False
// with a message for a name that is not known.
bool parseSelection(std::string_view typed, Selection& selection, std::string& error);

// The quantity the factory serves for an eSystemUnits value.
Quantity quantityOfUnits(std::int32_t units);

// The stored value of a text, through the getter of the quantity.
double readStoredValue(const TorUnitTransform& unit, Quantity quantity, const TorString& text);

// The class of a unit, told by its type; kUnknown for a class the list lacks.
UnitClass classOf(const TorUnitTransform& unit);

// The class the catalogue documents for a request, kUnknown when the tool's
// table does not name the pair.
UnitClass documentedClass(std::int32_t units, std::int32_t representation);

bool isAngleClass(UnitClass unitClass);
bool isFeetInchClass(UnitClass unitClass);
bool isFractionClass(UnitClass unitClass);

// A display unit for --unit: sets factor and symbol. For angles the factor is
// the number of display units in a turn and `representation` the angle
// representation it belongs to.
struct UnitShortcut {
  Quantity quantity;
  const char* name;
  double factor;
  const wchar_t* symbol;
  std::int32_t representation;  // 0: any
};

// The shortcut of that name for the quantity; "m2" and "m²" name the same
// one, and "KG" names "kg" (the exact name first: "MN" is not "mN").
const UnitShortcut* findShortcut(Quantity quantity, std::string_view name);

// "mm cm dm m km" for the quantity; empty when it has none.
std::string shortcutNames(Quantity quantity);

// For a unit name that is none of the quantity's: " (did you mean \"km\"? use
// one of: mm cm dm m km)", " (this quantity has none)".
std::string shortcutHint(Quantity quantity, std::string_view name);

// The symbol a unit shows with its number when the caller gives no symbol,
// unit or factor: the internal unit of the quantity ("mm", "mm²", "g", "kN",
// "N/mm²"), for angles the representation's ("°", "rad", "gon"); null for
// feet-inch and degrees-minutes-seconds texts, which carry their own marks,
// and for plain numbers.
const wchar_t* defaultSymbol(Quantity quantity, UnitClass unitClass);

}  // namespace pimunits

#endif
