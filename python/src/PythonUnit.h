#ifndef PIMUNITS_PYTHON_UNIT_H
#define PIMUNITS_PYTHON_UNIT_H

// One unit of the Python module: a unit from the factory, chosen by the
// command-line tool's names and set up with the tool's settings, so that a
// script gets the texts of `pimunits` for the same options. Nothing here
// knows Python: the module wraps it and decides about the interpreter lock.

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>

#include "Catalogue.h"
#include "TorString.h"
#include "TorUnitInput.h"
#include "TorUnitTransform.h"

namespace pimunits {

struct UnitSettings {
  std::optional<long long> precision;  // in the unit's own terms
  std::optional<long long> decimals;
  std::optional<double> factor;
  std::optional<std::wstring> symbol;
  std::optional<std::string> unitName;  // "m", "kg", "gon", ...
  std::optional<bool> regional;
  bool feet = false;
};

struct DisplayFlags {
  bool stripZeros = false;
  bool stripLeadingZero = false;
  bool hideZeroFeet = false;
  bool hideZeroInches = false;
  std::optional<wchar_t> separator;  // the unit's own when absent: "-" for feet-inch, " " otherwise
};

struct MarkupFlags {
  std::int32_t fractionRepresentation = 0;
  std::int32_t lineArrangement = 0;
  double markupValue = 0.0;
  bool markupFlag = false;
  bool inchMark = false;
  bool feetInchHyphen = false;
};

class PythonUnit {
public:
  // `selection` is QUANTITY[:REPRESENTATION] as the tool takes it. Throws
  // std::invalid_argument with the tool's message for a name or setting that
  // does not fit.
  PythonUnit(const std::string& selection, const UnitSettings& settings);

  TorString show(double value, const DisplayFlags& flags) const;
  std::wstring showWithUnits(double value, bool stripZeros) const;
  std::wstring showMarkup(double value, const DisplayFlags& flags, const MarkupFlags& markup) const;

  // A leading byte-order mark is read as nothing, by check and read alike.
  bool check(const TorString& text);

  // The stored value of an accepted text; false with the reason for any other,
  // a blank text included. With `entry`, the text is an entry (TorUnitEntry):
  // other units and arithmetic too.
  bool read(const TorString& text, double& value, std::string& problem, bool entry = false);

  // What a text is worth as typed so far, as the typing assistance answers it
  // (TorUnitInput, or TorUnitEntry with `entry`); a leading byte-order mark is
  // read as nothing, and the position counts it.
  struct TextState {
    TorUnitInput::eState state = TorUnitInput::eInputInvalid;
    TorUnitInput::eReason reason = TorUnitInput::eReasonNone;
    std::size_t position = 0;  // in the units of the wide text
    std::wstring message;      // naming the character found; empty when complete
    double value = 0.0;        // the reading of a complete text
  };
  TextState state(const TorString& text, bool entry);

  // The one reason given for a refused text, by read and by the batch calls.
  std::string refusal(const std::wstring& text) const;

  const std::string& label() const { return selectionLabel; }
  Quantity quantity() const { return unitQuantity; }
  UnitClass unitClass() const { return servedClass; }
  const TorUnitTransform& unit() const { return *owned; }
  const UnitSettings& settings() const { return given; }

  // Held by every call that reaches the unit: a unit is used by one thread at a
  // time, and the batch calls run without the interpreter lock.
  std::mutex& guard() const { return mutex; }

private:
  static bool hasByteOrderMark(const TorString& text);
  void applyShortcut(const UnitShortcut& shortcut);
  void applyPrecision();

  UnitPtr owned;
  std::string selectionLabel;
  Quantity unitQuantity = Quantity::kLength;
  UnitClass servedClass = UnitClass::kUnknown;
  wchar_t defaultSeparator = L' ';
  UnitSettings given;
  mutable std::mutex mutex;
};

}  // namespace pimunits

#endif
