// TComponent: a named object with an owner that destroys it, and a list of components it owns.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Class.h"
#include "platform/rtl/Object.h"

enum class TOperation { opInsert, opRemove };

class TComponent : public TObject {
    DECLARE_CLASS()
public:
    TComponent() = default;

    // The constructor in the platform's sense: sets the owner (once) and lets the class build
    // itself. A factory-made instance is always constructed through Create before use.
    virtual void Create(TComponent* owner);

    // Makes and constructs an instance of `cls` owned by `owner`.
    static Ref<TComponent> CreateInstance(const TClass& cls, TComponent* owner);

    const std::string& Name() const { return FName; }
    virtual void SetName(std::string_view name);

    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int index) const;
    const std::vector<Ref<TComponent>>& ComponentList() const { return FComponents; }

    // The component owned directly by this one whose name equals `name` (letters A to Z without
    // regard to case, every other character exactly); nullptr when none.
    TComponent* FindComponent(std::string_view name) const;

    // Told when a component owned by the same owner (or by this one) comes or goes, so that
    // references between components can let go of one that is destroyed.
    virtual void Notification(TComponent* component, TOperation operation);

    // Design-time state: set while a design is read into this component.
    bool Loading() const { return FLoading; }
    void SetLoading(bool loading) { FLoading = loading; }
    // Called once on every component of a design after the whole design is read.
    virtual void Loaded();

    // Ownership changes (used by the design reader to undo a half-read design too).
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);

protected:
    // Destroys every owned component, the last owned first, then leaves the owner's list.
    void Destroy() override;

private:
    std::string FName;
    TComponent* FOwner = nullptr;  // back link; the owner's list holds the reference
    std::vector<Ref<TComponent>> FComponents;
    bool FLoading = false;
};
