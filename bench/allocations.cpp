// Allocation counter: the process's malloc family and operator new replaced by counting pass-throughs
// to the C library's own allocator. A call counts as the game's when its return address lies in this
// executable's code, which holds the game's library linked in statically; anything a shared library
// allocates (Mesa, SDL, libstdc++) counts as the libraries'.
#include "bench/allocations.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <new>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* block);

// Bounds of this executable's code, set by the linker.
extern const char __executable_start;
extern const char etext;
}

// Named, so that the instruction counts can tell these from the game's own functions.
namespace allocationCounter {

std::atomic<bool> counting{false};
std::atomic<int64_t> gameCalls{0};
std::atomic<int64_t> libraryCalls{0};

void countCall(const void* caller)
{
    if (!counting.load(std::memory_order_relaxed))
        return;
    const char* at = static_cast<const char*>(caller);
    if (at >= &__executable_start && at < &etext)
        gameCalls.fetch_add(1, std::memory_order_relaxed);
    else
        libraryCalls.fetch_add(1, std::memory_order_relaxed);
}

void* allocateOrThrow(size_t size)
{
    void* block = __libc_malloc(size ? size : 1);
    if (!block)
        throw std::bad_alloc();
    return block;
}

}  // namespace allocationCounter

void startCountingAllocations()
{
    allocationCounter::gameCalls = 0;
    allocationCounter::libraryCalls = 0;
    allocationCounter::counting = true;
}

AllocationCount stopCountingAllocations()
{
    allocationCounter::counting = false;
    return {allocationCounter::gameCalls.load(), allocationCounter::libraryCalls.load()};
}

extern "C" {

void* malloc(size_t size)
{
    allocationCounter::countCall(__builtin_return_address(0));
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size)
{
    allocationCounter::countCall(__builtin_return_address(0));
    return __libc_calloc(count, size);
}

void* realloc(void* block, size_t size)
{
    allocationCounter::countCall(__builtin_return_address(0));
    return __libc_realloc(block, size);
}

void* memalign(size_t alignment, size_t size)
{
    allocationCounter::countCall(__builtin_return_address(0));
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size)
{
    allocationCounter::countCall(__builtin_return_address(0));
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** block, size_t alignment, size_t size)
{
    allocationCounter::countCall(__builtin_return_address(0));
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    void* got = __libc_memalign(alignment, size);
    if (!got)
        return ENOMEM;
    *block = got;
    return 0;
}

void free(void* block)
{
    __libc_free(block);
}

}  // extern "C"

void* operator new(size_t size)
{
    allocationCounter::countCall(__builtin_return_address(0));
    return allocationCounter::allocateOrThrow(size);
}

void* operator new[](size_t size)
{
    allocationCounter::countCall(__builtin_return_address(0));
    return allocationCounter::allocateOrThrow(size);
}

void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    allocationCounter::countCall(__builtin_return_address(0));
    return __libc_malloc(size ? size : 1);
}

void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    allocationCounter::countCall(__builtin_return_address(0));
    return __libc_malloc(size ? size : 1);
}

void operator delete(void* block) noexcept { __libc_free(block); }
void operator delete[](void* block) noexcept { __libc_free(block); }
void operator delete(void* block, size_t) noexcept { __libc_free(block); }
void operator delete[](void* block, size_t) noexcept { __libc_free(block); }
