// The JavaScript face of the exported interface (embind). The package's
// index.js puts names on the numbers and throws where a text is refused; this
// layer only forwards to a unit the factory made and gives it back to the
// factory when JavaScript calls delete().
#include <emscripten/bind.h>

#include <cstdint>
#include <string>

#include "TorBrowserLocaleServices.h"
#include "TorString.h"
#include "TorUnitEntry.h"
#include "TorUnitInput.h"
#include "TorUnitTransform.h"
#include "TorUnitsTransformArray.h"

namespace {

// The getter through which a quantity's texts reach its stored value.
enum class Getter : int { kMillimeters, kDegrees, kGrams, kKiloNewton, kKiloNewtonMeter, kNewtonPerSquareMm };

// What a text is worth as the user types it.
struct InputState {
  std::string state;    // "complete", "incomplete" or "invalid"
  double value = 0.0;   // the stored value of a complete text
  int position = -1;    // of the first character that cannot belong to a valid text
  std::string reason;    // a stable code
  std::wstring message;  // the code's English text, naming the character found
};

// The stable code of a reason, as JavaScript sees it.
const char* reasonCode(TorUnitInput::eReason reason) {
  switch (reason) {
    case TorUnitInput::eReasonNone:
      return "";
    case TorUnitInput::eReasonEmptyText:
      return "empty-text";
    case TorUnitInput::eReasonUnexpectedCharacter:
      return "unexpected-character";
    case TorUnitInput::eReasonNumberExpected:
      return "number-expected";
    case TorUnitInput::eReasonMarkOutOfOrder:
      return "mark-out-of-order";
    case TorUnitInput::eReasonZeroDenominator:
      return "zero-denominator";
    case TorUnitInput::eReasonDecimalInFraction:
      return "decimal-in-fraction";
    case TorUnitInput::eReasonMinusNotAtStart:
      return "minus-not-at-start";
    case TorUnitInput::eReasonNumberTooLarge:
      return "number-too-large";
    case TorUnitInput::eReasonThousandsSeparatorMisplaced:
      return "thousands-separator-misplaced";
    case TorUnitInput::eReasonUnfinished:
      return "unfinished";
    case TorUnitInput::eReasonPlusNotAtStart:
      return "plus-not-at-start";
    case TorUnitInput::eReasonUnknownWord:
      return "unknown-word";
    case TorUnitInput::eReasonOtherQuantity:
      return "other-quantity";
    case TorUnitInput::eReasonQuantityMismatch:
      return "quantity-mismatch";
    case TorUnitInput::eReasonUnmatchedParenthesis:
      return "unmatched-parenthesis";
    case TorUnitInput::eReasonDivisionByZero:
      return "division-by-zero";
  }
  return "unexpected-character";
}

class WebUnit {
public:
  WebUnit(int units, int representation, int getter)
      : served(static_cast<TorUnitTransform::eSystemRepresentation>(representation)),
        getter(static_cast<Getter>(getter)),
        unit(TorUnitsTransformArray::getNewUnit(static_cast<TorUnitTransform::eSystemUnits>(units), served)) {}
  ~WebUnit() {
    if (unit != nullptr) {
      TorUnitsTransformArray::removeUnit(unit);
    }
  }
  WebUnit(const WebUnit&) = delete;
  WebUnit& operator=(const WebUnit&) = delete;

  bool isMade() const { return unit != nullptr; }
  int servedRepresentation() const { return served; }

  int getPrecision() const { return unit->getPrecision(); }
  void setPrecision(int precision) { unit->setPrecision(precision); }
  double getFactor() const { return unit->getFactor(); }
  void setFactor(double factor) { unit->setFactor(factor); }
  std::wstring getSymbol() const { return unit->getSymbol().getStringW(); }
  void setSymbol(const std::wstring& symbol) { unit->setSymbol(TorString(symbol)); }
  int getUnitKey() const { return unit->getUnitKey(); }
  void setUnitKey(int key) { unit->setUnitKey(key); }
  int getUseRegionalSettings() const { return unit->getUseRegionalSettings(); }
  void setUseRegionalSettings(int use) { unit->setUseRegionalSettings(use); }
  int getPower() const { return unit->getPower(); }
  int incrementPrecision() { return unit->incrementPrecision(); }

  std::wstring show(double value, int stripTrailingZeros, int stripLeadingZero, int hideZeroFeet, int hideZeroInches,
                    int separator) const {
    return unit
        ->getDisplayString(value, stripTrailingZeros, stripLeadingZero, hideZeroFeet, hideZeroInches,
                           static_cast<wchar_t>(separator))
        .getStringW();
  }
  // The display with fraction markup; values below the precision are not
  // written out (the fractional inch unit reports that request as a mistake).
  std::wstring showMarkup(double value, int stripTrailingZeros, int fraction, int fractionLine, double markupValue,
                          bool inchMark, bool markupFlag, bool feetInchHyphen, int stripLeadingZero, int hideZeroFeet,
                          int hideZeroInches, int separator) const {
    return unit
        ->getDisplayStringArch(value, stripTrailingZeros, static_cast<TorUnitTransform::eFractionRepresentation>(fraction),
                               static_cast<TorUnitTransform::eFractionLineArrangement>(fractionLine), markupValue,
                               inchMark, markupFlag, feetInchHyphen, false, stripLeadingZero, hideZeroFeet,
                               hideZeroInches, static_cast<wchar_t>(separator))
        .getStringW();
  }
  std::wstring showWithUnits(double value, int stripTrailingZeros) const {
    return unit->getDisplayStringWithUnits(value, stripTrailingZeros).getStringW();
  }
  int check(const std::wstring& text) const { return unit->isValidInput(TorString(text)) != 0 ? 1 : 0; }
  double read(const std::wstring& text) const { return readValue(TorString(text)); }

  // The one place that judges a text being typed.
  InputState inputState(const std::wstring& text) const {
    const TorString typed(text);
    const TorUnitInput input(*unit, typed);
    return answerOf(input, typed, input.getState() == TorUnitInput::eInputComplete ? readValue(typed) : 0.0);
  }

  // The same for an entry (TorUnitEntry): other units and arithmetic too.
  InputState entryState(const std::wstring& text) const {
    const TorString typed(text);
    const TorUnitEntry entry(*unit, typed);
    return answerOf(entry, typed, entry.getValue());
  }

private:
  template <typename Judged>
  static InputState answerOf(const Judged& judged, const TorString& typed, double value) {
    InputState answer;
    switch (judged.getState()) {
      case TorUnitInput::eInputComplete:
        answer.state = "complete";
        answer.value = value;
        return answer;
      case TorUnitInput::eInputIncomplete:
        answer.state = "incomplete";
        break;
      case TorUnitInput::eInputInvalid:
        answer.state = "invalid";
        break;
    }
    answer.position = static_cast<int>(judged.getPosition());
    answer.reason = reasonCode(judged.getReason());
    answer.message = judged.describe(typed).str();
    return answer;
  }

  double readValue(const TorString& text) const {
    switch (getter) {
      case Getter::kDegrees:
        return unit->getDegrees(text);
      case Getter::kGrams:
        return unit->getGrams(text);
      case Getter::kKiloNewton:
        return unit->getKiloNewton(text);
      case Getter::kKiloNewtonMeter:
        return unit->getKiloNewtonMeter(text);
      case Getter::kNewtonPerSquareMm:
        return unit->getNewtonPerSquareMm(text);
      case Getter::kMillimeters:
        break;
    }
    return unit->getMillimeters(text);
  }

  TorUnitTransform::eSystemRepresentation served;
  Getter getter;
  TorUnitTransform* unit;
};

void setRegionalLocale(const std::wstring& tag) { TorBrowserLocaleServices::setLocale(tag); }

}  // namespace

EMSCRIPTEN_BINDINGS(pimunits) {
  using emscripten::class_;
  emscripten::value_object<InputState>("InputState")
      .field("state", &InputState::state)
      .field("value", &InputState::value)
      .field("position", &InputState::position)
      .field("reason", &InputState::reason)
      .field("message", &InputState::message);
  class_<WebUnit>("NativeUnit")
      .constructor<int, int, int>()
      .function("isMade", &WebUnit::isMade)
      .function("servedRepresentation", &WebUnit::servedRepresentation)
      .function("getPrecision", &WebUnit::getPrecision)
      .function("setPrecision", &WebUnit::setPrecision)
      .function("getFactor", &WebUnit::getFactor)
      .function("setFactor", &WebUnit::setFactor)
      .function("getSymbol", &WebUnit::getSymbol)
      .function("setSymbol", &WebUnit::setSymbol)
      .function("getUnitKey", &WebUnit::getUnitKey)
      .function("setUnitKey", &WebUnit::setUnitKey)
      .function("getUseRegionalSettings", &WebUnit::getUseRegionalSettings)
      .function("setUseRegionalSettings", &WebUnit::setUseRegionalSettings)
      .function("getPower", &WebUnit::getPower)
      .function("incrementPrecision", &WebUnit::incrementPrecision)
      .function("show", &WebUnit::show)
      .function("showMarkup", &WebUnit::showMarkup)
      .function("showWithUnits", &WebUnit::showWithUnits)
      .function("check", &WebUnit::check)
      .function("read", &WebUnit::read)
      .function("inputState", &WebUnit::inputState)
      .function("entryState", &WebUnit::entryState);
  emscripten::function("setRegionalLocale", &setRegionalLocale);
}
