#include "engine/scene/BlockPool.h"

#include <array>
#include <new>

namespace engine::blockpool {

namespace {

struct FreeBlock {
    FreeBlock* next;
};

struct SizeList {
    FreeBlock* first = nullptr;
    std::size_t count = 0;
};

constexpr std::size_t kSizes = kLargest / kGrain;

// Never destroyed: a component freed by a static's destructor at exit still finds its list.
std::array<SizeList, kSizes>& lists() {
    static auto* l = new std::array<SizeList, kSizes>();
    return *l;
}

std::size_t Rounded(std::size_t size) { return (size + kGrain - 1) / kGrain * kGrain; }

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer every block goes to the heap and back, so that a use after free is still caught.
void* Take(std::size_t size) { return ::operator new(size ? size : 1); }
void Give(void* block, std::size_t) noexcept { ::operator delete(block); }
#else
void* Take(std::size_t size) {
    const std::size_t bytes = Rounded(size ? size : 1);
    if (bytes > kLargest) return ::operator new(bytes);
    SizeList& list = lists()[bytes / kGrain - 1];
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
    if (bytes > kLargest) {
        ::operator delete(block);
        return;
    }
    SizeList& list = lists()[bytes / kGrain - 1];
    if (list.count >= kKept) {
        ::operator delete(block);
        return;
    }
    list.first = new (block) FreeBlock{list.first};
    ++list.count;
}
#endif

}  // namespace engine::blockpool
