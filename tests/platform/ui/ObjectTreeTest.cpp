// The object tree: owner and parent apart, AddObject and RemoveObject, destruction, Controls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/ui/Control.h"

namespace {

std::vector<std::string> GLog;

// A control that reports its destruction and its changes of parent.
class TProbe : public TControl {
    DECLARE_CLASS()
protected:
    void Destroy() override {
        GLog.push_back("destroy " + Name());
        TControl::Destroy();
    }
    void ParentChanged() override { GLog.push_back((Parent() ? "join " : "leave ") + Name()); }
};
const TClass TProbe::ClassInfo{"TProbe", &TControl::ClassInfo, &NewObject<TProbe>};

Ref<TProbe> MakeProbe(TComponent* owner, const std::string& name, TAlignLayout align = TAlignLayout::None) {
    Ref<TProbe> p(static_cast<TProbe*>(TComponent::CreateInstance(TProbe::ClassInfo, owner).Get()));
    p->SetName(name);
    p->SetAlign(align);
    return p;
}

class ObjectTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        GLog.clear();
        FLiveBefore = TObject::LiveCount();
        Owner = TComponent::CreateInstance(TComponent::ClassInfo, nullptr);
    }
    void TearDown() override {
        Owner->DisposeOf();
        Owner = nullptr;
        EXPECT_EQ(TObject::LiveCount(), FLiveBefore) << "objects leaked";
    }
    Ref<TComponent> Owner;

private:
    std::size_t FLiveBefore = 0;
};

TEST_F(ObjectTreeTest, AddObjectAppendsLastAndMovesFromTheFormerParent) {
    auto a = MakeProbe(Owner.Get(), "a"), b = MakeProbe(Owner.Get(), "b");
    auto c = MakeProbe(Owner.Get(), "c"), x = MakeProbe(Owner.Get(), "x");
    a->AddObject(x.Get());
    a->AddObject(b.Get());
    a->AddObject(c.Get());
    a->AddObject(b.Get());  // already a child: stays where it is
    a->AddObject(nullptr);  // ignored
    ASSERT_EQ(a->ControlsCount(), 3);
    EXPECT_EQ(a->Controls(0), x.Get());
    EXPECT_EQ(a->Controls(1), b.Get());
    EXPECT_EQ(a->Controls(2), c.Get());

    // Taken from its former parent first, then appended as the last child.
    auto d = MakeProbe(Owner.Get(), "d");
    d->AddObject(x.Get());
    EXPECT_EQ(x->Parent(), d.Get());
    EXPECT_EQ(a->ControlsCount(), 2);
    EXPECT_EQ(a->Controls(0), b.Get());

    // Objects that are no part of the tree, and a parent added to its descendant, are ignored.
    Ref<TComponent> plain = TComponent::CreateInstance(TComponent::ClassInfo, Owner.Get());
    d->AddObject(plain.Get());
    x->AddObject(d.Get());
    d->AddObject(d.Get());
    EXPECT_EQ(d->ChildrenCount(), 1);
    EXPECT_EQ(d->Parent(), nullptr);
    // The owner never changes with the parent.
    EXPECT_EQ(x->Owner(), Owner.Get());
}

TEST_F(ObjectTreeTest, RemoveObjectKeepsTheChildAliveAndOwned) {
    auto host = MakeProbe(Owner.Get(), "host"), child = MakeProbe(Owner.Get(), "child");
    host->AddObject(child.Get());
    TProbe* raw = child.Get();
    child = nullptr;  // only the owner's list and the parent hold it now
    host->RemoveObject(raw);
    EXPECT_EQ(raw->Parent(), nullptr);
    EXPECT_FALSE(raw->Disposed());
    EXPECT_EQ(Owner->FindComponent("child"), raw);
    EXPECT_EQ(host->ControlsCount(), 0);

    // A non-child and nil are ignored.
    auto other = MakeProbe(Owner.Get(), "other");
    host->AddObject(other.Get());
    host->RemoveObject(raw);
    host->RemoveObject(nullptr);
    EXPECT_EQ(host->ControlsCount(), 1);
}

TEST_F(ObjectTreeTest, ControlsRejectsIndexesOutsideTheList) {
    auto host = MakeProbe(Owner.Get(), "host");
    host->AddObject(MakeProbe(Owner.Get(), "only").Get());
    for (int index : {-1, 1, 2}) {
        try {
            host->Controls(index);
            ADD_FAILURE() << "index " << index << " accepted";
        } catch (const EArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.Message(), "Argument out of range");
        }
    }
    EXPECT_EQ(host->Controls(0)->Name(), "only");
}

TEST_F(ObjectTreeTest, AControlDestroyedLeavesItsParentThenDestroysTheChildrenItHolds) {
    // `middle` is owned by Owner; its children belong to another owner.
    Ref<TComponent> other = TComponent::CreateInstance(TComponent::ClassInfo, nullptr);
    auto top = MakeProbe(Owner.Get(), "top"), middle = MakeProbe(Owner.Get(), "middle");
    auto first = MakeProbe(other.Get(), "first"), second = MakeProbe(other.Get(), "second");
    top->AddObject(middle.Get());
    middle->AddObject(first.Get());
    middle->AddObject(second.Get());
    GLog.clear();
    middle->DisposeOf();
    EXPECT_EQ(GLog, (std::vector<std::string>{"destroy middle", "leave middle", "destroy second", "leave second",
                                              "destroy first", "leave first"}));
    EXPECT_EQ(top->ControlsCount(), 0);
    // Each child took itself out of its owner's list, and the parent out of its own owner's.
    EXPECT_EQ(other->ComponentCount(), 0);
    EXPECT_EQ(Owner->FindComponent("middle"), nullptr);
    other->DisposeOf();
}

TEST_F(ObjectTreeTest, DestroyingTheOwnerDestroysWhatItOwnsWhereverItIsParented) {
    Ref<TComponent> form = TComponent::CreateInstance(TComponent::ClassInfo, nullptr);
    auto host = MakeProbe(Owner.Get(), "host");
    auto layout = MakeProbe(form.Get(), "layout"), button = MakeProbe(form.Get(), "button");
    layout->AddObject(button.Get());
    host->AddObject(layout.Get());
    form->DisposeOf();
    EXPECT_TRUE(layout->Disposed());
    EXPECT_TRUE(button->Disposed());
    EXPECT_EQ(host->ControlsCount(), 0);  // the hosted layout left the host
}

}  // namespace
