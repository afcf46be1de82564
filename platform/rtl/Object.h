// The root of every platform and system class, with intrusive counted references.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

class TClass;

class TObject {
public:
    TObject();
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject();

    // The class descriptor of the object's own class; every class overrides it (DECLARE_CLASS).
    virtual const TClass& ClassType() const;
    static const TClass ClassInfo;
    const std::string& ClassName() const;
    bool InheritsFrom(const TClass& cls) const;

    // Runs the destruction logic at once; the memory goes with the last counted reference.
    // A second call does nothing.
    void DisposeOf();
    bool Disposed() const { return FDisposed; }

    void _AddRef() { ++FRefCount; }
    void _Release();
    int32_t RefCount() const { return FRefCount; }

    // Objects alive in memory (constructed and not yet freed); tests use it to find leaks and growth.
    static std::size_t LiveCount();

protected:
    // The destructor body in the platform's sense: each class tears down its own state here and
    // calls its parent's Destroy last. Runs once, from DisposeOf or from the last release.
    virtual void Destroy() {}

private:
    int32_t FRefCount = 0;
    bool FDisposed = false;
};

// Declares the class descriptor of a class; define it in the .cpp with the class's table.
#define DECLARE_CLASS()            \
public:                            \
    static const TClass ClassInfo; \
    const TClass& ClassType() const override { return ClassInfo; }

// An owning counted reference. Copying shares ownership; the object's memory goes with the last.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : FObject(object) {
        if (FObject) FObject->_AddRef();
    }
    Ref(const Ref& other) : Ref(other.FObject) {}
    Ref(Ref&& other) noexcept : FObject(std::exchange(other.FObject, nullptr)) {}
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}
    template <class U>
    Ref(Ref<U>&& other) noexcept : FObject(static_cast<T*>(other.Detach())) {}
    ~Ref() { Reset(); }

    Ref& operator=(const Ref& other) {
        Ref(other).Swap(*this);
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        Ref(std::move(other)).Swap(*this);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }

    // Empties the reference first, then drops what it held, so code run by the release sees it empty.
    void Reset() {
        if (T* old = std::exchange(FObject, nullptr)) old->_Release();
    }
    T* Get() const { return FObject; }
    T* operator->() const { return FObject; }
    T& operator*() const { return *FObject; }
    explicit operator bool() const { return FObject != nullptr; }
    void Swap(Ref& other) noexcept { std::swap(FObject, other.FObject); }
    // Hands the count to the caller without releasing it.
    T* Detach() { return std::exchange(FObject, nullptr); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.FObject == b.FObject; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.FObject == nullptr; }

private:
    T* FObject = nullptr;
};

// The checked cast of the platform ("as"): empty when the object is not of that class.
template <class T, class U>
Ref<T> As(const Ref<U>& object) {
    return Ref<T>(dynamic_cast<T*>(object.Get()));
}

// DisposeOf that ignores an empty reference.
template <class T>
void DisposeOf(const Ref<T>& object) {
    if (object) object->DisposeOf();
}
inline void DisposeOf(TObject* object) {
    if (object) object->DisposeOf();
}
