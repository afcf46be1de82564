/*
 * Runs the table's initialisations forwards and its finalisations backwards, with GBegun as the
 * shared mark of how far it got.
 */
#include "platform/rtl/Modules.h"

#include <exception>

namespace {
// Only a view: the caller's table must outlive FinalizeModules.
std::span<const TModuleEntry> GTable;
int GBegun = 0;
}  // namespace

void InitializeModules(std::span<const TModuleEntry> table) {
    GTable = table;
    GBegun = 0;
    for (const TModuleEntry& entry : table) {
        ++GBegun;  // counted before the call, so a failing entry is finalised too
        if (!entry.Initialization) continue;
        try {
            entry.Initialization();
        } catch (...) {
            std::exception_ptr failure = std::current_exception();
            try {
                FinalizeModules();
            } catch (...) {
                // the initialisation's exception is the one reported
            }
            std::rethrow_exception(failure);
        }
    }
}

void FinalizeModules() {
    std::exception_ptr failure;
    while (GBegun > 0) {
        // Lowered before the call, so an entry that raises, or calls back into here, is not
        // finalised twice; with three begun, index 2 goes first.
        --GBegun;
        const TModuleEntry& entry = GTable[static_cast<std::size_t>(GBegun)];
        if (!entry.Finalization) continue;
        try {
            entry.Finalization();
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    if (failure) std::rethrow_exception(failure);
}

int BegunModuleCount() { return GBegun; }
