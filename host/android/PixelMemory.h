// The window's pixel memory: zeroed pages straight from the kernel, in huge pages where it allows,
// so a new window costs no clearing pass and its first frame a handful of page faults, not thousands.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

class TPixelMemory {
public:
    TPixelMemory() = default;
    // `count` pixels, all zero (transparent black).
    explicit TPixelMemory(size_t count) : FCount(count) {
        if (count == 0) return;
        const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        const size_t bytes = (count * sizeof(uint32_t) + page - 1) / page * page;  // whole pages, to trim at
        // Ask for a huge page's worth more, to start the pixels on a huge-page boundary.
        const size_t mapped = bytes + HugePage;
        void* base = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (base == MAP_FAILED) throw std::bad_alloc();
        const uintptr_t start = (reinterpret_cast<uintptr_t>(base) + HugePage - 1) & ~(HugePage - 1);
        const size_t head = start - reinterpret_cast<uintptr_t>(base);
        if (head) munmap(base, head);
        const size_t tail = mapped - head - bytes;
        if (tail) munmap(reinterpret_cast<void*>(start + bytes), tail);
        FPixels = reinterpret_cast<uint32_t*>(start);
        FBytes = bytes;
        madvise(FPixels, FBytes, MADV_HUGEPAGE);  // only a hint: without it, ordinary pages
    }
    ~TPixelMemory() {
        if (FPixels) munmap(FPixels, FBytes);
    }
    TPixelMemory(TPixelMemory&& other) noexcept { Swap(other); }
    TPixelMemory& operator=(TPixelMemory&& other) noexcept {
        TPixelMemory(std::move(other)).Swap(*this);
        return *this;
    }

    uint32_t* data() { return FPixels; }
    const uint32_t* data() const { return FPixels; }
    size_t size() const { return FCount; }

private:
    static constexpr uintptr_t HugePage = 2u << 20;
    uint32_t* FPixels = nullptr;
    size_t FCount = 0, FBytes = 0;

    void Swap(TPixelMemory& other) noexcept {
        std::swap(FPixels, other.FPixels);
        std::swap(FCount, other.FCount);
        std::swap(FBytes, other.FBytes);
    }
};
