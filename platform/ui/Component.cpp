/*
 * Implements ownership between components: the owner's list holds counted references and the
 * component keeps a plain pointer back. Create goes through InsertComponent to join the two sides,
 * RemoveComponent parts them, and Destroy empties the list from its end before leaving its own
 * owner. Both ends of the link have to change together, because RemoveComponent trusts FOwner when
 * it searches the list.
 */
#include "platform/ui/Component.h"

#include <algorithm>

#include "platform/rtl/Exceptions.h"

namespace {
constexpr TPropertyInfo ComponentProperties[] = {
    {"Name", TPropertyKind::String,
     [](TObject& o, const TPropertyValue& v) { static_cast<TComponent&>(o).SetName(v.Text); }},
};
}  // namespace

const TClass TComponent::ClassInfo{"TComponent", &TObject::ClassInfo, &NewObject<TComponent>, ComponentProperties};

void TComponent::Create(TComponent* owner) {
    if (owner) owner->InsertComponent(this);
}

Ref<TComponent> TComponent::CreateInstance(const TClass& cls, TComponent* owner) {
    Ref<TComponent> instance(dynamic_cast<TComponent*>(cls.NewInstance()));
    if (!instance) throw EInvalidOperation("Cannot create an instance of " + cls.Name());
    try {
        instance->Create(owner);
    } catch (...) {
        // A constructor that raises leaves nothing behind: destroy what it built.
        instance->DisposeOf();
        throw;
    }
    return instance;
}

void TComponent::SetName(std::string_view name) { FName = name; }

TComponent* TComponent::Components(int index) const {
    if (index < 0 || index >= ComponentCount()) throw EArgumentOutOfRangeException(std::string(SArgumentOutOfRange));
    return FComponents[static_cast<std::size_t>(index)].Get();
}

TComponent* TComponent::FindComponent(std::string_view name) const {
    // Unnamed components have an empty name too, so an empty search must not match the first of
    // them.
    if (name.empty()) return nullptr;
    for (const auto& c : FComponents)
        if (SameText(c->FName, name)) return c.Get();
    return nullptr;
}

void TComponent::Notification(TComponent*, TOperation) {}

void TComponent::Loaded() { FLoading = false; }

void TComponent::InsertComponent(TComponent* component) {
    if (!component || component->FOwner == this) return;
    // A component has one owner at a time, so a new owner first takes it out of the old one's
    // list, with the notifications that brings.
    if (component->FOwner) component->FOwner->RemoveComponent(component);
    component->FOwner = this;
    FComponents.emplace_back(component);
    Notification(component, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
    if (!component || component->FOwner != this) return;
    Ref<TComponent> keep(component);  // the list's reference goes below; finish with the object alive
    component->FOwner = nullptr;
    FComponents.erase(std::find(FComponents.begin(), FComponents.end(), keep));
    Notification(component, TOperation::opRemove);
    // Goes by index and reads the size afresh, since a Notification override may change the list;
    // iterators would not survive that.
    for (std::size_t i = 0; i < FComponents.size(); ++i) {
        Ref<TComponent> other = FComponents[i];
        other->Notification(component, TOperation::opRemove);
    }
}

void TComponent::Destroy() {
    // The last owned first; each one's destruction takes it out of this list, and a component may
    // take siblings with it, so read the list afresh each time.
    while (!FComponents.empty()) {
        Ref<TComponent> last = FComponents.back();
        last->DisposeOf();
        // Drops the entry if disposal left it in place; otherwise the loop would meet the same
        // component again.
        if (!FComponents.empty() && FComponents.back() == last) FComponents.pop_back();
    }
    if (FOwner) FOwner->RemoveComponent(this);
    TObject::Destroy();
}
