#include "engine/scene/BlockPool.h"

#include <array>
#include <new>

namespace engine::blockpool {

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer every block goes to the heap and back, so that a use after free is still caught.
void* Take(std::size_t size) { return ::operator new(size ? size : 1); }
void Give(void* block, std::size_t) noexcept { ::operator delete(block); }
#else
namespace {

struct FreeBlock {
    FreeBlock* next;
};

struct SizeList {
    FreeBlock* first = nullptr;
    std::size_t count = 0;
};

constexpr std::size_t kSizes = kLargest / kGrain;
using Lists = std::array<SizeList, kSizes>;

// Each thread has its own lists (a block freed on another thread joins that thread's). The pointer and the
// flag are plain, so that they can still be read after the thread's cleanup: a component freed by a static's
// destructor at exit goes straight to the heap.
thread_local Lists* tLists = nullptr;
thread_local bool tGone = false;

struct Cleanup {
    ~Cleanup() {
        if (tLists)
            for (SizeList& list : *tLists)
                while (FreeBlock* b = list.first) {
                    list.first = b->next;
                    ::operator delete(b);
                }
        delete tLists;
        tLists = nullptr;
        tGone = true;
    }
};
thread_local Cleanup tCleanup;

Lists* ListsHere() {
    if (!tLists && !tGone) {
        static_cast<void>(&tCleanup);  // registers the cleanup for this thread
        tLists = new Lists();
    }
    return tLists;
}

std::size_t Rounded(std::size_t size) { return (size + kGrain - 1) / kGrain * kGrain; }

}  // namespace

void* Take(std::size_t size) {
    const std::size_t bytes = Rounded(size ? size : 1);
    Lists* lists = bytes <= kLargest ? ListsHere() : nullptr;
    if (!lists) return ::operator new(bytes);
    SizeList& list = (*lists)[bytes / kGrain - 1];
    if (FreeBlock* b = list.first) {
        list.first = b->next;
        --list.count;
        return b;
    }
    return ::operator new(bytes);
}

void Give(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t bytes = Rounded(size ? size : 1);
    Lists* lists = bytes <= kLargest ? ListsHere() : nullptr;
    if (!lists || (*lists)[bytes / kGrain - 1].count >= kKept) {
        ::operator delete(block);
        return;
    }
    SizeList& list = (*lists)[bytes / kGrain - 1];
    list.first = new (block) FreeBlock{list.first};
    ++list.count;
}
#endif

}  // namespace engine::blockpool
