#pragma once
// An allocator for buffers of samples: a large one gets pages of its own from the system and gives them
// straight back when it is freed; a small one comes from the usual heap.
//
//   std::vector<float, SamplePages<float>> made(length);   // a clip being made: freed once it is held
//
// Why not the heap for all: a clip is made in a float buffer of up to a few MB that is freed at once. Kept in
// the heap's pool, such a buffer stays resident after it is freed; given pages of its own by the heap, its
// freeing raises glibc's threshold for doing so, and from then on every thread's large buffers (pictures,
// the GL driver's) stay in the pool when freed. Pages mapped here are neither.
#include <cstddef>
#include <new>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#define BULWARK_SAMPLE_PAGES 1
#endif

namespace engine {

template <typename T>
struct SamplePages {
    using value_type = T;
    /// Buffers from this size on get pages of their own.
    static constexpr size_t kOwnPagesFrom = 64 * 1024;
#if BULWARK_SAMPLE_PAGES
#ifdef MAP_POPULATE
    // Every sample is written as soon as the buffer is made: its pages are mapped in at once, one call in
    // place of a fault on each.
    static constexpr int kFlags = MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE;
#else
    static constexpr int kFlags = MAP_PRIVATE | MAP_ANONYMOUS;
#endif
#endif

    SamplePages() = default;
    template <typename U>
    SamplePages(const SamplePages<U>&) {}

    T* allocate(size_t n) {
        const size_t bytes = n * sizeof(T);
#if BULWARK_SAMPLE_PAGES
        if (bytes >= kOwnPagesFrom) {
            void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, kFlags, -1, 0);
            if (p == MAP_FAILED) throw std::bad_alloc();
            return static_cast<T*>(p);
        }
#endif
        return static_cast<T*>(::operator new(bytes));
    }
    void deallocate(T* p, [[maybe_unused]] size_t n) {
#if BULWARK_SAMPLE_PAGES
        if (const size_t bytes = n * sizeof(T); bytes >= kOwnPagesFrom) {
            munmap(p, bytes);
            return;
        }
#endif
        ::operator delete(p);  // unsized: clang declares the sized form only with -fsized-deallocation
    }
    template <typename U>
    bool operator==(const SamplePages<U>&) const {
        return true;
    }
};

}  // namespace engine
