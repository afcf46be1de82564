#include "platform/rtl/Object.h"

#include "platform/rtl/Class.h"

namespace {
std::size_t GLiveObjects = 0;
}

const TClass TObject::ClassInfo{"TObject", nullptr, nullptr};

TObject::TObject() { ++GLiveObjects; }

TObject::~TObject() { --GLiveObjects; }

const TClass& TObject::ClassType() const { return ClassInfo; }

const std::string& TObject::ClassName() const { return ClassType().Name(); }

bool TObject::InheritsFrom(const TClass& cls) const { return ClassType().InheritsFrom(cls); }

std::size_t TObject::LiveCount() { return GLiveObjects; }

void TObject::DisposeOf() {
    if (FDisposed) return;
    FDisposed = true;
    // Hold the object while its destruction runs: code inside may take and drop references.
    ++FRefCount;
    Destroy();
    _Release();
}

void TObject::_Release() {
    if (--FRefCount > 0) return;
    if (!FDisposed) {
        FDisposed = true;
        FRefCount = 1;
        Destroy();
        if (--FRefCount > 0) return;  // something kept a reference while it was destroyed
    }
    delete this;
}
