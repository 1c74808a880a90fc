// The JavaScript face of the exported interface (embind). The package's
// index.js puts names on the numbers and throws where a text is refused; this
// layer only forwards to a unit the factory made and gives it back to the
// factory when JavaScript calls delete().
#include <emscripten/bind.h>
#include <emscripten/emscripten.h>

#include <cmath>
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
  // The address that the text calls below take.
  std::uintptr_t address() const { return reinterpret_cast<std::uintptr_t>(this); }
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

  // The unit, for the text calls of the package's hot paths.
  TorUnitTransform& transform() const { return *unit; }

  // The text's value through the getter of the unit's quantity.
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
    answer.reason = TorUnitInput::getReasonCode(judged.getReason());
    answer.message = judged.describe(typed).str();
    return answer;
  }

  TorUnitTransform::eSystemRepresentation served;
  Getter getter;
  TorUnitTransform* unit;
};

void setRegionalLocale(const std::wstring& tag) { TorBrowserLocaleServices::setLocale(tag); }

// Texts cross the boundary as UTF-16 code units in one buffer of the module, so
// that JavaScript makes a string of a display in one call and writes a text to
// check or read without a copy in between.
std::u16string g_texts(256, u'\0');

// The text that JavaScript wrote: `length` code units, surrogate pairs joined.
// One text kept for every call, so that its room is allocated once: the module
// runs on one thread.
const TorString& writtenText(int length) {
  static std::wstring decoded;
  static TorString text;
  decoded.resize(static_cast<std::size_t>(length));
  std::size_t count = 0;
  bool hasNull = false;
  for (int i = 0; i < length; ++i) {
    const char32_t unit = g_texts[static_cast<std::size_t>(i)];
    if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < length) {
      const char32_t low = g_texts[static_cast<std::size_t>(i) + 1];
      if (low >= 0xDC00 && low < 0xE000) {
        decoded[count++] = static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        ++i;
        continue;
      }
    }
    hasNull = hasNull || unit == 0;
    decoded[count++] = static_cast<wchar_t>(unit);
  }
  decoded.resize(count);
  if (hasNull) {
    text = TorString(decoded);
  } else {
    // Copied into the text's own room, which a longer text only enlarges.
    text = decoded.c_str();
  }
  return text;
}

// Puts a display into the buffer; its length in code units, negated when the
// buffer moved (JavaScript then asks for its new address).
int shownText(const TorString& shown) {
  const std::wstring& text = shown.str();
  const char16_t* const before = g_texts.data();
  if (g_texts.size() < 2 * text.size()) {
    g_texts.resize(2 * text.size());
  }
  std::size_t length = 0;
  for (const wchar_t ch : text) {
    const auto code = static_cast<char32_t>(ch);
    if (code >= 0x10000) {
      g_texts[length++] = static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
      g_texts[length++] = static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      g_texts[length++] = static_cast<char16_t>(code);
    }
  }
  return g_texts.data() == before ? static_cast<int>(length) : -static_cast<int>(length);
}

}  // namespace

// The calls of the package's hot paths, on the buffer above: a unit is named
// by its address (NativeUnit.address()).
extern "C" {

// The buffer, with room for at least `length` code units.
EMSCRIPTEN_KEEPALIVE char16_t* pimunitsTexts(int length) {
  if (g_texts.size() < static_cast<std::size_t>(length)) {
    g_texts.resize(static_cast<std::size_t>(length));
  }
  return g_texts.data();
}

// getDisplayString; the flags are strip trailing zeros (1), strip the leading
// zero (2), hide zero feet (4) and hide zero inches (8).
EMSCRIPTEN_KEEPALIVE int pimunitsShow(const WebUnit* unit, double value, int flags, int separator) {
  return shownText(unit->transform().getDisplayString(value, flags & 1, (flags >> 1) & 1, (flags >> 2) & 1,
                                                      (flags >> 3) & 1, static_cast<wchar_t>(separator)));
}

// isValidInput of the text of `length` code units in the buffer: 1 or 0.
EMSCRIPTEN_KEEPALIVE int pimunitsCheck(const WebUnit* unit, int length) {
  return unit->transform().isValidInput(writtenText(length)) != 0 ? 1 : 0;
}

// The reading of the text in the buffer, without a check.
EMSCRIPTEN_KEEPALIVE double pimunitsRead(const WebUnit* unit, int length) {
  return unit->readValue(writtenText(length));
}

// The reading of the text in the buffer when the check accepts it, else NaN,
// which no accepted text reads as.
EMSCRIPTEN_KEEPALIVE double pimunitsReadChecked(const WebUnit* unit, int length) {
  const TorString& text = writtenText(length);
  if (unit->transform().isValidInput(text) == 0) {
    return std::nan("");
  }
  return unit->readValue(text);
}

}  // extern "C"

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
      .function("address", &WebUnit::address)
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
