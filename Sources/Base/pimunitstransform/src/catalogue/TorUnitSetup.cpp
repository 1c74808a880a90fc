#include "TorUnitSetup.h"

#include <charconv>
#include <cmath>
#include <limits>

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
  // QUANTITY[:REPRESENTATION], each a name of the catalogue or a number.
  const std::size_t colon = selection.find(':');
  const std::string_view quantityPart = selection.substr(0, colon);
  const bool representationGiven = colon != std::string_view::npos;
  const std::string_view representationPart = representationGiven ? selection.substr(colon + 1) : std::string_view();

  std::int32_t units = 0;
  std::int32_t representation = 0;
  std::int32_t number = 0;
  const Catalogue::Quantity* named = findQuantity(quantityPart);
  if (named != nullptr) {
    m_quantity = named->name;
    for (std::size_t i = 0; i < Catalogue::getRowCount(); ++i) {
      if (m_quantity == Catalogue::getRow(i).quantity) {
        units = Catalogue::getRow(i).units;
        representation = Catalogue::getRow(i).representationValue;
        break;
      }
    }
  } else if (parseNumber(quantityPart, number)) {
    units = number;
    m_quantity = Catalogue::getRow(0).quantity;
    representation = Catalogue::getRow(0).representationValue;
    for (std::size_t i = 0; i < Catalogue::getUnitsCount(); ++i) {
      if (Catalogue::getUnits(i).units == number) {
        m_quantity = Catalogue::getUnits(i).quantity;
        representation = Catalogue::getUnits(i).defaultRepresentation;
      }
    }
  } else {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < Catalogue::getQuantityCount(); ++i) {
      names.emplace_back(Catalogue::getQuantity(i).name);
    }
    return refuse("unknown quantity " + Catalogue::quoted(quantityPart) + " (" + hint(quantityPart, names) +
                  "it is one of " + joined(names, ", ") + ")");
  }

  if (representationGiven) {
    const std::vector<std::string> names = representationNames(m_quantity);
    bool found = false;
    for (std::size_t i = 0; i < Catalogue::getRowCount() && !found; ++i) {
      const Catalogue::Row& row = Catalogue::getRow(i);
      if (m_quantity == row.quantity && Catalogue::equalsIgnoringCase(representationPart, row.representation)) {
        found = true;
        representation = row.representationValue;
        if (named != nullptr) {
          units = row.units;
        }
      }
    }
    if (!found) {
      if (!parseNumber(representationPart, number)) {
        return refuse(m_quantity + " has no representation " + Catalogue::quoted(representationPart) + " (" +
                      hint(representationPart, names) + "it has " + joined(names, ", ") + ")");
      }
      representation = number;
      if (named != nullptr) {
        // A named quantity takes the eSystemUnits value of the row that lists
        // the number: length:1 asks the imperial length row, as length:fractional-inch does.
        for (std::size_t i = 0; i < Catalogue::getRowCount(); ++i) {
          const Catalogue::Row& row = Catalogue::getRow(i);
          if (m_quantity == row.quantity && row.representationValue != 0 && row.representationValue == number) {
            units = row.units;
            break;
          }
        }
      }
    }
  }

  if (settings.precision && settings.decimals) {
    return refuse("give precision or decimals, not both");
  }
  if (settings.precision && (*settings.precision < 0 || *settings.precision > std::numeric_limits<std::int32_t>::max())) {
    return refuse("precision takes a whole number from 0 to 2147483647, not " + std::to_string(*settings.precision));
  }
  if (settings.decimals && (*settings.decimals < 0 || *settings.decimals > 9)) {
    return refuse("decimals takes a whole number from 0 to 9, not " + std::to_string(*settings.decimals));
  }
  if (settings.factor && (!std::isfinite(*settings.factor) || *settings.factor == 0.0)) {
    return refuse("factor takes a finite number other than 0");
  }
  if (settings.separator) {
    if (std::string refusal = checkSeparator(*settings.separator); !refusal.empty()) {
      return refuse(std::move(refusal));
    }
  }

  const Catalogue::Shortcut* shortcut = nullptr;
  if (settings.unit) {
    shortcut = Catalogue::findShortcut(m_quantity, *settings.unit);
    if (shortcut == nullptr) {
      const std::string names = Catalogue::getShortcutNames(m_quantity);
      std::vector<std::string> list;
      for (std::size_t start = 0; start < names.size();) {
        const std::size_t end = std::min(names.find(' ', start), names.size());
        list.push_back(names.substr(start, end - start));
        start = end + 1;
      }
      return refuse("unit " + Catalogue::quoted(*settings.unit) + " is no " + m_quantity + " unit" +
                    (names.empty() ? std::string(" (this quantity has none)")
                                   : " (" + hint(*settings.unit, list) + "use one of: " + names + ")"));
    }
    if (shortcut->representationValue != 0 && !representationGiven) {
      representation = shortcut->representationValue;
    }
  }

  auto served = static_cast<TorUnitTransform::eSystemRepresentation>(representation);
  m_unit = TorUnitsTransformArray::getNewUnit(static_cast<TorUnitTransform::eSystemUnits>(units), served);
  if (m_unit == nullptr) {
    return refuse("the factory has no unit for " + m_label + " (eSystemUnits " + std::to_string(units) +
                  ", eSystemRepresentation " + std::to_string(representation) + ")");
  }
  const std::string className = Catalogue::getClassName(*m_unit);
  for (std::uint8_t i = 0; i < sizeof(kTorUnitClassRows) / sizeof(kTorUnitClassRows[0]); ++i) {
    if (className == kTorUnitClassRows[i].name) {
      m_class = i;
    }
  }
  // The row of the numbers served; for numbers no row names, the first row of
  // the class served in the quantity ("8005:4003" starts as volume:metric), or
  // in any ("5:2006", an angle asked of a length, starts as angle:degree).
  const Catalogue::Row* row = rowOf(m_quantity, units, served);
  m_representation = row != nullptr ? row->representation : "";
  for (std::size_t i = 0; i < Catalogue::getRowCount() && row == nullptr; ++i) {
    if (Catalogue::getRow(i).unitClass == m_class && m_quantity == Catalogue::getRow(i).quantity) {
      row = &Catalogue::getRow(i);
    }
  }
  for (std::size_t i = 0; i < Catalogue::getRowCount() && row == nullptr; ++i) {
    if (Catalogue::getRow(i).unitClass == m_class) {
      row = &Catalogue::getRow(i);
    }
  }
  TorUnitTransform& unit = *m_unit;

  if (shortcut != nullptr) {
    if (isFeetInch(m_class)) {
      return refuse("unit does not apply to feet-inch units: they always show feet and inches");
    }
    // An angle display unit belongs to its representation; degrees also to degrees-minutes-seconds.
    const Catalogue::Row* wanted = rowOf("angle", TorUnitTransform::eUnitsAngle, shortcut->representationValue);
    if (isAngle(m_class) && wanted != nullptr && wanted->unitClass != m_class &&
        !(isClass(wanted->unitClass, UnitClass::kDegree) && isClass(m_class, UnitClass::kGradMinSec))) {
      return refuse("unit " + Catalogue::quoted(shortcut->name) + " does not fit " + m_label + " (use angle:" +
                    wanted->representation + ")");
    }
  }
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
  if (settings.regional) {
    unit.setUseRegionalSettings(*settings.regional ? 1 : 0);
  }
  if (settings.feet) {
    unit.setUnitKey(1);
  }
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
  const std::int64_t decimals = *settings.decimals;
  if (isFraction(m_class)) {
    return refuse("decimals does not apply to fraction units: give the denominator as precision");
  }
  if (isClass(m_class, UnitClass::kInch) && decimals == 0) {
    return refuse("decimals 0 does not apply to decimal-inch units: their inches show at least 1 decimal");
  }
  std::int32_t resolution = 1;
  if (isClass(m_class, UnitClass::kGradMinSec)) {
    resolution = secondsResolution(decimals);
    if (resolution == 0) {
      return refuse("decimals of angle:dms goes from 0 to " + std::to_string(largestSecondsDecimals()) +
                    ": more decimals of the seconds need a resolution beyond 32 bits");
    }
  } else {
    for (std::int64_t i = 0; i < decimals; ++i) {
      resolution *= 10;
    }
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

// The second half of a UTF-16 pair: no character of its own.
bool continuesCharacter(wchar_t ch) {
  const auto unit = static_cast<std::uint32_t>(ch);
  return unit >= 0xDC00 && unit <= 0xDFFF;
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
    auto code = static_cast<char32_t>(text[i]);
    if constexpr (sizeof(wchar_t) == 2) {
      code &= 0xFFFF;
      if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size()) {
        const char32_t low = static_cast<char32_t>(text[i + 1]) & 0xFFFF;
        if (low >= 0xDC00 && low <= 0xDFFF) {
          code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          ++i;
        }
      }
    }
    if (code > 0x10FFFF || isSurrogate(code)) {
      code = 0xFFFD;
    }
    appendUtf8(out, code);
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
  std::size_t column = 1;
  for (std::size_t i = 0; i < judged.position && i < text.size(); ++i) {
    column += continuesCharacter(text[i]) ? 0 : 1;
  }
  refusal.reason = judged.reason;
  refusal.position = mark + judged.position;
  refusal.message = (entry ? "not a complete " + m_label + " entry: " : "not a valid " + m_label + " text: ") +
                    printable(text) + ": " +
                    (judged.state == TorUnitInput::eInputIncomplete ? "incomplete: at character " : "at character ") +
                    std::to_string(column) + ", " + toUtf8(judged.described.str());
  return refusal;
}
