// Decimal texts of the software core's values, as the C library writes
// and reads the x87's long double: exact digits, rounded to nearest with
// ties to even.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/soft/Float80.h"

namespace rt::soft {

// printf's "%.<precision>Le": "-1.250e+02", "0.000e+00", "inf", "nan".
std::string Scientific(Float80 x, int precision);

// integer x 10^power rounded once (denormals and 0 below the range,
// infinity with the overflow flag beyond it), as strtold reads the
// integer's digits with the exponent.
Float80 TimesPowerOfTen(Float80 integer, std::int64_t power, std::uint16_t& status);

// floor(log10 |x|), exactly, for a finite nonzero x.
int DecimalExponent(Float80 x);

}  // namespace rt::soft
