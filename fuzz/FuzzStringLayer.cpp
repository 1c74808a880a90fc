// The companion string layer and the regional conversions, called directly.
//
// Input: a byte that chooses the area, then the area's own reading:
//   0 number reads: the text (every remaining byte) read by toDouble, toLong,
//     IsNumeric and every TorNumberText read, against a reference grammar with
//     the C library's strtod (the harness never changes the C locale);
//   1 format: up to 24 pieces (a literal, %d, %ld, %f, %.Nf, %.*f, %s, %%, an
//     unknown directive), each a byte and its argument, against snprintf;
//   2 a number read on a part of the text, with and without an exponent;
//   3 regional conversions with injected locale items (separators, grouping,
//     leading zero, negative order, reads that fail) on a plain number or a
//     free text: the number formatter, toRegional and fromRegional;
//   4 TorString editing operations against std::wstring;
//   5 the default display, assignment and rounding of the exported class,
//     the shared routines of the unit base (greatest common divisor, rounding
//     scale, int truncation, fraction numerator and denominator bounds,
//     trailing zeros, sign of zero) and the regional conversions of a unit
//     under a real locale.
// Every result is compared with what the header contracts say; any
// difference aborts.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "TorFraction.h"
#include "TorLocaleServices.h"
#include "TorNumberFormatter.h"
#include "TorRegionalFormat.h"
#include "TorNumberText.h"
#include "TorUnitText.h"

namespace {

// Exactly the six ASCII blanks; any other wide space character counts as text here.
bool isAsciiSpace(wchar_t ch) {
  return ch == L' ' || ch == L'\t' || ch == L'\n' || ch == L'\v' || ch == L'\f' || ch == L'\r';
}
bool isAsciiDigit(wchar_t ch) { return ch >= L'0' && ch <= L'9'; }

// The C-string view of a text: what the runtime reads see.
std::wstring cView(const std::wstring& text) { return std::wstring(text.c_str()); }

// Quotes the printable form of a text for failure messages.
std::string where(const std::wstring& text) { return "\"" + fuzz::printable(text) + "\""; }

// ---------------------------------------------------------------------------
// 0: number reads

struct ReferenceNumber {
  bool found = false;
  // The index just past the last character read, counted from the start of the whole text, blanks
  // included.
  std::size_t end = 0;
  double value = 0.0;
};

// The grammar of TorNumberText::scanNumber, read with strtod.
ReferenceNumber referenceNumber(const std::wstring& text) {
  // Leading blanks, an optional sign, digits, an optional point with digits, and then an exponent
  // only if digits follow it. For example, " -.5e" reads up to index 4, just before the 'e', with
  // value -0.5.
  ReferenceNumber result;
  std::size_t i = 0;
  while (i < text.size() && isAsciiSpace(text[i])) {
    ++i;
  }
  // The text handed to strtod starts at the sign, after the blanks.
  const std::size_t start = i;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) {
    ++i;
  }
  std::size_t digits = 0;
  while (i < text.size() && isAsciiDigit(text[i])) {
    ++i;
    ++digits;
  }
  // A point is taken only when there is a digit before or after it, so "." and "+." are not
  // numbers.
  if (i < text.size() && text[i] == L'.') {
    std::size_t j = i + 1;
    std::size_t fraction = 0;
    while (j < text.size() && isAsciiDigit(text[j])) {
      ++j;
      ++fraction;
    }
    if (digits + fraction > 0) {
      i = j;
      digits += fraction;
    }
  }
  // A bare sign or an empty text is not a number; found stays false and value stays 0.0.
  if (digits == 0) {
    return result;
  }
  // "1e+" ends after the "1", because an exponent is consumed only when at least one digit follows
  // its optional sign.
  if (i < text.size() && (text[i] == L'e' || text[i] == L'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == L'+' || text[j] == L'-')) {
      ++j;
    }
    if (j < text.size() && isAsciiDigit(text[j])) {
      while (j < text.size() && isAsciiDigit(text[j])) {
        ++j;
      }
      i = j;
    }
  }
  // Only ASCII signs, digits, the point and 'e' reach here, so narrowing each character keeps it
  // unchanged.
  std::string narrow;
  for (std::size_t k = start; k < i; ++k) {
    narrow.push_back(static_cast<char>(text[k]));
  }
  result.found = true;
  result.end = i;
  // strtod reads '.' as the decimal point in the C locale, gives -0.0 for "-0", and gives infinity
  // or zero for exponents out of range.
  result.value = std::strtod(narrow.c_str(), nullptr);
  return result;
}

struct ReferenceInteger {
  bool found = false;
  std::size_t end = 0;
  long value = 0;
};

ReferenceInteger referenceInteger(const std::wstring& text) {
  // Reads blanks, a sign and decimal digits, and saturates to the 32-bit range. For example,
  // "-99999999999" gives -2147483648, and "+" alone is not found, with value 0.
  ReferenceInteger result;
  std::size_t i = 0;
  while (i < text.size() && isAsciiSpace(text[i])) {
    ++i;
  }
  bool negative = false;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) {
    negative = text[i] == L'-';
    ++i;
  }
  if (i >= text.size() || !isAsciiDigit(text[i])) {
    return result;
  }
  long double magnitude = 0;
  while (i < text.size() && isAsciiDigit(text[i])) {
    // Growth stops above 1e12, which is already far past the 32-bit range, so later digits only
    // advance the end index.
    if (magnitude < 1e12L) {
      magnitude = magnitude * 10 + (text[i] - L'0');
    }
    ++i;
  }
  const long double signedValue = negative ? -magnitude : magnitude;
  result.found = true;
  result.end = i;
  result.value = signedValue > INT32_MAX ? INT32_MAX : signedValue < INT32_MIN ? INT32_MIN : static_cast<long>(signedValue);
  return result;
}

bool referenceIsNumeric(const std::wstring& text) {
  // Digits with at most one '.' or ',' and at least one digit. Blanks, signs and embedded nulls
  // make the answer false. For example, "1,5" is true and "1.5.3" is false.
  int digits = 0;
  int separators = 0;
  for (const wchar_t ch : text) {
    if (isAsciiDigit(ch)) {
      ++digits;
    } else if (ch == L'.' || ch == L',') {
      ++separators;
    } else {
      return false;
    }
  }
  return digits > 0 && separators <= 1;
}

void checkNumberReads(fuzz::Input& in) {
  // The text is every remaining byte; the reference reads its C view, because an embedded null
  // ends what the wide-string reads see.
  const std::wstring text = in.rest();
  const TorString string(text);
  const std::wstring view = cView(text);

  const ReferenceNumber number = referenceNumber(view);
  const TorNumberText::NumberScan scan = TorNumberText::scanNumber(string.getStringW());
  // The end index is compared only when a number was found.
  FUZZ_REQUIRE(scan.found == number.found && (!number.found || scan.end == number.end),
               "scanNumber takes the longest number at the start", where(text));
  // Compared bit for bit even when nothing is found, so scanNumber must then leave +0.0, and "-0"
  // must give -0.0.
  FUZZ_REQUIRE(fuzz::SettingsSnapshot::bitsOf(scan.value) == fuzz::SettingsSnapshot::bitsOf(number.value),
               "scanNumber is correctly rounded",
               where(text) + " gives " + fuzz::printable(scan.value) + ", strtod " + fuzz::printable(number.value));
  FUZZ_REQUIRE(fuzz::sameDouble(string.toDouble(false), scan.value) &&
                   fuzz::sameDouble(TorNumberText::wtof(string.getStringW()), scan.value),
               "toDouble and wtof are scanNumber", where(text));

  // readNumber is given the range that starts after the blanks, and its end pointer is measured
  // from the start of the view, to match the reference's index.
  std::size_t blanks = 0;
  while (blanks < view.size() && isAsciiSpace(view[blanks])) {
    ++blanks;
  }
  const wchar_t* const first = view.data() + blanks;
  const TorNumberText::NumberRead ranged = TorNumberText::readNumber(first, view.data() + view.size());
  FUZZ_REQUIRE(ranged.found == number.found &&
                   (!number.found || (static_cast<std::size_t>(ranged.end - view.data()) == number.end &&
                                      fuzz::sameDouble(ranged.value, number.value))),
               "readNumber on the range after the blanks is scanNumber", where(text));

  const ReferenceInteger integer = referenceInteger(view);
  const TorNumberText::IntegerScan integerScan = TorNumberText::scanInteger(string.getStringW());
  // The value is compared even when nothing is found, so scanInteger must then answer 0.
  FUZZ_REQUIRE(integerScan.found == integer.found && integerScan.value == integer.value &&
                   (!integer.found || integerScan.end == integer.end),
               "scanInteger reads a saturated 32-bit integer", where(text));
  FUZZ_REQUIRE(string.toLong() == integer.value && TorNumberText::wtol(string.getStringW()) == integer.value &&
                   TorNumberText::wtoi(string.getStringW()) == static_cast<int>(integer.value),
               "toLong, wtol and wtoi are scanInteger", where(text));
  // Compared with the full text, not the C view, so an embedded null must make IsNumeric false.
  FUZZ_REQUIRE(string.IsNumeric() == referenceIsNumeric(text), "IsNumeric", where(text));
}

// ---------------------------------------------------------------------------
// 1: format

std::wstring widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// The length is measured first, then the text is written with room for the terminator, which is
// trimmed off. Every NaN is written as "nan" whatever its sign, while infinities keep snprintf's
// form.
std::wstring fixed(double value, int decimals) {
  if (std::isnan(value)) {
    return L"nan";
  }
  const int count = std::snprintf(nullptr, 0, "%.*f", decimals, value);
  std::string buffer(static_cast<std::size_t>(count) + 1, '\0');
  std::snprintf(&buffer[0], buffer.size(), "%.*f", decimals, value);
  buffer.resize(static_cast<std::size_t>(count));
  return widen(buffer);
}

// Builds the pattern, its arguments and the text printf would write in step, one piece per input
// byte, for at most 24 pieces, then formats them once and compares.
void checkFormat(fuzz::Input& in) {
  std::wstring pattern;
  std::wstring expected;
  std::vector<TorFormatArg> args;
  // At most one push per piece and 24 pieces, so the reserve keeps every c_str pointer already
  // stored in args valid.
  std::vector<std::wstring> texts;  // owners of the %s arguments
  texts.reserve(24);
  for (int piece = 0; piece < 24 && in.remaining() > 0; ++piece) {
    switch (in.byte() % 9) {
      case 0: {
        std::wstring literal = in.shortText();
        // A '%' becomes '#' so a literal can never start a directive, and a null becomes '0' so it
        // cannot end the pattern early.
        for (wchar_t& ch : literal) {
          if (ch == L'%') {
            ch = L'#';
          } else if (ch == L'\0') {
            ch = L'0';  // the pattern is a C string
          }
        }
        pattern += literal;
        expected += literal;
        break;
      }
      case 1: {
        const int value = in.i32();
        pattern += L"%d";
        args.emplace_back(value);
        expected += std::to_wstring(value);
        break;
      }
      case 2: {
        const std::int32_t first = in.i32();
        // The product of two 32-bit values always fits a long long; where long has 4 bytes, only
        // the first value is used, so the argument fits.
        const long long wide = static_cast<long long>(first) * in.i32();
        const long value = sizeof(long) > 4 ? static_cast<long>(wide) : static_cast<long>(first);
        pattern += L"%ld";
        args.emplace_back(value);
        expected += std::to_wstring(value);
        break;
      }
      case 3: {
        const double value = in.f64();
        pattern += L"%f";
        args.emplace_back(value);
        expected += fixed(value, 6);
        break;
      }
      case 4: {
        // Fixed precisions from 0 to 39.
        const int decimals = in.byte() % 40;
        const double value = in.f64();
        pattern += L"%." + std::to_wstring(decimals) + L"f";
        args.emplace_back(value);
        expected += fixed(value, decimals);
        break;
      }
      case 5: {
        // From -10 to 500; a negative precision passed through * counts as omitted, so 6 decimals
        // are expected. For example, byte 3 gives -4, so 6 decimals, and byte 20 gives 30.
        const int decimals = static_cast<int>(in.byte()) * 2 - 10;
        const double value = in.f64();
        pattern += L"%.*f";
        args.emplace_back(decimals);
        args.emplace_back(value);
        expected += fixed(value, decimals < 0 ? 6 : decimals);
        break;
      }
      case 6: {
        texts.push_back(in.shortText());
        pattern += L"%s";
        // The argument points into texts, and the expected text stops at the first null, as %s
        // reads a C string.
        args.emplace_back(texts.back().c_str());
        expected += cView(texts.back());
        break;
      }
      case 7:
        pattern += L"%%";
        expected += L"%";
        break;
      default: {
        static const wchar_t kUnknown[] = L"xXuceEgGpqz";
        // The size minus one leaves out the terminating null, so one of the 11 letters is picked;
        // the directive must come out unchanged, with its percent sign.
        const wchar_t letter = kUnknown[in.byte() % (sizeof kUnknown / sizeof kUnknown[0] - 1)];
        pattern += L'%';
        pattern += letter;
        expected += L'%';
        expected += letter;
        break;
      }
    }
  }
  TorString out;
  out.formatArgs(pattern.c_str(), args.data(), args.size());
  FUZZ_REQUIRE(out.str() == expected, "format writes what printf writes",
               "pattern " + where(pattern) + " gives " + where(out.str()) + ", expected " + where(expected));
}

// ---------------------------------------------------------------------------
// 2: a number read on a part of the text

void checkRangedRead(fuzz::Input& in) {
  // The low bit asks for the exponent, and the other bits give a length from 0 to 127, capped at
  // the text's size. For example, cut 9 gives an exponent read of the first 4 characters.
  const std::size_t cut = in.byte();
  const std::wstring text = in.rest();
  const bool exponent = (cut & 1) != 0;
  const std::size_t length = std::min(cut / 2, text.size());
  // The same characters, terminated where the range ends.
  const std::wstring part = cView(text.substr(0, length));
  // Reading the range inside the longer text must match reading a copy that ends there, so no
  // character past the range can change the result. The copy also stops at an embedded null, which
  // the range read must treat the same way.
  const TorNumberText::NumberRead read = TorNumberText::readNumber(text.data(), text.data() + length, exponent);
  const TorNumberText::NumberRead alone = TorNumberText::readNumber(part.data(), part.data() + part.size(), exponent);
  FUZZ_REQUIRE(read.found == alone.found && read.end - text.data() == alone.end - part.data() &&
                   fuzz::sameDouble(read.value, alone.value),
               "readNumber never reads past the end of its range", where(text));
  // scanNumber skips blanks itself, so it is compared only when the range starts with a non-blank
  // and the exponent is allowed.
  if (exponent && !part.empty() && !isAsciiSpace(part[0])) {
    const TorNumberText::NumberScan scan = TorNumberText::scanNumber(part.c_str());
    FUZZ_REQUIRE(read.found == scan.found && (!scan.found || (static_cast<std::size_t>(read.end - text.data()) ==
                                                                   scan.end &&
                                                               fuzz::sameDouble(read.value, scan.value))),
                 "readNumber with an exponent is scanNumber of the range", where(text));
  }
}

// ---------------------------------------------------------------------------
// 3: regional conversions with injected items

class InjectedServices : public TorLocaleServices {
public:
  // Indexed through indexOf; an empty text is a valid reading.
  std::wstring items[5];  // leading zero, grouping, decimal, thousands, negative order
  // Only the low five bits name items; higher bits have no effect.
  unsigned failing = 0;   // bit i: item i cannot be read
  // Mutable because it is counted from a const override.
  mutable int formatterCalls = 0;

  // Every item outside the four listed ones reads the negative order slot.
  static int indexOf(Item item) {
    switch (item) {
      case kLeadingZero:
        return 0;
      case kGrouping:
        return 1;
      case kDecimalSeparator:
        return 2;
      case kThousandSeparator:
        return 3;
      default:
        return 4;
    }
  }

  // A failing item answers false and leaves the caller's text untouched.
  bool getLocaleInfo(Item item, std::wstring& text) const override {
    const int index = indexOf(item);
    if ((failing >> index) & 1) {
      return false;
    }
    text = items[index];
    return true;
  }

  // Passes through to the real formatter, so toRegional's text can be compared with a direct
  // formatter call made with the same items.
  bool getNumberFormat(const std::wstring& number, const NumberFormat& format, std::wstring& out) const override {
    ++formatterCalls;
    return TorNumberFormatter::format(number, format, out);
  }
};

bool isPlainNumber(const std::wstring& text) {
  // An optional minus, then digits, then optionally a point and more digits, with at least one
  // digit in all. For example, "-.5" and "5." qualify, while ".", "+1" and "1e3" do not.
  std::size_t i = !text.empty() && text[0] == L'-' ? 1 : 0;
  std::size_t digits = 0;
  while (i < text.size() && isAsciiDigit(text[i])) {
    ++i;
    ++digits;
  }
  if (i < text.size() && text[i] == L'.') {
    ++i;
    while (i < text.size() && isAsciiDigit(text[i])) {
      ++i;
      ++digits;
    }
  }
  return i == text.size() && digits > 0;
}

// The number rounded half up on its magnitude to `decimals` places:
// [-]integer[.fraction], integer without leading zeros ("" for zero).
struct RoundedDigits {
  bool negative;
  std::wstring integer;
  std::wstring fraction;
};

RoundedDigits roundDigits(const std::wstring& number, std::size_t decimals) {
  // Rounds half up on the magnitude. For example, "-19.96" to 1 decimal gives all = "199"; the
  // carry turns it into "200", so the integer is "20", the fraction is "0" and negative is true.
  RoundedDigits rounded{!number.empty() && number[0] == L'-', L"", L""};
  const std::size_t start = rounded.negative ? 1 : 0;
  const std::size_t point = number.find(L'.');
  const std::wstring integer = number.substr(start, point == std::wstring::npos ? std::wstring::npos : point - start);
  const std::wstring fraction = point == std::wstring::npos ? L"" : number.substr(point + 1);
  std::wstring all = integer + fraction.substr(0, std::min(fraction.size(), decimals));
  // Pads with zeros when the number has fewer fraction digits than asked.
  all.append(decimals - std::min(fraction.size(), decimals), L'0');
  if (fraction.size() > decimals && fraction[decimals] >= L'5') {
    std::size_t k = all.size();
    while (k > 0 && all[k - 1] == L'9') {
      all[--k] = L'0';
    }
    // A carry through every digit adds a leading 1. For example, ".96" to 1 decimal becomes "10",
    // which is integer "1" and fraction "0".
    if (k == 0) {
      all.insert(all.begin(), L'1');
    } else {
      ++all[k - 1];
    }
  }
  rounded.integer = all.substr(0, all.size() - decimals);
  rounded.fraction = all.substr(all.size() - decimals);
  // Leading zeros are dropped, and an all-zero integer becomes empty. For example, "007.5" keeps
  // "7".
  rounded.integer.erase(0, std::min(rounded.integer.find_first_not_of(L'0'), rounded.integer.size()));
  return rounded;
}

bool isSaneSeparator(const std::wstring& separator) {
  if (separator.size() != 1) {
    return false;
  }
  const wchar_t ch = separator[0];
  return !isAsciiDigit(ch) && !isAsciiSpace(ch) && ch != L'-' && ch != L'+' && ch != L'e' && ch != L'E' &&
         ch != L'\0';
}

std::wstring makeNumberText(fuzz::Input& in) {
  // A mode that is 0 modulo 4 gives free text. Otherwise bit 2 adds a minus and bit 3 adds a
  // point; each run has 0 to 23 digits. "", "-" or "-." can come out, and these are not plain
  // numbers.
  const std::uint8_t mode = in.byte();
  if (mode % 4 == 0) {
    return in.shortText();
  }
  std::wstring number;
  if (mode & 4) {
    number += L'-';
  }
  for (int count = in.byte() % 24; count > 0; --count) {
    number += static_cast<wchar_t>(L'0' + in.byte() % 10);
  }
  if (mode & 8) {
    number += L'.';
    for (int count = in.byte() % 24; count > 0; --count) {
      number += static_cast<wchar_t>(L'0' + in.byte() % 10);
    }
  }
  return number;
}

void checkRegional(fuzz::Input& in) {
  // Read through wtoi, so a text such as "3;0" counts only up to its first non-digit.
  static const wchar_t* const kGroupings[] = {L"3", L"0", L"32", L"30", L"3;0", L"320", L"2", L"1", L"302", L"12"};
  InjectedServices services;
  // Bit 0 gives the leading zero, bit 1 free grouping text, bit 4 a free negative order instead of
  // 0 to 5, bit 3 failing reads, and bit 4 of the second nibble (16) raw decimals.
  const std::uint8_t shape = in.byte();
  services.items[0] = (shape & 1) ? L"1" : L"0";
  services.items[1] = (shape & 2) ? in.shortText() : kGroupings[in.byte() % 10];
  services.items[2] = in.shortText();
  services.items[3] = in.shortText();
  services.items[4] = (shape & 4) ? in.shortText() : std::to_wstring(in.byte() % 6);
  services.failing = (shape & 8) ? in.byte() : 0;
  const int decimals = (shape & 16) ? in.i32() : in.byte() % 12;
  const std::wstring number = makeNumberText(in);

  // The formatter alone.
  TorLocaleServices::NumberFormat format;
  // The formatter never sees a negative decimal count, while toRegional below receives the raw
  // value.
  format.numDigits = decimals < 0 ? 0u : static_cast<unsigned>(decimals);
  format.leadingZero = static_cast<unsigned>(TorNumberText::wtoi(services.items[0].c_str()));
  format.grouping = static_cast<unsigned>(TorNumberText::wtoi(services.items[1].c_str()));
  format.decimalSeparator = services.items[2];
  format.thousandSeparator = services.items[3];
  format.negativeOrder = static_cast<unsigned>(TorNumberText::wtoi(services.items[4].c_str()));
  std::wstring formatted;
  // An order of 5 or more, or more decimals than kMaxNumDigits, must be refused, as must any text
  // that is not a plain number.
  const bool formattable = isPlainNumber(number) && format.numDigits <= TorNumberFormatter::kMaxNumDigits &&
                           format.negativeOrder <= 4;
  const bool done = TorNumberFormatter::format(number, format, formatted);
  FUZZ_REQUIRE(done == formattable,
               "the formatter takes exactly the plain numbers with at most 1000 decimals and a known order",
               where(number));
  if (done) {
    const RoundedDigits rounded = roundDigits(number, format.numDigits);
    std::wstring body = formatted;
    // The sign layout is decided by the leading minus of the input, so "-0.001" with 2 decimals
    // must still be laid out as a negative number.
    if (rounded.negative) {
      // Order 0 is parentheses, 1 a leading minus, 2 a minus and a space, 3 a trailing minus, and
      // 4 a space and a trailing minus; the wrapping is removed before the digits are checked.
      static const wchar_t* const kOpen[] = {L"(", L"-", L"- ", L"", L""};
      static const wchar_t* const kClose[] = {L")", L"", L"", L"-", L" -"};
      const std::wstring open = kOpen[format.negativeOrder];
      const std::wstring close = kClose[format.negativeOrder];
      FUZZ_REQUIRE(body.compare(0, open.size(), open) == 0 && body.size() >= open.size() + close.size() &&
                       body.compare(body.size() - close.size(), close.size(), close) == 0,
                   "a negative number is laid out by the negative order", where(number) + " -> " + where(formatted));
      body = body.substr(open.size(), body.size() - open.size() - close.size());
    }
    std::wstring expectedInteger = rounded.integer;
    // An integer that rounds to zero is shown as "0" only with the leading zero on or with no
    // decimals; otherwise the integer part must be empty.
    if (expectedInteger.empty() && (format.leadingZero != 0 || format.numDigits == 0)) {
      expectedInteger = L"0";
    }
    std::wstring integerPart = body;
    if (format.numDigits > 0) {
      const std::wstring tail = format.decimalSeparator + rounded.fraction;
      FUZZ_REQUIRE(body.size() >= tail.size() && body.compare(body.size() - tail.size(), tail.size(), tail) == 0,
                   "the decimals follow the decimal separator", where(number) + " -> " + where(formatted));
      integerPart = body.substr(0, body.size() - tail.size());
    }
    // Without the thousands separators the integer digits remain; each group
    // has the size the grouping gives, counted from the right.
    const std::wstring& thousands = format.thousandSeparator;
    if (thousands.empty()) {
      FUZZ_REQUIRE(integerPart == expectedInteger, "the integer digits are kept",
                   where(number) + " -> " + where(formatted));
    } else {
      // Splits the integer part at each separator; empty groups are kept, so doubled or leading
      // separators show up.
      std::vector<std::wstring> groups(1);
      for (std::size_t i = 0; i < integerPart.size();) {
        if (integerPart.compare(i, thousands.size(), thousands) == 0) {
          groups.emplace_back();
          i += thousands.size();
        } else {
          groups.back().push_back(integerPart[i]);
          ++i;
        }
      }
      std::wstring joined;
      for (const auto& group : groups) {
        joined += group;
      }
      // Group sizes are checked only when the digits rejoin exactly and the separator has no
      // digit; otherwise the split cannot be told apart from the digits.
      if (joined == expectedInteger && thousands.find_first_of(L"0123456789") == std::wstring::npos) {
        std::wstring sizes = std::to_wstring(format.grouping);
        // A last digit of 0 means the final size does not repeat. For example, grouping 32 gives
        // 3, then 2, 2 and so on; grouping 320 allows only a 3 and then a single 2, and grouping 0
        // allows no separator at all.
        const bool repeat = sizes.back() != L'0';
        if (!repeat) {
          sizes.pop_back();
        }
        for (std::size_t k = 1; k < groups.size(); ++k) {
          // The k-th group from the right, the last one being the first.
          const std::wstring& group = groups[groups.size() - k];
          const std::size_t fromRight = k - 1;
          FUZZ_REQUIRE(!sizes.empty() && (fromRight < sizes.size() || repeat), "groups have the sizes of the grouping",
                       where(number) + " -> " + where(formatted));
          const wchar_t size = fromRight < sizes.size() ? sizes[fromRight] : sizes.back();
          FUZZ_REQUIRE(group.size() == static_cast<std::size_t>(size - L'0'), "groups have the sizes of the grouping",
                       where(number) + " -> " + where(formatted));
        }
        FUZZ_REQUIRE(groups.size() == 1 || !groups.front().empty(), "no separator leads the number",
                     where(number) + " -> " + where(formatted));
      } else {
        // Digits that do not rejoin are accepted only when the separator itself contains a digit.
        FUZZ_REQUIRE(thousands.find_first_of(L"0123456789") != std::wstring::npos,
                     "the integer digits are kept", where(number) + " -> " + where(formatted));
      }
    }
  }

  // toRegional, then fromRegional with the same items.
  TorString text(number);
  TorRegionalFormat::toRegional(text, decimals, services);
  // A failure of any of the five items must leave the text as it was, as must a formatter refusal
  // or a result longer than kMaxFormattedLength.
  const bool readsFail = (services.failing & 0x1F) != 0;
  if (readsFail || !done || formatted.size() > static_cast<std::size_t>(TorRegionalFormat::kMaxFormattedLength)) {
    FUZZ_REQUIRE(text.str() == number, "a failed read or formatting, or a too long form, leaves the text",
                 where(number));
  } else {
    FUZZ_REQUIRE(text.str() == formatted, "toRegional writes the formatter's text", where(number));
  }
  const std::wstring regional = text.str();
  TorRegionalFormat::fromRegional(text, services);
  // Bits 2 and 3 are the decimal and thousands items; if either fails, fromRegional must change
  // nothing.
  if ((services.failing & 0xC) != 0) {
    FUZZ_REQUIRE(text.str() == regional, "fromRegional without its separators leaves the text", where(regional));
  } else {
    std::wstring expected;
    // Only the first character of the thousands separator is removed, wherever it occurs.
    for (const wchar_t ch : regional) {
      if (services.items[3].empty() || ch != services.items[3][0]) {
        expected += ch;
      }
    }
    const std::wstring& decimal = services.items[2];
    if (!decimal.empty()) {
      // The search resumes one past each hit, because the replacement is always the single
      // character '.'.
      for (std::size_t at = expected.find(decimal); at != std::wstring::npos; at = expected.find(decimal, at + 1)) {
        expected.replace(at, decimal.size(), L".");
      }
    }
    FUZZ_REQUIRE(text.str() == expected, "fromRegional drops the grouping and restores the point",
                 where(regional) + " -> " + where(text.str()));
    const bool sane = isSaneSeparator(services.items[2]) &&
                      (services.items[3].empty() || isSaneSeparator(services.items[3])) &&
                      services.items[2] != services.items[3];
    const bool signReadable = number.empty() || number[0] != L'-' || format.negativeOrder == 1;
    const bool converted =
        done && !readsFail && formatted.size() <= static_cast<std::size_t>(TorRegionalFormat::kMaxFormattedLength);
    if (converted && sane && signReadable) {
      const RoundedDigits rounded = roundDigits(number, format.numDigits);
      // The rounded value rebuilt as plain text, with "0" for an empty integer, gives the value
      // the round trip must keep.
      const std::wstring plain = (rounded.negative ? L"-" : L"") + (rounded.integer.empty() ? L"0" : rounded.integer) +
                                 (rounded.fraction.empty() ? L"" : L"." + rounded.fraction);
      FUZZ_REQUIRE(fuzz::sameDouble(text.toDouble(false), TorString(plain).toDouble(false)),
                   "a number converted to the regional form and back keeps its rounded value",
                   where(number) + " -> " + where(regional) + " -> " + where(text.str()));
    }
  }
  // Preset so that a failing read can be seen to leave the output untouched.
  std::wstring separator = L"unchanged";
  const bool hasSeparator = TorRegionalFormat::decimalSeparator(services, separator);
  FUZZ_REQUIRE(hasSeparator == (((services.failing >> 2) & 1) == 0) &&
                   separator == (hasSeparator ? services.items[2] : L"unchanged"),
               "decimalSeparator reads the item", where(services.items[2]));
}

// ---------------------------------------------------------------------------
// 4: TorString editing

std::size_t clampTo(int position, std::size_t size) {
  // Negative positions become 0 and positions past the end become the size.
  return position < 0 ? 0 : static_cast<std::size_t>(position) > size ? size : static_cast<std::size_t>(position);
}

void checkEditing(fuzz::Input& in) {
  const std::wstring a = in.shortText();
  const std::wstring b = in.shortText();
  const std::wstring c = in.shortText();
  // Signed bytes, so positions and counts range from -128 to 127.
  const int n = static_cast<std::int8_t>(in.byte());
  const int m = static_cast<std::int8_t>(in.byte());
  const TorString s(a);
  const std::string context = where(a) + " " + where(b) + " " + std::to_string(n) + " " + std::to_string(m);

  // A negative start searches from 0, a start past the end finds nothing, and a start equal to the
  // size can still find an empty b.
  const std::size_t found = n < 0 ? a.find(b) : static_cast<std::size_t>(n) > a.size() ? std::wstring::npos
                                                                                        : a.find(b, static_cast<std::size_t>(n));
  FUZZ_REQUIRE(s.find(TorString(b), n) == (found == std::wstring::npos ? -1 : static_cast<int>(found)), "find",
               context);
  // A negative count keeps the whole text for left, but keeps nothing for right and mid.
  FUZZ_REQUIRE(s.left(n).str() == (n < 0 ? a : a.substr(0, clampTo(n, a.size()))), "left", context);
  FUZZ_REQUIRE(s.right(n).str() == a.substr(a.size() - clampTo(n, a.size())), "right", context);
  const std::size_t first = clampTo(n, a.size());
  FUZZ_REQUIRE(s.mid(n, m).str() == (m < 0 ? L"" : a.substr(first, clampTo(m, a.size() - first))), "mid", context);
  FUZZ_REQUIRE(s.mid(n).str() == a.substr(first), "mid to the end", context);
  // An index outside the text answers L'\0', and operator[] must answer the same.
  FUZZ_REQUIRE(s.at(n) == (n >= 0 && static_cast<std::size_t>(n) < a.size() ? a[static_cast<std::size_t>(n)] : L'\0') &&
                   s[n] == s.at(n),
               "at", context);
  FUZZ_REQUIRE(s.length() == static_cast<int>(a.size()) && (s.isEmpty() != 0) == a.empty(), "length", context);

  TorString trimmed(a);
  trimmed.TrimLeft();
  std::size_t lead = 0;
  // Only the six ASCII blanks are trimmed by the argument-free trims.
  while (lead < a.size() && isAsciiSpace(a[lead])) {
    ++lead;
  }
  FUZZ_REQUIRE(trimmed.str() == a.substr(lead), "TrimLeft", context);
  trimmed = TorString(a);
  trimmed.TrimRight();
  std::size_t end = a.size();
  while (end > 0 && isAsciiSpace(a[end - 1])) {
    --end;
  }
  FUZZ_REQUIRE(trimmed.str() == a.substr(0, end), "TrimRight", context);
  trimmed = TorString(a);
  trimmed.TrimLeft(TorString(b));
  lead = 0;
  while (lead < a.size() && b.find(a[lead]) != std::wstring::npos) {
    ++lead;
  }
  FUZZ_REQUIRE(trimmed.str() == a.substr(lead), "TrimLeft of a set", context);
  trimmed = TorString(a);
  trimmed.TrimRight(TorString(b));
  end = a.size();
  while (end > 0 && b.find(a[end - 1]) != std::wstring::npos) {
    --end;
  }
  FUZZ_REQUIRE(trimmed.str() == a.substr(0, end), "TrimRight of a set", context);

  // Counts maximal runs of characters outside b. For example, "a,,b" with "," gives 2, and an
  // empty b makes any non-empty a one token.
  int tokens = 0;
  bool inToken = false;
  for (const wchar_t ch : a) {
    const bool delimiter = b.find(ch) != std::wstring::npos;
    tokens += !delimiter && !inToken ? 1 : 0;
    inToken = !delimiter;
  }
  FUZZ_REQUIRE(TorString::countTokens(s, TorString(b)) == tokens, "countTokens", context);

  TorString removed(a);
  // With an empty b the null character is removed, which changes only a text that contains
  // embedded nulls.
  const wchar_t gone = b.empty() ? L'\0' : b[0];
  removed.removeAll(gone);
  std::wstring kept;
  for (const wchar_t ch : a) {
    if (ch != gone) {
      kept += ch;
    }
  }
  FUZZ_REQUIRE(removed.str() == kept, "removeAll", context);

  TorString replaced(a);
  const int count = replaced.replace(TorString(b), TorString(c));
  std::wstring expected;
  int expectedCount = 0;
  // An empty pattern replaces nothing and counts 0. Matches are taken left to right without
  // overlap, so "aaa" with "aa" gives one replacement and a trailing "a".
  if (b.empty()) {
    expected = a;
  } else {
    std::size_t from = 0;
    for (std::size_t at = a.find(b); at != std::wstring::npos; at = a.find(b, from)) {
      expected += a.substr(from, at - from) + c;
      from = at + b.size();
      ++expectedCount;
    }
    expected += a.substr(from);
  }
  FUZZ_REQUIRE(replaced.str() == expected && count == expectedCount, "replace", context);

  TorString joined(a);
  joined += TorString(b);
  // The character is appended even when it is the null character, which must then become part of
  // the text.
  joined += gone;
  FUZZ_REQUIRE((s + TorString(b)).str() == a + b && joined.str() == a + b + gone, "concatenation", context);
  FUZZ_REQUIRE((s == TorString(b)) == (a == b) && (s != TorString(b)) == (a != b), "comparison", context);
}

// ---------------------------------------------------------------------------
// 5: the unit base's shared routines

class BaseProbe : public TorUnitDecimal {
public:
};

// A unit with every default of the exported class and the base.
class DefaultUnit : public TorUnitBase {
public:
  // Only the empty text is rejected; the other overrides fix the family at metric and not
  // fractional.
  int isValidInput(const TorString& text) override { return text.isEmpty() != 0 ? 0 : 1; }
  int isMetric() const override { return 1; }
  int isFractional() const override { return 0; }
  TorUnitTransform* clone() const override { return new DefaultUnit(*this); }
};

// The default display: "%.*f" with the precision, a zero without its sign,
// then trailing zeros and a last separator, or leading zeros, stripped when
// the text has a separator.
void checkDefaultDisplay(fuzz::Input& in) {
  DefaultUnit unit;
  // Precisions from 0 to 39, the same range the fixed-point reference handles.
  const int precision = in.byte() % 40;
  unit.setPrecision(precision);
  const double value = in.f64();
  const int stripTrailingZeros = in.byte() & 1;
  const int stripLeadingZero = in.byte() & 1;
  std::wstring expected = fixed(value, precision);
  const ReferenceNumber number = referenceNumber(expected);
  // The sign is dropped only when the text reads as zero. "nan" and "-inf" are not numbers to the
  // reference, so they keep their form.
  if (number.found && number.value == 0.0) {
    expected.erase(0, std::min(expected.find_first_not_of(L'-'), expected.size()));
  }
  // Stripping applies only when a separator is present, so precision 0 keeps "100" whole. For
  // example, -0.0001 with precision 2 gives "0.00"; trailing stripping makes it "0", and leading
  // stripping on top of that empties it.
  if (expected.find_first_of(L".,") != std::wstring::npos) {
    if (stripTrailingZeros != 0) {
      expected.erase(std::min(expected.find_last_not_of(L'0') + 1, expected.size()));
      expected.erase(std::min(expected.find_last_not_of(L".,") + 1, expected.size()));
    }
    if (stripLeadingZero != 0) {
      expected.erase(0, std::min(expected.find_first_not_of(L'0'), expected.size()));
    }
  }
  const TorString shown = unit.getDisplayString(value, stripTrailingZeros, stripLeadingZero, 0, 0, L' ');
  FUZZ_REQUIRE(shown.str() == expected, "the default display",
               fuzz::printable(value) + " with " + std::to_string(precision) + " decimals gives " +
                   where(shown.str()) + ", expected " + where(expected));

  DefaultUnit copy;
  // The copy starts with a different factor, so the assignment must overwrite a setting and not
  // merely match the defaults.
  copy.setFactor(3.0);
  copy = unit;
  FUZZ_REQUIRE(fuzz::SettingsSnapshot(copy) == fuzz::SettingsSnapshot(unit) &&
                   copy.getZeroPrecision() == unit.getZeroPrecision(),
               "assignment copies the settings", std::to_string(precision));
  const unsigned short digits = in.byte();
  const double step = in.f64();
  // Only a non-finite value is checked, and it must come back unchanged.
  const double rounded = unit.round(value, digits, step);
  FUZZ_REQUIRE(std::isfinite(value) || fuzz::sameDouble(rounded, value), "round returns a non-finite value unchanged",
               fuzz::printable(value));
}

void checkUnitBase(fuzz::Input& in) {
  checkDefaultDisplay(in);
  const std::int32_t a = in.i32();
  const std::int32_t b = in.i32();
  const int divisor = TorFraction::greatestCommonDivisor(a, b);
  // Either zero gives 1. llabs on 64 bits keeps INT32_MIN positive, so two INT32_MIN values give
  // 2^31, which takes the assertion branch.
  const std::int64_t expected =
      a == 0 || b == 0 ? 1 : std::gcd(std::llabs(static_cast<long long>(a)), std::llabs(static_cast<long long>(b)));
  const std::string pair = std::to_string(a) + ", " + std::to_string(b);
  if (expected > INT32_MAX) {
    FUZZ_REQUIRE(divisor == 1 && fuzz::assertionReports().size() == 1 &&
                     fuzz::assertionReports()[0].expression == L"GreatestCommonDivisor==Failed",
                 "the divisor 2^31 reports the assertion and gives 1", pair);
  } else {
    FUZZ_REQUIRE(divisor == expected && fuzz::assertionReports().empty(), "greatestCommonDivisor", pair);
  }
  // Cleared so the final check covers only the routines after this point, including any reports
  // from the default display.
  fuzz::assertionReports().clear();

  BaseProbe probe;
  const double raw = in.f64();
  const double fromInt = static_cast<double>(in.i32());
  for (const double denominator : {raw, fromInt}) {
    double scale = 10.0;
    // The scale starts at 10 and grows tenfold, at most five times, while ten times the
    // denominator exceeds it. For example, 37 gives 1000; NaN and negatives stay at 10.
    for (int k = 1; 10.0 * denominator > scale && k < 6; ++k) {
      scale *= 10.0;
    }
    FUZZ_REQUIRE(fuzz::sameDouble(TorFraction::roundingScale(denominator), scale), "roundingScale",
                 fuzz::printable(denominator));
    const std::int32_t truncated = TorUnitBase::truncateToInt32(denominator);
    // NaN must give 0, values beyond the range saturate, and the rest truncate toward zero. For
    // example, -3.9 gives -3.
    const double expectedTruncation = std::isnan(denominator)         ? 0.0
                                      : denominator >= 2147483647.0   ? 2147483647.0
                                      : denominator <= -2147483648.0  ? -2147483648.0
                                                                      : std::trunc(denominator);
    FUZZ_REQUIRE(static_cast<double>(truncated) == expectedTruncation, "truncateToInt32",
                 fuzz::printable(denominator));
  }

  const int requested = in.i32();
  // Clamped to the range from 1 to kMaxDenominator.
  const int bounded = TorFraction::boundedDenominator(requested);
  FUZZ_REQUIRE(bounded == (requested < 1 ? 1 : requested > TorFraction::kMaxDenominator
                                                    ? TorFraction::kMaxDenominator
                                                    : requested),
               "boundedFractionDenominator", std::to_string(requested));
  const int doubled = TorFraction::doubledDenominator(bounded);
  // Doubling happens only when the result still fits under kMaxDenominator; otherwise the value is
  // unchanged.
  FUZZ_REQUIRE(doubled == (bounded * 2 <= TorFraction::kMaxDenominator ? bounded * 2 : bounded),
               "doubledFractionDenominator", std::to_string(bounded));

  // The numerator of a fraction of a unit, |fraction| < 1, is within half a
  // step of denominator x fraction, plus the cut to 1/scale steps.
  const double fraction = std::fmod(raw, 1.0);
  // fmod keeps the sign of raw and a magnitude below 1; infinite or NaN inputs give NaN, which
  // skips the check.
  const int numerator = TorFraction::roundedNumerator(fraction, bounded);
  if (std::isfinite(fraction)) {
    const double scale = TorFraction::roundingScale(bounded);
    const double exact = bounded * fraction;
    // For example, 0.3 with denominator 8 has exact 2.4 and scale 100, so the tolerance is 0.51
    // and only 2 passes.
    FUZZ_REQUIRE(std::fabs(numerator - exact) <= 0.5 + 1.0 / scale + 1e-9 &&
                     (numerator == 0 || (numerator > 0) == (fraction > 0)),
                 "roundedFractionNumerator rounds to the nearest step",
                 fuzz::printable(fraction) + " / " + std::to_string(bounded) + " -> " + std::to_string(numerator));
  }

  // Trailing zeros, the sign of zero and the regional conversions of a unit
  // under a real locale.
  const std::uint8_t choice = in.byte();
  // The low bits pick one of five locales, (choice >> 3) % 3 gives the regional setting from 0 to
  // 2, and bit 5 enables the trimming.
  const char* locale = fuzz::kLocales[choice % 5];
  fuzz::setUserLocale(locale);
  const int regional = (choice >> 3) % 3;
  probe.setUseRegionalSettings(regional);
  const int enabled = (choice >> 5) & 1;
  const std::wstring text = in.rest();
  TorString trimmed(text);
  probe.trimTrailingZeros(trimmed, enabled);
  std::wstring separator;
  bool hasSeparator = false;
  // With regional settings on and a readable locale separator, only that separator makes the text
  // trimmable; otherwise '.' or ',' does.
  if (regional != 0 && TorRegionalFormat::decimalSeparator(TorLocaleServices::user(), separator)) {
    hasSeparator = text.find(separator) != std::wstring::npos;
  } else {
    hasSeparator = text.find_first_of(L".,") != std::wstring::npos;
  }
  std::wstring expectedTrim = text;
  // For example, "12.500" becomes "12.5" and "3.00" becomes "3"; a text with no separator keeps
  // its zeros.
  if (enabled != 0 && hasSeparator) {
    expectedTrim.erase(std::min(expectedTrim.find_last_not_of(L'0') + 1, expectedTrim.size()));
    expectedTrim.erase(std::min(expectedTrim.find_last_not_of(L".,") + 1, expectedTrim.size()));
  }
  FUZZ_REQUIRE(trimmed.str() == expectedTrim, "trimTrailingZeros", where(text) + " in " + locale);

  TorString signless(text);
  TorUnitText::dropSignOfZero(signless);
  const ReferenceNumber number = referenceNumber(cView(text));
  std::wstring expectedSignless = text;
  // Every leading minus is removed when the C view reads as zero, so "-0.0" becomes "0.0". " -0"
  // stays as it is, because its first character is a blank.
  if (number.found && number.value == 0.0) {
    expectedSignless.erase(0, std::min(expectedSignless.find_first_not_of(L'-'), expectedSignless.size()));
  }
  FUZZ_REQUIRE(signless.str() == expectedSignless, "dropSignOfZero", where(text));

  TorString regionalText(text);
  probe.setInternationalNumberFormat(regionalText);
  // With regional settings off, both directions must leave the text; with them on, a plain number
  // is checked only for well-formed output.
  if (regional == 0) {
    FUZZ_REQUIRE(regionalText.str() == text, "regional settings off leave the text", where(text));
  } else if (isPlainNumber(text)) {
    fuzz::requireWellFormed(regionalText, "setInternationalNumberFormat of a plain number");
  }
  TorString backText(text);
  probe.setInternationalNumberFormatBack(backText);
  if (regional == 0) {
    FUZZ_REQUIRE(backText.str() == text, "regional settings off leave the text", where(text));
  }
  // Covers every routine after the divisor check, the regional conversions included.
  FUZZ_REQUIRE(fuzz::assertionReports().empty(), "the shared routines report no assertion",
               fuzz::describeAssertions());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::AssertionScope assertions;
  fuzz::Input in(data, size);
  // The first byte picks one of six areas, and every following byte belongs to that area; values
  // giving 5 fall to the unit base.
  switch (in.byte() % 6) {
    case 0:
      checkNumberReads(in);
      break;
    case 1:
      checkFormat(in);
      break;
    case 2:
      checkRangedRead(in);
      break;
    case 3:
      checkRegional(in);
      break;
    case 4:
      checkEditing(in);
      break;
    default:
      checkUnitBase(in);
      break;
  }
  return 0;
}
