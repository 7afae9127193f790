/*
 * Replaces the program's global operator new and delete so that allocations can be counted for
 * each thread. Every form of new goes through one of two helpers that raise the thread's counter,
 * and AllocCounter::count() reads it. Memory comes from malloc or aligned_alloc, both of which
 * free() accepts, so every delete can be the same call.
 */
#include "bench/alloc_counter.h"

#include <cstdlib>
#include <new>

namespace {

// Per thread: a measured call counts its own allocations, not those of the solver or the
// writers working beside it.
thread_local uint64_t t_allocs = 0;

// Counts a request once, however many tries it takes. A size of 0 becomes 1 because malloc(0) may
// return null, which new must not. After a failure the installed handler may release memory, and
// the loop tries again; with no handler it throws.
void* allocate(std::size_t size) {
    ++t_allocs;
    if (size == 0) size = 1;
    while (true) {
        if (void* p = std::malloc(size)) return p;
        std::new_handler h = std::get_new_handler();
        if (!h) throw std::bad_alloc();
        h();
    }
}

// Rounds up to whole alignments: 100 bytes at alignment 64 become 128, and 0 bytes become 64.
void* allocateAligned(std::size_t size, std::align_val_t align) {
    ++t_allocs;
    const std::size_t a = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (size + a - 1) / a * a;
    void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded);
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

namespace tf::bench {
// A running total for the calling thread; the count for a stretch of code is the difference
// between two readings.
uint64_t AllocCounter::count() {
    return t_allocs;
}
}  // namespace tf::bench

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // An exception leaving a noexcept function would end the program, so failure becomes null
    // here.
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t a) {
    return allocateAligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return allocateAligned(size, a);
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    try {
        return allocateAligned(size, a);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    try {
        return allocateAligned(size, a);
    } catch (...) {
        return nullptr;
    }
}

// Releases are not counted.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
// free() needs neither size nor alignment, so both are ignored.
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
