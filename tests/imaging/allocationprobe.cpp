/*
 * Records the largest single memory request made while at least one AllocationProbe is alive.
 * Global operator new and delete are routed to malloc and free, and outside AddressSanitizer
 * builds malloc, calloc and realloc forward to the C library's own functions after noting each
 * size. Creating a probe resets the recorded maximum and raises a live count, and sizes are noted
 * only while that count is above zero.
 */
#include "tests/imaging/allocationprobe.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<int> probes{0};
std::atomic<size_t> largestRequest{0};

void note(size_t size) noexcept
{
    if (probes.load(std::memory_order_relaxed) == 0)
        return;
    size_t seen = largestRequest.load(std::memory_order_relaxed);
    // The maximum is only ever raised: on a failed exchange, seen is reloaded, so a larger
    // concurrent value ends the loop.
    while (size > seen && !largestRequest.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
    }
}

void *allocate(size_t size)
{
    note(size);
    // A zero-byte request asks malloc for one byte, so a successful new never returns null.
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void *allocateOrNull(size_t size) noexcept
{
    note(size);
    return std::malloc(size ? size : 1);
}

} // namespace

AllocationProbe::AllocationProbe()
{
    // A probe created inside another one clears the outer probe's record.
    largestRequest = 0;
    ++probes;
}

AllocationProbe::~AllocationProbe()
{
    --probes;
}

size_t AllocationProbe::largest() const
{
    return largestRequest.load();
}

void *operator new(size_t size) { return allocate(size); }
void *operator new[](size_t size) { return allocate(size); }
void *operator new(size_t size, const std::nothrow_t &) noexcept { return allocateOrNull(size); }
void *operator new[](size_t size, const std::nothrow_t &) noexcept { return allocateOrNull(size); }
void operator delete(void *p) noexcept { std::free(p); }
void operator delete[](void *p) noexcept { std::free(p); }
void operator delete(void *p, size_t) noexcept { std::free(p); }
void operator delete[](void *p, size_t) noexcept { std::free(p); }
void operator delete(void *p, const std::nothrow_t &) noexcept { std::free(p); }
void operator delete[](void *p, const std::nothrow_t &) noexcept { std::free(p); }

// Without AddressSanitizer (which has its own malloc) the C allocator is
// watched as well: Qt's images and containers allocate through it.
#if !defined(__SANITIZE_ADDRESS__)
extern "C" {
void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *p, size_t size);

void *malloc(size_t size)
{
    note(size);
    return __libc_malloc(size);
}

void *calloc(size_t count, size_t size)
{
    note(count * size);
    return __libc_calloc(count, size);
}

void *realloc(void *p, size_t size)
{
    note(size);
    return __libc_realloc(p, size);
}
}
#endif
