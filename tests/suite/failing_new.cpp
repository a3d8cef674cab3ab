// A global operator new that can be told to fail, for the allocation tests.
// It lives alone in this file so that no caller is inlined against it.

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Allocations that still succeed; the one after them fails. Negative: all succeed.
std::atomic<int> allocations_left{-1};
}  // namespace

void fail_new_after(int successes) { allocations_left = successes; }

void* operator new(std::size_t size) {
    // Takes one of the allocations left, in one step, when they are counted.
    int left = allocations_left.load();
    while (left > 0 && !allocations_left.compare_exchange_weak(left, left - 1)) {
    }
    if (left == 0) {
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

// The other forms, each as the standard library's own defaults behave, so
// that every allocation pairs with a release of the same allocator, whatever
// form a caller (GoogleTest, the standard library) takes.
void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
    try {
        return ::operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return ::operator new(size, tag); }

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t /*size*/) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t& /*tag*/) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t /*size*/) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t& /*tag*/) noexcept { std::free(p); }
