// What the program does with raw numbers beside arithmetic: magnitudes,
// roundings, decimal exponents and texts, conversions. The x87 core asks
// the C library, as it always has; the software core computes the same
// exactly (the C library's long double functions are correctly rounded
// where it matters here: texts, roundings, powers of ten).
#pragma once

#include <cstdint>
#include <string>

#include "runtime/Unit.h"

#if !defined(GRAFICI_CORE_SOFTWARE)
#include <charconv>
#include <cmath>
#endif

namespace rt {

#if defined(GRAFICI_CORE_SOFTWARE)

Raw Abs(Raw x);
bool IsFinite(Raw x);
bool SignBit(Raw x);
Raw Infinity();
// floor, ceil and nearbyint (ties to even).
Raw Floor(Raw x);
Raw Ceil(Raw x);
Raw NearbyInt(Raw x);
// floor(log10 |x|): -infinity for 0.
Raw Log10Floor(Raw x);
// 10^k for an integral k, correctly rounded.
Raw Pow10(Raw k);
// base^exponent (a zoom factor): exact steps for an integral exponent.
Raw Pow(Raw base, Raw exponent);
// Truncated towards zero; out of range, INT32_MIN.
int ToInt(Raw x);
double ToDouble(Raw x);
Raw FromDouble(double x);  // exactly
// "%.<precision>Le", as std::to_chars writes it in scientific form.
std::string ScientificText(Raw x, int precision);
// digits x 10^power, rounded once (digits an integer).
Raw TimesPowerOfTen(Raw digits, std::int64_t power);

#else

inline Raw Abs(Raw x) { return std::fabs(x); }
inline bool IsFinite(Raw x) { return std::isfinite(x); }
inline bool SignBit(Raw x) { return std::signbit(x); }
inline Raw Infinity() { return INFINITY; }
inline Raw Floor(Raw x) { return std::floor(x); }
inline Raw Ceil(Raw x) { return std::ceil(x); }
inline Raw NearbyInt(Raw x) { return std::nearbyint(x); }
inline Raw Log10Floor(Raw x) { return std::floor(std::log10(x)); }
inline Raw Pow10(Raw k) { return std::pow(10.0L, k); }
inline Raw Pow(Raw base, Raw exponent) { return std::pow(base, exponent); }
inline int ToInt(Raw x) { return static_cast<int>(x); }
inline double ToDouble(Raw x) { return static_cast<double>(x); }
inline Raw FromDouble(double x) { return x; }
std::string ScientificText(Raw x, int precision);
Raw TimesPowerOfTen(Raw digits, std::int64_t power);

#endif

}  // namespace rt
