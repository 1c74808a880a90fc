#ifndef PIMUNITS_PYTHON_UNIT_H
#define PIMUNITS_PYTHON_UNIT_H

// One unit of the Python module: a unit from the factory, chosen by the
// command-line tool's names and set up with the tool's settings, so that a
// script gets the texts of `pimunits` for the same options. Nothing here
// knows Python: the module wraps it and decides about the interpreter lock.

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "TorString.h"
#include "TorUnitInput.h"
#include "TorUnitSetup.h"
#include "TorUnitTransform.h"

namespace pimunits {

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
  // std::invalid_argument with the unit set-up's message for a name or
  // setting that does not fit.
  PythonUnit(const std::string& selection, const TorUnitSettings& settings);

  TorString show(double value, const DisplayFlags& flags) const;
  // The same display written into `out` (room for `room` characters) without a
  // text allocated; its whole length, which may pass the room.
  std::size_t writeDisplay(double value, const DisplayFlags& flags, wchar_t* out, std::size_t room) const;
  std::wstring showWithUnits(double value, bool stripZeros) const;
  std::wstring showMarkup(double value, const DisplayFlags& flags, const MarkupFlags& markup) const;

  // A leading byte-order mark is read as nothing, by check and read alike.
  bool check(const TorString& text);

  // The stored value of an accepted text; false for any other, a blank text
  // included, whose reason refusal() gives. With `entry`, the text is an entry
  // (TorUnitEntry): other units and arithmetic too.
  bool read(const TorString& text, double& value, bool entry = false);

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

  // Why read refuses a text, in the words of the tool and JavaScript (the
  // unit set-up's); the position counts a leading byte-order mark.
  TorUnitSetup::Refusal refusal(const TorString& text, bool entry) const;

  const std::string& label() const { return setup->getLabel(); }
  const std::string& quantity() const { return setup->getQuantityName(); }
  const char* unitClass() const;
  const TorUnitTransform& unit() const { return setup->getUnit(); }
  const TorUnitSetup& unitSetup() const { return *setup; }
  const TorUnitSettings& settings() const { return given; }

  // Held by every call that reaches the unit: a unit is used by one thread at a
  // time, and the batch calls run without the interpreter lock.
  std::mutex& guard() const { return mutex; }

private:
  static bool hasByteOrderMark(const TorString& text);

  std::unique_ptr<TorUnitSetup> setup;
  TorUnitTransform* owned = nullptr;  // the set-up's unit
  TorUnitSettings given;
  mutable std::mutex mutex;
};

}  // namespace pimunits

#endif
