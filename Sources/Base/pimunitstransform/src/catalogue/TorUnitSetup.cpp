#include "TorUnitSetup.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "TorTextBuffer.h"
#include "TorUnitCatalogue.h"
#include "TorUnitClasses.h"
#include "TorUnitEntry.h"
#include "TorUnitPrototypes.h"
#include "TorUnitsTransformArray.h"

namespace {

using UnitClass = TorUnitPrototypes::UnitClass;
using Catalogue = TorUnitCatalogue;

bool isClass(std::uint8_t index, UnitClass unitClass) { return index == static_cast<std::uint8_t>(unitClass); }

bool isFeetInch(std::uint8_t index) { return isClass(index, UnitClass::kInch) || isClass(index, UnitClass::kFractalInch); }

bool isFraction(std::uint8_t index) {
  return isClass(index, UnitClass::kFractalDecimal) || isClass(index, UnitClass::kFractalInch);
}

bool isAngle(std::uint8_t index) { return kTorUnitClassRows[index].quantity == TorUnitQuantity::kAngle; }

// A decimal integer within 32 bits, "+" allowed: a number in place of a name.
bool parseNumber(std::string_view text, std::int32_t& value) {
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') {
      return false;
    }
  }
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, value);
  return !text.empty() && error == std::errc() && end == last;
}

std::string hint(std::string_view typed, const std::vector<std::string>& names) {
  const std::string nearest = Catalogue::nearestName(typed, names);
  return nearest.empty() ? std::string() : "did you mean " + Catalogue::quoted(nearest) + "? ";
}

std::string joined(const std::vector<std::string>& names, const char* between) {
  std::string text;
  for (const std::string& name : names) {
    text += text.empty() ? "" : between;
    text += name;
  }
  return text;
}

const Catalogue::Quantity* findQuantity(std::string_view name) {
  for (std::size_t i = 0; i < Catalogue::getQuantityCount(); ++i) {
    if (Catalogue::equalsIgnoringCase(name, Catalogue::getQuantity(i).name)) {
      return &Catalogue::getQuantity(i);
    }
  }
  if (Catalogue::equalsIgnoringCase(name, "fourth-power")) {
    return findQuantity("fourth");
  }
  return nullptr;
}

std::vector<std::string> representationNames(std::string_view quantity) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < Catalogue::getRowCount(); ++i) {
    if (quantity == Catalogue::getRow(i).quantity) {
      names.emplace_back(Catalogue::getRow(i).representation);
    }
  }
  return names;
}

// The row of the quantity that serves the numbers, the first when the factory ignores the representation.
const Catalogue::Row* rowOf(std::string_view quantity, std::int32_t units, std::int32_t representation) {
  for (std::size_t i = 0; i < Catalogue::getRowCount(); ++i) {
    const Catalogue::Row& row = Catalogue::getRow(i);
    if (quantity == row.quantity && row.units == units &&
        (row.representationValue == 0 || row.representationValue == representation)) {
      return &row;
    }
  }
  return nullptr;
}

// The number of resolution steps per degree that shows `decimals` decimals of
// the seconds in angle:dms: the unit adds one decimal for each factor of 60
// past 3600, so n decimals need 2 x 60^(n+1); 0 when that passes 32 bits.
std::int32_t secondsResolution(std::int64_t decimals) {
  if (decimals == 0) {
    return 3600;
  }
  std::int64_t resolution = 2 * 60;
  for (std::int64_t i = 0; i < decimals; ++i) {
    resolution *= 60;
    if (resolution > std::numeric_limits<std::int32_t>::max()) {
      return 0;
    }
  }
  return static_cast<std::int32_t>(resolution);
}

int largestSecondsDecimals() {
  int decimals = 0;
  while (secondsResolution(decimals + 1) != 0) {
    ++decimals;
  }
  return decimals;
}

// The precision that shows `decimals` decimals ([0, 9]) in a unit of the
// class; a refusal when the class cannot show them.
std::string resolutionOfDecimals(std::uint8_t unitClass, std::int64_t decimals, std::int32_t& resolution) {
  if (isFraction(unitClass)) {
    return "decimals does not apply to fraction units: give the denominator as precision";
  }
  if (isClass(unitClass, UnitClass::kInch) && decimals == 0) {
    return "decimals 0 does not apply to decimal-inch units: their inches show at least 1 decimal";
  }
  if (isClass(unitClass, UnitClass::kGradMinSec)) {
    resolution = secondsResolution(decimals);
    return resolution != 0 ? std::string()
                           : "decimals of angle:dms goes from 0 to " + std::to_string(largestSecondsDecimals()) +
                                 ": more decimals of the seconds need a resolution beyond 32 bits";
  }
  resolution = 1;
  for (std::int64_t i = 0; i < decimals; ++i) {
    resolution *= 10;
  }
  return std::string();
}

// What a selection asks the factory for: the quantity of the catalogue and the
// two numbers. `named` when the quantity was given by name, not by number.
struct Request {
  std::string quantity;
  std::int32_t units = 0;
  std::int32_t representation = 0;
  bool named = false;
};

std::vector<std::string> quantityNames() {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < Catalogue::getQuantityCount(); ++i) {
    names.emplace_back(Catalogue::getQuantity(i).name);
  }
  return names;
}

// A quantity by name asks for the numbers of its first row.
void requestNamed(const Catalogue::Quantity& named, Request& request) {
  request.quantity = named.name;
  request.named = true;
  for (std::size_t i = 0; i < Catalogue::getRowCount(); ++i) {
    if (request.quantity == Catalogue::getRow(i).quantity) {
      request.units = Catalogue::getRow(i).units;
      request.representation = Catalogue::getRow(i).representationValue;
      return;
    }
  }
}

// An eSystemUnits number is the quantity the catalogue lists it under, with
// its default representation; a number it does not list, the first row's.
void requestNumbered(std::int32_t units, Request& request) {
  request.units = units;
  request.quantity = Catalogue::getRow(0).quantity;
  request.representation = Catalogue::getRow(0).representationValue;
  for (std::size_t i = 0; i < Catalogue::getUnitsCount(); ++i) {
    if (Catalogue::getUnits(i).units == units) {
      request.quantity = Catalogue::getUnits(i).quantity;
      request.representation = Catalogue::getUnits(i).defaultRepresentation;
    }
  }
}

// QUANTITY: a name of the catalogue or an eSystemUnits number; a refusal for anything else.
std::string selectQuantity(std::string_view typed, Request& request) {
  std::int32_t number = 0;
  if (const Catalogue::Quantity* named = findQuantity(typed)) {
    requestNamed(*named, request);
  } else if (parseNumber(typed, number)) {
    requestNumbered(number, request);
  } else {
    const std::vector<std::string> names = quantityNames();
    return "unknown quantity " + Catalogue::quoted(typed) + " (" + hint(typed, names) + "it is one of " +
           joined(names, ", ") + ")";
  }
  return std::string();
}

// The quantity's row of a representation name, in any case; nullptr when none.
const Catalogue::Row* namedRow(const std::string& quantity, std::string_view typed) {
  for (std::size_t i = 0; i < Catalogue::getRowCount(); ++i) {
    const Catalogue::Row& row = Catalogue::getRow(i);
    if (quantity == row.quantity && Catalogue::equalsIgnoringCase(typed, row.representation)) {
      return &row;
    }
  }
  return nullptr;
}

// The quantity's row that lists an eSystemRepresentation number; nullptr when none.
const Catalogue::Row* numberedRow(const std::string& quantity, std::int32_t representation) {
  for (std::size_t i = 0; i < Catalogue::getRowCount(); ++i) {
    const Catalogue::Row& row = Catalogue::getRow(i);
    if (quantity == row.quantity && row.representationValue != 0 && row.representationValue == representation) {
      return &row;
    }
  }
  return nullptr;
}

// REPRESENTATION: a name of the quantity's rows or an eSystemRepresentation
// number; a refusal for anything else. A named quantity takes the eSystemUnits
// value of the row: length:1 asks the imperial length row, as
// length:fractional-inch does.
std::string selectRepresentation(std::string_view typed, Request& request) {
  std::int32_t number = 0;
  const Catalogue::Row* row = namedRow(request.quantity, typed);
  if (row != nullptr) {
    request.representation = row->representationValue;
  } else if (parseNumber(typed, number)) {
    request.representation = number;
    row = numberedRow(request.quantity, number);
  } else {
    const std::vector<std::string> names = representationNames(request.quantity);
    return request.quantity + " has no representation " + Catalogue::quoted(typed) + " (" + hint(typed, names) +
           "it has " + joined(names, ", ") + ")";
  }
  if (request.named && row != nullptr) {
    request.units = row->units;
  }
  return std::string();
}

// Precision or decimals, each within its range; which the class takes is judged with the unit.
std::string checkPrecisionOrDecimals(const TorUnitSettings& settings) {
  if (settings.precision && settings.decimals) {
    return "give precision or decimals, not both";
  }
  if (settings.precision && (*settings.precision < 0 || *settings.precision > std::numeric_limits<std::int32_t>::max())) {
    return "precision takes a whole number from 0 to 2147483647, not " + std::to_string(*settings.precision);
  }
  if (settings.decimals && (*settings.decimals < 0 || *settings.decimals > 9)) {
    return "decimals takes a whole number from 0 to 9, not " + std::to_string(*settings.decimals);
  }
  return std::string();
}

// The settings that need no unit to be judged, in the order they are refused.
std::string checkSettings(const TorUnitSettings& settings) {
  if (std::string refusal = checkPrecisionOrDecimals(settings); !refusal.empty()) {
    return refusal;
  }
  if (settings.factor && (!std::isfinite(*settings.factor) || *settings.factor == 0.0)) {
    return "factor takes a finite number other than 0";
  }
  return settings.separator ? TorUnitSetup::checkSeparator(*settings.separator) : std::string();
}

// The display unit `name` of the quantity; a refusal that lists the quantity's when it has none of that name.
std::string findDisplayUnit(const std::string& quantity, const std::string& name,
                            const Catalogue::Shortcut*& shortcut) {
  shortcut = Catalogue::findShortcut(quantity, name);
  if (shortcut != nullptr) {
    return std::string();
  }
  const std::string names = Catalogue::getShortcutNames(quantity);
  if (names.empty()) {
    return "unit " + Catalogue::quoted(name) + " is no " + quantity + " unit (this quantity has none)";
  }
  std::vector<std::string> list;
  for (std::size_t start = 0; start < names.size();) {
    const std::size_t end = std::min(names.find(' ', start), names.size());
    list.push_back(names.substr(start, end - start));
    start = end + 1;
  }
  return "unit " + Catalogue::quoted(name) + " is no " + quantity + " unit (" + hint(name, list) +
         "use one of: " + names + ")";
}

// Everything settled before the factory is asked: what the selection
// (QUANTITY[:REPRESENTATION], each a name of the catalogue or a number) asks
// for, the settings on their own, and the display unit, whose representation
// stands for one not given. A refusal when any of them does not fit.
std::string prepare(std::string_view selection, const TorUnitSettings& settings, Request& request,
                    const Catalogue::Shortcut*& shortcut) {
  const std::size_t colon = selection.find(':');
  const bool representationGiven = colon != std::string_view::npos;
  std::string refusal = selectQuantity(selection.substr(0, colon), request);
  if (refusal.empty() && representationGiven) {
    refusal = selectRepresentation(selection.substr(colon + 1), request);
  }
  if (refusal.empty()) {
    refusal = checkSettings(settings);
  }
  if (refusal.empty() && settings.unit) {
    refusal = findDisplayUnit(request.quantity, *settings.unit, shortcut);
  }
  if (refusal.empty() && shortcut != nullptr && shortcut->representationValue != 0 && !representationGiven) {
    request.representation = shortcut->representationValue;
  }
  return refusal;
}

// The index in the class list of the unit's class; the first for a unit of no class.
std::uint8_t classIndexOf(const TorUnitTransform& unit) {
  const std::optional<TorUnitKind> kind = TorUnitBase::kindOf(unit);
  return kind ? static_cast<std::uint8_t>(*kind) : 0;
}

// The row whose factor and symbol the unit starts from: the row of the numbers
// served; for numbers no row names, the first row of the class served in the
// quantity ("8005:4003" starts as volume:metric), or in any ("5:2006", an
// angle asked of a length, starts as angle:degree).
const Catalogue::Row* startingRow(const Catalogue::Row* served, const std::string& quantity, std::uint8_t unitClass) {
  if (served != nullptr) {
    return served;
  }
  const Catalogue::Row* inAny = nullptr;
  for (std::size_t i = 0; i < Catalogue::getRowCount(); ++i) {
    const Catalogue::Row& row = Catalogue::getRow(i);
    if (row.unitClass != unitClass) {
      continue;
    }
    if (quantity == row.quantity) {
      return &row;
    }
    inAny = inAny != nullptr ? inAny : &row;
  }
  return inAny;
}

// A display unit the class cannot show: feet and inches show no other, and an
// angle display unit belongs to its representation (degrees also to
// degrees-minutes-seconds). Empty when it fits.
std::string checkDisplayUnitFits(const Catalogue::Shortcut& shortcut, std::uint8_t unitClass,
                                 const std::string& label) {
  if (isFeetInch(unitClass)) {
    return "unit does not apply to feet-inch units: they always show feet and inches";
  }
  const Catalogue::Row* wanted = rowOf("angle", TorUnitTransform::eUnitsAngle, shortcut.representationValue);
  if (!isAngle(unitClass) || wanted == nullptr || wanted->unitClass == unitClass ||
      (isClass(wanted->unitClass, UnitClass::kDegree) && isClass(unitClass, UnitClass::kGradMinSec))) {
    return std::string();
  }
  return "unit " + Catalogue::quoted(shortcut.name) + " does not fit " + label + " (use angle:" +
         wanted->representation + ")";
}

// The factor and symbol, each from the last of: the starting row, the display
// unit, the settings. The row's symbol only stands while no display unit or
// factor changes what a number means.
void applyFactorAndSymbol(TorUnitTransform& unit, const Catalogue::Row* row, const Catalogue::Shortcut* shortcut,
                          const TorUnitSettings& settings) {
  if (row != nullptr && row->factor != 0.0) {
    unit.setFactor(row->factor);
  }
  if (shortcut != nullptr) {
    unit.setFactor(shortcut->factor);
    unit.setSymbol(shortcut->symbol);
  }
  if (settings.factor) {
    unit.setFactor(*settings.factor);
  }
  if (settings.symbol) {
    unit.setSymbol(TorString(*settings.symbol));
  } else if (shortcut == nullptr && !settings.factor && row != nullptr && row->symbol != nullptr) {
    unit.setSymbol(row->symbol);
  }
}

void applyRegionalAndFeet(TorUnitTransform& unit, const TorUnitSettings& settings) {
  if (settings.regional) {
    unit.setUseRegionalSettings(*settings.regional ? 1 : 0);
  }
  if (settings.feet) {
    unit.setUnitKey(1);
  }
}

}  // namespace

TorUnitSetup::TorUnitSetup(std::string_view selection, const TorUnitSettings& settings) : m_label(selection) {
  if (!make(selection, settings) && m_unit != nullptr) {
    TorUnitsTransformArray::removeUnit(m_unit);
    m_unit = nullptr;
  }
}

TorUnitSetup::~TorUnitSetup() { TorUnitsTransformArray::removeUnit(m_unit); }

TorUnitTransform* TorUnitSetup::releaseUnit() {
  TorUnitTransform* unit = m_unit;
  m_unit = nullptr;
  return unit;
}

bool TorUnitSetup::refuse(std::string message) {
  m_error = std::move(message);
  return false;
}

bool TorUnitSetup::make(std::string_view selection, const TorUnitSettings& settings) {
  Request request;
  const Catalogue::Shortcut* shortcut = nullptr;
  std::string refusal = prepare(selection, settings, request, shortcut);
  m_quantity = request.quantity;
  if (!refusal.empty()) {
    return refuse(std::move(refusal));
  }
  auto served = static_cast<TorUnitTransform::eSystemRepresentation>(request.representation);
  m_unit = TorUnitsTransformArray::getNewUnit(static_cast<TorUnitTransform::eSystemUnits>(request.units), served);
  if (m_unit == nullptr) {
    return refuse("the factory has no unit for " + m_label + " (eSystemUnits " + std::to_string(request.units) +
                  ", eSystemRepresentation " + std::to_string(request.representation) + ")");
  }
  m_class = classIndexOf(*m_unit);
  const Catalogue::Row* row = rowOf(m_quantity, request.units, served);
  m_representation = row != nullptr ? row->representation : "";
  refusal = shortcut != nullptr ? checkDisplayUnitFits(*shortcut, m_class, m_label) : std::string();
  if (!refusal.empty()) {
    return refuse(std::move(refusal));
  }
  applyFactorAndSymbol(*m_unit, startingRow(row, m_quantity, m_class), shortcut, settings);
  applyRegionalAndFeet(*m_unit, settings);
  m_separator = settings.separator ? (*settings.separator)[0] : isFeetInch(m_class) ? L'-' : L' ';
  return applyPrecision(settings);
}

bool TorUnitSetup::applyPrecision(const TorUnitSettings& settings) {
  if (settings.precision) {
    if (isFraction(m_class) && *settings.precision > kLargestDenominator) {
      return refuse("precision of fraction units is a denominator up to " + std::to_string(kLargestDenominator) +
                    ", not " + std::to_string(*settings.precision));
    }
    m_unit->setPrecision(static_cast<int>(*settings.precision));
  }
  if (!settings.decimals) {
    return true;
  }
  std::int32_t resolution = 1;
  if (std::string refusal = resolutionOfDecimals(m_class, *settings.decimals, resolution); !refusal.empty()) {
    return refuse(std::move(refusal));
  }
  m_unit->setPrecision(resolution);
  return true;
}

std::string TorUnitSetup::getDisplayWarning(bool stripZeros) const {
  if (stripZeros && m_unit != nullptr && isFeetInch(m_class)) {
    return "strip-zeros changes nothing for feet-inch units: their texts end with a mark";
  }
  return std::string();
}

std::wstring TorUnitSetup::describeBrokenExpectation(const wchar_t* expression, const wchar_t* file,
                                                     unsigned int line) {
  return L"the library reported a broken expectation: " + std::wstring(expression != nullptr ? expression : L"") +
         L" (" + std::wstring(file != nullptr ? file : L"") + L":" + std::to_wstring(line) + L")";
}

double TorUnitSetup::read(const TorString& text) const {
  return ((*m_unit).*readingOf(kTorUnitClassRows[m_class].quantity))(text);
}

namespace {

// The check's scan of a unit of the class, whose reading of a complete text
// is the value its getter gives (TorUnitSetupTest holds every class to it).
template <typename Unit>
bool readAcceptedAs(const TorUnitTransform& unit, const TorString& text, double& value) {
  const TorTextScan::Result scan = static_cast<const Unit&>(unit).scanInput(text);
  if (!scan.complete()) {
    return false;
  }
  value = scan.value;
  return true;
}

using AcceptedReading = bool (*)(const TorUnitTransform&, const TorString&, double&);

// In the order of the class list, as m_class counts.
constexpr AcceptedReading kAcceptedReadings[] = {
#define TOR_UNIT_ACCEPTED_READING(name, quantity) &readAcceptedAs<TorUnit##name>,
    TOR_UNIT_CLASSES(TOR_UNIT_ACCEPTED_READING)
#undef TOR_UNIT_ACCEPTED_READING
};

// The display of a unit of the class, written into a buffer.
template <typename Unit>
void writeDisplayAs(const TorUnitTransform& unit, TorTextBuffer& out, double value, int stripTrailingZeros,
                    int stripLeadingZero, int hideZeroFeet, int hideZeroInches, wchar_t separator) {
  static_cast<const Unit&>(unit).writeDisplayString(out, value, stripTrailingZeros, stripLeadingZero, hideZeroFeet,
                                                    hideZeroInches, separator);
}

using DisplayWriter = void (*)(const TorUnitTransform&, TorTextBuffer&, double, int, int, int, int, wchar_t);

constexpr DisplayWriter kDisplayWriters[] = {
#define TOR_UNIT_DISPLAY_WRITER(name, quantity) &writeDisplayAs<TorUnit##name>,
    TOR_UNIT_CLASSES(TOR_UNIT_DISPLAY_WRITER)
#undef TOR_UNIT_DISPLAY_WRITER
};

}  // namespace

bool TorUnitSetup::readAccepted(const TorString& text, double& value) const {
  return kAcceptedReadings[m_class](*m_unit, text, value);
}

std::size_t TorUnitSetup::writeDisplayString(double value, int stripTrailingZeros, int stripLeadingZero,
                                             int hideZeroFeet, int hideZeroInches, wchar_t separator, wchar_t* out,
                                             std::size_t room) const {
  TorTextBuffer text;
  kDisplayWriters[m_class](*m_unit, text, value, stripTrailingZeros, stripLeadingZero, hideZeroFeet, hideZeroInches,
                           separator);
  const std::size_t length = text.size();
  const wchar_t* const written = text.data();
  for (std::size_t i = 0; i < length && i < room; ++i) {
    out[i] = written[i];
  }
  return length;
}

std::string TorUnitSetup::checkSeparator(std::wstring_view separator) {
  if (separator.size() == 1) {
    return std::string();
  }
  return separator.empty() ? "separator takes one character, not an empty text"
                           : "separator takes one character, not " + std::to_string(separator.size()) + " characters";
}

std::wstring_view TorUnitSetup::withoutByteOrderMark(std::wstring_view text) {
  return !text.empty() && text.front() == L'\uFEFF' ? text.substr(1) : text;
}

bool TorUnitSetup::isBlank(std::wstring_view text) {
  for (const wchar_t ch : text) {
    if (ch != L' ' && ch != L'\t' && ch != L'\n' && ch != L'\v' && ch != L'\f' && ch != L'\r') {
      return false;
    }
  }
  return true;
}

namespace {

bool isSurrogate(char32_t code) { return code >= 0xD800 && code <= 0xDFFF; }

void appendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The code point at `i`; where wchar_t has 2 bytes, a UTF-16 pair joined, and `i` left on its second half.
char32_t codePointAt(std::wstring_view text, std::size_t& i) {
  if constexpr (sizeof(wchar_t) == 2) {
    const char32_t high = static_cast<char32_t>(text[i]) & 0xFFFF;
    const char32_t low = i + 1 < text.size() ? static_cast<char32_t>(text[i + 1]) & 0xFFFF : 0;
    if (high >= 0xD800 && high <= 0xDBFF && low >= 0xDC00 && low <= 0xDFFF) {
      ++i;
      return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
    }
    return high;
  }
  return static_cast<char32_t>(text[i]);
}

// The second half of a UTF-16 pair: no character of its own.
bool continuesCharacter(wchar_t ch) {
  const auto unit = static_cast<std::uint32_t>(ch);
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The number, counted from 1, of the character at `position`.
std::size_t characterNumber(std::wstring_view text, std::size_t position) {
  std::size_t number = 1;
  for (std::size_t i = 0; i < position && i < text.size(); ++i) {
    number += continuesCharacter(text[i]) ? 0 : 1;
  }
  return number;
}

// A text for a message: at most 60 characters, control characters as "?".
std::string printable(std::wstring_view text) {
  const std::string inQuotes = Catalogue::quoted(TorUnitSetup::toUtf8(text));
  return inQuotes.substr(1, inQuotes.size() - 2);
}

// What typing assistance makes of a text: TorUnitInput's answer or TorUnitEntry's.
struct Judged {
  TorUnitInput::eState state = TorUnitInput::eInputInvalid;
  TorUnitInput::eReason reason = TorUnitInput::eReasonNone;
  std::size_t position = 0;
  double value = 0.0;
  TorString described;
};

template <typename Judge>
Judged judgedBy(const Judge& judge, const TorString& text) {
  Judged judged;
  judged.state = judge.getState();
  judged.reason = judge.getReason();
  judged.position = judge.getPosition();
  judged.value = judge.getValue();
  if (judged.state != TorUnitInput::eInputComplete) {
    judged.described = judge.describe(text);
  }
  return judged;
}

}  // namespace

std::string TorUnitSetup::toUtf8(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t code = codePointAt(text, i);
    appendUtf8(out, code > 0x10FFFF || isSurrogate(code) ? 0xFFFD : code);
  }
  return out;
}

TorUnitSetup::Refusal TorUnitSetup::describeRefusal(const TorString& given, bool entry) const {
  const std::wstring_view text = withoutByteOrderMark(given.str());
  const std::size_t mark = given.str().size() - text.size();
  Refusal refusal;
  if (isBlank(text)) {
    refusal.reason = TorUnitInput::eReasonEmptyText;
    refusal.message = "not a valid " + m_label + " text: the text is empty";
    return refusal;
  }
  const TorString stripped = mark == 0 ? TorString() : TorString(std::wstring(text));
  const TorString& typed = mark == 0 ? given : stripped;
  const Judged judged =
      entry ? judgedBy(TorUnitEntry(*m_unit, typed), typed) : judgedBy(TorUnitInput(*m_unit, typed), typed);
  if (judged.state == TorUnitInput::eInputComplete) {
    if (!std::isfinite(judged.value)) {
      refusal.reason = TorUnitInput::eReasonNumberTooLarge;
      refusal.message = "reads as a number beyond the double range: " + printable(text);
    }
    return refusal;
  }
  refusal.reason = judged.reason;
  refusal.position = mark + judged.position;
  refusal.message = (entry ? "not a complete " + m_label + " entry: " : "not a valid " + m_label + " text: ") +
                    printable(text) + ": " +
                    (judged.state == TorUnitInput::eInputIncomplete ? "incomplete: at character " : "at character ") +
                    std::to_string(characterNumber(text, judged.position)) + ", " + toUtf8(judged.described.str());
  return refusal;
}
