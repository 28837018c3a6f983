#pragma once

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#else
#include <cmath>
#endif

namespace drainage {

// The square root rounded once, to the nearest 64-bit float. On x86 the SSE2
// instruction gives exactly that at every optimisation level, whatever the C
// runtime: a library sqrt need not (mingw-w64's forms the root in the 80-bit
// x87 unit and rounds a second time), and a compiler calls the library wherever
// it does not inline the instruction, at -O0 for one. Elsewhere the hardware
// instruction behind std::sqrt rounds once too.
inline double RoundedSquareRoot(double x) {
#if defined(__SSE2__) || defined(_M_X64)
    const __m128d v = _mm_set_sd(x);
    return _mm_cvtsd_f64(_mm_sqrt_sd(v, v));
#else
    return std::sqrt(x);
#endif
}

} // namespace drainage
