// TUiObject: a component in the object tree, with a parent (back link) and children it holds.
#pragma once

#include <vector>

#include "platform/rtl/Object.h"
#include "platform/rtl/Types.h"
#include "platform/ui/Component.h"

class TUiObject : public TComponent {
    DECLARE_CLASS()
public:
    TUiObject* Parent() const { return FParent; }
    const std::vector<Ref<TUiObject>>& Children() const { return FChildren; }
    int ChildrenCount() const { return static_cast<int>(FChildren.size()); }
    bool IsChild(const TUiObject* object) const;

    // The children of one class, in child order: how many, and the one at `index` (an index outside
    // 0 to count minus 1 raises EArgumentOutOfRangeException).
    template <class T>
    int ChildCountOf() const {
        int count = 0;
        for (const auto& child : FChildren)
            if (dynamic_cast<T*>(child.Get())) ++count;
        return count;
    }
    template <class T>
    T* ChildOf(int index) const {
        if (index >= 0)
            for (const auto& child : FChildren)
                if (auto* typed = dynamic_cast<T*>(child.Get()); typed && index-- == 0) return typed;
        RaiseChildIndexOutOfRange();
    }

    // Makes `object` this one's last child, taking it from its former parent first. Ignores nil, an
    // object that is no part of the object tree, and one that already is a child here (it stays where
    // it is). Changes the parent only, never the owner.
    void AddObject(TObject* object);
    // Takes a child out; the child is neither destroyed nor released by its owner. Ignores nil and
    // objects that are not children of this one.
    void RemoveObject(TObject* object);

    // Places the children again (the alignment pass); objects without geometry do nothing.
    virtual void Realign() {}
    // The root of a tree (a form) takes invalidated rectangles, in its client coordinates.
    virtual void InvalidateAbsolute(const TRectF&) {}
    // The topmost object of this tree that takes a touch at `absolute`, nullptr when none.
    virtual class TControl* ObjectAtPoint(TPointF absolute);
    // The topmost object of the tree this one belongs to.
    TUiObject* Root();
    // True while the alignment pass places this object's children.
    bool Aligning() const { return FAligning; }

private:
    [[noreturn]] static void RaiseChildIndexOutOfRange();

protected:
    // Told after a child joined or before one leaves: repaint and, for an aligned control, realign.
    virtual void ChildAdded(TUiObject* child);
    virtual void ChildRemoved(TUiObject* child);
    // Told after the parent changed (nullptr when it left).
    virtual void ParentChanged() {}

    // The alignment pass: places the children in `client` (this object's coordinates), edges first,
    // then the client area, then the unaligned children by their anchors.
    void AlignChildren(TRectF client);
    // While a design is read, sizes jump from defaults to stored values: anchors measure from the
    // first pass after loading instead.
    void ForgetAlignedClient() { FAlignedOnce = false; }

    // Leaves the parent first, then destroys the children still held, whoever owns them, then what
    // this component owns.
    void Destroy() override;

private:
    TUiObject* FParent = nullptr;  // back link; the parent's list holds the reference
    std::vector<Ref<TUiObject>> FChildren;
    bool FAligning = false;
    TRectF FAlignedClient{};  // the client rectangle of the last pass, for anchored children
    bool FAlignedOnce = false;
};
