// The module table: every module's initialisation and finalisation entry, in initialisation
// order, and the count of entries whose initialisation has begun.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

struct TModuleEntry {
    std::string_view Name;
    void (*Initialization)() = nullptr;
    void (*Finalization)() = nullptr;
};

// Runs every initialisation entry in order. When one raises, finalises every begun entry (the
// failing one included) and raises the same exception again.
void InitializeModules(std::span<const TModuleEntry> table);
// Finalises the begun entries, the last begun first. When one raises, finalises the rest and then
// raises the first exception again. Does nothing when no table was initialised.
void FinalizeModules();
// Entries begun so far (0 when the library is loaded and again after finalisation).
int BegunModuleCount();

// The counter of a form module: each body runs at most once, on the entry that takes the counter
// from 0 to -1 (initialisation) and on the one that brings it back to 0 (finalisation).
class TModuleCounter {
public:
    template <class F>
    void Initialization(F&& body) {
        if (Step(-1) == -1) body();
    }
    template <class F>
    void Finalization(F&& body) {
        if (Step(+1) == 0) body();
    }
    int32_t Value() const { return FValue; }

private:
    // Signed 32-bit arithmetic that wraps instead of overflowing.
    int32_t Step(int32_t delta) {
        FValue = static_cast<int32_t>(static_cast<uint32_t>(FValue) + static_cast<uint32_t>(delta));
        return FValue;
    }
    int32_t FValue = 0;
};
