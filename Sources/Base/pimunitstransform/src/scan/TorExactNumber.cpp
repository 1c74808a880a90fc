#include "TorExactNumber.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 Wide;  // GCC and Clang
#endif

// Every entry fits a 32-bit multiplySmall factor; 10^9 is the largest, so decimal digits are fed
// in steps of at most nine.
constexpr std::uint32_t kPowersOfTen[] = {1,      10,      100,      1000,      10000,
                                          100000, 1000000, 10000000, 100000000, 1000000000};

// 10^0 to 10^22 are doubles exactly: a product with one is what pow gives.
constexpr double kPowersOfTenDouble[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Counts significant bits, 0 for 0: 5 gives 3, 2^32 gives 33.
int bitsOf(std::uint64_t value) {
#if defined(__GNUC__)
  // The zero guard is needed because __builtin_clzll has no defined result for 0.
  return value == 0 ? 0 : 64 - __builtin_clzll(value);
#else
  int bits = 0;
  while (value != 0) {
    ++bits;
    value >>= 1;
  }
  return bits;
#endif
}

// out = a + b, false when the sum passes 64 bits.
bool added(std::uint64_t a, std::uint64_t b, std::uint64_t& out) {
  // Unsigned addition wraps modulo 2^64, and a wrapped sum is always below a: with a = 2^64 - 1
  // and b = 2, out is 1.
  out = a + b;
  return out >= a;
}

}  // namespace

// Splits the value into at most two limbs, low first, and keeps no zero top limb: 2^32 + 5 gives
// {5, 1} with size 2, and 0 gives size 0.
void TorExactNumber::Big::set(std::uint64_t value) {
  size = 0;
  while (value != 0) {
    limbs[size++] = static_cast<std::uint32_t>(value);
    value >>= 32;
  }
}

// Copying onto itself is skipped; only the `size` limbs in use are copied.
void TorExactNumber::Big::assign(const Big& other) {
  if (this != &other) {
    size = other.size;
    std::memcpy(limbs, other.limbs, static_cast<std::size_t>(size) * sizeof(std::uint32_t));
  }
}

// A size of 2 with a top limb of 1 gives 32 + 1 = 33 bits.
int TorExactNumber::Big::bitLength() const { return size == 0 ? 0 : (size - 1) * 32 + bitsOf(limbs[size - 1]); }

// Reads only the two lowest limbs, so the result is the whole value only when bitLength() is at
// most 64.
std::uint64_t TorExactNumber::Big::low64() const {
  const std::uint64_t low = size > 0 ? limbs[0] : 0;
  const std::uint64_t high = size > 1 ? limbs[1] : 0;
  return low | (high << 32);
}

// Computes this x factor + addend in one pass, with the addend seeding the carry, so a zero value
// with addend 1 becomes 1. Each step stays within 64 bits, since (2^32 - 1)^2 + (2^32 - 1) < 2^64.
// The result is false when a final carry needs a limb beyond kLimbs; the limbs already written
// then hold the truncated value.
bool TorExactNumber::Big::multiplySmall(std::uint32_t factor, std::uint32_t addend) {
  std::uint64_t carry = addend;
  for (int i = 0; i < size; ++i) {
    const std::uint64_t product = static_cast<std::uint64_t>(limbs[i]) * factor + carry;
    limbs[i] = static_cast<std::uint32_t>(product);
    carry = product >> 32;
  }
  if (carry != 0) {
    if (size == kLimbs) {
      return false;
    }
    limbs[size++] = static_cast<std::uint32_t>(carry);
  }
  return true;
}

bool TorExactNumber::Big::multiply64(std::uint64_t factor) {
  if (factor <= 0xFFFFFFFFu) {
    // Multiplying by 0 would leave zero limbs counted in size, so size is cleared first to keep
    // the top limb non-zero.
    if (factor == 0) {
      size = 0;
    }
    return multiplySmall(static_cast<std::uint32_t>(factor));
  }
  // A factor above 32 bits goes through the full product as a two-limb Big, and the result is
  // copied back.
  Big other;
  other.set(factor);
  Big out;
  if (!product(*this, other, out)) {
    return false;
  }
  assign(out);
  return true;
}

// Walks the longer of the two lengths and reads zero for the limbs the shorter lacks; the sum can
// grow by one limb.
bool TorExactNumber::Big::add(const Big& other) {
  const int longest = size > other.size ? size : other.size;
  std::uint64_t carry = 0;
  for (int i = 0; i < longest; ++i) {
    const std::uint64_t sum = static_cast<std::uint64_t>(i < size ? limbs[i] : 0) +
                              (i < other.size ? other.limbs[i] : 0) + carry;
    limbs[i] = static_cast<std::uint32_t>(sum);
    carry = sum >> 32;
  }
  size = longest;
  if (carry != 0) {
    if (size == kLimbs) {
      return false;
    }
    limbs[size++] = static_cast<std::uint32_t>(carry);
  }
  return true;
}

// Requires this >= other. The borrow runs up through every limb of this, and the top zero limbs
// are trimmed so that compare and bitLength stay right.
void TorExactNumber::Big::subtract(const Big& other) {
  std::int64_t borrow = 0;
  for (int i = 0; i < size; ++i) {
    std::int64_t difference = static_cast<std::int64_t>(limbs[i]) - (i < other.size ? other.limbs[i] : 0) - borrow;
    borrow = difference < 0 ? 1 : 0;
    if (difference < 0) {
      difference += static_cast<std::int64_t>(1) << 32;
    }
    limbs[i] = static_cast<std::uint32_t>(difference);
  }
  while (size > 0 && limbs[size - 1] == 0) {
    --size;
  }
}

// The bit-length test runs before any limb is written, so a false result leaves the value
// unchanged. Limbs are filled from the top down, so each source limb is read before it is
// overwritten. Destination limb i joins limbs[i - whole] and limbs[i - whole - 1]: with bits 40
// (whole 1, part 8) it is (limbs[i-1] << 8) | (limbs[i-2] >> 24).
bool TorExactNumber::Big::shiftLeft(int bits) {
  if (size == 0 || bits == 0) {
    return true;
  }
  const int whole = bits / 32;
  const int part = bits % 32;
  if (bitLength() + bits > kBits) {
    return false;
  }
  // One extra limb takes the bits pushed out of the top; when it falls past the array, the length
  // test has shown it to be zero, so its write is skipped.
  const int newSize = size + whole + 1;
  for (int i = newSize - 1; i >= whole; --i) {
    const int from = i - whole;
    const std::uint64_t high = from < size ? limbs[from] : 0;
    const std::uint64_t low = from - 1 >= 0 && from - 1 < size ? limbs[from - 1] : 0;
    const std::uint64_t joined = (high << 32) | low;
    const std::uint64_t shifted = part == 0 ? high : (joined >> (32 - part));
    if (i < kLimbs) {
      limbs[i] = static_cast<std::uint32_t>(shifted);
    }
  }
  for (int i = 0; i < whole; ++i) {
    limbs[i] = 0;
  }
  size = newSize < kLimbs ? newSize : kLimbs;
  while (size > 0 && limbs[size - 1] == 0) {
    --size;
  }
  return true;
}

// Each limb takes the low bit of the limb above as its top bit, and at most the top limb can
// become zero, so one trim step is enough.
void TorExactNumber::Big::shiftRightOne() {
  for (int i = 0; i < size; ++i) {
    const std::uint32_t high = i + 1 < size ? limbs[i + 1] : 0;
    limbs[i] = (limbs[i] >> 1) | (high << 31);
  }
  if (size > 0 && limbs[size - 1] == 0) {
    --size;
  }
}

// Relies on trimmed sizes: more limbs always means the larger value. Returns -1, 0 or 1.
int TorExactNumber::Big::compare(const Big& other) const {
  if (size != other.size) {
    return size < other.size ? -1 : 1;
  }
  for (int i = size - 1; i >= 0; --i) {
    if (limbs[i] != other.limbs[i]) {
      return limbs[i] < other.limbs[i] ? -1 : 1;
    }
  }
  return 0;
}

// Schoolbook multiplication into a scratch array of kLimbs + 1 limbs, because operands whose sizes
// add to kLimbs + 1 can still give a product that trims to kLimbs. Each row's last carry goes into
// limb i + b.size, which is still zero at that point. `out` is written only after all reading is
// done.
bool TorExactNumber::Big::product(const Big& a, const Big& b, Big& out) {
  if (a.size == 0 || b.size == 0) {
    out.size = 0;
    return true;
  }
  if (a.size + b.size > kLimbs + 1) {
    return false;
  }
  const int limit = a.size + b.size;
  std::uint32_t scratch[kLimbs + 1];
  std::memset(scratch, 0, static_cast<std::size_t>(limit) * sizeof(std::uint32_t));
  for (int i = 0; i < a.size; ++i) {
    std::uint64_t carry = 0;
    for (int j = 0; j < b.size; ++j) {
      const std::uint64_t t = static_cast<std::uint64_t>(a.limbs[i]) * b.limbs[j] + scratch[i + j] + carry;
      scratch[i + j] = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    scratch[i + b.size] = static_cast<std::uint32_t>(carry);
  }
  int size = limit;
  while (size > 0 && scratch[size - 1] == 0) {
    --size;
  }
  if (size > kLimbs) {
    return false;
  }
  out.size = size;
  std::memcpy(out.limbs, scratch, static_cast<std::size_t>(size) * sizeof(std::uint32_t));
  return true;
}

// Resets every field, then reads digits into numerator64_ while counting the digits after the
// point as a negative scale and adding the exponent. "2.5e-3" gives 25 with scale -1 - 3 = -4, so
// the denominator becomes 10^4. A zero numerator skips the scaling, so "0e99999" stays a plain
// zero with no overflow.
void TorExactNumber::setDecimal(const wchar_t* first, const wchar_t* last, wchar_t decimal) {
  numerator64_ = 0;
  denominator64_ = 1;
  wide_ = false;
  overflowed_ = false;
  numerator_.size = 0;
  denominator_.size = 0;
  int scale = 0;
  bool afterPoint = false;
  const wchar_t* p = first;
  for (; p < last; ++p) {
    const wchar_t ch = *p;
    if (ch >= L'0' && ch <= L'9') {
      // This bound keeps numerator64_ x 10 + 9 within 64 bits; past it, the wide reader starts
      // again from `first`.
      if (numerator64_ > (UINT64_MAX - 9) / 10) {
        setDecimalWide(first, last, decimal);  // more digits than 64 bits hold
        return;
      }
      numerator64_ = numerator64_ * 10 + static_cast<std::uint64_t>(ch - L'0');
      scale -= afterPoint ? 1 : 0;
    } else if (ch == decimal) {
      afterPoint = true;
    } else if (ch == L'e' || ch == L'E') {
      break;
    }
  }
  if (p < last) {
    // Steps past the e or E that ended the digit loop.
    ++p;
    bool negative = false;
    if (p < last && (*p == L'-' || *p == L'+')) {
      negative = *p++ == L'-';
    }
    long exponent = 0;
    for (; p < last && *p >= L'0' && *p <= L'9'; ++p) {
      // Exponent digits after the value reaches 100000 are ignored, which keeps the long and the
      // int scale in range; such a scale passes the limbs in multiplyByPowerOfTenWide anyway.
      if (exponent < 100000) {
        exponent = exponent * 10 + (*p - L'0');
      }
    }
    scale += static_cast<int>(negative ? -exponent : exponent);
  }
  if (numerator64_ != 0) {
    multiplyByPowerOfTen(scale);
  }
}

// After this, wide_ stays true and the 64-bit fields are no longer read, even when the values
// would fit again.
void TorExactNumber::widen() {
  if (!wide_) {
    numerator_.set(numerator64_);
    denominator_.set(denominator64_);
    wide_ = true;
  }
}

// The references bind either to the other number's own limbs or to this record's room members,
// which the body fills when the other is still in 64-bit form.
TorExactNumber::WideOperand::WideOperand(const TorExactNumber& number)
    : numerator(number.wide_ ? number.numerator_ : numeratorRoom),
      denominator(number.wide_ ? number.denominator_ : denominatorRoom) {
  if (!number.wide_) {
    numeratorRoom.set(number.numerator64_);
    denominatorRoom.set(number.denominator64_);
  }
}

// Follows the same grammar as setDecimal, but in limbs. Each group of nine digits enters through
// one multiplySmall by 10^9 with the group as the addend. The digits left over enter at the end
// with 10^chunkDigits, which is 1 when none are left: twenty digits become two groups, then
// numerator x 100 + the last two. An overflow is latched by check while parsing goes on.
void TorExactNumber::setDecimalWide(const wchar_t* first, const wchar_t* last, wchar_t decimal) {
  wide_ = true;
  numerator_.size = 0;
  denominator_.set(1);
  overflowed_ = false;
  int scale = 0;
  bool afterPoint = false;
  // Digits go in by nine at a time.
  std::uint32_t chunk = 0;
  int chunkDigits = 0;
  const wchar_t* p = first;
  for (; p < last; ++p) {
    const wchar_t ch = *p;
    if (ch >= L'0' && ch <= L'9') {
      chunk = chunk * 10 + static_cast<std::uint32_t>(ch - L'0');
      if (++chunkDigits == 9) {
        check(numerator_.multiplySmall(kPowersOfTen[9], chunk));
        chunk = 0;
        chunkDigits = 0;
      }
      scale -= afterPoint ? 1 : 0;
    } else if (ch == decimal) {
      afterPoint = true;
    } else if (ch == L'e' || ch == L'E') {
      break;
    }
  }
  check(numerator_.multiplySmall(kPowersOfTen[chunkDigits], chunk));
  if (p < last) {
    ++p;
    bool negative = false;
    if (p < last && (*p == L'-' || *p == L'+')) {
      negative = *p++ == L'-';
    }
    long exponent = 0;
    for (; p < last && *p >= L'0' && *p <= L'9'; ++p) {
      if (exponent < 100000) {
        exponent = exponent * 10 + (*p - L'0');
      }
    }
    scale += static_cast<int>(negative ? -exponent : exponent);
  }
  if (numerator_.size != 0) {
    multiplyByPowerOfTen(scale);
  }
}

void TorExactNumber::add(const TorExactNumber& addend) {
  // An overflow in either operand carries into the result.
  overflowed_ = overflowed_ || addend.overflowed_;
  if (addend.isZero() || overflowed_) {
    return;
  }
  if (isZero()) {
    *this = addend;
    return;
  }
  if (!wide_ && !addend.wide_) {
    std::uint64_t left = 0;
    std::uint64_t right = 0;
    std::uint64_t sum = 0;
    std::uint64_t denominator = 0;
    // Equal denominators add only the numerators; otherwise the fractions are cross-multiplied
    // without any common-factor reduction, so denominators grow as products. Any sum or product
    // that passes 64 bits falls through to addWide.
    if (denominator64_ == addend.denominator64_) {
      if (added(numerator64_, addend.numerator64_, sum)) {
        numerator64_ = sum;
        return;
      }
    } else if (multiplied(numerator64_, addend.denominator64_, left) &&
               multiplied(addend.numerator64_, denominator64_, right) && added(left, right, sum) &&
               multiplied(denominator64_, addend.denominator64_, denominator)) {
      numerator64_ = sum;
      denominator64_ = denominator;
      return;
    }
  }
  addWide(addend);
}

// When the denominators are equal, the numerators are added in place. Otherwise this changes only
// when all three products and the sum fit; a failure leaves the old fraction with overflowed_ set.
void TorExactNumber::addWide(const TorExactNumber& addend) {
  widen();
  const WideOperand other(addend);
  const Big& otherNumerator = other.numerator;
  const Big& otherDenominator = other.denominator;
  if (denominator_.compare(otherDenominator) == 0) {
    check(numerator_.add(otherNumerator));
    return;
  }
  // a/b + c/d = (a d + c b) / (b d)
  Big left;
  Big right;
  Big denominator;
  if (check(Big::product(numerator_, otherDenominator, left)) &&
      check(Big::product(otherNumerator, denominator_, right)) && check(left.add(right)) &&
      check(Big::product(denominator_, otherDenominator, denominator))) {
    numerator_ = left;
    denominator_ = denominator;
  }
}

void TorExactNumber::multiplyWide(std::uint64_t numerator, std::uint64_t denominator) {
  widen();
  check(numerator_.multiply64(numerator));
  check(denominator_.multiply64(denominator));
}

// A negative exponent multiplies the denominator. Steps of at most nine digits use the largest
// 32-bit power, so exponent -20 multiplies by 10^9, 10^9 and 10^2, and the loop stops at the first
// overflow.
void TorExactNumber::multiplyByPowerOfTenWide(int exponent) {
  widen();
  Big& target = exponent >= 0 ? numerator_ : denominator_;
  int rest = exponent >= 0 ? exponent : -exponent;
  // 10^rest has about 3.33 bits a digit: beyond the bound, stop at once.
  if (rest > kBits / 3 + 10) {
    check(false);
    return;
  }
  while (rest > 0 && !overflowed_) {
    const int step = rest < 9 ? rest : 9;
    check(target.multiplySmall(kPowersOfTen[step]));
    rest -= step;
  }
}

// A negative exponent shifts the denominator. The 64-bit shift is used only when its result fits,
// and the bits < 64 test keeps the shift defined: a target of 3 (2 bits) shifted by 62 still fits.
void TorExactNumber::multiplyByPowerOfTwoRest(int exponent) {
  const int bits = exponent >= 0 ? exponent : -exponent;
  if (!wide_) {
    std::uint64_t& target = exponent >= 0 ? numerator64_ : denominator64_;
    if (bits < 64 && bitsOf(target) + bits <= 64) {
      target <<= bits;
      return;
    }
    widen();
  }
  check((exponent >= 0 ? numerator_ : denominator_).shiftLeft(exponent >= 0 ? exponent : -exponent));
}

void TorExactNumber::divide(const TorExactNumber& divisor) { product(divisor, true); }

void TorExactNumber::multiply(const TorExactNumber& factor) { product(factor, false); }

// With `reciprocal`, the other's numerator and denominator trade places, so a / b divided by c / d
// is (a x d) / (b x c). The 64-bit pair is tried first; a wide operand or a product that does not
// fit goes to limbs. On a failed limb product, this keeps its old fraction.
void TorExactNumber::product(const TorExactNumber& other, bool reciprocal) {
  overflowed_ = overflowed_ || other.overflowed_;
  if (overflowed_) {
    return;
  }
  if (!wide_ && !other.wide_) {
    std::uint64_t n = 0;
    std::uint64_t d = 0;
    if (multiplied(numerator64_, reciprocal ? other.denominator64_ : other.numerator64_, n) &&
        multiplied(denominator64_, reciprocal ? other.numerator64_ : other.denominator64_, d)) {
      numerator64_ = n;
      denominator64_ = d;
      return;
    }
  }
  widen();
  const WideOperand wide(other);
  Big numerator;
  Big denominator;
  if (check(Big::product(numerator_, reciprocal ? wide.denominator : wide.numerator, numerator)) &&
      check(Big::product(denominator_, reciprocal ? wide.numerator : wide.denominator, denominator))) {
    numerator_ = numerator;
    denominator_ = denominator;
  }
}

// Returns the magnitude and reports the sign. The outputs start as the unchanged values because,
// with equal denominators, the short-circuit skips the cross products. 1/2 - 3/4 gives left 4,
// right 6 and denominator 8, so the result is 2/8 and the call returns true. An overflow or a zero
// subtrahend returns false.
bool TorExactNumber::subtract(const TorExactNumber& subtrahend) {
  overflowed_ = overflowed_ || subtrahend.overflowed_;
  if (overflowed_ || subtrahend.isZero()) {
    return false;
  }
  if (!wide_ && !subtrahend.wide_) {
    std::uint64_t left = numerator64_;
    std::uint64_t right = subtrahend.numerator64_;
    std::uint64_t denominator = denominator64_;
    if (denominator64_ == subtrahend.denominator64_ ||
        (multiplied(numerator64_, subtrahend.denominator64_, left) &&
         multiplied(subtrahend.numerator64_, denominator64_, right) &&
         multiplied(denominator64_, subtrahend.denominator64_, denominator))) {
      const bool negative = right > left;
      numerator64_ = negative ? right - left : left - right;
      denominator64_ = denominator;
      return negative;
    }
  }
  return subtractWide(subtrahend);
}

// Big::subtract needs the larger operand on the left, so the two are compared first. If a cross
// product fails, this is left unchanged, overflowed_ is set, and the call returns false.
bool TorExactNumber::subtractWide(const TorExactNumber& subtrahend) {
  widen();
  const WideOperand other(subtrahend);
  // a/b - c/d = (a d - c b) / (b d), or (a - c) / b where b = d
  const bool sameDenominator = denominator_.compare(other.denominator) == 0;
  Big left;
  Big right;
  if (sameDenominator) {
    left = numerator_;
    right = other.numerator;
  } else {
    Big denominator;
    if (!(check(Big::product(numerator_, other.denominator, left)) &&
          check(Big::product(other.numerator, denominator_, right)) &&
          check(Big::product(denominator_, other.denominator, denominator)))) {
      return false;
    }
    denominator_ = denominator;
  }
  const bool negative = right.compare(left) > 0;
  if (negative) {
    right.subtract(left);
    numerator_ = right;
  } else {
    left.subtract(right);
    numerator_ = left;
  }
  return negative;
}

// x = n / d reduced modulo m is (n mod d m) / d: 7/2 modulo 3 has period 6, and 7 mod 6 = 1 gives
// 1/2, which is 3.5 - 3.
void TorExactNumber::reduceModulo(std::uint64_t modulus) {
  if (overflowed_) {
    return;
  }
  if (!wide_) {
    // x mod m = (n mod (d m)) / d
    std::uint64_t period64 = 0;
    if (multiplied(denominator64_, modulus, period64)) {
      if (numerator64_ >= period64) {
        numerator64_ %= period64;  // a division, which most readings do not need
      }
      return;
    }
    widen();
  }
  Big period = denominator_;
  if (overflowed_ || !check(period.multiply64(modulus)) || numerator_.compare(period) < 0) {
    return;
  }
  // Long division by bits: the multiples of the period from the highest down.
  const int shift = numerator_.bitLength() - period.bitLength();
  if (!check(period.shiftLeft(shift))) {
    return;
  }
  for (int i = shift; i >= 0; --i) {
    if (numerator_.compare(period) >= 0) {
      numerator_.subtract(period);
    }
    period.shiftRightOne();
  }
}

// Restoring division from bit `bits - 1` down. The caller keeps the quotient below 2^bits and
// makes sure the first shift fits, which is why its result is not tested.
std::uint64_t TorExactNumber::divideBits(Big& n, const Big& d, int bits) {
  Big shifted = d;
  shifted.shiftLeft(bits - 1);
  std::uint64_t quotient = 0;
  for (int i = bits - 1; i >= 0; --i) {
    quotient <<= 1;
    if (n.compare(shifted) >= 0) {
      n.subtract(shifted);
      quotient |= 1;
    }
    shifted.shiftRightOne();
  }
  return quotient;
}

// Instead of shifting n, which the limbs could not hold, this feeds n's bits one at a time, then
// scale zero bits. When r < d - r, 2r + bit is at most d, and reaching exactly d gives a one bit
// and remainder zero. For n = 5, d = 3 and scale 0, the bits 1, 0, 1 give quotient 1 with rest 2.
std::uint64_t TorExactNumber::quotientBits(const Big& n, const Big& d, int scale, bool& rest) {
  // Long division over the bits of n and then `scale` zeros; the rest stays
  // below d, so that it never needs more limbs than d: where rest >= d - rest,
  // 2 rest - d is rest - (d - rest).
  Big remainder;
  std::uint64_t quotient = 0;
  // A negative scale drops the lowest bits of n: they count in the rest.
  bool dropped = false;
  for (int from = 0; from < -scale && from < n.bitLength(); ++from) {
    dropped = dropped || ((n.limbs[from / 32] >> (from % 32)) & 1u) != 0;
  }
  for (int i = n.bitLength() - 1 + scale; i >= 0; --i) {
    const int from = i - scale;
    const std::uint32_t bit = from >= 0 ? (n.limbs[from / 32] >> (from % 32)) & 1u : 0u;
    Big complement = d;
    complement.subtract(remainder);
    bool one = false;
    if (remainder.compare(complement) >= 0) {
      remainder.subtract(complement);
      remainder.multiplySmall(1, bit);
      one = true;
    } else {
      remainder.multiplySmall(2, bit);
      if (remainder.compare(d) == 0) {
        remainder.size = 0;
        one = true;
      }
    }
    quotient = (quotient << 1) | (one ? 1u : 0u);
  }
  rest = remainder.size != 0 || dropped;
  return quotient;
}

// The scale makes n x 2^scale / d a 55- or 56-bit integer: for 1/3 the bit lengths are 1 and 2, so
// the scale is 56, and 2^56 / 3 has 55 bits.
double TorExactNumber::toDoubleWide() const {
  if (overflowed_ || isZero()) {
    return 0.0;
  }
  if (!wide_) {
#if defined(__SIZEOF_INT128__)
    // The quotient scaled to 55 or 56 bits, as below, in one 128-bit division:
    // the shifted integer has at most 55 + 64 bits.
    const int scale = 55 - (bitsOf(numerator64_) - bitsOf(denominator64_));
    const Wide dividend = scale >= 0 ? static_cast<Wide>(numerator64_) << scale : static_cast<Wide>(numerator64_);
    const Wide divisor = scale >= 0 ? static_cast<Wide>(denominator64_) : static_cast<Wide>(denominator64_) << -scale;
    return rounded(static_cast<std::uint64_t>(dividend / divisor), dividend % divisor != 0, scale);
#else
    // Without a 128-bit type, a widened copy repeats the call on the limb path; the copy is wide,
    // so this runs only once.
    TorExactNumber wide = *this;
    wide.widen();
    return wide.toDoubleWide();
#endif
  }
  // Integers of up to 53 bits are doubles: one division rounds correctly.
  if (numerator_.fitsIn53Bits() && denominator_.fitsIn53Bits()) {
    return static_cast<double>(numerator_.low64()) / static_cast<double>(denominator_.low64());
  }
  // The quotient scaled to 55 or 56 bits: 53 for the result, a rounding bit,
  // and the rest of the division as the sticky bit.
  const int scale = 55 - (numerator_.bitLength() - denominator_.bitLength());
  // Below half the least double (2^-1075), or above the largest.
  constexpr int kBelowEveryDouble = 55 + 1080;
  constexpr int kAboveEveryDouble = -(1030 - 55);
  if (scale > kBelowEveryDouble || scale < kAboveEveryDouble) {
    return scale >= 0 ? 0.0 : HUGE_VAL;
  }
  // Integers too near the bound of the limbs to be shifted for the division
  // below (the numerator by the scale, the denominator by 56 bits more) give
  // their quotient a bit at a time.
  const int shiftedNumerator = numerator_.bitLength() + (scale > 0 ? scale : 0);
  const int shiftedDenominator = denominator_.bitLength() + (scale < 0 ? -scale : 0) + 56;
  if (shiftedNumerator > kBits || shiftedDenominator > kBits) {
    bool rest = false;
    const std::uint64_t bits = quotientBits(numerator_, denominator_, scale, rest);
    return rounded(bits, rest, scale);
  }
  Big n = numerator_;
  Big d = denominator_;
  // A negative scale shifts the denominator instead of the numerator.
  if (!(scale >= 0 ? n.shiftLeft(scale) : d.shiftLeft(-scale))) {
    return scale >= 0 ? 0.0 : HUGE_VAL;  // not reached: the shifts fit, as checked above
  }
  std::uint64_t quotient = 0;
  bool sticky = false;
#if defined(__SIZEOF_INT128__)
  // Where both fit, one 128-bit division; elsewhere (and on compilers
  // without the type) the division by bits below.
  if (n.bitLength() <= 128 && d.bitLength() <= 128) {
    const auto wide = [](const Big& b) {
      Wide value = 0;
      for (int i = b.size - 1; i >= 0; --i) {
        value = (value << 32) | b.limbs[i];
      }
      return value;
    };
    const Wide dividend = wide(n);
    const Wide divisor = wide(d);
    quotient = static_cast<std::uint64_t>(dividend / divisor);
    sticky = dividend % divisor != 0;
  } else
#endif
  {
    // A quotient of 55 or 56 bits is below 2^57. Whatever is left in n becomes the sticky bit.
    quotient = divideBits(n, d, 57);
    sticky = n.size != 0;
  }
  return rounded(quotient, sticky, scale);
}

// Keeps 53 bits from the leading one, but never below 2^-1074, and `dropped` counts the low
// quotient bits cut away. A 56-bit quotient with scale 56 has leading -1, lowest kept -53 and
// dropped 3. The mantissa is then q >> 3, the rest is the low 3 bits and the half is 4, with ties
// going to even unless the sticky bit breaks them. A mantissa carried up to 2^53 is still exact
// for ldexp.
double TorExactNumber::rounded(std::uint64_t quotient, bool sticky, int scale) {
  const int quotientBits = bitsOf(quotient);
  // The value is quotient x 2^-scale; its leading bit has the exponent below.
  const int leading = quotientBits - 1 - scale;
  const int lowestKept = leading - 52 > -1074 ? leading - 52 : -1074;
  const int dropped = lowestKept + scale;
  if (dropped > quotientBits) {
    return 0.0;  // under half the least subnormal
  }
  // Shifts of 64 or more bits are undefined, so they are handled as whole cases.
  std::uint64_t mantissa = dropped >= 64 ? 0 : quotient >> dropped;
  const std::uint64_t rest = dropped >= 64 ? quotient : quotient & ((std::uint64_t{1} << dropped) - 1);
  const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
  if (rest > half || (rest == half && (sticky || (mantissa & 1) != 0))) {
    ++mantissa;
  }
  return std::ldexp(static_cast<double>(mantissa), lowestKept);
}

namespace {

// Tries 0 to 17 decimals and accepts the first whole number below 2^53 that, divided back by
// 10^decimals, reproduces `factor` exactly. For 25.4, one decimal gives 254, and the factor is 254
// x 10^-1. When no decimal works, frexp's mantissa in [0.5, 1) times 2^53 is an exact 53-bit
// integer, and factor = numerator x 2^(exponent - 53).
TorExactNumber::Factor searchFactor(double factor) {
  TorExactNumber::Factor exact;
  double scaled = factor;
  for (int decimals = 0; decimals <= 17; ++decimals) {
    if (scaled < 9007199254740992.0 && scaled == static_cast<double>(static_cast<std::uint64_t>(scaled)) &&
        (decimals == 0 || scaled / kPowersOfTenDouble[decimals] == factor)) {
      exact.numerator = static_cast<std::uint64_t>(scaled);
      exact.decimalExponent = -decimals;
      return exact;
    }
    // Each candidate comes from `factor` itself rather than from the previous candidate, so
    // rounding does not build up; the index reaches at most 18.
    scaled = factor * kPowersOfTenDouble[decimals + 1];
  }
  int exponent = 0;
  const double mantissa = std::frexp(factor, &exponent);
  exact.numerator = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
  exact.binaryExponent = exponent - 53;
  return exact;
}

}  // namespace

// Only a factor exactly equal to the computed degrees per radian takes the cached result; every
// other factor is searched on each call.
TorExactNumber::Factor TorExactNumber::factorOf(double factor) {
  // The degrees of a radian take the longest search of all: searched once.
  static const double kDegreesPerRadian = 180.0 / std::acos(-1.0);
  static const Factor kRadian = searchFactor(kDegreesPerRadian);
  return factor == kDegreesPerRadian ? kRadian : searchFactor(factor);
}
