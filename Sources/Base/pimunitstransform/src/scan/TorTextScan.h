#ifndef TORTEXTSCAN_H
#define TORTEXTSCAN_H

#include <cstddef>
#include <cstdint>

#include "TorExactNumber.h"
#include "TorString.h"

class TorExactNumber;

// The readers of the typed texts, one per family: plain numbers (in the plain
// or the user's regional form), metric lengths with fractions, feet and
// inches, angles (decimal or sexagesimal) and pounds and ounces. Each reads the
// text once, in place, and stops at the first character it cannot take, so
// that a unit's check ("the whole text was read and is finite") and its
// reading (the value) come from the same pass and cannot disagree.
//
// A text is read only when every character of it has its meaning: numbers,
// the family's marks and words, white space between them, and one leading
// "-" that negates the whole text (or "+", which leaves it as it is).
//
// A reading is the double nearest the value the text denotes: its decimal
// numbers and fractions are taken exactly, times the exact unit factors, and
// rounded once (TorExactNumber).
class TorTextScan {
public:
  // Why a text was refused, at `Result::stop`.
  enum class Reason : std::uint8_t {
    kNone = 0,                       // the whole text was read
    kEmptyText,                      // nothing but white space
    kUnexpectedCharacter,            // a character without a meaning here
    kNumberExpected,                 // a mark, a word, a "/" or the end where a number must stand
    kMarkOutOfOrder,                 // a mark after a finer one (minutes before degrees) or twice
    kZeroDenominator,                // "3/0"
    kDecimalInFraction,              // "1.5/2", "6.5 1/2"
    kMinusNotAtStart,                // "12 -3/4", "5' -6\""
    kNumberTooLarge,                 // the reading is no finite number
    kThousandsSeparatorMisplaced,    // a group of the wrong size, or a group after the decimal separator
    kPlusNotAtStart,                 // "12 +3/4", "5' +6\""
  };

  struct Result {
    double value = 0.0;              // the reading; for a refused text, of the part read so far
    const wchar_t* stop = nullptr;   // the first character not taken; the end when complete
    Reason reason = Reason::kNone;
    // Whether a refused text can still be completed is the typing
    // assistance's answer (TorUnitInput), which scans it with continuations.
    bool complete() const { return reason == Reason::kNone; }
  };

  // How the numbers of a text are written.
  struct NumberForm {
    wchar_t decimal = L'.';
    // Thousands separators: the locale's and the stand-ins users type for it;
    // 0 for none. Groups are accepted only at the boundaries that `grouping`
    // gives (its decimal digits are the group sizes leftwards, as the
    // regional display reads them: 3 groups by three, 32 three then twos, 30
    // only the first three).
    wchar_t thousands[3] = {0, 0, 0};
    unsigned int grouping = 0;
    bool exponent = false;           // "1e3"
    // The user's form: a number whose regional form the display would not
    // write (longer than TorRegionalFormat::kMaxFormattedLength) stands in
    // the plain form, and is read so.
    bool regional = false;
    unsigned int leadingZero = 1;
    unsigned int negativeOrder = 1;
  };
  // "." and no groups.
  static NumberForm plainNumbers(bool exponent) {
    NumberForm form;
    form.exponent = exponent;
    return form;
  }
  // The user's separators and grouping when `regional` is set and the locale
  // can be read, else plainNumbers.
  static NumberForm userNumbers(bool regional, bool exponent) {
    return regional ? regionalNumbers(exponent) : plainNumbers(exponent);
  }

  // An exact scale of a reading: times `times`, divided by `by`, each taken
  // as the decimal it reads as (TorExactNumber::factorOf: 25.4 as 254/10).
  struct Scale {
    double times = 1.0;
    double by = 1.0;
    // `times` as TorExactNumber::factorOf gives it, where the caller keeps
    // it; searched on each reading otherwise.
    const TorExactNumber::Factor* exactTimes = nullptr;
  };

  // [first, last) of a text, without a copy.
  static const wchar_t* begin(const TorString& text) { return text.str().data(); }
  static const wchar_t* end(const TorString& text) { return text.str().data() + text.str().size(); }

  // A signed number alone.
  //   plain: " -12.5 " -> -12.5   "12abc", "-", "1,5" -> refused    de_DE: "1.234.567,80" -> 1234567.8   "12.3" -> refused
  static Result number(const wchar_t* first, const wchar_t* last, const NumberForm& form, const Scale& scale);
  static Result number(const wchar_t* first, const wchar_t* last, const NumberForm& form);

  // A metric length in display units: a signed number, or with `fractions` a
  // fraction "[-][whole( |-)]numerator/denominator" of whole numbers.
  //   "12 3/4", "12-3/4" -> 12.75   "-3/4" -> -0.75   "3/0", "3/", "1.5/2", "12 -3/4", "- 3/4" -> refused
  static Result metric(const wchar_t* first, const wchar_t* last, const NumberForm& form, bool fractions,
                       const Scale& scale);
  static Result metric(const wchar_t* first, const wchar_t* last, const NumberForm& form, bool fractions);

  // Feet and inches, in inches raised to `power` (feet count 12^power):
  // [-][feet'[-]][inches["]] where inches are a number, a fraction or whole
  // inches and a fraction apart by blanks or "-". Without marks, "5 6" and
  // "5 6 1/2" are feet and inches, and a lone number or "6 1/2" inches (feet
  // with `bareNumberIsFeet`, and then "1 1/2" is 1 foot 1/2 inch). An area
  // (power 2) may end with " ²". Numbers use ".".
  //   "5' 6 1/2\"" -> 66.5   "5'-6.50\"" -> 66.5   "-1'6-1/2\"" -> -18.5   "2.5'" -> 30   "5'6\"7\"" -> refused
  struct FeetInch {
    int power = 1;
    bool bareNumberIsFeet = false;
    bool emptyIsZero = false;
    bool millimetres = false;        // the reading in millimetres: times 25.4^power, exactly
  };
  static Result feetInch(const wchar_t* first, const wchar_t* last, const FeetInch& setup);

  // An angle in degrees. A text with "°", "d", "deg", "'" or "\"" is
  // sexagesimal ("12°30'15\"", "12d30'", "12°30" with minutes unmarked, "30'",
  // plain numbers), its fields in this order and not reduced; any other text
  // is one number in `decimalForm`, times `degreesPerNumber`, with an optional
  // letter "r" (radians) or "g" (gon) when `letters`, reduced modulo 360.
  //   "12°30'15\"" -> 12.504166...   "-10°30'" -> -10.5   "12.5 deg" -> 12.5   "370" -> 10   "1r" -> 57.29...
  struct Angle {
    NumberForm decimalForm;
    double degreesPerNumber = 1.0;
    bool letters = true;
    bool marks = true;
  };
  static Result angle(const wchar_t* first, const wchar_t* last, const Angle& setup);

  // Pounds and ounces, in grams: "5 lb 3 oz" ("lbs" too, blanks optional),
  // "5 lb", "5 lb 3", "3.5 oz", a bare number of ounces, and, when a symbol
  // is given, a number in the user's form (`regionalSymbolForm`) or the plain
  // one, with an exponent, followed by it, times `gramsPerSymbol`.
  //   "5 lb 3 oz" -> 2353.01016   "-5 lb 3.20 oz" -> -2358.680064   symbol "t", 1e6: "2.36 t" -> 2360000
  struct PoundsOunces {
    const wchar_t* symbol = nullptr;
    std::size_t symbolLength = 0;
    double gramsPerSymbol = 1.0;
    bool regionalSymbolForm = false;
    double gramsPerOunce = 28.34952;
    const TorExactNumber::Factor* exactGramsPerOunce = nullptr;  // as Scale::exactTimes
    bool decimalFirst = false;       // the display writes the decimal form
  };
  static Result poundsOunces(const wchar_t* first, const wchar_t* last, const PoundsOunces& setup);

  // The unsigned number at `first` in `form`, without an exponent and without
  // skipping blanks, for readers that take numbers out of longer texts: found
  // false when none stands there. A number written wrong gives its reason at
  // `errorAt` (`completable` when more digits can fill its last group, as
  // entries ask). `exact`, when given, receives its exact value.
  //   de_DE: "1.234,5 m" -> found, end at " m"
  struct NumberAt {
    bool found = false;
    const wchar_t* end = nullptr;
    bool whole = true;                 // digits only
    Reason error = Reason::kNone;
    const wchar_t* errorAt = nullptr;
    bool completable = false;
    // The plain form's value as digits / 10^decimals, where 64 bits hold it.
    bool narrow = false;
    std::uint64_t digits = 0;
    int decimals = 0;
  };
  static NumberAt numberAt(const wchar_t* first, const wchar_t* last, const NumberForm& form,
                           TorExactNumber* exact);

  TorTextScan() = delete;

private:
  static NumberForm regionalNumbers(bool exponent);
  // The pound-and-ounce forms of the trimmed [p, end) of a text ending at `last`.
  static Result poundsAndOunces(const wchar_t* p, const wchar_t* end, const wchar_t* last,
                                const PoundsOunces& setup);
};

#endif
