// Heap allocations of the whole benchmark program, counted by a replaced global operator
// new. Benchmarks read the count before and after the frames they look at; a running
// scene should allocate nothing per frame once its buffers have reached their size.
#pragma once

namespace bench {

// Allocations made through operator new (every form) since the program started.
long long allocations();

}  // namespace bench
