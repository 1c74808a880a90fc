/*
 * Wraps one unit from a TorUnitSetup for the Python module. The constructor builds the set-up,
 * throws if it was not made, and keeps a pointer to the set-up's unit for later calls. Display
 * calls turn the DisplayFlags into 0/1 integers, and an absent separator falls back to the
 * set-up's. The reading calls strip a leading byte-order mark and call themselves again on the
 * rest. state copies the judgement of a TorUnitInput or TorUnitEntry into a TextState, and refusal
 * asks the set-up why a text was refused.
 */
#include "PythonUnit.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "TorUnitCatalogue.h"
#include "TorUnitEntry.h"
#include "TorUnitInput.h"
#include "TorUnitsTransformArray.h"

namespace pimunits {

PythonUnit::PythonUnit(const std::string& selection, const TorUnitSettings& settings)
    : setup(std::make_unique<TorUnitSetup>(selection, settings)), given(settings) {
  // Throwing here, before owned is assigned, means no constructed object ever holds a null unit
  // pointer.
  if (!setup->isMade()) {
    throw std::invalid_argument(setup->getError());
  }
  // owned points into the set-up, which the unique_ptr keeps alive for as long as this object.
  owned = &setup->getUnit();
}

const char* PythonUnit::unitClass() const { return TorUnitCatalogue::getClassName(*owned); }

TorString PythonUnit::show(double value, const DisplayFlags& flags) const {
  return owned->getDisplayString(value, flags.stripZeros ? 1 : 0, flags.stripLeadingZero ? 1 : 0,
                                 flags.hideZeroFeet ? 1 : 0, flags.hideZeroInches ? 1 : 0,
                                 flags.separator.value_or(setup->getSeparator()));
}

// Unlike show, this goes through the set-up, which writes into the caller's buffer and reports the
// full length even when it exceeds room.
std::size_t PythonUnit::writeDisplay(double value, const DisplayFlags& flags, wchar_t* out, std::size_t room) const {
  return setup->writeDisplayString(value, flags.stripZeros ? 1 : 0, flags.stripLeadingZero ? 1 : 0,
                                   flags.hideZeroFeet ? 1 : 0, flags.hideZeroInches ? 1 : 0,
                                   flags.separator.value_or(setup->getSeparator()), out, room);
}

std::wstring PythonUnit::showWithUnits(double value, bool stripZeros) const {
  return owned->getDisplayStringWithUnits(value, stripZeros ? 1 : 0).str();
}

std::wstring PythonUnit::showMarkup(double value, const DisplayFlags& flags, const MarkupFlags& markup) const {
  return owned
      ->getDisplayStringArch(value, flags.stripZeros ? 1 : 0,
                             static_cast<TorUnitTransform::eFractionRepresentation>(markup.fractionRepresentation),
                             static_cast<TorUnitTransform::eFractionLineArrangement>(markup.lineArrangement),
                             markup.markupValue, markup.inchMark, markup.markupFlag, markup.feetInchHyphen, false,
                             flags.stripLeadingZero ? 1 : 0, flags.hideZeroFeet ? 1 : 0, flags.hideZeroInches ? 1 : 0,
                             flags.separator.value_or(setup->getSeparator()))
      .str();
}

bool PythonUnit::check(const TorString& text) {
  if (hasByteOrderMark(text)) {
    // The mark is removed and the rest judged by the same rules, so a text that is only a mark is
    // judged as an empty text.
    return check(TorString(std::wstring(TorUnitSetup::withoutByteOrderMark(text.str()))));
  }
  return owned->isValidInput(text) != 0;
}

bool PythonUnit::hasByteOrderMark(const TorString& text) {
  // A mark is detected only as a change of length after stripping.
  return TorUnitSetup::withoutByteOrderMark(text.str()).size() != text.str().size();
}

bool PythonUnit::read(const TorString& text, double& value, bool entry) {
  if (hasByteOrderMark(text)) {
    return read(TorString(std::wstring(TorUnitSetup::withoutByteOrderMark(text.str()))), value, entry);
  }
  // Blank is no value, also for the feet-inch units, whose check reads it as 0.
  if (TorUnitSetup::isBlank(text.str())) {
    // Returns before any parse, leaving value untouched.
    return false;
  }
  if (entry) {
    const TorUnitEntry typed(*owned, text);
    // Only a complete entry yields a value; partial or invalid entries return false and leave
    // value unchanged.
    if (typed.getState() != TorUnitInput::eInputComplete) {
      return false;
    }
    value = typed.getValue();
    return true;
  }
  // The check and the reading from one scan; refusal() examines the text
  // again only to say why it was refused.
  return setup->readAccepted(text, value) && std::isfinite(value);
}

PythonUnit::TextState PythonUnit::state(const TorString& text, bool entry) {
  if (hasByteOrderMark(text)) {
    TextState answer = state(TorString(std::wstring(TorUnitSetup::withoutByteOrderMark(text.str()))), entry);
    // The recursive answer counts positions in the stripped text, so one is added for the removed
    // mark.
    ++answer.position;
    return answer;
  }
  TextState answer;
  // Generic lambda, so the same copying serves both TorUnitEntry and TorUnitInput.
  const auto take = [&](const auto& judged) {
    answer.state = judged.getState();
    answer.reason = judged.getReason();
    answer.position = judged.getPosition();
    answer.value = judged.getValue();
    if (answer.state != TorUnitInput::eInputComplete) {
      // The message is filled only for incomplete states, which keeps it empty for a complete
      // text.
      answer.message = judged.describe(text).str();
    }
  };
  if (entry) {
    take(TorUnitEntry(*owned, text));
  } else {
    take(TorUnitInput(*owned, text));
  }
  return answer;
}

TorUnitSetup::Refusal PythonUnit::refusal(const TorString& text, bool entry) const {
  return setup->describeRefusal(text, entry);
}

}  // namespace pimunits
