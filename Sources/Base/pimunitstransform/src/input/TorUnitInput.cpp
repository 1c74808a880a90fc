#include "TorUnitInput.h"

#include <optional>
#include <string>

#include "TorRegionalFormat.h"
#include "TorTextScan.h"
#include "TorUnitClasses.h"
#include "TorUnitTransform.h"

namespace {

// What a text still needs, tried in turn on a refused text: digits (a
// number, a thousands group, an exponent), the rest of a fraction, a mark,
// the rest of a mark word ("lb", "oz", "deg") and of the unit's symbol. A
// refused text is unfinished exactly when one of them makes it complete by
// the same scan as the check.
const wchar_t* const kContinuations[] = {
    L"1", L"00", L"000", L"/2", L"1/2", L"\"", L"2\"", L"'", L"\u00B0", L"b", L"bs", L"z", L"oz", L"g", L"eg",
};

// The scan a unit's isValidInput answers from. Its value is the unit's
// reading of a complete text: each class's getter reads by the same scan.
struct Examined {
  bool known = false;
  TorTextScan::Result scan;
  bool completable = false;
};

template <typename Unit>
bool completesWith(const Unit& unit, const std::wstring& text, const wchar_t* suffix) {
  return unit.scanInput(TorString(text + suffix)).complete();
}

template <typename Unit>
bool canBeCompleted(const Unit& unit, const TorString& text) {
  for (const wchar_t* suffix : kContinuations) {
    if (completesWith(unit, text.str(), suffix)) {
      return true;
    }
  }
  // A number too large for the unit's factor may still be divided: a
  // denominator (or the rest of one) as long as all the digits typed.
  std::wstring digits;
  for (const wchar_t ch : text.str()) {
    if (ch >= L'0' && ch <= L'9') {
      digits += ch;
    }
  }
  if (!digits.empty() &&
      (completesWith(unit, text.str(), (L"/" + digits).c_str()) || completesWith(unit, text.str(), digits.c_str()))) {
    return true;
  }
  // Or scaled down by an exponent, where the unit reads exponents: one with
  // more places than the text has digits brings any of its numbers in range
  // (whole, or its rest after a typed "e" or "e-").
  if (!digits.empty()) {
    const std::wstring places = std::to_wstring(digits.size() + 1000);
    if (completesWith(unit, text.str(), (L"e-" + places).c_str()) ||
        completesWith(unit, text.str(), (L"-" + places).c_str()) || completesWith(unit, text.str(), places.c_str())) {
      return true;
    }
  }
  // A long plain number in a regional field, which a display writes where the
  // regional form would be too long: the rest of its digits.
  const std::wstring moreDigits(TorRegionalFormat::kMaxFormattedLength, L'0');
  if (!digits.empty() && completesWith(unit, text.str(), moreDigits.c_str())) {
    return true;
  }
  // A symbol typed in part: every ending of it.
  const wchar_t* const symbol = unit.getSymbol().getStringW();
  for (const wchar_t* rest = symbol; *rest != L'\0'; ++rest) {
    if (completesWith(unit, text.str(), rest)) {
      return true;
    }
  }
  return false;
}

template <typename Unit>
Examined examineAs(const TorUnitTransform& unit, const TorString& text) {
  const Unit& family = static_cast<const Unit&>(unit);
  Examined examined;
  examined.known = true;
  examined.scan = family.scanInput(text);
  if (!examined.scan.complete()) {
    examined.completable = canBeCompleted(family, text);
  }
  return examined;
}

// The scans are not virtual (the exported slots are fixed): the unit's own
// class is the one its kind names.
Examined examine(const TorUnitTransform& unit, const TorString& text) {
  const std::optional<TorUnitKind> kind = TorUnitBase::kindOf(unit);
  if (!kind) {
    return Examined{};
  }
  switch (*kind) {
#define TOR_UNIT_INPUT_EXAMINE(name, quantity) \
  case TorUnitKind::k##name:                   \
    return examineAs<TorUnit##name>(unit, text);
    TOR_UNIT_CLASSES(TOR_UNIT_INPUT_EXAMINE)
#undef TOR_UNIT_INPUT_EXAMINE
  }
  return Examined{};  // not reached: every class has its case
}

TorUnitInput::eReason reasonOf(TorTextScan::Reason reason) {
  switch (reason) {
    case TorTextScan::Reason::kNone:
      return TorUnitInput::eReasonNone;
    case TorTextScan::Reason::kEmptyText:
      return TorUnitInput::eReasonEmptyText;
    case TorTextScan::Reason::kUnexpectedCharacter:
      return TorUnitInput::eReasonUnexpectedCharacter;
    case TorTextScan::Reason::kNumberExpected:
      return TorUnitInput::eReasonNumberExpected;
    case TorTextScan::Reason::kMarkOutOfOrder:
      return TorUnitInput::eReasonMarkOutOfOrder;
    case TorTextScan::Reason::kZeroDenominator:
      return TorUnitInput::eReasonZeroDenominator;
    case TorTextScan::Reason::kDecimalInFraction:
      return TorUnitInput::eReasonDecimalInFraction;
    case TorTextScan::Reason::kMinusNotAtStart:
      return TorUnitInput::eReasonMinusNotAtStart;
    case TorTextScan::Reason::kNumberTooLarge:
      return TorUnitInput::eReasonNumberTooLarge;
    case TorTextScan::Reason::kThousandsSeparatorMisplaced:
      return TorUnitInput::eReasonThousandsSeparatorMisplaced;
    case TorTextScan::Reason::kPlusNotAtStart:
      return TorUnitInput::eReasonPlusNotAtStart;
  }
  return TorUnitInput::eReasonUnexpectedCharacter;
}

}  // namespace

TorUnitInput::TorUnitInput(TorUnitTransform& unit, const TorString& text)
    : state(eInputComplete), reason(eReasonNone), position(text.str().size()), value(0.0) {
  const Examined examined = examine(unit, text);
  if (!examined.known) {
    if (unit.isValidInput(text) == 0) {
      state = eInputInvalid;
      reason = eReasonUnexpectedCharacter;
      position = 0;
    }
    return;
  }
  if (examined.scan.complete()) {
    value = examined.scan.value;
    return;
  }
  state = examined.completable ? eInputIncomplete : eInputInvalid;
  reason = reasonOf(examined.scan.reason);
  const wchar_t* const first = TorTextScan::begin(text);
  const wchar_t* const stop = examined.scan.stop;
  const bool stopInText = stop != nullptr && stop >= first && stop <= TorTextScan::end(text);
  if (state == eInputInvalid) {
    if (stopInText) {
      position = static_cast<std::size_t>(stop - first);
    }
    return;
  }
  // Every character of an unfinished text can belong to a valid one: its
  // position is the end. The scan's reason stays when it speaks of the end or
  // of a group that can still grow (de_DE "12.3", which "12.345" completes).
  const bool reasonAtEnd = stopInText && static_cast<std::size_t>(stop - first) == position;
  if (!reasonAtEnd && reason != eReasonThousandsSeparatorMisplaced) {
    reason = eReasonUnfinished;
  }
}

const wchar_t* TorUnitInput::getMessage(eReason reason) {
  switch (reason) {
    case eReasonNone:
      return L"";
    case eReasonEmptyText:
      return L"the text is empty";
    case eReasonNumberExpected:
      return L"a number is expected here";
    case eReasonMarkOutOfOrder:
      return L"this mark is out of order or given twice";
    case eReasonZeroDenominator:
      return L"the denominator of a fraction cannot be 0";
    case eReasonDecimalInFraction:
      return L"a fraction takes whole numbers only";
    case eReasonMinusNotAtStart:
      return L"a minus sign may stand only at the start";
    case eReasonNumberTooLarge:
      return L"the number is too large";
    case eReasonThousandsSeparatorMisplaced:
      return L"a thousands separator is misplaced";
    case eReasonUnfinished:
      return L"the text is not finished";
    case eReasonPlusNotAtStart:
      return L"a plus sign may stand only at the start";
    case eReasonUnknownWord:
      return L"this is no unit word";
    case eReasonOtherQuantity:
      return L"this unit measures another quantity";
    case eReasonQuantityMismatch:
      return L"only a plain number can multiply a quantity or divide it";
    case eReasonUnmatchedParenthesis:
      return L"this parenthesis closes none";
    case eReasonDivisionByZero:
      return L"a division by zero";
    case eReasonNestingTooDeep:
      return L"the parentheses are nested too deeply";
    case eReasonUnexpectedCharacter:
      break;
  }
  return L"this character cannot stand here";
}

const char* TorUnitInput::getReasonCode(eReason reason) {
  switch (reason) {
    case eReasonNone:
      return "";
    case eReasonEmptyText:
      return "empty-text";
    case eReasonUnexpectedCharacter:
      return "unexpected-character";
    case eReasonNumberExpected:
      return "number-expected";
    case eReasonMarkOutOfOrder:
      return "mark-out-of-order";
    case eReasonZeroDenominator:
      return "zero-denominator";
    case eReasonDecimalInFraction:
      return "decimal-in-fraction";
    case eReasonMinusNotAtStart:
      return "minus-not-at-start";
    case eReasonNumberTooLarge:
      return "number-too-large";
    case eReasonThousandsSeparatorMisplaced:
      return "thousands-separator-misplaced";
    case eReasonUnfinished:
      return "unfinished";
    case eReasonPlusNotAtStart:
      return "plus-not-at-start";
    case eReasonUnknownWord:
      return "unknown-word";
    case eReasonOtherQuantity:
      return "other-quantity";
    case eReasonQuantityMismatch:
      return "quantity-mismatch";
    case eReasonUnmatchedParenthesis:
      return "unmatched-parenthesis";
    case eReasonDivisionByZero:
      return "division-by-zero";
    case eReasonNestingTooDeep:
      return "nesting-too-deep";
  }
  return "unexpected-character";
}

TorString TorUnitInput::describe(const TorString& text, eReason why, std::size_t at) {
  const std::wstring& typed = text.str();
  const wchar_t* said = nullptr;
  switch (why) {
    case eReasonUnexpectedCharacter:
      said = L"\" cannot stand here";
      break;
    case eReasonUnknownWord:
      said = L"\" is no unit word";
      break;
    case eReasonOtherQuantity:
      said = L"\" measures another quantity";
      break;
    default:
      break;
  }
  if (said == nullptr || at >= typed.size()) {
    return TorString(getMessage(why));
  }
  // A word is named whole; any other character alone, with the second half
  // of a UTF-16 pair.
  const auto isLetter = [](wchar_t ch) { return (ch >= L'a' && ch <= L'z') || (ch >= L'A' && ch <= L'Z'); };
  std::size_t end = at + 1;
  if (isLetter(typed[at])) {
    while (end < typed.size() && isLetter(typed[end])) {
      ++end;
    }
  } else if (typed[at] >= 0xD800 && typed[at] <= 0xDBFF && end < typed.size() && typed[end] >= 0xDC00 &&
             typed[end] <= 0xDFFF) {
    ++end;
  }
  return TorString(L"\"" + typed.substr(at, end - at) + said);
}
