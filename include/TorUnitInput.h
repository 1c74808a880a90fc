#ifndef TORUNITINPUT_H
#define TORUNITINPUT_H

#include <cstddef>
#include <cstdint>

#include "PimUnitsTransformExport.h"
#include "TorString.h"

class TorUnitTransform;

// Typing assistance: what a unit makes of a text while the user is still
// typing it. A text is complete (isValidInput says 1, and the value is the
// unit's reading), incomplete (not valid yet, but some continuation makes it
// valid), or invalid (no continuation can). For a refused text it tells where
// the text goes wrong and why, with an English message a host may show or
// replace with its own translation keyed by the reason.
//
// The answer comes from the same scan as the unit's isValidInput and reading,
// so the three always agree: complete exactly when isValidInput gives 1.
//
//   fractional inch: "5' 6 1/2\"" -> complete, 1689.1
//                    "5' 6 1/"    -> incomplete at 7, eReasonNumberExpected
//                    "5' 6 1/0\"" -> invalid at 7, eReasonZeroDenominator
//                    "5' 6 1/0"   -> incomplete at 8, eReasonUnfinished ("5' 6 1/05" is a fraction)
//   degrees-minutes-seconds: "12'30°" -> invalid at 5, eReasonMarkOutOfOrder   "12°30'15\"4" -> invalid at 9
//   pounds and ounces: "5 lb 3 o" -> incomplete at 8, eReasonUnfinished
//   metric, de_DE, regional settings on: "12.3" -> incomplete at 4 (on the way to "12.345")
//                                        "1.23,4" -> invalid at 1, eReasonThousandsSeparatorMisplaced
//
//   TorUnitInput input(*unit, fieldText);
//   if (input.getState() == TorUnitInput::eInputInvalid) {
//     showHint(input.getPosition(), input.getMessage());
//   }
class PIMUNITSTRANSFORM_EXPORT TorUnitInput {
public:
  enum eState : std::int32_t {
    eInputComplete = 0,
    eInputIncomplete = 1,
    eInputInvalid = 2,
  };

  // Why a text is not complete. The values are stable: new reasons are only
  // ever added at the end.
  enum eReason : std::int32_t {
    eReasonNone = 0,                         // complete
    eReasonEmptyText = 1,                    // nothing but white space
    eReasonUnexpectedCharacter = 2,          // a character without a meaning here
    eReasonNumberExpected = 3,               // a mark, a word, "/" or the end where a number must stand
    eReasonMarkOutOfOrder = 4,               // a mark after a finer one ("12'30°") or twice
    eReasonZeroDenominator = 5,              // "3/0"
    eReasonDecimalInFraction = 6,            // "1.5/2": fractions take whole numbers
    eReasonMinusNotAtStart = 7,              // "12 -3/4": one "-" at the start negates the whole text
    eReasonNumberTooLarge = 8,               // the reading is no finite number
    eReasonThousandsSeparatorMisplaced = 9,  // a group of the wrong size, or one after the decimal separator
    eReasonUnfinished = 10,                  // an unfinished word or exponent: "5 l", "1.5e"
    eReasonPlusNotAtStart = 11,              // "12 +3/4": one "+" may stand at the start only, as "-"
    // Entries (TorUnitEntry) only:
    eReasonUnknownWord = 12,                 // "12 im": no unit word
    eReasonOtherQuantity = 13,               // "2°" in a length field, "5 kg" in a force field
    eReasonQuantityMismatch = 14,            // "2mm * 3mm", "2 / 3mm": only a plain number multiplies or divides
    eReasonUnmatchedParenthesis = 15,        // "1+2)"
    eReasonDivisionByZero = 16,              // "2mm / 0"
    eReasonNestingTooDeep = 17,              // more than 256 parentheses open at once
  };

  // Examines `text` as `unit` reads it. A unit not made by this library's
  // factory is answered from its isValidInput alone: complete with the value
  // 0, or invalid at position 0 with eReasonUnexpectedCharacter.
  TorUnitInput(TorUnitTransform& unit, const TorString& text);

  eState getState() const { return state; }
  // eReasonNone for a complete text.
  eReason getReason() const { return reason; }
  // For a refused text, the index in text.str() of the first character that
  // cannot belong to a valid text, or the text's length when the text stops
  // too early ("5' 6 1/"). The length for a complete text.
  std::size_t getPosition() const { return position; }
  // The unit's reading of a complete text, in internal units (millimetres,
  // degrees, grams, ...); 0 for a refused text.
  double getValue() const { return value; }
  // The English message of getReason(); empty for a complete text.
  const wchar_t* getMessage() const { return getMessage(reason); }

  //   eReasonZeroDenominator -> "the denominator of a fraction cannot be 0"
  // Any value outside the enumeration gives the message of eReasonUnexpectedCharacter.
  static const wchar_t* getMessage(eReason reason);
  // The stable code of a reason, for logs and other languages: lower-case
  // words joined by "-" ("zero-denominator", "unknown-word"); "" for
  // eReasonNone, and "unexpected-character" for a value outside the enumeration.
  static const char* getReasonCode(eReason reason);

  // The message for `text`, the text this answer was made from, with the
  // character that cannot stand at the position named (a run of letters as
  // one word), so that a user sees what to change; getMessage() for any other
  // reason, or when `text` is shorter than the position. An entry's unknown
  // word and a word of another quantity are named the same way
  // ("\"im\" is no unit word", "\"kg\" measures another quantity").
  //   fractional inch: "5\u2032 6\"" -> "\"\u2032\" cannot stand here"   metric: "12abc" -> "\"abc\" cannot stand here"
  TorString describe(const TorString& text) const { return describe(text, reason, position); }
  // The same for any answer given as its reason and position (TorUnitEntry's too).
  static TorString describe(const TorString& text, eReason why, std::size_t at);

private:
  eState state;
  eReason reason;
  std::size_t position;
  double value;
};

#endif
