// Counts the heap allocations made on this thread while an AllocationCounter is alive: the
// test binary replaces the global operator new (AllocationCounter.cpp) to count them.
#pragma once

#include <cstddef>

namespace pm::test {

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    // Allocations since this counter began.
    size_t count() const;

private:
    size_t start_;
    bool outer_;
};

}  // namespace pm::test
