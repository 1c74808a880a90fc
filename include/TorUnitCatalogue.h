#ifndef TORUNITCATALOGUE_H
#define TORUNITCATALOGUE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "PimUnitsTransformExport.h"
#include "TorString.h"

class TorUnitTransform;

// The factory's units by name: every quantity and representation a host, the
// command-line tool, Python and JavaScript may ask for, with the numbers the
// factory takes, the class it serves, and the factor and symbol a unit starts
// with. The display units a unit may be set to ("m", "kg", "gon") are listed
// here too.
//   getRow(3): length, fractional-inch, eUnitsLengthImperial, eReprLengthFractionalInch, TorUnitFractalInch
class PIMUNITSTRANSFORM_EXPORT TorUnitCatalogue {
public:
  struct Quantity {
    const char* name;      // "length", as the tool prints it
    const wchar_t* stored;  // the symbol of the stored unit: L"mm", L"°"; L"" for plain numbers
  };

  struct Row {
    const char* quantity;               // "length"
    const char* representation;         // "fractional-inch"
    std::int32_t units;                 // eSystemUnits
    std::int32_t representationValue;   // eSystemRepresentation; 0 where the factory does not look at it
    std::uint8_t unitClass;             // the served class, an index of getClassName
    double factor;                      // set on a new unit; 0 leaves the class's own
    const wchar_t* symbol;              // set when no symbol, unit or factor is given; null: none
  };

  // An eSystemUnits value: the quantity the factory serves for it, and the
  // representation asked for when none is given.
  struct Units {
    std::int32_t units;
    const char* quantity;
    std::int32_t defaultRepresentation;
  };

  // A display unit: the factor and symbol it sets; an angle unit names its representation.
  struct Shortcut {
    const char* quantity;
    const char* name;  // "m", "kN/m2"
    double factor;
    const wchar_t* symbol;
    std::int32_t representationValue;  // 0: any representation of the quantity
  };

  // The quantities in the order of the listing.
  static std::size_t getQuantityCount();
  static const Quantity& getQuantity(std::size_t index);
  // The representations, the default of each quantity first, in quantity order.
  static std::size_t getRowCount();
  static const Row& getRow(std::size_t index);

  // Every eSystemUnits value the factory tells apart; any other is a metric length.
  static std::size_t getUnitsCount();
  static const Units& getUnits(std::size_t index);

  // "length:fractional-inch"
  static std::string getName(const Row& row);
  // The class name of a row ("TorUnitFractalInch") or of a unit ("unknown" for one not made here).
  static const char* getClassName(const Row& row);
  static const char* getClassName(const TorUnitTransform& unit);

  // The stored value of a text, through the getter of the unit's quantity
  // (getMillimeters, getDegrees, getGrams, ...).
  static double read(const TorUnitTransform& unit, const TorString& text);

  // The eSystemUnits values that no row names and what the factory makes of
  // them, for a listing: "3102 as force, ..., any other as 5 (metric length)".
  static std::string getOtherUnitsNote();

  // The display unit of that name for the quantity: the exact name first
  // ("MN" is not "mN"), then in any case when one fits; "m2" and "m²" are one.
  // Null when none.
  static const Shortcut* findShortcut(std::string_view quantity, std::string_view name);
  // "mm cm dm m km"; empty when the quantity has none.
  static std::string getShortcutNames(std::string_view quantity);

  // Names as users type them: ASCII letters in any case, and the near miss of
  // a name for a hint (one edit, two in a name of 6 letters or more; a swap of
  // two neighbours is one); empty when none is near.
  //   nearestName("lenght", {"length", "angle"}) -> "length"
  static bool equalsIgnoringCase(std::string_view a, std::string_view b);
  static std::string nearestName(std::string_view typed, const std::vector<std::string>& names);
  // A name for a message, in double quotes: at most 60 characters, control characters as "?".
  static std::string quoted(std::string_view text);

  TorUnitCatalogue() = delete;
};

#endif
