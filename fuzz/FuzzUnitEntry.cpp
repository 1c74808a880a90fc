// Entries: a unit from the factory takes a typed entry (TorUnitEntry).
//
// Input: the unit and its settings as fuzz::makeUnit reads them, then the
// text: every remaining byte, decoded as FuzzSupport.h says.
//
// Promises checked:
//   - a text the unit's own check accepts is a complete entry with exactly
//     the unit's reading;
//   - a complete entry has a finite value, a refused one the value 0, and the
//     position lies in the text;
//   - the state and the value agree with a small reference evaluator written
//     here from the rules of an entry (a recursive-descent reader on the
//     UTF-8 text, unit words from its own table), for texts in the plain
//     number form and fields of lengths (power 1), angles, weights, forces,
//     moments and stresses: what it reads is complete with its value, what it
//     refuses is not complete;
//   - no prefix of a complete entry (beyond the unit's own texts) is invalid;
//   - no assertion is reported.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "TorUnitEntry.h"

namespace {

// ---------------------------------------------------------------------------
// The reference evaluator

enum class Quantity { kLength, kAngle, kWeight, kForce, kMoment, kStress, kOther };
enum class Next { kNone, kInches, kMinutes, kSeconds, kOunces };

struct Word {
  const char* text;
  Quantity quantity;
  double factor;  // internal units per word
  Next next;
};

const Word kWords[] = {
    {"nm", Quantity::kLength, 1e-6, Next::kNone},       {"\xC2\xB5m", Quantity::kLength, 1e-3, Next::kNone},
    {"um", Quantity::kLength, 1e-3, Next::kNone},       {"mm", Quantity::kLength, 1.0, Next::kNone},
    {"cm", Quantity::kLength, 10.0, Next::kNone},       {"dm", Quantity::kLength, 100.0, Next::kNone},
    {"m", Quantity::kLength, 1000.0, Next::kNone},      {"km", Quantity::kLength, 1e6, Next::kNone},
    {"in", Quantity::kLength, 25.4, Next::kNone},       {"inch", Quantity::kLength, 25.4, Next::kNone},
    {"inches", Quantity::kLength, 25.4, Next::kNone},   {"\"", Quantity::kLength, 25.4, Next::kNone},
    {"\xE2\x80\xB3", Quantity::kLength, 25.4, Next::kNone},
    {"ft", Quantity::kLength, 304.8, Next::kInches},    {"foot", Quantity::kLength, 304.8, Next::kInches},
    {"feet", Quantity::kLength, 304.8, Next::kInches},  {"'", Quantity::kLength, 304.8, Next::kInches},
    {"\xE2\x80\xB2", Quantity::kLength, 304.8, Next::kInches},
    {"yd", Quantity::kLength, 914.4, Next::kNone},      {"yard", Quantity::kLength, 914.4, Next::kNone},
    {"yards", Quantity::kLength, 914.4, Next::kNone},   {"mi", Quantity::kLength, 1609344.0, Next::kNone},
    {"mile", Quantity::kLength, 1609344.0, Next::kNone}, {"miles", Quantity::kLength, 1609344.0, Next::kNone},
    {"mil", Quantity::kLength, 0.0254, Next::kNone},    {"thou", Quantity::kLength, 0.0254, Next::kNone},
    {"\xC2\xB0", Quantity::kAngle, 1.0, Next::kMinutes}, {"deg", Quantity::kAngle, 1.0, Next::kMinutes},
    {"degree", Quantity::kAngle, 1.0, Next::kMinutes},  {"degrees", Quantity::kAngle, 1.0, Next::kMinutes},
    {"'", Quantity::kAngle, 1.0 / 60.0, Next::kSeconds}, {"\xE2\x80\xB2", Quantity::kAngle, 1.0 / 60.0, Next::kSeconds},
    {"\"", Quantity::kAngle, 1.0 / 3600.0, Next::kNone}, {"\xE2\x80\xB3", Quantity::kAngle, 1.0 / 3600.0, Next::kNone},
    {"rad", Quantity::kAngle, 57.29577951308232, Next::kNone},
    {"mrad", Quantity::kAngle, 0.05729577951308232, Next::kNone},
    {"gon", Quantity::kAngle, 0.9, Next::kNone},        {"grad", Quantity::kAngle, 0.9, Next::kNone},
    {"turn", Quantity::kAngle, 360.0, Next::kNone},
    {"mg", Quantity::kWeight, 0.001, Next::kNone},      {"g", Quantity::kWeight, 1.0, Next::kNone},
    {"kg", Quantity::kWeight, 1000.0, Next::kNone},     {"t", Quantity::kWeight, 1e6, Next::kNone},
    {"oz", Quantity::kWeight, 28.34952, Next::kNone},   {"lb", Quantity::kWeight, 453.59232, Next::kOunces},
    {"lbs", Quantity::kWeight, 453.59232, Next::kOunces}, {"st", Quantity::kWeight, 6350.29248, Next::kNone},
    {"N", Quantity::kForce, 0.001, Next::kNone},        {"kN", Quantity::kForce, 1.0, Next::kNone},
    {"MN", Quantity::kForce, 1000.0, Next::kNone},      {"lbf", Quantity::kForce, 0.0044482216152605, Next::kNone},
    {"kip", Quantity::kForce, 4.4482216152605, Next::kNone},
    {"N\xC2\xB7m", Quantity::kMoment, 0.001, Next::kNone}, {"Nm", Quantity::kMoment, 0.001, Next::kNone},
    {"kN\xC2\xB7m", Quantity::kMoment, 1.0, Next::kNone}, {"kNm", Quantity::kMoment, 1.0, Next::kNone},
    {"lbf\xC2\xB7" "ft", Quantity::kMoment, 0.0044482216152605 * 0.3048, Next::kNone},
    {"kip\xC2\xB7" "ft", Quantity::kMoment, 4.4482216152605 * 0.3048, Next::kNone},
    {"Pa", Quantity::kStress, 1e-6, Next::kNone},       {"kPa", Quantity::kStress, 1e-3, Next::kNone},
    {"MPa", Quantity::kStress, 1.0, Next::kNone},       {"GPa", Quantity::kStress, 1000.0, Next::kNone},
    {"N/mm\xC2\xB2", Quantity::kStress, 1.0, Next::kNone}, {"N/mm2", Quantity::kStress, 1.0, Next::kNone},
    {"psi", Quantity::kStress, 4.4482216152605 / 645.16, Next::kNone},
    {"ksi", Quantity::kStress, 4448.2216152605 / 645.16, Next::kNone},
};

struct Vulgar {
  const char* text;
  double value;
};
const Vulgar kVulgar[] = {
    {"\xC2\xBD", 1.0 / 2},     {"\xC2\xBC", 1.0 / 4},     {"\xC2\xBE", 3.0 / 4},     {"\xE2\x85\x90", 1.0 / 7},
    {"\xE2\x85\x91", 1.0 / 9}, {"\xE2\x85\x92", 1.0 / 10}, {"\xE2\x85\x93", 1.0 / 3}, {"\xE2\x85\x94", 2.0 / 3},
    {"\xE2\x85\x95", 1.0 / 5}, {"\xE2\x85\x96", 2.0 / 5}, {"\xE2\x85\x97", 3.0 / 5}, {"\xE2\x85\x98", 4.0 / 5},
    {"\xE2\x85\x99", 1.0 / 6}, {"\xE2\x85\x9A", 5.0 / 6}, {"\xE2\x85\x9B", 1.0 / 8}, {"\xE2\x85\x9C", 3.0 / 8},
    {"\xE2\x85\x9D", 5.0 / 8}, {"\xE2\x85\x9E", 7.0 / 8}, {"\xE2\x86\x89", 0.0 / 3},
};

// The characters of the fraction slash U+2044.
const char* const kFractionSlash = "\xE2\x81\x84";

std::string utf8(const std::wstring& text) {
  std::string out;
  for (const wchar_t wide : text) {
    const auto ch = static_cast<std::uint32_t>(wide);
    if (ch < 0x80) {
      out += static_cast<char>(ch);
    } else if (ch < 0x800) {
      out += static_cast<char>(0xC0 | (ch >> 6));
      out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch > 0xFFFF) {
      out += '\x01';  // beyond the basic plane: no character of an entry
    } else {
      out += static_cast<char>(0xE0 | ((ch >> 12) & 0x0F));
      out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (ch & 0x3F));
    }
  }
  return out;
}

struct Value {
  double value = 0.0;
  bool quantity = false;
  double scale = 0.0;  // what rounding errors are relative to
};

class Reference {
public:
  Reference(const std::string& text, Quantity quantity, double perBare)
      : s_(text), quantity_(quantity), perBare_(perBare) {}

  // False: the text is no complete entry.
  bool read(double& value, double& scale) {
    blanks();
    if (i_ == s_.size()) {
      return false;
    }
    const Value v = sum();
    blanks();
    if (!ok_ || i_ != s_.size()) {
      return false;
    }
    value = v.quantity ? v.value : v.value * perBare_;
    scale = v.quantity ? v.scale : v.scale * std::fabs(perBare_);
    return std::isfinite(value);
  }

private:
  bool at(const char* token) const { return i_ < s_.size() && s_.compare(i_, std::strlen(token), token) == 0; }
  bool digit(std::size_t k) const { return k < s_.size() && s_[k] >= '0' && s_[k] <= '9'; }
  bool blank(std::size_t k) const { return k < s_.size() && s_[k] != '\0' && std::strchr(" \t\n\v\f\r", s_[k]) != nullptr; }
  // The length of a fraction's slash at `k`, 0 for none.
  std::size_t slash(std::size_t k) const {
    return k >= s_.size() ? 0 : s_[k] == '/' ? 1 : s_.compare(k, 3, kFractionSlash) == 0 ? 3 : 0;
  }
  bool letter(std::size_t k) const {
    return k < s_.size() && ((s_[k] >= 'a' && s_[k] <= 'z') || (s_[k] >= 'A' && s_[k] <= 'Z') ||
                             s_.compare(k, 2, "\xC2\xB5") == 0);  // k < size: compare takes what there is
  }
  void blanks() {
    while (blank(i_)) {
      ++i_;
    }
  }
  bool minusAt() const { return at("-") || at("\xE2\x88\x92"); }
  void skipMinus() { i_ += at("-") ? 1 : 3; }
  double bare(const Value& v) const { return v.quantity ? v.value : v.value * perBare_; }
  double bareScale(const Value& v) const { return v.quantity ? v.scale : v.scale * std::fabs(perBare_); }

  Value sum() {
    Value left = product();
    for (;;) {
      blanks();
      if (!ok_ || !(at("+") || minusAt())) {
        return left;
      }
      const bool minus = !at("+");
      if (minus) {
        skipMinus();
      } else {
        ++i_;
      }
      const Value right = product();
      if (left.quantity == right.quantity) {
        left.value = minus ? left.value - right.value : left.value + right.value;
        left.scale += right.scale;
      } else {
        left.value = minus ? bare(left) - bare(right) : bare(left) + bare(right);
        left.scale = bareScale(left) + bareScale(right);
        left.quantity = true;
      }
    }
  }

  Value product() {
    Value left = unary();
    for (;;) {
      blanks();
      const bool times = at("*") || at("\xC3\x97");
      const bool divide = at("/") || at("\xC3\xB7");
      if (!ok_ || !(times || divide)) {
        return left;
      }
      i_ += s_[i_] == '*' || s_[i_] == '/' ? 1 : 2;
      const Value right = unary();
      if ((right.quantity && (divide || left.quantity)) || (divide && right.value == 0.0)) {
        ok_ = false;
        return left;
      }
      left.value = divide ? left.value / right.value : left.value * right.value;
      left.scale = divide ? left.scale / std::fabs(right.value) : left.scale * right.scale;
      left.quantity = left.quantity || right.quantity;
    }
  }

  Value unary() {
    blanks();
    if (at("+") || minusAt()) {
      const bool minus = !at("+");
      if (minus) {
        skipMinus();
      } else {
        ++i_;
      }
      Value v = unary();
      v.value = minus ? -v.value : v.value;
      return v;
    }
    return group();
  }

  Value group() {
    blanks();
    if (at("(")) {
      ++i_;
      const Value inner = sum();
      blanks();
      if (!at(")")) {
        ok_ = false;
        return inner;
      }
      ++i_;
      return inner;
    }
    Next next = Next::kNone;
    Value total = term(next);
    while (ok_ && total.quantity) {
      const std::size_t before = i_;
      if (next == Next::kInches && at("-") && digit(i_ + 1)) {
        ++i_;
      }
      blanks();
      if (!(digit(i_) || at(".") || vulgarAt() != nullptr)) {
        i_ = before;
        return total;
      }
      const Next previous = next;
      const Value more = term(next);
      if (more.quantity) {
        total.value += more.value;
        total.scale += more.scale;
        continue;
      }
      const double perNext = previous == Next::kInches   ? 25.4
                             : previous == Next::kMinutes ? 1.0 / 60.0
                             : previous == Next::kSeconds ? 1.0 / 3600.0
                             : previous == Next::kOunces  ? 28.34952
                                                          : 0.0;
      if (perNext == 0.0) {
        ok_ = false;
      }
      total.value += more.value * perNext;
      total.scale += more.scale * perNext;
      return total;
    }
    return total;
  }

  const Vulgar* vulgarAt() const {
    for (const Vulgar& v : kVulgar) {
      if (at(v.text)) {
        return &v;
      }
    }
    return nullptr;
  }

  // Digits with an optional point: false for none.
  bool plainNumber(double& value, bool& whole) {
    const std::size_t start = i_;
    while (digit(i_)) {
      ++i_;
    }
    whole = true;
    if (at(".") && (i_ > start || digit(i_ + 1))) {
      whole = false;
      ++i_;
      while (digit(i_)) {
        ++i_;
      }
    }
    if (i_ == start) {
      return false;
    }
    value = std::strtod(s_.substr(start, i_ - start).c_str(), nullptr);
    return true;
  }

  // A "/" at `k` before whole digits that no point follows.
  bool fractionAt(std::size_t k) const {
    const std::size_t n = slash(k);
    if (n == 0 || !digit(k + n)) {
      return false;
    }
    std::size_t e = k + n;
    while (digit(e)) {
      ++e;
    }
    return e == s_.size() || s_[e] != '.';
  }

  double denominator() {
    i_ += slash(i_);
    double value = 0.0;
    bool whole = true;
    plainNumber(value, whole);
    if (value == 0.0) {
      ok_ = false;
    }
    return value;
  }

  bool number(double& value) {
    if (const Vulgar* v = vulgarAt()) {
      i_ += std::strlen(v->text);
      value = v->value;
      return true;
    }
    bool whole = true;
    if (!plainNumber(value, whole)) {
      return false;
    }
    if (!whole) {
      return true;
    }
    std::size_t q = i_;
    while (blank(q)) {
      ++q;
    }
    const std::size_t save = i_;
    i_ = q;
    if (const Vulgar* v = vulgarAt()) {
      i_ += std::strlen(v->text);
      value += v->value;
      return true;
    }
    i_ = save;
    if (fractionAt(i_)) {
      value /= denominator();
      return true;
    }
    // Whole units and a fraction: "12 3/4" (blanks only) or "2-1/4".
    const bool hyphen = at("-");
    std::size_t k = hyphen ? i_ + 1 : i_;
    while (!hyphen && blank(k)) {
      ++k;
    }
    if (k == i_ || !digit(k)) {
      return true;
    }
    std::size_t e = k;
    while (digit(e)) {
      ++e;
    }
    if (e == s_.size() && !hyphen) {
      ok_ = false;  // "12 3" waits for its fraction
      return true;
    }
    if (slash(e) != 0 && e + slash(e) == s_.size()) {
      ok_ = false;
      return true;
    }
    if (!fractionAt(e)) {
      return true;
    }
    const double numerator = std::strtod(s_.substr(k, e - k).c_str(), nullptr);
    i_ = e;
    value += numerator / denominator();
    return true;
  }

  const Word* wordAt(Quantity quantity) const {
    const Word* best = nullptr;
    std::size_t longest = 0;
    for (const Word& w : kWords) {
      const std::size_t n = std::strlen(w.text);
      if (w.quantity != quantity || n <= longest || !at(w.text)) {
        continue;
      }
      const char lastChar = w.text[n - 1];
      const bool letterWord = (lastChar >= 'a' && lastChar <= 'z') || (lastChar >= 'A' && lastChar <= 'Z');
      if (letterWord && letter(i_ + n)) {
        continue;
      }
      best = &w;
      longest = n;
    }
    return best;
  }

  Value term(Next& next) {
    double number = 0.0;
    if (!this->number(number)) {
      ok_ = false;
      return Value();
    }
    const std::size_t numberEnd = i_;
    blanks();
    if (const Word* w = i_ < s_.size() ? wordAt(quantity_) : nullptr) {
      i_ += std::strlen(w->text);
      next = w->next;
      return Value{number * w->factor, true, std::fabs(number * w->factor)};
    }
    i_ = numberEnd;
    next = Next::kNone;
    return Value{number, false, std::fabs(number)};
  }

  std::string s_;
  std::size_t i_ = 0;
  Quantity quantity_;
  double perBare_;
  bool ok_ = true;
};

Quantity quantityOf(fuzz::UnitKind kind) {
  switch (kind) {
    case fuzz::UnitKind::kFractalInch:
    case fuzz::UnitKind::kInch:
    case fuzz::UnitKind::kDecimal:
    case fuzz::UnitKind::kFractalDecimal:
      return Quantity::kLength;
    case fuzz::UnitKind::kDegree:
    case fuzz::UnitKind::kGradMinSec:
    case fuzz::UnitKind::kRadian:
    case fuzz::UnitKind::kGon:
      return Quantity::kAngle;
    case fuzz::UnitKind::kLbsOunces:
    case fuzz::UnitKind::kGram:
      return Quantity::kWeight;
    case fuzz::UnitKind::kKiloNewton:
      return Quantity::kForce;
    case fuzz::UnitKind::kKiloNewtonMeter:
      return Quantity::kMoment;
    case fuzz::UnitKind::kNewtonPerSquareMm:
      return Quantity::kStress;
    default:
      return Quantity::kOther;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::AssertionScope assertions;
  fuzz::Input in(data, size);
  fuzz::UnitSetup setup;
  fuzz::UnitPtr unit = fuzz::makeUnit(in, setup);
  if (!unit) {
    return 0;
  }
  const TorString text(in.rest());
  const fuzz::UnitKind kind = fuzz::kindOf(*unit);
  fuzz::assertionReports().clear();
  const std::string where = setup.describe(*unit) + ": \"" + fuzz::printable(text) + "\"";

  const TorUnitEntry entry(*unit, text);
  const bool complete = entry.getState() == TorUnitInput::eInputComplete;
  FUZZ_REQUIRE(entry.getPosition() <= text.str().size(), "an entry's position lies in the text", where);
  FUZZ_REQUIRE(complete ? std::isfinite(entry.getValue()) : entry.getValue() == 0.0,
               "a complete entry has a finite value, a refused one 0", where);

  const bool own = unit->isValidInput(text) != 0;
  if (own) {
    const double reading = fuzz::readQuantity(*unit, kind, text);
    FUZZ_REQUIRE(complete && fuzz::sameDouble(entry.getValue(), reading),
                 "a text of the unit's own is a complete entry with the unit's reading",
                 where + " gives " + fuzz::printable(entry.getValue()) + ", the reading " + fuzz::printable(reading));
  }

  const Quantity quantity = quantityOf(kind);
  const bool judged = !own && quantity != Quantity::kOther && unit->getUseRegionalSettings() == 0 &&
                      (quantity != Quantity::kLength || unit->getPower() == 1) && text.str().size() <= 256;
  if (judged) {
    const double perBare = fuzz::readQuantity(*unit, kind, TorString(L"1"));
    Reference reference(utf8(text.str()), quantity, perBare);
    double expected = 0.0;
    double scale = 0.0;
    const bool valid = reference.read(expected, scale);
    FUZZ_REQUIRE(valid == complete, "an entry is complete exactly when the reference reads it",
                 where + (valid ? " reads " + fuzz::printable(expected) : std::string(" is refused")) +
                     " by the reference");
    FUZZ_REQUIRE(!valid || std::fabs(entry.getValue() - expected) <= 1e-12 * scale + 1e-300,
                 "a complete entry has the reference's value",
                 where + " gives " + fuzz::printable(entry.getValue()) + ", the reference " +
                     fuzz::printable(expected));
  }

  // The prefixes of the unit's own texts are the typing assistance's promise
  // (FuzzTextEntry); here those of the other entries.
  constexpr std::size_t kLongestTypedText = 64;
  if (complete && !own && text.str().size() <= kLongestTypedText) {
    for (std::size_t length = 0; length < text.str().size(); ++length) {
      const TorString prefix(text.str().substr(0, length));
      FUZZ_REQUIRE(TorUnitEntry(*unit, prefix).getState() != TorUnitInput::eInputInvalid,
                   "no prefix of a complete entry is invalid",
                   setup.describe(*unit) + ": \"" + fuzz::printable(prefix) + "\" of \"" + fuzz::printable(text) + "\"");
    }
  }
  FUZZ_REQUIRE(fuzz::assertionReports().empty(), "entries report no assertion", where + fuzz::describeAssertions());
  return 0;
}
