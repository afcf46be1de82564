#include "platform/ui/UiObject.h"

#include <algorithm>

#include "platform/rtl/Exceptions.h"
#include "platform/ui/Control.h"

const TClass TUiObject::ClassInfo{"TUiObject", &TComponent::ClassInfo, nullptr};

bool TUiObject::IsChild(const TUiObject* object) const { return object && object->FParent == this; }

void TUiObject::AddObject(TObject* object) {
    auto* child = dynamic_cast<TUiObject*>(object);
    if (!child || child == this || child->FParent == this || child->Disposed()) return;
    // A parent cannot become its own descendant's child: that would make a loop.
    for (TUiObject* p = FParent; p; p = p->FParent)
        if (p == child) return;
    Ref<TUiObject> keep(child);  // the former parent's reference goes first
    if (child->FParent) child->FParent->RemoveObject(child);
    FChildren.push_back(keep);
    child->FParent = this;
    child->ParentChanged();
    ChildAdded(child);
}

void TUiObject::RemoveObject(TObject* object) {
    auto* child = dynamic_cast<TUiObject*>(object);
    if (!child || child->FParent != this) return;
    Ref<TUiObject> keep(child);
    // Repaint the area while the child still knows where it lies.
    if (auto* control = dynamic_cast<TControl*>(child)) control->Repaint();
    FChildren.erase(std::find(FChildren.begin(), FChildren.end(), keep));
    child->FParent = nullptr;
    child->ParentChanged();
    ChildRemoved(child);
}

TControl* TUiObject::ObjectAtPoint(TPointF absolute) {
    // Later children lie above earlier ones.
    for (auto i = FChildren.size(); i-- > 0;) {
        if (i >= FChildren.size()) continue;
        Ref<TUiObject> child = FChildren[i];
        if (TControl* hit = child->ObjectAtPoint(absolute)) return hit;
    }
    return nullptr;
}

TUiObject* TUiObject::Root() {
    TUiObject* root = this;
    while (root->FParent) root = root->FParent;
    return root;
}

void TUiObject::ChildAdded(TUiObject* child) {
    if (auto* control = dynamic_cast<TControl*>(child)) {
        if (control->Align() != TAlignLayout::None) Realign();
        control->Repaint();
    }
}

void TUiObject::ChildRemoved(TUiObject* child) {
    if (auto* control = dynamic_cast<TControl*>(child); control && control->Align() != TAlignLayout::None) Realign();
}

void TUiObject::Destroy() {
    if (FParent) FParent->RemoveObject(this);
    // Each child's destruction takes it out of this list; a child may take siblings with it, so
    // read the list afresh each time.
    while (!FChildren.empty()) {
        Ref<TUiObject> last = FChildren.back();
        last->DisposeOf();
        if (!FChildren.empty() && FChildren.back() == last) {
            FChildren.pop_back();
            last->FParent = nullptr;
        }
    }
    TComponent::Destroy();
}

void TUiObject::RaiseChildIndexOutOfRange() { throw EArgumentOutOfRangeException(std::string(SArgumentOutOfRange)); }
