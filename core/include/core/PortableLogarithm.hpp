#pragma once

namespace drainage {

// The natural logarithm and the exponential from additions, multiplications and
// divisions alone, so that they give the same bits under every C runtime: the
// mathematics libraries of two runtimes may round log and exp differently, and
// a root solved through them would then differ in its last bits. Each is within
// a few units in the last place of the true value.

// ln x for a finite x above 0; raises CalculationFailure for 0 (a pole), a
// negative number or a NaN (invalid) and gives +infinity for +infinity.
double NaturalLog(double x);

// e^x; gives 0 below about -708 (where e^x leaves the normal range) and raises
// CalculationFailure on overflow (above about 709.78) or a NaN.
double Exponential(double x);

} // namespace drainage
