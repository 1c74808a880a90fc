// The JavaScript face of the exported interface (embind). A unit is set up by
// the library's unit set-up (TorUnitSetup) from the catalogue's names and the
// settings the package was given, and given back to the factory when
// JavaScript calls delete(); the package's index.js checks the options' names
// and types and throws where the set-up or a text is refused.
#include <emscripten/bind.h>
#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "TorAssert.h"
#include "TorBrowserLocaleServices.h"
#include "TorString.h"
#include "TorUnitCatalogue.h"
#include "TorUnitEntry.h"
#include "TorUnitInput.h"
#include "TorUnitSetup.h"
#include "TorUnitTransform.h"

namespace {

using emscripten::val;

// The settings of Unit's options, their types checked by index.js.
TorUnitSettings settingsOf(const val& options) {
  TorUnitSettings settings;
  const auto given = [&options](const char* name) {
    const val value = options[name];
    return !value.isUndefined() && !value.isNull();
  };
  if (given("precision")) settings.precision = static_cast<std::int64_t>(options["precision"].as<double>());
  if (given("decimals")) settings.decimals = static_cast<std::int64_t>(options["decimals"].as<double>());
  if (given("factor")) settings.factor = options["factor"].as<double>();
  if (given("symbol")) settings.symbol = options["symbol"].as<std::wstring>();
  if (given("unit")) settings.unit = options["unit"].as<std::string>();
  if (given("regional")) settings.regional = options["regional"].as<bool>();
  if (given("feet")) settings.feet = options["feet"].as<bool>();
  return settings;
}

// What a text is worth as the user types it.
struct InputState {
  std::string state;    // "complete", "incomplete" or "invalid"
  double value = 0.0;   // the stored value of a complete text
  int position = -1;    // of the first character that cannot belong to a valid text
  std::string reason;    // a stable code
  std::wstring message;  // the code's English text, naming the character found
};

// Why read() refuses a text, as the unit set-up words it for the tool and Python.
struct RefusalAnswer {
  std::string reason;   // a stable code
  int position = 0;     // counting a leading byte-order mark
  std::string message;
};

// Texts cross the boundary as UTF-16 code units in one buffer of the module, so
// that JavaScript makes a string of a display in one call and writes a text to
// check or read without a copy in between.
std::u16string g_texts(256, u'\0');

// The text that JavaScript wrote: `length` code units, surrogate pairs joined.
// One text kept for every call and decoded straight into its characters, so
// that its room is allocated once: the module runs on one thread.
const TorString& writtenText(int length) {
  static TorString text;
  // The text is this function's own and never const: its characters are
  // written in place rather than copied in from a second string.
  std::wstring& decoded = const_cast<std::wstring&>(text.str());
  if (decoded.size() != static_cast<std::size_t>(length)) {
    decoded.resize(static_cast<std::size_t>(length));
  }
  const char16_t* const in = g_texts.data();
  wchar_t* const out = decoded.data();
  std::size_t count = 0;
  for (int i = 0; i < length; ++i) {
    const char32_t unit = in[i];
    if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < length) {
      const char32_t low = in[i + 1];
      if (low >= 0xDC00 && low < 0xE000) {
        out[count++] = static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        ++i;
        continue;
      }
    }
    out[count++] = static_cast<wchar_t>(unit);
  }
  if (count != decoded.size()) {
    decoded.resize(count);
  }
  return text;
}

class WebUnit {
public:
  WebUnit(const std::string& selection, const val& options) : setup(selection, settingsOf(options)) {}
  WebUnit(const WebUnit&) = delete;
  WebUnit& operator=(const WebUnit&) = delete;

  bool isMade() const { return setup.isMade(); }
  std::string error() const { return setup.getError(); }
  std::string quantity() const { return setup.getQuantityName(); }
  std::string representation() const { return setup.getRepresentationName(); }
  int separator() const { return static_cast<int>(setup.getSeparator()); }
  std::string displayWarning(bool stripZeros) const { return setup.getDisplayWarning(stripZeros); }
  // The address that the text calls below take.
  std::uintptr_t address() const { return reinterpret_cast<std::uintptr_t>(this); }

  int getPrecision() const { return unit->getPrecision(); }
  double getFactor() const { return unit->getFactor(); }
  std::wstring getSymbol() const { return unit->getSymbol().getStringW(); }
  int getUnitKey() const { return unit->getUnitKey(); }
  int getUseRegionalSettings() const { return unit->getUseRegionalSettings(); }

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

  // The one place that judges a text being typed: the text of `length` code
  // units in the buffer, read as check and read take it.
  InputState inputState(int length) const {
    const TorString& typed = writtenText(length);
    const TorUnitInput input(*unit, typed);
    return answerOf(input, typed);
  }

  // The same for an entry (TorUnitEntry): other units and arithmetic too.
  InputState entryState(int length) const {
    const TorString& typed = writtenText(length);
    const TorUnitEntry entry(*unit, typed);
    return answerOf(entry, typed);
  }

  // Why the text in the buffer is not read as the unit's own or, with `entry`, as an entry.
  RefusalAnswer refusal(int length, bool entry) const {
    const TorUnitSetup::Refusal refused = setup.describeRefusal(writtenText(length), entry);
    RefusalAnswer answer;
    answer.reason = TorUnitInput::getReasonCode(refused.reason);
    answer.position = static_cast<int>(refused.position);
    answer.message = refused.message;
    return answer;
  }

  // The unit, for the text calls of the package's hot paths.
  TorUnitTransform& transform() const { return *unit; }

  // The display getDisplayString returns, written into `out` (room for `room` characters); its length.
  std::size_t writeDisplayString(double value, int stripTrailingZeros, int stripLeadingZero, int hideZeroFeet,
                                 int hideZeroInches, wchar_t separator, wchar_t* out, std::size_t room) const {
    return setup.writeDisplayString(value, stripTrailingZeros, stripLeadingZero, hideZeroFeet, hideZeroInches,
                                    separator, out, room);
  }
  // Whether the check accepts the text, and then its value, from one scan.
  bool readAccepted(const TorString& text, double& value) const { return setup.readAccepted(text, value); }

private:
  template <typename Judged>
  static InputState answerOf(const Judged& judged, const TorString& typed) {
    InputState answer;
    switch (judged.getState()) {
      case TorUnitInput::eInputComplete:
        answer.state = "complete";
        answer.value = judged.getValue();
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

  TorUnitSetup setup;
  TorUnitTransform* unit = setup.isMade() ? &setup.getUnit() : nullptr;
};

// The catalogue as index.js offers it: [{name, stored, representations: [names, the default first]}].
val quantities() {
  val list = val::array();
  for (std::size_t q = 0; q < TorUnitCatalogue::getQuantityCount(); ++q) {
    const TorUnitCatalogue::Quantity& quantity = TorUnitCatalogue::getQuantity(q);
    val names = val::array();
    for (std::size_t r = 0; r < TorUnitCatalogue::getRowCount(); ++r) {
      if (std::string(quantity.name) == TorUnitCatalogue::getRow(r).quantity) {
        names.call<void>("push", std::string(TorUnitCatalogue::getRow(r).representation));
      }
    }
    val entry = val::object();
    entry.set("name", std::string(quantity.name));
    entry.set("stored", std::wstring(quantity.stored));
    entry.set("representations", names);
    list.call<void>("push", entry);
  }
  return list;
}

// The near miss of a name among `names` (an array of strings), for a hint; "" when none.
std::string nearestName(const std::string& typed, const val& names) {
  return TorUnitCatalogue::nearestName(typed, emscripten::vecFromJSArray<std::string>(names));
}

// Empty for a separator of one character; else why it is refused.
std::string checkSeparator(const std::wstring& separator) { return TorUnitSetup::checkSeparator(separator); }

void setRegionalLocale(const std::wstring& tag) { TorBrowserLocaleServices::setLocale(tag); }

// The library's reports of broken expectations (an unknown representation
// number asked of the factory) since the last look, for index.js to warn of
// in the tool's words: never the library's own line on stderr.
std::vector<std::wstring> g_brokenExpectations;

void recordBrokenExpectation(const wchar_t* expression, const wchar_t* file, unsigned int line) {
  g_brokenExpectations.push_back(TorUnitSetup::describeBrokenExpectation(expression, file, line));
}

val takeBrokenExpectations() {
  val list = val::array();
  for (const std::wstring& report : g_brokenExpectations) {
    list.call<void>("push", report);
  }
  g_brokenExpectations.clear();
  return list;
}

// Puts `length` characters of a display into the buffer; its length in code
// units, negated when the buffer moved (JavaScript then asks for its new address).
int shownText(const wchar_t* text, std::size_t length) {
  const char16_t* const before = g_texts.data();
  if (g_texts.size() < 2 * length) {
    g_texts.resize(2 * length);
  }
  char16_t* const out = g_texts.data();
  std::size_t count = 0;
  for (std::size_t i = 0; i < length; ++i) {
    const auto code = static_cast<char32_t>(text[i]);
    if (code >= 0x10000) {
      out[count++] = static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
      out[count++] = static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      out[count++] = static_cast<char16_t>(code);
    }
  }
  return out == before ? static_cast<int>(count) : -static_cast<int>(count);
}

}  // namespace

// The calls of the package's hot paths, on the buffer above: a unit is named
// by its address (NativeUnit.address()). No unit (0) is answered with nothing:
// no text, 0, NaN.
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
  if (unit == nullptr) {
    return 0;
  }
  // Written without a text allocated; a display longer than the room is
  // written again into a room that holds it.
  static std::wstring shown(256, L'\0');
  const auto write = [&] {
    return unit->writeDisplayString(value, flags & 1, (flags >> 1) & 1, (flags >> 2) & 1, (flags >> 3) & 1,
                                    static_cast<wchar_t>(separator), shown.data(), shown.size());
  };
  const std::size_t length = write();
  if (length > shown.size()) {
    shown.resize(length);
    write();
  }
  return shownText(shown.data(), length);
}

// isValidInput of the text of `length` code units in the buffer: 1 or 0.
EMSCRIPTEN_KEEPALIVE int pimunitsCheck(const WebUnit* unit, int length) {
  if (unit == nullptr) {
    return 0;
  }
  return unit->transform().isValidInput(writtenText(length)) != 0 ? 1 : 0;
}

// The reading of the text in the buffer when the check accepts it, else NaN,
// which no accepted text reads as: one scan decides both.
EMSCRIPTEN_KEEPALIVE double pimunitsReadChecked(const WebUnit* unit, int length) {
  double value = 0.0;
  return unit != nullptr && unit->readAccepted(writtenText(length), value) ? value : std::nan("");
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
  emscripten::value_object<RefusalAnswer>("Refusal")
      .field("reason", &RefusalAnswer::reason)
      .field("position", &RefusalAnswer::position)
      .field("message", &RefusalAnswer::message);
  class_<WebUnit>("NativeUnit")
      .constructor<const std::string&, const val&>()
      .function("isMade", &WebUnit::isMade)
      .function("error", &WebUnit::error)
      .function("quantity", &WebUnit::quantity)
      .function("representation", &WebUnit::representation)
      .function("separator", &WebUnit::separator)
      .function("displayWarning", &WebUnit::displayWarning)
      .function("address", &WebUnit::address)
      .function("getPrecision", &WebUnit::getPrecision)
      .function("getFactor", &WebUnit::getFactor)
      .function("getSymbol", &WebUnit::getSymbol)
      .function("getUnitKey", &WebUnit::getUnitKey)
      .function("getUseRegionalSettings", &WebUnit::getUseRegionalSettings)
      .function("showMarkup", &WebUnit::showMarkup)
      .function("showWithUnits", &WebUnit::showWithUnits)
      .function("inputState", &WebUnit::inputState)
      .function("entryState", &WebUnit::entryState)
      .function("refusal", &WebUnit::refusal);
  TorAssert::setHandler(&recordBrokenExpectation);
  emscripten::function("setRegionalLocale", &setRegionalLocale);
  emscripten::function("takeBrokenExpectations", &takeBrokenExpectations);
  emscripten::function("quantities", &quantities);
  emscripten::function("nearestName", &nearestName);
  emscripten::function("checkSeparator", &checkSeparator);
}
