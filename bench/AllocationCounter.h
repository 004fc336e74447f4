#pragma once
// Counts heap allocations made through the global operator new of the benchmark program, so
// that a benchmark can report allocations per steady-state frame.
#include <cstdint>

namespace bench {
uint64_t allocationCount();
}
