// fsin, fcos and f2xm1 in software, by the unit's documented method:
// the argument reduced exactly, then the true function of the reduced
// argument correctly rounded.
//
// The function is evaluated in fixed point of N 64-bit words (a Taylor
// series by Horner's rule, every term's error bounded), then rounded; a
// result so close to a midpoint between two Float80 values that the
// bound cannot tell which side it lies on is evaluated again with more
// words (2, then 4, then 8).
#include <array>
#include <bit>
#include <cstdint>

#include "runtime/soft/Float80.h"
#include "runtime/soft/Rounding.h"

namespace rt::soft {

using x87::kC2;
using x87::kInvalid;

namespace {

// ---- fixed point of N words: value = integer x 2^-(64N - 2), below 4 ----

template <int N>
struct Fixed {
  static constexpr int kFractionBits = 64 * N - 2;
  std::array<std::uint64_t, N> w{};  // least significant word first

  static Fixed One() {
    Fixed f;
    f.w[N - 1] = std::uint64_t(1) << 62;
    return f;
  }
  bool IsZero() const {
    for (std::uint64_t v : w)
      if (v) return false;
    return true;
  }
};

template <int N>
Fixed<N> operator+(const Fixed<N>& a, const Fixed<N>& b) {
  Fixed<N> r;
  unsigned carry = 0;
  for (int i = 0; i < N; ++i) {
    const U128 s = U128(a.w[i]) + b.w[i] + carry;
    r.w[i] = static_cast<std::uint64_t>(s);
    carry = static_cast<unsigned>(s >> 64);
  }
  return r;
}

// a - b for a >= b.
template <int N>
Fixed<N> operator-(const Fixed<N>& a, const Fixed<N>& b) {
  Fixed<N> r;
  std::uint64_t borrow = 0;
  for (int i = 0; i < N; ++i) {
    const std::uint64_t d = a.w[i] - b.w[i] - borrow;
    borrow = (a.w[i] < b.w[i] || (a.w[i] == b.w[i] && borrow)) ? 1 : 0;
    r.w[i] = d;
  }
  return r;
}

// The full product of two N-word integers, 2N words.
template <int N>
std::array<std::uint64_t, 2 * std::size_t{N}> FullProduct(const std::array<std::uint64_t, N>& a,
                                                          const std::array<std::uint64_t, N>& b) {
  std::array<std::uint64_t, 2 * std::size_t{N}> p{};
  for (int i = 0; i < N; ++i) {
    std::uint64_t carry = 0;
    for (int j = 0; j < N; ++j) {
      const U128 t = U128(a[i]) * b[j] + p[i + j] + carry;
      p[i + j] = static_cast<std::uint64_t>(t);
      carry = static_cast<std::uint64_t>(t >> 64);
    }
    p[i + N] = carry;
  }
  return p;
}

// a x b, truncated to the fixed point.
template <int N>
Fixed<N> operator*(const Fixed<N>& a, const Fixed<N>& b) {
  const std::array<std::uint64_t, 2 * std::size_t{N}> p = FullProduct<N>(a.w, b.w);
  Fixed<N> r;  // p >> (64N - 2)
  for (int i = 0; i < N; ++i) {
    const std::uint64_t high = i + N < 2 * N ? p[i + N] : 0;
    r.w[i] = (p[i + N - 1] >> 62) | (high << 2);
  }
  return r;
}

template <int N>
Fixed<N> DivideBy(const Fixed<N>& a, std::uint64_t d) {
  Fixed<N> r;
  U128 rest = 0;
  for (int i = N - 1; i >= 0; --i) {
    const U128 part = (rest << 64) | a.w[i];
    r.w[i] = static_cast<std::uint64_t>(part / d);
    rest = part % d;
  }
  return r;
}

// The constants each width needs: 1/n! down to where it is 0, and ln 2.
template <int N>
struct Constants {
  static constexpr int kMost = 120;
  std::array<Fixed<N>, kMost> InverseFactorial;
  int Count = 0;  // how many 1/n! are nonzero
  Fixed<N> Ln2;

  Constants() {
    Fixed<N> term = Fixed<N>::One();
    for (int n = 0; n < kMost && !term.IsZero(); ++n) {
      if (n > 0) term = DivideBy(term, static_cast<std::uint64_t>(n));
      InverseFactorial[n] = term;
      Count = n + 1;
      if (term.IsZero()) Count = n;
    }
    // ln 2 = 2 atanh(1/3) = 2 sum (1/3)^(2j+1) / (2j+1).
    Fixed<N> power = DivideBy(Fixed<N>::One(), 3), sum;
    for (std::uint64_t j = 0; !power.IsZero(); ++j) {
      sum = sum + DivideBy(power, 2 * j + 1);
      power = DivideBy(power, 9);
    }
    Ln2 = sum + sum;
  }
};

template <int N>
const Constants<N>& ConstantsOf() {
  static const Constants<N> constants;
  return constants;
}

// A positive value to evaluate: Mantissa x 2^(Exponent - (64N - 1)), the
// mantissa's top bit set; Exponent < 0 (the value is below 1).
template <int N>
struct Argument {
  std::array<std::uint64_t, N> Mantissa{};
  int Exponent = 0;
};

// An N-word integer shifted right by `shift` bits (0 where it is all gone).
template <int M, int N>
std::array<std::uint64_t, N> ShiftedRight(const std::array<std::uint64_t, M>& v, int shift) {
  std::array<std::uint64_t, N> r{};
  const int words = shift / 64, bits = shift % 64;
  for (int i = 0; i < N; ++i) {
    const int from = i + words;
    if (from >= M) break;
    std::uint64_t value = v[from] >> bits;
    if (bits && from + 1 < M) value |= v[from + 1] << (64 - bits);
    r[i] = value;
  }
  return r;
}

// x^2 as the fixed point.
template <int N>
Fixed<N> Square(const Argument<N>& x) {
  // x^2 = m^2 x 2^(2E - 2(64N - 1)); in units of 2^-(64N - 2): m^2 >> (64N - 2E).
  const std::array<std::uint64_t, 2 * std::size_t{N}> p = FullProduct<N>(x.Mantissa, x.Mantissa);
  const int shift = 64 * N - 2 * x.Exponent;
  Fixed<N> z;
  if (shift < 128 * N) z.w = ShiftedRight<2 * N, N>(p, shift);
  return z;
}

// A result before its rounding: Sig x 2^(Exponent - 127) (the bits below
// Sig's cut off), within `Error` units of Sig's last bit either way.
struct Approximation {
  U128 Sig = 0;
  int Exponent = 0;
  std::uint64_t Error = 0;
};

// The top 128 bits of an integer of M words whose value is v x 2^scale.
template <int M>
Approximation Top128(const std::array<std::uint64_t, M>& v, int scale, std::uint64_t error) {
  static_assert(M >= 2);
  int top = M - 1;
  while (top > 0 && v[top] == 0) --top;
  const int bit = 64 * top + (63 - std::countl_zero(v[top]));  // the highest set bit
  Approximation a;
  const int shift = bit - 127;
  if (shift >= 0) {
    const std::array<std::uint64_t, 2> t = ShiftedRight<M, 2>(v, shift);
    a.Sig = (U128(t[1]) << 64) | t[0];
    // the error, in units of the 128-bit window, plus the truncation
    a.Error = (shift >= 64 ? 0 : (error >> shift)) + 1;
  } else {
    a.Sig = ((U128(v[1]) << 64) | v[0]) << -shift;
    a.Error = error << -shift;
  }
  a.Exponent = scale + bit;  // the top bit is worth 2^(scale + bit)
  return a;
}

// x x s, for the argument x and the fixed-point factor s (below 4), with
// s's error of `error` units.
template <int N>
Approximation TimesFactor(const Argument<N>& x, const Fixed<N>& s, std::uint64_t error) {
  const std::array<std::uint64_t, 2 * std::size_t{N}> p = FullProduct<N>(x.Mantissa, s.w);
  // m x s x 2^(E - (64N - 1) - (64N - 2)); the error in p's units is below
  // 2^(64N) x error.
  Approximation a = Top128<2 * N>(p, x.Exponent - (64 * N - 1) - (64 * N - 2), 0);
  const int bit = a.Exponent - (x.Exponent - (64 * N - 1) - (64 * N - 2));
  const int errorShift = bit - 127 - 64 * N;  // error x 2^(64N) in Sig's units
  if (errorShift >= 64)
    a.Error += 1;
  else if (errorShift >= 0)
    a.Error += (error >> errorShift) + 1;
  else
    a.Error += error << -errorShift;  // (-errorShift is a few bits: N = 2)
  return a;
}

// A fixed-point value as an approximation.
template <int N>
Approximation FromFixed(const Fixed<N>& v, std::uint64_t error) {
  return Top128<N>(v.w, -(64 * N - 2), error);
}

// Rounds where the error bound allows it (or where `force`d: as near a
// midpoint as the widest evaluation tells, the value is taken as found);
// false where it does not.
bool RoundIfClear(bool negative, const Approximation& a, bool force, Float80& result, std::uint16_t& status) {
  if (!force) {
    std::uint16_t ignored = 0;
    const U128 error = a.Error;
    if (a.Sig + error < a.Sig) return false;
    if (!(Round(negative, a.Exponent, a.Sig - error, ignored) == Round(negative, a.Exponent, a.Sig + error, ignored)))
      return false;
  }
  // Never exact where it gets here: the bits below are a sticky bit.
  result = Round(negative, a.Exponent, a.Sig | 1, status);
  return true;
}

// The series, evaluated at N words.
enum class Series { Sine, Cosine, Exp2Minus1Positive, Exp2Minus1Negative };

template <int N>
Approximation Evaluate(Series series, const Argument<N>& x) {
  const Constants<N>& c = ConstantsOf<N>();
  // Every term's truncations and the constants', and for 2^f - 1 the
  // error of f ln 2, with room to spare.
  constexpr std::uint64_t kError = 1u << 16;
  if (series == Series::Sine || series == Series::Cosine) {
    const Fixed<N> z = Square(x);
    const int offset = series == Series::Sine ? 1 : 0;
    int terms = (c.Count - offset) / 2;
    Fixed<N> t = c.InverseFactorial[2 * (terms - 1) + offset];
    for (int n = terms - 2; n >= 0; --n) t = c.InverseFactorial[2 * n + offset] - z * t;
    if (series == Series::Cosine) return FromFixed(t, kError);
    return TimesFactor(x, t, kError);
  }
  // 2^f - 1 = t (1 + t/2! + t^2/3! + ...), t = f ln 2 (x is |t| here).
  Fixed<N> z;
  z.w = ShiftedRight<N, N>(x.Mantissa, 1 - x.Exponent);  // |t| as the fixed point
  const int terms = c.Count - 1;                         // the coefficients 1/(n+1)!, n < terms
  Fixed<N> t = c.InverseFactorial[terms];
  for (int n = terms - 2; n >= 0; --n)
    t = series == Series::Exp2Minus1Positive ? c.InverseFactorial[n + 1] + z * t : c.InverseFactorial[n + 1] - z * t;
  return TimesFactor(x, t, kError);
}

// ---- the arguments ----

// A 128-bit magnitude R x 2^scale as an argument of N words.
template <int N>
Argument<N> ArgumentOf(U128 r, int scale) {
  Argument<N> a;
  const int lead = CountLeadingZeros(r);
  r <<= lead;
  a.Mantissa[N - 1] = static_cast<std::uint64_t>(r >> 64);
  a.Mantissa[N - 2] = static_cast<std::uint64_t>(r);
  // top bit worth 2^(scale + 127 - lead)
  a.Exponent = scale + 127 - lead;
  return a;
}

// t = |f| ln 2 as an argument of N words.
template <int N>
Argument<N> TimesLn2(const Unpacked& f) {
  const Fixed<N>& ln2 = ConstantsOf<N>().Ln2;
  std::array<std::uint64_t, N + 1> p{};
  std::uint64_t carry = 0;
  for (int i = 0; i < N; ++i) {
    const U128 t = U128(f.Significand) * ln2.w[i] + carry;
    p[i] = static_cast<std::uint64_t>(t);
    carry = static_cast<std::uint64_t>(t >> 64);
  }
  p[N] = carry;
  // p x 2^(e - 63 - (64N - 2)); its top 64N bits as the mantissa.
  int top = N;
  while (p[top] == 0) --top;
  const int bit = 64 * top + (63 - std::countl_zero(p[top]));
  Argument<N> a;  // p has some 64N + 61 bits: the mantissa its top 64N
  a.Mantissa = ShiftedRight<N + 1, N>(p, bit - (64 * N - 1));
  a.Exponent = bit + f.Exponent - 63 - (64 * N - 2);
  return a;
}

// The reduction: |x| = k (pi66 / 2) + r exactly, |r| <= pi66 / 4, in units
// of 2^-65 (pi66 / 2 is the odd 66-bit integer below times 2^-65).
constexpr U128 kHalfPi66 = (U128(0x3) << 64) | 0x243F6A8885A308D3;

struct Reduced {
  unsigned Quadrant = 0;   // k mod 4
  bool Negative = false;   // r's sign
  U128 Magnitude = 0;      // |r|, in units of 2^-65, or |x| itself below
  bool Unreduced = false;  // |x| < pi66 / 4: r is x, `Magnitude` unused
};

Reduced Reduce(const Unpacked& x) {
  Reduced r;
  if (x.Exponent < -1) {
    r.Unreduced = true;
    return r;
  }
  const U128 units = U128(x.Significand) << (x.Exponent + 2);  // |x| / 2^-65, exactly
  U128 k = units / kHalfPi66;
  U128 rest = units - k * kHalfPi66;
  if (rest > kHalfPi66 / 2) {  // nearer the next multiple (never a tie: the multiple is odd)
    ++k;
    rest = kHalfPi66 - rest;
    r.Negative = true;
  }
  if (k == 0) {
    r.Unreduced = true;
    return r;
  }
  r.Quadrant = static_cast<unsigned>(k & 3);
  r.Magnitude = rest;
  return r;
}

template <int N>
bool TryTrig(bool cosine, const Unpacked& x, const Reduced& reduced, bool force, Float80& result,
             std::uint16_t& status) {
  const Argument<N> argument = reduced.Unreduced ? ArgumentOf<N>(U128(x.Significand) << 64, x.Exponent - 127)
                                                 : ArgumentOf<N>(reduced.Magnitude, -65);
  // sin x, cos x from the reduced argument's quadrant
  const unsigned quadrant = (reduced.Quadrant + (cosine ? 1 : 0)) & 3;
  const bool useCosine = quadrant & 1;
  bool negative = quadrant >= 2;
  if (!useCosine && reduced.Negative) negative = !negative;  // sin(-r) = -sin r
  if (!cosine && x.Negative) negative = !negative;           // sin(-x) = -sin x
  const Approximation a = Evaluate<N>(useCosine ? Series::Cosine : Series::Sine, argument);
  return RoundIfClear(negative, a, force, result, status);
}

Float80 Trig(bool cosine, Float80 x, std::uint16_t& status) {
  if (x.IsNaN()) {
    return NaNOperand(x, status);
  }
  if (x.IsInfinite()) {
    status |= kInvalid;
    return kIndefinite;
  }
  if (x.IsZero()) return cosine ? kOne : x;
  const Unpacked u = Unpack(x);
  if (u.Exponent >= 63) {  // 2^63 or more: left as it is
    status |= kC2;
    return x;
  }
  const Reduced reduced = Reduce(u);
  Float80 result;
  if (!TryTrig<2>(cosine, u, reduced, false, result, status) && !TryTrig<4>(cosine, u, reduced, false, result, status))
    TryTrig<8>(cosine, u, reduced, true, result, status);
  return result;
}

template <int N>
bool TryExp2m1(const Unpacked& f, bool force, Float80& result, std::uint16_t& status) {
  const Argument<N> t = TimesLn2<N>(f);
  const Approximation a = Evaluate<N>(f.Negative ? Series::Exp2Minus1Negative : Series::Exp2Minus1Positive, t);
  return RoundIfClear(f.Negative, a, force, result, status);
}

}  // namespace

Float80 Sin(Float80 x, std::uint16_t& status) { return Trig(false, x, status); }
Float80 Cos(Float80 x, std::uint16_t& status) { return Trig(true, x, status); }

Float80 Exp2m1(Float80 f, std::uint16_t& status) {
  if (f.IsNaN()) {
    return NaNOperand(f, status);
  }
  if (f.IsInfinite()) return f.Negative() ? kOne.Negated() : f;
  if (f.IsZero()) return f;
  const Unpacked u = Unpack(f);
  if (u.Exponent >= 0 && !(u.Exponent == 0 && u.Significand == 0x8000000000000000)) {
    status |= kInvalid;  // |f| > 1: the unit leaves the result undefined
    return kIndefinite;
  }
  Float80 result;
  if (!TryExp2m1<2>(u, false, result, status) && !TryExp2m1<4>(u, false, result, status))
    TryExp2m1<8>(u, true, result, status);
  return result;
}

}  // namespace rt::soft
