// Heap allocations of the whole benchmark program, every thread and every library, counted
// by an interposed malloc family (operator new included, through malloc). Benchmarks read
// the count before and after the frames they look at; a running scene should allocate
// nothing per frame once its buffers have reached their size.
#pragma once

namespace bench {

// Blocks allocated or resized through malloc, calloc, realloc, memalign, aligned_alloc,
// posix_memalign or operator new since the program started.
long long allocations();

}  // namespace bench
