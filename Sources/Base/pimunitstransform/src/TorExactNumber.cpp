#include "TorExactNumber.h"

#include <cmath>
#include <cstring>

namespace {

#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 Wide;  // GCC and Clang
#endif

// Powers up to 10^9, the largest that fits 32 bits, so each one is a valid multiplySmall factor.
constexpr std::uint32_t kPowersOfTen[] = {1,      10,      100,      1000,      10000,
                                          100000, 1000000, 10000000, 100000000, 1000000000};

// Count of significant bits, 0 for 0: 5 -> 3, 2^32 -> 33.
int bitsOf(std::uint64_t value) {
  int bits = 0;
  while (value != 0) {
    ++bits;
    value >>= 1;
  }
  return bits;
}

}  // namespace

// Zero is size 0; 2^32 + 7 gives limbs {7, 1} and size 2.
void TorExactNumber::Big::set(std::uint64_t value) {
  size = 0;
  while (value != 0) {
    limbs[size++] = static_cast<std::uint32_t>(value);
    value >>= 32;
  }
}

// Copies only the limbs in use; the self check keeps memcpy off overlapping memory.
void TorExactNumber::Big::assign(const Big& other) {
  if (this != &other) {
    size = other.size;
    std::memcpy(limbs, other.limbs, static_cast<std::size_t>(size) * sizeof(std::uint32_t));
  }
}

// Size 2 with a top limb of 1 gives 32 + 1 = 33.
int TorExactNumber::Big::bitLength() const { return size == 0 ? 0 : (size - 1) * 32 + bitsOf(limbs[size - 1]); }

// The value itself only while size is at most 2; callers check fitsIn53Bits first.
std::uint64_t TorExactNumber::Big::low64() const {
  const std::uint64_t low = size > 0 ? limbs[0] : 0;
  const std::uint64_t high = size > 1 ? limbs[1] : 0;
  return low | (high << 32);
}

// this = this x factor + addend, carried limb by limb. On a size of 0 the loop is skipped and the
// addend becomes the only limb, which is how setDecimal builds from zero. A false return leaves
// the limbs multiplied but the top carry lost.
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
    // Multiplying by 0 would leave the size unchanged with all limbs 0; size 0 keeps the zero form
    // that compare depends on.
    if (factor == 0) {
      size = 0;
    }
    return multiplySmall(static_cast<std::uint32_t>(factor));
  }
  Big other;
  other.set(factor);
  Big out;
  if (!product(*this, other, out)) {
    return false;
  }
  assign(out);
  return true;
}

// Limbs past either size count as 0; false when the final carry needs a limb past kLimbs.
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

// Requires this >= other, which callers test with compare first; leading zero limbs are trimmed so
// sizes stay comparable.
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

// Limbs are filled from the top down, so each source limb is read before it is overwritten.
// Example: one limb 0x80000000 shifted by 1 gives limbs {0, 1}, that is 2^32. The bound test keeps
// the extra top limb zero when newSize is kLimbs + 1, which the i < kLimbs guard skips.
bool TorExactNumber::Big::shiftLeft(int bits) {
  if (size == 0 || bits == 0) {
    return true;
  }
  const int whole = bits / 32;
  const int part = bits % 32;
  if (bitLength() + bits > kBits) {
    return false;
  }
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

void TorExactNumber::Big::shiftRightOne() {
  for (int i = 0; i < size; ++i) {
    const std::uint32_t high = i + 1 < size ? limbs[i + 1] : 0;
    limbs[i] = (limbs[i] >> 1) | (high << 31);
  }
  // A one-bit shift can empty only the top limb.
  if (size > 0 && limbs[size - 1] == 0) {
    --size;
  }
}

// Comparing sizes first is valid only because every operation trims leading zero limbs.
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

// The scratch array has kLimbs + 1 limbs because a.size + b.size limbs may still trim to kLimbs.
// Working in scratch also lets out be the same object as a or b.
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
    // This position is untouched by earlier rows, so it is assigned rather than added to.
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

// Digits on both sides of the separator go into the numerator, and scale counts each digit after
// it. Any other character before an e or E is skipped. With ',' as the separator, "12,5e2" gives
// 125 and scale -1 + 2 = 1, which yields 1250/1.
void TorExactNumber::setDecimal(const wchar_t* first, const wchar_t* last, wchar_t decimal) {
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
  // Flushes the last partial chunk; with 0 digits left this multiplies by 1 and adds 0.
  check(numerator_.multiplySmall(kPowersOfTen[chunkDigits], chunk));
  if (p < last) {
    ++p;
    bool negative = false;
    if (p < last && (*p == L'-' || *p == L'+')) {
      negative = *p++ == L'-';
    }
    long exponent = 0;
    for (; p < last && *p >= L'0' && *p <= L'9'; ++p) {
      // Later digits are dropped once the exponent has five digits; such exponents already fail
      // the bound in multiplyByPowerOfTen.
      if (exponent < 100000) {
        exponent = exponent * 10 + (*p - L'0');
      }
    }
    scale += static_cast<int>(negative ? -exponent : exponent);
  }
  // A zero value skips scaling, so a huge exponent on 0 does not overflow.
  if (numerator_.size != 0) {
    multiplyByPowerOfTen(scale);
  }
}

// The sum of an overflowed operand is overflowed. Equal denominators add numerators only: 1/10 +
// 3/10 gives 4/10.
void TorExactNumber::add(const TorExactNumber& other) {
  overflowed_ = overflowed_ || other.overflowed_;
  if (other.isZero() || overflowed_) {
    return;
  }
  if (isZero()) {
    *this = other;
    return;
  }
  if (denominator_.compare(other.denominator_) == 0) {
    check(numerator_.add(other.numerator_));
    return;
  }
  // a/b + c/d = (a d + c b) / (b d)
  Big left;
  Big right;
  Big denominator;
  // The result is assigned only when all four steps succeed, leaving the old value otherwise.
  if (check(Big::product(numerator_, other.denominator_, left)) &&
      check(Big::product(other.numerator_, denominator_, right)) && check(left.add(right)) &&
      check(Big::product(denominator_, other.denominator_, denominator))) {
    numerator_ = left;
    denominator_ = denominator;
  }
}

void TorExactNumber::multiply(std::uint64_t numerator, std::uint64_t denominator) {
  check(numerator_.multiply64(numerator));
  check(denominator_.multiply64(denominator));
}

// A negative exponent scales the denominator. A power of ten needs about 3.32 bits per digit, so
// anything past the bound overflows without trying.
void TorExactNumber::multiplyByPowerOfTen(int exponent) {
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

void TorExactNumber::multiplyByPowerOfTwo(int exponent) {
  check((exponent >= 0 ? numerator_ : denominator_).shiftLeft(exponent >= 0 ? exponent : -exponent));
}

void TorExactNumber::divide(const TorExactNumber& other) {
  overflowed_ = overflowed_ || other.overflowed_;
  Big numerator;
  Big denominator;
  if (!overflowed_ && check(Big::product(numerator_, other.denominator_, numerator)) &&
      check(Big::product(denominator_, other.numerator_, denominator))) {
    numerator_ = numerator;
    denominator_ = denominator;
  }
}

// Reduces the numerator modulo denominator x modulus, which takes the value modulo modulus over
// the same denominator. 7/2 modulo 3: the period is 6 and the numerator becomes 1, giving 1/2. The
// period is first aligned to the numerator's top bit, then the loop subtracts and halves shift + 1
// times.
void TorExactNumber::reduceModulo(std::uint64_t modulus) {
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

// Requires n < d x 2^bits. It returns up to 64 quotient bits and leaves the remainder in n.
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

double TorExactNumber::toDouble() const {
  if (overflowed_ || numerator_.size == 0) {
    return 0.0;
  }
  // Integers of up to 53 bits are doubles: one division rounds correctly.
  if (numerator_.fitsIn53Bits() && denominator_.fitsIn53Bits()) {
    return static_cast<double>(numerator_.low64()) / static_cast<double>(denominator_.low64());
  }
  // The quotient scaled to 55 or 56 bits: 53 for the result, a rounding bit,
  // and the rest of the division as the sticky bit.
  const int scale = 55 - (numerator_.bitLength() - denominator_.bitLength());
  Big n = numerator_;
  Big d = denominator_;
  if (!(scale >= 0 ? n.shiftLeft(scale) : d.shiftLeft(-scale))) {
    // A failed numerator shift means a positive scale and a tiny value; a failed denominator shift
    // means a huge one.
    return scale >= 0 ? 0.0 : HUGE_VAL;  // past every double: below the least, above the largest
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
    // 57 bits cover every quotient below 2^56.
    quotient = divideBits(n, d, 57);
    sticky = n.size != 0;
  }
  const int quotientBits = bitsOf(quotient);
  // The value is quotient x 2^-scale; its leading bit has the exponent below.
  const int leading = quotientBits - 1 - scale;
  // 53 kept bits in the normal range; at the subnormal floor the lowest kept bit is fixed at
  // 2^-1074.
  const int lowestKept = leading - 52 > -1074 ? leading - 52 : -1074;
  // Quotient bits below the lowest kept one. With 56 quotient bits and scale s, leading is 55 - s,
  // lowestKept is 3 - s, and dropped is 3.
  const int dropped = lowestKept + scale;
  if (dropped > quotientBits) {
    return 0.0;  // under half the least subnormal
  }
  std::uint64_t mantissa = dropped >= 64 ? 0 : quotient >> dropped;
  const std::uint64_t rest = dropped >= 64 ? quotient : quotient & ((std::uint64_t{1} << dropped) - 1);
  const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
  // Round half to even, where the sticky remainder breaks a tie upward.
  if (rest > half || (rest == half && (sticky || (mantissa & 1) != 0))) {
    ++mantissa;
  }
  // Rounding can carry the mantissa to 2^53; ldexp still gives the exact power of two.
  return std::ldexp(static_cast<double>(mantissa), lowestKept);
}

// Looks for the fewest decimals, up to 17, that make the factor an integer below 2^53 which
// divides back to the same double. For 2.5, step 0 fails and step 1 gives 25 with decimalExponent
// -1. Otherwise the 53-bit binary mantissa is exact: numerator x 2^binaryExponent.
TorExactNumber::Factor TorExactNumber::factorOf(double factor) {
  Factor exact;
  double scaled = factor;
  for (int decimals = 0; decimals <= 17; ++decimals) {
    if (scaled < 9007199254740992.0 && scaled == std::floor(scaled) &&
        (decimals == 0 || scaled / std::pow(10.0, decimals) == factor)) {
      exact.numerator = static_cast<std::uint64_t>(scaled);
      exact.decimalExponent = -decimals;
      return exact;
    }
    scaled = factor * std::pow(10.0, decimals + 1);
  }
  int exponent = 0;
  const double mantissa = std::frexp(factor, &exponent);
  exact.numerator = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
  exact.binaryExponent = exponent - 53;
  return exact;
}

void TorExactNumber::multiply(const Factor& factor) {
  multiply(factor.numerator);
  multiplyByPowerOfTen(factor.decimalExponent);
  multiplyByPowerOfTwo(factor.binaryExponent);
}

// The inverse of multiply: the numerator goes to the denominator and both exponents are negated.
void TorExactNumber::divide(const Factor& factor) {
  multiply(1, factor.numerator);
  multiplyByPowerOfTen(-factor.decimalExponent);
  multiplyByPowerOfTwo(-factor.binaryExponent);
}
