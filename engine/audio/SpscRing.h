#pragma once
// A fixed ring that hands values from one producer thread (the game) to one consumer thread (the audio
// callback) without locks or allocation. The producer stages values and publishes them in one step, so the
// consumer sees either none or all of a batch: the sounds asked for in one frame start on the same sample.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace engine {

template <class T, size_t N>
class SpscRing {
    static_assert(N > 0 && (N & (N - 1)) == 0, "SpscRing: N must be a power of two");

public:
    /// Producer: adds a value to the unpublished batch; false when the ring is full (the value is dropped).
    bool Stage(const T& value) {
        if (staged_ - head_.load(std::memory_order_acquire) >= N) return false;
        slots_[staged_ & (N - 1)] = value;
        ++staged_;
        return true;
    }
    /// Producer: makes every staged value visible to the consumer at once.
    void Publish() { tail_.store(staged_, std::memory_order_release); }
    /// Producer: values staged but not yet published.
    size_t unpublished() const { return static_cast<size_t>(staged_ - tail_.load(std::memory_order_relaxed)); }

    /// Consumer: calls `fn` on every published value, oldest first, and frees their slots.
    template <class Fn>
    void Drain(Fn&& fn) {
        const uint64_t tail = tail_.load(std::memory_order_acquire);
        uint64_t head = head_.load(std::memory_order_relaxed);
        for (; head != tail; ++head) fn(slots_[head & (N - 1)]);
        head_.store(head, std::memory_order_release);
    }

private:
    std::array<T, N> slots_{};
    alignas(64) std::atomic<uint64_t> head_{0};  // next value the consumer reads
    alignas(64) std::atomic<uint64_t> tail_{0};  // end of the published values
    uint64_t staged_ = 0;                        // producer only: end of the staged values
};

}  // namespace engine
