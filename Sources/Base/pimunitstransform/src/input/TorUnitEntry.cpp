#include "TorUnitEntry.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "TorExactNumber.h"
#include "TorExactRational.h"
#include "TorNarrowRatio.h"
#include "TorNumberText.h"
#include "TorTextScan.h"
#include "TorUnitClasses.h"
#include "TorUnitTransform.h"

namespace {

using Reason = TorUnitInput::eReason;

// What a bare number after a word means: the next smaller unit of the word.
enum class Next : std::uint8_t { kNone, kInches, kMinutes, kSeconds, kOunces };

// A unit word: `numerator` x 10^`exponent` / `denominator` internal units
// (millimetres, degrees, grams, kN, kNm, N/mm²). A length word is raised to
// the power its suffix gives; `power` 3 marks the volume words.
struct UnitWord {
  const wchar_t* text;
  TorUnitQuantity quantity;
  std::uint64_t numerator;
  int exponent;
  std::uint64_t denominator;
  Next next;
  int power;
  bool common = false;  // named in the short lists of the words (the tool's help)
};

constexpr std::uint64_t kRadian = 0;  // numerator of the words counted in radians

constexpr UnitWord kUnitWords[] = {
    {L"nm", TorUnitQuantity::kLength, 1, -6, 1, Next::kNone, 1},
    {L"\u00B5m", TorUnitQuantity::kLength, 1, -3, 1, Next::kNone, 1},
    {L"um", TorUnitQuantity::kLength, 1, -3, 1, Next::kNone, 1},
    {L"mm", TorUnitQuantity::kLength, 1, 0, 1, Next::kNone, 1, true},
    {L"cm", TorUnitQuantity::kLength, 1, 1, 1, Next::kNone, 1, true},
    {L"dm", TorUnitQuantity::kLength, 1, 2, 1, Next::kNone, 1},
    {L"m", TorUnitQuantity::kLength, 1, 3, 1, Next::kNone, 1, true},
    {L"km", TorUnitQuantity::kLength, 1, 6, 1, Next::kNone, 1, true},
    {L"in", TorUnitQuantity::kLength, 254, -1, 1, Next::kNone, 1, true},
    {L"inch", TorUnitQuantity::kLength, 254, -1, 1, Next::kNone, 1},
    {L"inches", TorUnitQuantity::kLength, 254, -1, 1, Next::kNone, 1},
    {L"\"", TorUnitQuantity::kLength, 254, -1, 1, Next::kNone, 1},
    {L"\u2033", TorUnitQuantity::kLength, 254, -1, 1, Next::kNone, 1},
    {L"ft", TorUnitQuantity::kLength, 3048, -1, 1, Next::kInches, 1, true},
    {L"foot", TorUnitQuantity::kLength, 3048, -1, 1, Next::kInches, 1},
    {L"feet", TorUnitQuantity::kLength, 3048, -1, 1, Next::kInches, 1},
    {L"'", TorUnitQuantity::kLength, 3048, -1, 1, Next::kInches, 1},
    {L"\u2032", TorUnitQuantity::kLength, 3048, -1, 1, Next::kInches, 1},
    {L"yd", TorUnitQuantity::kLength, 9144, -1, 1, Next::kNone, 1, true},
    {L"yard", TorUnitQuantity::kLength, 9144, -1, 1, Next::kNone, 1},
    {L"yards", TorUnitQuantity::kLength, 9144, -1, 1, Next::kNone, 1},
    {L"mi", TorUnitQuantity::kLength, 1609344, 0, 1, Next::kNone, 1, true},
    {L"mile", TorUnitQuantity::kLength, 1609344, 0, 1, Next::kNone, 1},
    {L"miles", TorUnitQuantity::kLength, 1609344, 0, 1, Next::kNone, 1},
    {L"mil", TorUnitQuantity::kLength, 254, -4, 1, Next::kNone, 1, true},
    {L"thou", TorUnitQuantity::kLength, 254, -4, 1, Next::kNone, 1},
    {L"l", TorUnitQuantity::kLength, 1, 6, 1, Next::kNone, 3},
    {L"ml", TorUnitQuantity::kLength, 1, 3, 1, Next::kNone, 3},
    {L"\u00B0", TorUnitQuantity::kAngle, 1, 0, 1, Next::kMinutes, 0, true},
    {L"\u00BA", TorUnitQuantity::kAngle, 1, 0, 1, Next::kMinutes, 0},  // the ordinal sign, typed for a degree
    {L"\u02DA", TorUnitQuantity::kAngle, 1, 0, 1, Next::kMinutes, 0},  // the ring above
    {L"deg", TorUnitQuantity::kAngle, 1, 0, 1, Next::kMinutes, 0, true},
    {L"degree", TorUnitQuantity::kAngle, 1, 0, 1, Next::kMinutes, 0},
    {L"degrees", TorUnitQuantity::kAngle, 1, 0, 1, Next::kMinutes, 0},
    {L"'", TorUnitQuantity::kAngle, 1, 0, 60, Next::kSeconds, 0},
    {L"\u2032", TorUnitQuantity::kAngle, 1, 0, 60, Next::kSeconds, 0},
    {L"\"", TorUnitQuantity::kAngle, 1, 0, 3600, Next::kNone, 0},
    {L"\u2033", TorUnitQuantity::kAngle, 1, 0, 3600, Next::kNone, 0},
    {L"rad", TorUnitQuantity::kAngle, kRadian, 0, 1, Next::kNone, 0, true},
    {L"mrad", TorUnitQuantity::kAngle, kRadian, -3, 1, Next::kNone, 0},
    {L"gon", TorUnitQuantity::kAngle, 9, -1, 1, Next::kNone, 0, true},
    {L"grad", TorUnitQuantity::kAngle, 9, -1, 1, Next::kNone, 0},
    {L"turn", TorUnitQuantity::kAngle, 360, 0, 1, Next::kNone, 0, true},
    {L"mg", TorUnitQuantity::kWeight, 1, -3, 1, Next::kNone, 0},
    {L"g", TorUnitQuantity::kWeight, 1, 0, 1, Next::kNone, 0, true},
    {L"kg", TorUnitQuantity::kWeight, 1, 3, 1, Next::kNone, 0, true},
    {L"t", TorUnitQuantity::kWeight, 1, 6, 1, Next::kNone, 0, true},
    {L"oz", TorUnitQuantity::kWeight, 2834952, -5, 1, Next::kNone, 0, true},
    {L"lb", TorUnitQuantity::kWeight, 45359232, -5, 1, Next::kOunces, 0, true},
    {L"lbs", TorUnitQuantity::kWeight, 45359232, -5, 1, Next::kOunces, 0},
    {L"kgs", TorUnitQuantity::kWeight, 1, 3, 1, Next::kNone, 0},
    {L"st", TorUnitQuantity::kWeight, 635029248, -5, 1, Next::kNone, 0, true},
    {L"N", TorUnitQuantity::kForce, 1, -3, 1, Next::kNone, 0, true},
    {L"kN", TorUnitQuantity::kForce, 1, 0, 1, Next::kNone, 0, true},
    {L"MN", TorUnitQuantity::kForce, 1, 3, 1, Next::kNone, 0},
    {L"lbf", TorUnitQuantity::kForce, 44482216152605, -16, 1, Next::kNone, 0, true},
    {L"kip", TorUnitQuantity::kForce, 44482216152605, -13, 1, Next::kNone, 0, true},
    {L"N\u00B7m", TorUnitQuantity::kMoment, 1, -3, 1, Next::kNone, 0, true},
    {L"Nm", TorUnitQuantity::kMoment, 1, -3, 1, Next::kNone, 0},
    {L"kN\u00B7m", TorUnitQuantity::kMoment, 1, 0, 1, Next::kNone, 0},
    {L"kNm", TorUnitQuantity::kMoment, 1, 0, 1, Next::kNone, 0, true},
    {L"N*m", TorUnitQuantity::kMoment, 1, -3, 1, Next::kNone, 0},
    {L"N.m", TorUnitQuantity::kMoment, 1, -3, 1, Next::kNone, 0},
    {L"kN*m", TorUnitQuantity::kMoment, 1, 0, 1, Next::kNone, 0},
    {L"kN.m", TorUnitQuantity::kMoment, 1, 0, 1, Next::kNone, 0},
    {L"Nmm", TorUnitQuantity::kMoment, 1, -6, 1, Next::kNone, 0},
    {L"N\u00B7mm", TorUnitQuantity::kMoment, 1, -6, 1, Next::kNone, 0},
    {L"MNm", TorUnitQuantity::kMoment, 1, 3, 1, Next::kNone, 0},
    {L"MN\u00B7m", TorUnitQuantity::kMoment, 1, 3, 1, Next::kNone, 0},
    // A pound-force foot: 4.4482216152605 N x 0.3048 m.
    {L"lbf\u00B7ft", TorUnitQuantity::kMoment, 135581794833140040, -20, 1, Next::kNone, 0},
    {L"kip\u00B7ft", TorUnitQuantity::kMoment, 135581794833140040, -17, 1, Next::kNone, 0},
    {L"lbf*ft", TorUnitQuantity::kMoment, 135581794833140040, -20, 1, Next::kNone, 0},
    {L"lbf.ft", TorUnitQuantity::kMoment, 135581794833140040, -20, 1, Next::kNone, 0},
    {L"kip*ft", TorUnitQuantity::kMoment, 135581794833140040, -17, 1, Next::kNone, 0},
    {L"kip.ft", TorUnitQuantity::kMoment, 135581794833140040, -17, 1, Next::kNone, 0},
    {L"Pa", TorUnitQuantity::kStress, 1, -6, 1, Next::kNone, 0, true},
    {L"kPa", TorUnitQuantity::kStress, 1, -3, 1, Next::kNone, 0},
    {L"MPa", TorUnitQuantity::kStress, 1, 0, 1, Next::kNone, 0, true},
    {L"GPa", TorUnitQuantity::kStress, 1, 3, 1, Next::kNone, 0},
    {L"N/mm\u00B2", TorUnitQuantity::kStress, 1, 0, 1, Next::kNone, 0},
    {L"N/mm2", TorUnitQuantity::kStress, 1, 0, 1, Next::kNone, 0},
    {L"kN/m\u00B2", TorUnitQuantity::kStress, 1, -3, 1, Next::kNone, 0},
    {L"kN/m2", TorUnitQuantity::kStress, 1, -3, 1, Next::kNone, 0},
    {L"kN/cm\u00B2", TorUnitQuantity::kStress, 1, 1, 1, Next::kNone, 0},
    {L"kN/cm2", TorUnitQuantity::kStress, 1, 1, 1, Next::kNone, 0},
    {L"N/m\u00B2", TorUnitQuantity::kStress, 1, -6, 1, Next::kNone, 0},
    {L"N/m2", TorUnitQuantity::kStress, 1, -6, 1, Next::kNone, 0},
    // A pound-force per square inch: 4.4482216152605 N / 645.16 mm².
    {L"psi", TorUnitQuantity::kStress, 44482216152605, -11, 64516, Next::kNone, 0, true},
    {L"ksi", TorUnitQuantity::kStress, 44482216152605, -8, 64516, Next::kNone, 0, true},
};

constexpr std::size_t kWordCount = sizeof(kUnitWords) / sizeof(kUnitWords[0]);

// What a bare number after a word counts, by the word's Next: inches,
// minutes, seconds, ounces.
constexpr UnitWord kInch = {L"in", TorUnitQuantity::kLength, 254, -1, 1, Next::kNone, 1};
constexpr UnitWord kNextWord[] = {
    {L"", TorUnitQuantity::kLength, 1, 0, 1, Next::kNone, 1},
    kInch,
    {L"'", TorUnitQuantity::kAngle, 1, 0, 60, Next::kNone, 0},
    {L"\"", TorUnitQuantity::kAngle, 1, 0, 3600, Next::kNone, 0},
    {L"oz", TorUnitQuantity::kWeight, 2834952, -5, 1, Next::kNone, 0},
};

// The words of one quantity: they stand together in the table.
struct WordRange {
  const UnitWord* first;
  const UnitWord* last;
};

constexpr WordRange wordsOf(TorUnitQuantity quantity) {
  const UnitWord* first = kUnitWords;
  const UnitWord* const end = kUnitWords + kWordCount;
  while (first != end && first->quantity != quantity) {
    ++first;
  }
  const UnitWord* last = first;
  while (last != end && last->quantity == quantity) {
    ++last;
  }
  return WordRange{first, last};
}

constexpr WordRange kWordsOf[] = {wordsOf(TorUnitQuantity::kLength), wordsOf(TorUnitQuantity::kAngle),
                                  wordsOf(TorUnitQuantity::kWeight), wordsOf(TorUnitQuantity::kForce),
                                  wordsOf(TorUnitQuantity::kMoment), wordsOf(TorUnitQuantity::kStress)};

constexpr bool wordsStandTogether() {
  std::size_t count = 0;
  for (const WordRange& range : kWordsOf) {
    count += static_cast<std::size_t>(range.last - range.first);
  }
  return count == kWordCount;
}
static_assert(wordsStandTogether(), "the words of a quantity stand together, and every quantity has its place");

// The words of a quantity that begin with a character, as bits over the
// quantity's range: one set per ASCII character, one for all the others.
constexpr std::size_t kMostWordsOfAQuantity = 32;
constexpr bool fewWordsPerQuantity() {
  for (const WordRange& range : kWordsOf) {
    if (static_cast<std::size_t>(range.last - range.first) > kMostWordsOfAQuantity) {
      return false;
    }
  }
  return true;
}
static_assert(fewWordsPerQuantity(), "the words of a quantity fit the bits of a lead");

// The words of a quantity, longest first, with their lengths: the first
// that matches a text is the longest.
struct WordsByLength {
  const UnitWord* word[kMostWordsOfAQuantity];
  std::uint8_t length[kMostWordsOfAQuantity];
  std::size_t count;
};
constexpr std::uint8_t lengthOf(const UnitWord& w) {
  std::uint8_t n = 0;
  while (w.text[n] != L'\0') {
    ++n;
  }
  return n;
}
constexpr WordsByLength wordsByLength(const WordRange& range) {
  WordsByLength sorted{};
  sorted.count = static_cast<std::size_t>(range.last - range.first);
  for (std::size_t i = 0; i < sorted.count; ++i) {
    sorted.word[i] = range.first + i;
    sorted.length[i] = lengthOf(range.first[i]);
  }
  // Longest first; words of one length keep the table's order.
  for (std::size_t i = 1; i < sorted.count; ++i) {
    for (std::size_t j = i; j > 0 && sorted.length[j - 1] < sorted.length[j]; --j) {
      const UnitWord* const word = sorted.word[j];
      const std::uint8_t length = sorted.length[j];
      sorted.word[j] = sorted.word[j - 1];
      sorted.length[j] = sorted.length[j - 1];
      sorted.word[j - 1] = word;
      sorted.length[j - 1] = length;
    }
  }
  return sorted;
}
constexpr WordsByLength kWordsByLength[] = {wordsByLength(kWordsOf[0]), wordsByLength(kWordsOf[1]),
                                            wordsByLength(kWordsOf[2]), wordsByLength(kWordsOf[3]),
                                            wordsByLength(kWordsOf[4]), wordsByLength(kWordsOf[5])};

// The words of a quantity by their first and second characters, as bits of
// their places longest first: a word can stand only where both match, or the
// first does and the word has one character.
struct WordsByLead {
  std::uint32_t ascii[128];
  std::uint32_t other;
  std::uint32_t secondAscii[128];
  std::uint32_t secondOther;
  std::uint32_t single;
};
constexpr WordsByLead wordsByLead(const WordsByLength& sorted) {
  WordsByLead leads{};
  for (std::size_t i = 0; i < sorted.count; ++i) {
    const UnitWord* const w = sorted.word[i];
    const std::uint32_t bit = std::uint32_t{1} << i;
    const auto first = static_cast<std::uint32_t>(w->text[0]);
    if (first < 128) {
      leads.ascii[first] |= bit;
    } else {
      leads.other |= bit;
    }
    const auto second = static_cast<std::uint32_t>(w->text[1]);
    if (second == 0) {
      leads.single |= bit;
    } else if (second < 128) {
      leads.secondAscii[second] |= bit;
    } else {
      leads.secondOther |= bit;
    }
  }
  return leads;
}
constexpr WordsByLead kWordsByLead[] = {wordsByLead(kWordsByLength[0]), wordsByLead(kWordsByLength[1]),
                                        wordsByLead(kWordsByLength[2]), wordsByLead(kWordsByLength[3]),
                                        wordsByLead(kWordsByLength[4]), wordsByLead(kWordsByLength[5])};

// The words of `quantity` that may stand where `ch` does.
std::uint32_t wordsLedBy(TorUnitQuantity quantity, wchar_t ch) {
  const WordsByLead& leads = kWordsByLead[static_cast<int>(quantity)];
  const auto code = static_cast<std::uint32_t>(ch);
  return code < 128 ? leads.ascii[code] : leads.other;
}

// The words of `quantity` that may stand at [p, last), p < last, by their first
// two characters.
std::uint32_t wordsAt(TorUnitQuantity quantity, const wchar_t* p, const wchar_t* last) {
  const WordsByLead& leads = kWordsByLead[static_cast<int>(quantity)];
  const std::uint32_t led = wordsLedBy(quantity, p[0]);
  if (last - p < 2) {
    return led & leads.single;
  }
  const auto code = static_cast<std::uint32_t>(p[1]);
  return led & (leads.single | (code < 128 ? leads.secondAscii[code] : leads.secondOther));
}

// The vulgar fractions, as numerator and denominator.
struct VulgarFraction {
  wchar_t ch;
  std::uint32_t numerator;
  std::uint32_t denominator;
};
constexpr VulgarFraction kVulgarFractions[] = {
    {L'\u00BD', 1, 2}, {L'\u00BC', 1, 4}, {L'\u00BE', 3, 4},  {L'\u2150', 1, 7}, {L'\u2151', 1, 9},
    {L'\u2152', 1, 10}, {L'\u2153', 1, 3}, {L'\u2154', 2, 3}, {L'\u2155', 1, 5}, {L'\u2156', 2, 5},
    {L'\u2157', 3, 5}, {L'\u2158', 4, 5}, {L'\u2159', 1, 6}, {L'\u215A', 5, 6}, {L'\u215B', 1, 8},
    {L'\u215C', 3, 8}, {L'\u215D', 5, 8}, {L'\u215E', 7, 8}, {L'\u2189', 0, 3},
};

const VulgarFraction* vulgarFraction(wchar_t ch) {
  if (ch < L'\u00BC') {
    return nullptr;  // digits, blanks and signs: the common characters
  }
  for (const VulgarFraction& fraction : kVulgarFractions) {
    if (fraction.ch == ch) {
      return &fraction;
    }
  }
  return nullptr;
}

bool isLetter(wchar_t ch) { return (ch >= L'a' && ch <= L'z') || (ch >= L'A' && ch <= L'Z') || ch == L'\u00B5'; }
bool isDigit(wchar_t ch) { return ch >= L'0' && ch <= L'9'; }
bool isMinus(wchar_t ch) { return ch == L'-' || ch == L'\u2212'; }
bool isSlash(wchar_t ch) { return ch == L'/' || ch == L'\u2044'; }

// The unit's own reading of "1": what a bare number counts. The reading
// depends on the unit's class and settings alone, so each thread keeps its
// last answer with them, and a field's entries, read one after another, ask
// the unit once. The pound-and-ounce form, whose reading also looks at the
// symbol, is asked every time.
struct BareNumberReading {
  bool known = false;
  TorUnitKind kind = TorUnitKind::kDecimal;
  std::uint64_t factorBits = 0;
  int power = 0;
  int unitKey = 0;
  int precision = 0;
  int regional = 0;
  double value = 0.0;
};

double bareNumberReading(const TorUnitTransform& unit, TorUnitKind kind) {
  static const TorString kOne(L"1");
  const TorUnitReading reading = readingOf(classRowOf(kind).quantity);
  if (kind == TorUnitKind::kLbsOunces) {
    return (unit.*reading)(kOne);
  }
  BareNumberReading now;
  now.known = true;
  now.kind = kind;
  const double factor = unit.getFactor();
  std::memcpy(&now.factorBits, &factor, sizeof factor);
  now.power = unit.getPower();
  now.unitKey = unit.getUnitKey();
  now.precision = unit.getPrecision();
  now.regional = unit.getUseRegionalSettings();
  thread_local BareNumberReading last;
  if (last.known && last.kind == now.kind && last.factorBits == now.factorBits && last.power == now.power &&
      last.unitKey == now.unitKey && last.precision == now.precision && last.regional == now.regional) {
    return last.value;
  }
  now.value = (unit.*reading)(kOne);
  last = now;
  return now.value;
}

// A value of an entry, exactly: a quantity in internal units, or a plain number.
struct Value {
  TorExactRational value;
  bool quantity = false;
};

// Parentheses open at once beyond this are refused: each costs the reader a
// few frames of the stack.
constexpr int kDeepestNesting = 256;

// The exact factor of a positive finite double, and of its negative; 0 and
// the non-finite ones stand apart.
struct ExactFactor {
  TorExactNumber::Factor factor;
  bool negative = false;
  bool zero = false;
  double approximate = 0.0;  // non-finite factors only, else 0
};

ExactFactor exactFactor(double factor) {
  // A field's entries ask for the same factor one after another: each
  // thread keeps its last, as the search for the shortest decimal loops.
  thread_local double lastFactor = 0.0;
  thread_local ExactFactor last = ExactFactor{{}, false, true, 0.0};
  if (factor == lastFactor) {
    return last;
  }
  ExactFactor exact;
  if (!std::isfinite(factor)) {
    exact.approximate = factor;
  } else if (factor == 0.0) {
    exact.zero = true;
  } else {
    exact.negative = factor < 0.0;
    exact.factor = TorExactNumber::factorOf(std::fabs(factor));
  }
  lastFactor = factor;
  last = exact;
  return exact;
}

// The reader of one entry: recursive descent over the text, stopping at the
// first fault. Only parentheses descend, and no deeper than kDeepestNesting.
class EntryReader {
public:
  // A bare number counts as `unit`, of the class `kind`, reads it alone, asked
  // once a bare number needs it.
  EntryReader(const wchar_t* first, const wchar_t* last, TorUnitKind kind, int power,
              const TorTextScan::NumberForm& form, const TorUnitTransform& unit)
      : p_(first), last_(last), kind_(kind), quantity_(classRowOf(kind).quantity), power_(power), form_(form),
        unit_(unit) {}

  bool failed() const { return failed_; }
  const wchar_t* failedAt() const { return failedAt_; }
  Reason reason() const { return reason_; }
  bool completable() const { return completable_; }
  // The word meant by an unknown one, when one is near it; null otherwise.
  const wchar_t* suggestion() const { return suggestion_; }

  // The whole entry, in internal units; reduced modulo a turn when `reduceTurns`.
  double read(bool reduceTurns) {
    skipBlanks();
    if (p_ == last_) {
      fail(p_, TorUnitInput::eReasonEmptyText, true);
      return 0.0;
    }
    const wchar_t* const start = p_;
    {
      TorExactRational flat;
      if (readFlat(flat)) {
        const double value = finish(flat, reduceTurns);
        if (std::isfinite(value)) {
          return value;
        }
      }
    }
    p_ = start;
    return readNested(reduceTurns);
  }

private:
  // Any entry, by descent.
  double readNested(bool reduceTurns) {
    Value result = sum();
    if (failed_) {
      return 0.0;
    }
    skipBlanks();
    if (p_ != last_) {
      fail(p_, *p_ == L')' ? TorUnitInput::eReasonUnmatchedParenthesis : TorUnitInput::eReasonUnexpectedCharacter,
           false);
      return 0.0;
    }
    inQuantity(result);
    const double value = finish(result.value, reduceTurns);
    if (!std::isfinite(value)) {
      // Typing on may still bring it into range: a unit word for a bare
      // number, or a term that cancels it ("1e309mm - 1e309mm" is 0).
      fail(resultStart_, TorUnitInput::eReasonNumberTooLarge, true);
    }
    return value;
  }

  // The double of the whole entry's value, off whole turns when `reduceTurns`.
  static double finish(TorExactRational& exact, bool reduceTurns) {
    double value = exact.toDouble();
    // Below a turn nothing is taken off (what rounds to a whole turn is
    // reduced, and left as nothing below).
    if (reduceTurns && std::isfinite(value) && std::fabs(value) >= 360.0) {
      // As the field's own reading: the rest after whole turns, with the sign
      // of the angle; a rest within half a unit in the last place of a turn
      // is the turn itself, which leaves nothing.
      exact.reduceModulo(360);
      value = exact.toDouble();
      if (std::fabs(value) == 360.0) {
        value = 0.0;
      }
    }
    return value;
  }

  // Digits with at most one "." among them, as TorTextScan::numberAt reads
  // them in the plain form, here where the common entry's loop keeps it in
  // registers: where they end (at `first` for none), and their value as
  // digits / 10^decimals where 64 bits hold it (`narrow`).
  struct PlainNumber {
    const wchar_t* end;
    std::uint64_t digits;
    int decimals;
    bool narrow;
  };
  static PlainNumber plainNumber(const wchar_t* first, const wchar_t* last) {
    constexpr int kDigitsIn64Bits = 19;
    std::uint64_t digits = 0;
    int count = 0;
    int decimals = 0;
    const wchar_t* p = first;
    for (; p < last && isDigit(*p); ++p) {
      digits = ++count <= kDigitsIn64Bits ? digits * 10 + static_cast<std::uint64_t>(*p - L'0') : digits;
    }
    if (p < last && *p == L'.' && (p > first || (p + 1 < last && isDigit(p[1])))) {
      for (++p; p < last && isDigit(*p); ++p) {
        if (++count <= kDigitsIn64Bits) {
          digits = digits * 10 + static_cast<std::uint64_t>(*p - L'0');
          ++decimals;
        }
      }
    }
    return PlainNumber{p, digits, decimals, count <= kDigitsIn64Bits};
  }

  // The common entry, plain numbers each with or without one word that
  // takes no bare number after it, joined by + and - ("150 mm",
  // "1 + 10mm + 1\" + 1.5in + 500mil"), summed in one pass from p_ without
  // descending. False for anything else, which the descent reads from the
  // start: a fraction, an exponent, a hyphen at a number, two signs, terms
  // side by side, a power, the user's number form.
  bool readFlat(TorExactRational& total) {
    if (form_.decimal != L'.' || form_.thousands[0] != 0 || (quantity_ == TorUnitQuantity::kLength && power_ != 1)) {
      return false;
    }
    bool negative = false;
    if (*p_ == L'+' || isMinus(*p_)) {
      negative = isMinus(*p_++);
      skipBlanks();
    }
    TorNarrowRatio sum;
    bool narrowSum = true;
    for (;;) {
      if (p_ == last_ || !(isDigit(*p_) || *p_ == L'.')) {
        return false;
      }
      const wchar_t* const numberStart = p_;
      const PlainNumber head = plainNumber(p_, last_);
      if (head.end == numberStart) {
        return false;
      }
      p_ = head.end;
      if (p_ < last_ && !TorNumberText::isSpace(*p_) && !isLetter(*p_) && !isMark(*p_) && *p_ != L'+') {
        return false;  // "2-1/4", "3/4", "1e3", "5½", a sign of a word
      }
      skipBlanks();
      const UnitWord* found = nullptr;
      if (p_ < last_ && *p_ != L'+' && !isMinus(*p_)) {
        std::size_t length = 0;
        found = word(quantity_, length);
        if (found == nullptr || found->next != Next::kNone || found->numerator == kRadian ||
            (quantity_ == TorUnitQuantity::kLength && found->power != 1)) {
          return false;
        }
        p_ += length;
        if (p_ < last_ && !TorNumberText::isSpace(*p_) && *p_ != L'+' && !isMinus(*p_)) {
          return false;  // "1 m2", "1 ft^2"
        }
        skipBlanks();
      }
      // The term in 64-bit integers where they hold it, else as a rational.
      TorNarrowRatio narrowTerm;
      narrowTerm.negative = negative;
      bool termNarrow = head.narrow && narrowTerm.setDigits(head.digits, head.decimals);
      if (found != nullptr) {
        termNarrow = termNarrow && narrowTerm.scale(found->numerator, found->exponent, found->denominator);
      } else {
        const ExactFactor& bare = perBareNumber();
        termNarrow = termNarrow && !bare.zero && bare.approximate == 0.0 && bare.factor.binaryExponent == 0 &&
                     narrowTerm.scale(bare.factor.numerator, bare.factor.decimalExponent, 1);
        narrowTerm.negative = narrowTerm.negative != bare.negative;
      }
      if (!(narrowSum && termNarrow && sum.add(narrowTerm))) {
        if (narrowSum) {
          total.assign(sum.numerator, sum.denominator, sum.negative);
          narrowSum = false;
        }
        TorExactNumber exact;
        if (head.narrow) {
          exact.setDigits(head.digits, head.decimals);
        } else {
          exact.setDecimal(numberStart, head.end, L'.');
        }
        Value term;
        term.value.assign(exact, negative);
        if (found != nullptr) {
          term.value.scale(found->numerator, found->exponent, found->denominator);
          term.quantity = true;
        }
        inQuantity(term);
        total.add(term.value);
      }
      if (p_ == last_) {
        if (narrowSum) {
          total.assign(sum.numerator, sum.denominator, sum.negative);
        }
        return true;
      }
      if (*p_ != L'+' && !isMinus(*p_)) {
        return false;  // terms side by side, "*", "(": the descent's
      }
      negative = isMinus(*p_++);
      skipBlanks();
    }
  }

  void fail(const wchar_t* at, Reason reason, bool completable) {
    if (!failed_) {
      failed_ = true;
      failedAt_ = at;
      reason_ = reason;
      completable_ = completable;
    }
  }
  void skipBlanks() {
    while (p_ < last_ && TorNumberText::isSpace(*p_)) {
      ++p_;
    }
  }
  // What a bare number counts, asked of the unit once.
  const ExactFactor& perBareNumber() {
    if (!perBareNumberKnown_) {
      perBareNumber_ = exactFactor(bareNumberReading(unit_, kind_));
      perBareNumberKnown_ = true;
    }
    return perBareNumber_;
  }
  // A plain number becomes a quantity in the field's display unit.
  void inQuantity(Value& v) {
    if (v.quantity) {
      return;
    }
    v.quantity = true;
    perBareNumber();
    if (perBareNumber_.zero) {
      v.value = TorExactRational();
    } else if (perBareNumber_.approximate != 0.0) {
      v.value = TorExactRational::approximately(v.value.toDouble() * perBareNumber_.approximate);
    } else {
      v.value.scale(perBareNumber_.factor);
      if (perBareNumber_.negative) {
        v.value.negate();
      }
    }
  }

  Value sum() {
    Value left = product();
    for (;;) {
      skipBlanks();
      if (failed_ || p_ == last_ || !(*p_ == L'+' || isMinus(*p_))) {
        return left;
      }
      const bool minus = isMinus(*p_++);
      Value right = product();
      if (failed_) {
        return left;
      }
      if (left.quantity != right.quantity) {
        inQuantity(left);
        inQuantity(right);
      }
      if (minus) {
        left.value.subtract(right.value);
      } else {
        left.value.add(right.value);
      }
    }
  }

  Value product() {
    Value left = unary();
    for (;;) {
      skipBlanks();
      if (failed_ || p_ == last_) {
        return left;
      }
      const wchar_t op = *p_;
      const bool times = op == L'*' || op == L'\u00D7';
      const bool divide = op == L'/' || op == L'\u00F7';
      if (!times && !divide) {
        return left;
      }
      const wchar_t* const at = p_++;
      skipBlanks();
      const wchar_t* const rightStart = p_;
      const Value right = unary();
      if (failed_) {
        return left;
      }
      if (right.quantity && (divide || left.quantity)) {
        fail(at, TorUnitInput::eReasonQuantityMismatch, false);
        return left;
      }
      if (divide && right.value.isZero()) {
        fail(rightStart, TorUnitInput::eReasonDivisionByZero, zeroMayGrow(rightStart));
        return left;
      }
      if (divide) {
        left.value.divide(right.value);
      } else {
        left.value.multiply(right.value);
      }
      left.quantity = left.quantity || right.quantity;
    }
  }

  // Whether the zero divisor read from `start` to p_ may still grow: typed
  // last ("0" on the way to "0.5" or "0 1/2"), or whole units before a hyphen
  // and the digits of a numerator ("0-" and "0-1" on the way to "0-1/2").
  bool zeroMayGrow(const wchar_t* start) const {
    const wchar_t* rest = p_;
    while (rest < last_ && TorNumberText::isSpace(*rest)) {
      ++rest;
    }
    if (rest == last_) {
      return true;
    }
    if (*p_ != L'-') {
      return false;
    }
    const wchar_t* digits = p_;
    while (digits > start && isDigit(digits[-1])) {
      --digits;
    }
    if (digits == p_ || (digits > start && !(TorNumberText::isSpace(digits[-1]) || digits[-1] == L'+' ||
                                             isMinus(digits[-1]) || digits[-1] == L'('))) {
      return false;
    }
    const wchar_t* numerator = p_ + 1;
    while (numerator < last_ && isDigit(*numerator)) {
      ++numerator;
    }
    return numerator == last_;
  }

  // Signs, any number of them, before a group: taken in a loop.
  Value unary() {
    bool minus = false;
    for (skipBlanks(); p_ < last_ && (*p_ == L'+' || isMinus(*p_)); skipBlanks()) {
      minus = minus != isMinus(*p_++);
    }
    Value v = group();
    if (minus) {
      v.value.negate();
    }
    return v;
  }

  // The parenthesis at p_ with what it holds.
  Value parenthesis() {
    Value inner;
    if (depth_ == kDeepestNesting) {
      fail(p_, TorUnitInput::eReasonNestingTooDeep, false);
      return inner;
    }
    ++p_;
    ++depth_;
    inner = sum();
    --depth_;
    skipBlanks();
    if (!failed_ && p_ == last_) {
      fail(p_, TorUnitInput::eReasonNumberExpected, true);
    } else if (!failed_ && *p_ != L')') {
      fail(p_, TorUnitInput::eReasonUnexpectedCharacter, false);
    }
    if (!failed_) {
      ++p_;
    }
    return inner;
  }

  // A parenthesis, or terms side by side; p_ stands after the blanks.
  Value group() {
    if (p_ == last_) {
      fail(p_, TorUnitInput::eReasonNumberExpected, true);
      return Value();
    }
    if (*p_ == L'(') {
      return parenthesis();
    }
    Next next = Next::kNone;
    Value total = term(next, false);
    if (failed_ || !total.quantity) {
      return total;
    }
    for (;;) {
      // "5'-6\"", "5 ft-6": a hyphen right after the feet and before a number
      // joins inches to them; before any other word it subtracts ("10 ft-2 ft").
      const wchar_t* hyphen = nullptr;
      if (next == Next::kInches && p_ + 1 < last_ && *p_ == L'-' && (isDigit(p_[1]) || p_[1] == form_.decimal)) {
        hyphen = p_++;
      }
      skipBlanks();  // those after the group too: the callers pass them anyway
      if (p_ == last_ || !(isDigit(*p_) || *p_ == form_.decimal || vulgarFraction(*p_) != nullptr)) {
        return total;
      }
      const wchar_t* const start = p_;
      const Next previous = next;
      // A bare number after feet, degrees, minutes or pounds is the next smaller
      // unit; feet in another power have none.
      const bool bareNumberCannotStand = previous == Next::kNone || (previous == Next::kInches && power_ != 1);
      // Where a bare number cannot stand, "2-" and "2-1" wait for a fraction.
      Value more = term(next, bareNumberCannotStand && hyphen == nullptr);
      if (hyphen != nullptr && !failed_ &&
          (more.quantity ? !isInchWord(lastWord_) : bareNumberCannotStand)) {
        p_ = hyphen;  // a difference: the sum takes it
        next = previous;
        return total;
      }
      if (failed_) {
        return total;
      }
      if (more.quantity) {
        total.value.add(more.value);
        continue;
      }
      if (bareNumberCannotStand) {
        // Typed last, the number may still get its word ("1m 1" on the way to "1m 1mm").
        const wchar_t* rest = p_;
        while (rest < last_ && TorNumberText::isSpace(*rest)) {
          ++rest;
        }
        fail(rest == last_ ? last_ : start, rest == last_ ? TorUnitInput::eReasonUnfinished
                                                          : TorUnitInput::eReasonUnexpectedCharacter,
             rest == last_);
        return total;
      }
      const UnitWord& smaller = kNextWord[static_cast<int>(previous)];
      more.value.scale(smaller.numerator, smaller.exponent, smaller.denominator);
      total.value.add(more.value);
      return total;
    }
  }

  static bool isInchWord(const UnitWord* w) {
    return w != nullptr && w->quantity == TorUnitQuantity::kLength && w->numerator == kInch.numerator &&
           w->exponent == kInch.exponent && w->denominator == 1;
  }
  // A number, a fraction or a mixed number, exactly.
  // `afterTerm`: the number follows a term of its group where a bare number
  // cannot stand, and a difference neither ("5\"2-" waits for "1/2\"").
  bool number(TorExactNumber& exact, bool afterTerm) {
    if (p_ < last_) {
      if (const VulgarFraction* fraction = vulgarFraction(*p_)) {
        ++p_;
        exact = TorExactNumber(fraction->numerator);
        exact.multiply(1, fraction->denominator);
        return true;
      }
    }
    const TorTextScan::NumberAt head = TorTextScan::numberAt(p_, last_, form_, &exact);
    if (!head.found) {
      // Nothing, or a decimal separator typed last ("." on the way to ".4").
      const bool atEnd = p_ == last_ || (*p_ == form_.decimal && p_ + 1 == last_);
      fail(atEnd ? last_ : p_, atEnd ? TorUnitInput::eReasonNumberExpected : TorUnitInput::eReasonUnexpectedCharacter,
           atEnd);
      return false;
    }
    if (head.error != TorTextScan::Reason::kNone) {
      fail(head.errorAt, TorUnitInput::eReasonThousandsSeparatorMisplaced, head.completable);
      return false;
    }
    p_ = head.end;
    if (p_ + 1 == last_ && *p_ != 0 &&
        (*p_ == form_.thousands[0] || *p_ == form_.thousands[1] || *p_ == form_.thousands[2])) {
      fail(last_, TorUnitInput::eReasonNumberExpected, true);  // de_DE "1." on the way to "1.234"
      return false;
    }
    if (p_ < last_ && (*p_ == L'e' || *p_ == L'E')) {
      switch (exponent(exact)) {
        case Exponent::kTaken:
          return true;  // no fraction follows a number with an exponent
        case Exponent::kUnfinished:
          return false;
        case Exponent::kNone:
          break;  // an "e" of a word
      }
    }
    if (!head.whole) {
      return true;
    }
    // "5½", "5 ½"
    const wchar_t* q = p_;
    while (q < last_ && TorNumberText::isSpace(*q)) {
      ++q;
    }
    if (q < last_) {
      if (const VulgarFraction* fraction = vulgarFraction(*q)) {
        TorExactNumber part(fraction->numerator);
        part.multiply(1, fraction->denominator);
        exact.add(part);
        p_ = q + 1;
        return true;
      }
    }
    // "3/4": a fraction of whole numbers (any other "/" divides)
    if (wholeDenominatorAt(p_)) {
      return fraction(exact, nullptr);
    }
    if (p_ + 1 == last_ && isSlash(*p_)) {
      fail(last_, TorUnitInput::eReasonNumberExpected, true);  // "3/", also among terms: "5\"1/"
      return false;
    }
    // "12 3/4", "2-1/4": whole units and a fraction
    const bool hyphen = p_ < last_ && *p_ == L'-';
    if (q == p_ && !hyphen) {
      return true;
    }
    const wchar_t* const numeratorStart = hyphen ? p_ + 1 : q;
    if (hyphen && afterTerm && numeratorStart == last_) {
      fail(last_, TorUnitInput::eReasonNumberExpected, true);
      return false;
    }
    if (numeratorStart == last_ || !isDigit(*numeratorStart)) {
      return true;
    }
    TorExactNumber numerator;
    const TorTextScan::NumberAt read =
        TorTextScan::numberAt(numeratorStart, last_, TorTextScan::plainNumbers(false), &numerator);
    if (!read.found || !read.whole || read.error != TorTextScan::Reason::kNone) {
      return true;
    }
    if (read.end + 1 == last_ && isSlash(*read.end)) {
      fail(last_, TorUnitInput::eReasonNumberExpected, true);  // "12 1/"
      return false;
    }
    if (read.end == last_) {
      // "12 1" on the way to "12 1/2"; "2-1" is complete as a difference.
      if (!hyphen || afterTerm) {
        fail(last_, TorUnitInput::eReasonUnfinished, true);
        return false;
      }
      return true;
    }
    if (!wholeDenominatorAt(read.end)) {
      return true;
    }
    const TorExactNumber whole = exact;
    exact = numerator;
    p_ = read.end;
    return fraction(exact, &whole);
  }

  enum class Exponent { kNone, kTaken, kUnfinished };
  // The exponent at p_, on its "e" or "E": "1e3", "1.5E-3", "2e+2". Typed
  // last without its digits ("1e", "1e-") the number waits for them.
  Exponent exponent(TorExactNumber& exact) {
    const wchar_t* q = p_ + 1;
    bool negative = false;
    if (q < last_ && (*q == L'+' || *q == L'-')) {
      negative = *q++ == L'-';
    }
    if (q == last_) {
      fail(last_, TorUnitInput::eReasonUnfinished, true);
      return Exponent::kUnfinished;
    }
    if (!isDigit(*q)) {
      return Exponent::kNone;
    }
    // Beyond this no exact number of the reader's size is left: the value is
    // past every double, or below the least.
    constexpr int kLargestExponent = 9999;
    int value = 0;
    for (; q < last_ && isDigit(*q); ++q) {
      value = value < kLargestExponent ? value * 10 + (*q - L'0') : kLargestExponent;
    }
    p_ = q;
    exact.multiplyByPowerOfTen(negative ? -value : value);
    if (exact.overflowed() && negative) {
      numberBelowDoubles_ = true;
    }
    return Exponent::kTaken;
  }

  // Whether a "/" at `at` is followed by a whole number that ends there.
  bool wholeDenominatorAt(const wchar_t* at) const {
    if (!(at + 1 < last_ && isSlash(*at) && isDigit(at[1]))) {
      return false;
    }
    const TorTextScan::NumberAt read = TorTextScan::numberAt(at + 1, last_, TorTextScan::plainNumbers(false), nullptr);
    return read.whole && (read.end == last_ || *read.end != L'.');
  }

  // The denominator after the "/" at p_: exact becomes exact / denominator (+ whole).
  bool fraction(TorExactNumber& exact, const TorExactNumber* whole) {
    ++p_;
    const wchar_t* const denominatorStart = p_;
    TorExactNumber denominator;
    p_ = TorTextScan::numberAt(p_, last_, TorTextScan::plainNumbers(false), &denominator).end;
    if (denominator.isZero()) {
      // "3/0" may still become "3/05".
      fail(denominatorStart, TorUnitInput::eReasonZeroDenominator, p_ == last_);
      return false;
    }
    exact.divide(denominator);
    if (whole != nullptr) {
      exact.add(*whole);
    }
    return true;
  }

  // The longest unit word at p_ for `quantity`, with its length; null for none.
  const UnitWord* word(TorUnitQuantity quantity, std::size_t& length) const {
    const WordsByLength& words = kWordsByLength[static_cast<int>(quantity)];
    const std::size_t room = static_cast<std::size_t>(last_ - p_);
    // Longest first: the first word that stands here is the one.
    for (std::uint32_t candidates = wordsAt(quantity, p_, last_); candidates != 0; candidates &= candidates - 1) {
      const int at = lowestBit(candidates);
      const std::size_t n = words.length[at];
      const UnitWord& w = *words.word[at];
      if (n > room) {
        continue;
      }
      std::size_t same = 0;
      while (same < n && p_[same] == w.text[same]) {
        ++same;
      }
      // A word of letters ends where the letters do.
      if (same != n || (isLetter(w.text[n - 1]) && p_ + n < last_ && isLetter(p_[n]))) {
        continue;
      }
      length = n;
      return &w;
    }
    length = 0;
    return nullptr;
  }

  static int lowestBit(std::uint32_t bits) {
#if defined(__GNUC__)
    return __builtin_ctz(bits);
#else
    int at = 0;
    while ((bits & 1u) == 0) {
      bits >>= 1;
      ++at;
    }
    return at;
#endif
  }

  // Whether the letters from p_ to the end begin a word of the field.
  bool beginsWord() const {
    const WordsByLength& words = kWordsByLength[static_cast<int>(quantity_)];
    for (std::uint32_t candidates = wordsLedBy(quantity_, *p_); candidates != 0; candidates &= candidates - 1) {
      const UnitWord& w = *words.word[lowestBit(candidates)];
      std::size_t n = 0;
      while (w.text[n] != L'\0' && p_ + n < last_ && p_[n] == w.text[n]) {
        ++n;
      }
      if (p_ + n == last_ && w.text[n] != L'\0') {
        return true;
      }
    }
    return false;
  }

  // A number with its unit word, if any; `next` says what a bare number after it means.
  Value term(Next& next, bool afterTerm) {
    // One value returned on every path: it is built where the caller keeps it.
    Value v;
    TorExactNumber exact;
    numberBelowDoubles_ = false;
    if (!number(exact, afterTerm)) {
      return v;
    }
    if (numberBelowDoubles_) {
      v.value = TorExactRational::approximately(0.0);
    } else {
      v.value.assign(exact);
    }
    const wchar_t* const numberEnd = p_;
    skipBlanks();
    const wchar_t* const wordStart = p_;
    // "sq ft", "cu yd", "sqft": a length word raised by the word before it.
    const int prefixPower = quantity_ == TorUnitQuantity::kLength ? powerPrefix() : 0;
    std::size_t length = 0;
    const UnitWord* found = p_ < last_ ? word(quantity_, length) : nullptr;
    lastWord_ = found;
    if (found == nullptr) {
      if (p_ < last_ && (beginsWord() || beginsPowerPrefix())) {
        fail(last_, TorUnitInput::eReasonUnfinished, true);
        return v;
      }
      if (p_ < last_ && (isLetter(*p_) || isMark(*p_))) {
        const bool otherQuantity = otherQuantityWord();
        if (!otherQuantity) {
          suggestion_ = nearWord();
        }
        fail(p_, otherQuantity ? TorUnitInput::eReasonOtherQuantity : TorUnitInput::eReasonUnknownWord, false);
        return v;
      }
      p_ = numberEnd;
      next = Next::kNone;
      return v;
    }
    p_ += length;
    int power = found->power == 0 ? 1 : found->power;
    if (found->quantity == TorUnitQuantity::kLength && found->power == 1) {
      power = prefixPower != 0 ? prefixPower : lengthPower(*found);
    }
    if (quantity_ == TorUnitQuantity::kLength && power != power_) {
      // "1 ft" typed last in an area field waits for its "²", "2" or "^2".
      const bool waits = found->power == 1 && power == 1 && power_ >= 2 && power_ <= 4 &&
                         (p_ == last_ || (p_ + 1 == last_ && *p_ == L'^'));
      if (waits) {
        fail(last_, TorUnitInput::eReasonUnfinished, true);
      } else {
        fail(wordStart, TorUnitInput::eReasonOtherQuantity, false);
      }
      return v;
    }
    // A length word counts once per power; the volume words are volumes already.
    const int times = found->power == 1 ? power : 1;
    for (int i = 0; i < times; ++i) {
      if (found->numerator == kRadian) {
        static const TorExactNumber::Factor kDegreesPerRadian = TorExactNumber::factorOf(180.0 / std::acos(-1.0));
        v.value.scale(kDegreesPerRadian);
        v.value.scale(1, found->exponent, 1);
      } else {
        v.value.scale(found->numerator, found->exponent, found->denominator);
      }
    }
    v.quantity = true;
    next = found->next;
    return v;
  }

  static bool isMark(wchar_t ch) {
    return ch == L'\u00B0' || ch == L'\'' || ch == L'"' || ch == L'\u2032' || ch == L'\u2033' || ch == L'\u00BA' ||
           ch == L'\u02DA';
  }

  // The power a suffix at p_ gives the length word `w` just read (1 without
  // one), taken: "²" "³" "⁴", "^2" to "^4", and after a word of letters the
  // digit of the field's own power, whatever follows it ("m2" in an area
  // field, "1 m3/2" in a volume field; in a length field "5ft2" is 5 ft 2 in).
  int lengthPower(const UnitWord& w) {
    if (p_ < last_ && (*p_ == L'\u00B2' || *p_ == L'\u00B3' || *p_ == L'\u2074')) {
      const wchar_t ch = *p_++;
      return ch == L'\u00B2' ? 2 : ch == L'\u00B3' ? 3 : 4;
    }
    if (p_ + 1 < last_ && *p_ == L'^' && p_[1] >= L'2' && p_[1] <= L'4') {
      p_ += 2;
      return p_[-1] - L'0';
    }
    if (power_ >= 2 && p_ < last_ && *p_ == static_cast<wchar_t>(L'0' + power_) && isLetter(w.text[0])) {
      ++p_;
      return power_;
    }
    return 1;
  }

  // "sq" (2) or "cu" (3) at p_, taken with the blanks after it when a length
  // word of letters follows; 0 otherwise.
  int powerPrefix() {
    const int power = prefixAt(p_);
    if (power == 0) {
      return 0;
    }
    const wchar_t* const saved = p_;
    p_ += 2;
    skipBlanks();
    std::size_t length = 0;
    const UnitWord* w = p_ < last_ ? word(TorUnitQuantity::kLength, length) : nullptr;
    if (w != nullptr && w->power == 1 && isLetter(w->text[0])) {
      return power;
    }
    p_ = saved;
    return 0;
  }
  int prefixAt(const wchar_t* at) const {
    if (last_ - at < 2) {
      return 0;
    }
    return at[0] == L's' && at[1] == L'q' ? 2 : at[0] == L'c' && at[1] == L'u' ? 3 : 0;
  }
  // Whether the text from p_ to its end begins "sq" or "cu" and a length word
  // after it, in a field of that power.
  bool beginsPowerPrefix() {
    if (quantity_ != TorUnitQuantity::kLength || (power_ != 2 && power_ != 3)) {
      return false;
    }
    const wchar_t* const prefix = power_ == 2 ? L"sq" : L"cu";
    if (last_ - p_ < 2) {
      return *p_ == prefix[0];
    }
    if (p_[0] != prefix[0] || p_[1] != prefix[1]) {
      return false;
    }
    const wchar_t* const saved = p_;
    p_ += 2;
    skipBlanks();
    const bool begins = p_ == last_ || (isLetter(*p_) && beginsWord());
    p_ = saved;
    return begins;
  }

  // The word of the field's quantity one typing slip away from the letters
  // at p_ (one letter changed, added, dropped, or two swapped); null for
  // none. Those that keep the first letter come first, then a letter changed
  // or swapped, then one dropped ("fet": "feet"), then one too many.
  const wchar_t* nearWord() const {
    const wchar_t* end = p_;
    while (end < last_ && isLetter(*end)) {
      ++end;
    }
    const std::size_t typed = static_cast<std::size_t>(end - p_);
    if (typed < 2) {
      return nullptr;
    }
    const wchar_t* best = nullptr;
    int bestRank = 0;
    const WordRange& words = kWordsOf[static_cast<int>(quantity_)];
    for (const UnitWord* w = words.first; w != words.last; ++w) {
      if (!isLetter(w->text[0]) || !oneSlipApart(p_, typed, w->text)) {
        continue;
      }
      const std::size_t length = lengthOf(*w);
      const int rank = (w->text[0] == *p_ ? 0 : 3) + (length == typed ? 0 : length > typed ? 1 : 2);
      if (best == nullptr || rank < bestRank) {
        best = w->text;
        bestRank = rank;
      }
    }
    return best;
  }

  static bool oneSlipApart(const wchar_t* typed, std::size_t n, const wchar_t* word) {
    std::size_t m = 0;
    while (word[m] != L'\0') {
      ++m;
    }
    std::size_t i = 0;
    while (i < n && i < m && typed[i] == word[i]) {
      ++i;
    }
    const auto same = [](const wchar_t* a, const wchar_t* b, std::size_t count) {
      for (std::size_t k = 0; k < count; ++k) {
        if (a[k] != b[k]) {
          return false;
        }
      }
      return true;
    };
    if (n == m) {
      // One letter changed, or two neighbours swapped.
      return i < n && (same(typed + i + 1, word + i + 1, n - i - 1) ||
                       (i + 1 < n && typed[i] == word[i + 1] && typed[i + 1] == word[i] &&
                        same(typed + i + 2, word + i + 2, n - i - 2)));
    }
    if (n == m + 1) {
      return same(typed + i + 1, word + i, m - i);  // one letter too many
    }
    if (m == n + 1) {
      return same(typed + i, word + i + 1, n - i);  // one letter missing
    }
    return false;
  }

  bool otherQuantityWord() const {
    for (TorUnitQuantity other : {TorUnitQuantity::kLength, TorUnitQuantity::kAngle, TorUnitQuantity::kWeight,
                                  TorUnitQuantity::kForce, TorUnitQuantity::kMoment, TorUnitQuantity::kStress}) {
      std::size_t length = 0;
      if (other != quantity_ && word(other, length) != nullptr) {
        return true;
      }
    }
    return false;
  }

  const wchar_t* p_;
  const wchar_t* const last_;
  const wchar_t* resultStart_ = p_;
  TorUnitKind kind_;
  TorUnitQuantity quantity_;
  int power_;
  const TorTextScan::NumberForm& form_;  // outlives the reader
  const TorUnitTransform& unit_;
  ExactFactor perBareNumber_;
  bool perBareNumberKnown_ = false;
  int depth_ = 0;                        // parentheses open
  const UnitWord* lastWord_ = nullptr;   // of the last term read
  const wchar_t* suggestion_ = nullptr;
  bool numberBelowDoubles_ = false;      // the last number read, by its exponent
  bool failed_ = false;
  const wchar_t* failedAt_ = nullptr;
  Reason reason_ = TorUnitInput::eReasonNone;
  bool completable_ = false;
};

// Whether the unit's own reading takes an angle off whole turns: the degree,
// degrees-minutes-seconds and radian readings do, the gon reading does not.
bool readsWithinATurn(TorUnitKind kind) {
  return kind == TorUnitKind::kDegree || kind == TorUnitKind::kGradMinSec || kind == TorUnitKind::kRadian;
}

// What a character of ASCII says of whether a text may be an own text.
enum class OwnChar : std::uint8_t { kNeutral, kBlank, kPlus, kForeign };
struct OwnChars {
  OwnChar of[128];
};
constexpr OwnChars ownChars() {
  OwnChars chars{};
  for (int ch = 0; ch < 128; ++ch) {
    const bool letter = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
    const bool ownLetter = ch == 'e' || ch == 'E' || ch == 'd' || ch == 'g' || ch == 'r' || ch == 'l' || ch == 'b' ||
                           ch == 's' || ch == 'o' || ch == 'z';
    if (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r') {
      chars.of[ch] = OwnChar::kBlank;
    } else if (ch == '+') {
      chars.of[ch] = OwnChar::kPlus;
    } else if ((letter && !ownLetter) || ch == '*' || ch == '(' || ch == ')') {
      chars.of[ch] = OwnChar::kForeign;
    }
  }
  return chars;
}
constexpr OwnChars kOwnChars = ownChars();

// Whether the unit's own check may take the text. The own texts hold no
// letter but an exponent's "e", the angle marks "d", "deg", "r" and "g", and
// "lb", "lbs" and "oz"; no arithmetic but a leading sign ("+" elsewhere only
// in an exponent, "-" also between feet and inches or in a mixed number).
// A separator of the user's locale counts as neither, and the pound-and-ounce
// form also takes its symbol, which may be any word. A text with another
// letter or an operator ("150 mm", "5' + 3\"") is an entry alone: the check,
// which would read a number or two before refusing it, is not asked.
bool mayBeOwnText(TorUnitKind unitKind, const wchar_t* first, const wchar_t* last,
                  const TorTextScan::NumberForm& form) {
  if (unitKind == TorUnitKind::kLbsOunces) {
    return true;
  }
  wchar_t before = 0;  // the last character other than a blank before this one
  for (const wchar_t* p = first; p < last; ++p) {
    const wchar_t ch = *p;
    const OwnChar kind = static_cast<std::uint32_t>(ch) < 128 ? kOwnChars.of[ch]
                         : ch == L'\u00B5' || ch == L'\u00D7' || ch == L'\u00F7' ? OwnChar::kForeign
                                                                                  : OwnChar::kNeutral;
    if (kind == OwnChar::kBlank) {
      continue;
    }
    if (kind != OwnChar::kNeutral && !(ch == form.decimal || ch == form.thousands[0] ||
                                       ch == form.thousands[1] || ch == form.thousands[2])) {
      if (kind == OwnChar::kForeign || (before != 0 && before != L'e' && before != L'E')) {
        return false;
      }
    }
    before = ch;
  }
  return true;
}

}  // namespace

TorUnitEntry::TorUnitEntry(TorUnitTransform& unit, const TorString& text)
    : state(TorUnitInput::eInputComplete),
      reason(TorUnitInput::eReasonNone),
      position(text.str().size()),
      value(0.0),
      suggestion(nullptr) {
  const wchar_t* const first = TorTextScan::begin(text);
  const wchar_t* const last = TorTextScan::end(text);
  const std::optional<TorUnitKind> kind = TorUnitBase::kindOf(unit);
  const TorTextScan::NumberForm form =
      TorTextScan::userNumbers(kind && unit.getUseRegionalSettings() != 0, false);
  if (!kind || (mayBeOwnText(*kind, first, last, form) && unit.isValidInput(text) != 0)) {
    // The unit's own texts, and all a foreign unit takes.
    const TorUnitInput own(unit, text);
    state = own.getState();
    reason = own.getReason();
    position = own.getPosition();
    value = own.getValue();
    return;
  }
  const TorUnitQuantity quantity = classRowOf(*kind).quantity;
  EntryReader reader(first, last, *kind, quantity == TorUnitQuantity::kLength ? unit.getPower() : 1, form, unit);
  const double read = reader.read(readsWithinATurn(*kind));
  if (!reader.failed()) {
    value = read;
    return;
  }
  suggestion = reader.suggestion();
  // Refused as an entry: the unit's own typing assistance may still see a
  // text on its way ("5' 6 1/"), and the later of the two stops is the first
  // character that belongs to neither.
  const TorUnitInput own(unit, text);
  const std::size_t entryStop = static_cast<std::size_t>(reader.failedAt() - first);
  if (own.getState() == TorUnitInput::eInputIncomplete) {
    state = own.getState();
    reason = own.getReason();
    position = own.getPosition();
    return;
  }
  if (reader.completable()) {
    state = TorUnitInput::eInputIncomplete;
    reason = reader.reason();
    position = text.str().size();
    // The reason stays where it tells what is missing: a group that can
    // still grow, a zero that can.
    if (reader.reason() != TorUnitInput::eReasonThousandsSeparatorMisplaced &&
        reader.reason() != TorUnitInput::eReasonDivisionByZero &&
        reader.reason() != TorUnitInput::eReasonNumberTooLarge &&
        reader.reason() != TorUnitInput::eReasonZeroDenominator && entryStop != position) {
      reason = TorUnitInput::eReasonUnfinished;
    }
    return;
  }
  state = TorUnitInput::eInputInvalid;
  if (own.getPosition() > entryStop && own.getReason() != TorUnitInput::eReasonEmptyText) {
    reason = own.getReason();
    position = own.getPosition();
  } else {
    reason = reader.reason();
    position = entryStop;
  }
}

std::size_t TorUnitEntry::getWordCount() { return kWordCount; }

TorUnitEntry::Word TorUnitEntry::getWord(std::size_t index) {
  if (index >= kWordCount) {
    return Word{nullptr, nullptr, false};
  }
  const UnitWord& word = kUnitWords[index];
  return Word{word.text, quantityName(word.quantity), word.common};
}

TorString TorUnitEntry::describe(const TorString& text) const {
  TorString said = TorUnitInput::describe(text, reason, position);
  if (suggestion == nullptr) {
    return said;
  }
  return TorString(said.str() + L": did you mean \"" + suggestion + L"\"?");
}
