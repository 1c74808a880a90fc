#ifndef TORUNITENTRY_H
#define TORUNITENTRY_H

#include <cstddef>

#include "PimUnitsTransformExport.h"
#include "TorString.h"
#include "TorUnitInput.h"

class TorUnitTransform;

// An entry: what a user may type into a field of a unit beyond the unit's own
// texts. Every text the unit's check accepts is an entry with the unit's
// reading; besides, an entry holds
//   - numbers with unit words of the field's quantity, the blanks between
//     them optional: "150 mm", "2 ft", "12 3/4\"", "5′ 6½″", "130°10'20.1\"",
//     "1e3 mm", "1.5E-3 m"
//     (words: nm µm um mm cm dm m km in inch inches " ″ ft foot feet ' ′ yd
//     yard yards mi mile miles mil thou, with ² ³ ⁴ or ^2 ^3 ^4 in areas,
//     volumes and fourth powers, or the field's power as a digit ("m2",
//     "ft3"), or "sq" and "cu" before them ("sq ft", "sqft", "cu yd"); l ml
//     in volumes; ° º ˚ deg degree degrees ' ′ " ″ rad mrad gon grad turn; mg
//     g kg kgs t oz lb lbs st; N kN MN lbf kip; N·m Nm N*m N.m kN·m kNm kN*m
//     kN.m N·mm Nmm MN·m MNm lbf·ft lbf*ft lbf.ft kip·ft kip*ft kip.ft; Pa kPa
//     MPa GPa N/mm² N/mm2 N/m² N/m2 kN/m² kN/m2 kN/cm² kN/cm2): every display
//     unit of the catalogue types back;
//   - terms side by side, which add, a leading sign covering them all:
//     "2 ft 3 in", "-1m 10mm" (-1010 mm); a bare number after feet, degrees,
//     minutes or pounds is the next smaller unit ("5' 6", "12°30", "5 lb 3");
//   - + - (also U+2212) * × / ÷ and parentheses, with the usual precedence:
//     + and - take two values of the quantity, × a plain number on one side
//     at least, ÷ a plain number on its right; at most 256 parentheses open
//     at once;
//   - bare numbers, in the field's own display unit ("3 + 250mm" is 3250 mm
//     in a field of metres, as the unit reads "3").
// A hyphen between a whole number and a fraction without blanks is a mixed
// number ("2-1/4", "5'-6\""); with blanks it subtracts ("2 - 1/4"). Right
// after feet it joins inches only: "5 ft-6", "5'-.5\"" and "5'-6 1/2\"" are
// feet and inches, "10 ft-2 ft" and "6 ft-1 m" differences.
// Numbers are in the user's form when the unit's regional settings are on
// ("1,5 m + 20 cm" in de_DE); "," is never an operator. The unit words count
// by their exact definitions (an inch 25.4 mm, a pound 16 oz of 28.34952 g,
// a pound-force 4.4482216152605 N), the arithmetic is exact, and the value is
// the double nearest the whole entry's exact value: "1m - 999.99mm" is 0.01
// and "0.3 - 0.1 - 0.2" is 0. Only a factor that holds pi (rad, mrad, the
// bare numbers of a radian field) may round more than once. In a degree,
// degrees-minutes-seconds or radian field an entry is taken off whole turns
// as the field reads a number ("300 + 100" is 40, as "400" is); a gon field
// keeps whole turns.
//
// The state, position, reason and message answer as TorUnitInput's do: an
// incomplete entry can still become complete by typing on ("5'6\" +",
// "(1+2", "5 lb 3 o"), an invalid one cannot, and its position is the first
// character that cannot belong to a complete entry.
//
//   fractional inch: "150 mm" -> complete, 150        "5'6\" + 3 1/2\"" -> complete, 1765.3
//                    "12 im"  -> invalid at 3, eReasonUnknownWord, "in" suggested
//                    "2°"     -> invalid at 1, eReasonOtherQuantity
//                    "(1+2"   -> incomplete at 4
//   metric in metres: "3 + 250mm" -> complete, 3250
//
//   TorUnitEntry entry(*unit, fieldText);
//   if (entry.getState() == TorUnitInput::eInputComplete) {
//     store(entry.getValue());
//   }
class PIMUNITSTRANSFORM_EXPORT TorUnitEntry {
public:
  // Examines `text` as an entry for `unit`. A unit not made by this library's
  // factory takes its own texts only.
  TorUnitEntry(TorUnitTransform& unit, const TorString& text);

  TorUnitInput::eState getState() const { return state; }
  TorUnitInput::eReason getReason() const { return reason; }
  // As TorUnitInput::getPosition: the index of the first character that
  // cannot belong to a complete entry, or the length.
  std::size_t getPosition() const { return position; }
  // The value of a complete entry in internal units (millimetres^power,
  // degrees, grams, kN, kNm, N/mm²); 0 otherwise.
  double getValue() const { return value; }
  // The English message of getReason(); empty for a complete entry.
  const wchar_t* getMessage() const { return TorUnitInput::getMessage(reason); }
  // As TorUnitInput::describe: the message with the character found named,
  // and for an unknown word the word of the field one typing slip away, when
  // there is one ("\"im\" is no unit word: did you mean \"in\"?").
  TorString describe(const TorString& text) const;
  // That word ("in" for "12 im"); null when none is near or for another reason.
  const wchar_t* getSuggestion() const { return suggestion; }

  // A unit word that entries read, for listings of them: the word, the
  // quantity it counts in as the catalogue names it ("length" for the words of
  // areas, volumes and fourth powers too, "l" and "ml" among them), and
  // whether a short list of the common words names it.
  //   getWord(3): {L"mm", "length", true}
  struct Word {
    const wchar_t* text;
    const char* quantity;
    bool common;
  };
  // Every word of the words above, the words of a quantity together, length
  // first; a word of two quantities ("'", "\"") stands once in each. Past the
  // count: a word of null pointers.
  static std::size_t getWordCount();
  static Word getWord(std::size_t index);

private:
  TorUnitInput::eState state;
  TorUnitInput::eReason reason;
  std::size_t position;
  double value;
  const wchar_t* suggestion;
};

#endif
