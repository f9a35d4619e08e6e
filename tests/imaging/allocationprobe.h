#pragma once
// Watches the allocations made through operator new (the image library's
// pictures) and, outside AddressSanitizer builds, malloc (Qt's images) while a
// probe lives, so that a test can show that a hostile file or card was refused
// before its memory was asked for. Linking this file replaces the program's
// global operator new and delete and its malloc, calloc and realloc.
#include <cstddef>

class AllocationProbe {
public:
    AllocationProbe();
    ~AllocationProbe();
    AllocationProbe(const AllocationProbe &) = delete;
    AllocationProbe &operator=(const AllocationProbe &) = delete;

    // The largest single request since the probe was made, in bytes.
    size_t largest() const;
};

constexpr size_t MegaByte = 1024 * 1024;
