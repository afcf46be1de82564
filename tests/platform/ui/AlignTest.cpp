// The alignment pass: edges in child order, then the client area less margins, anchors for the rest.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Control.h"
#include "support/PrintRow.h"

// GoogleTest looks for a printer in the type's own (global) namespace.
void PrintTo(const TBoundsF& b, std::ostream* os) { PrintRow(os, b.Left, b.Top, b.Right, b.Bottom); }

namespace {

// Bounds are given by their edges, while SetBounds takes a width and a height. Everything is set
// before the control has a parent, so the first alignment happens when a test adds it to one and
// already sees its margins and align.
Ref<TControl> MakeControl(TComponent* owner, TAlignLayout align, TRectF bounds, TBoundsF margins = {}) {
    Ref<TControl> c = As<TControl>(TComponent::CreateInstance(TControl::ClassInfo, owner));
    c->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    c->SetMargins(margins);
    c->SetAlign(align);
    return c;
}

struct TChild {
    TAlignLayout Align;
    TRectF Bounds;
    TBoundsF Margins;
    TRectF Expected;  // after the parent, 300 x 200 with padding 0, placed them
    // GoogleTest finds this friend through the type, so a failing case prints its values instead
    // of raw bytes.
    friend void PrintTo(const TChild& c, std::ostream* os) {
        PrintRow(os, int(c.Align), c.Bounds, c.Margins, c.Expected);
    }
};

struct TAlignCase {
    const char* Name;
    std::vector<TChild> Children;
    friend void PrintTo(const TAlignCase& c, std::ostream* os) { PrintRow(os, c.Name, c.Children); }
};

using A = TAlignLayout;

// In the edges case Left takes 0 to 40 at full height, so Top starts at 40; Right, listed after
// Top, starts below it at 30, and Bottom fits between the two sides. A client listed before a top
// strip still gets only what the strip leaves. Margins add to the room an edge child takes: 5 + 48
// puts the next one at 53. When an edge child overruns the parent, the client ends up with height
// 0, not a negative one.
const TAlignCase AlignCases[] = {
    {"client fills the parent", {{A::Client, {10, 10, 60, 60}, {}, {0, 0, 300, 200}}}},
    {"client less its margins", {{A::Client, {0, 0, 10, 10}, {50, 5, 10, 20}, {50, 5, 290, 180}}}},
    {"top strip then client",
     {{A::Client, {0, 0, 10, 10}, {}, {0, 48, 300, 200}}, {A::Top, {0, 0, 10, 48}, {}, {0, 0, 300, 48}}}},
    {"edges in child order",
     {{A::Left, {0, 0, 40, 10}, {}, {0, 0, 40, 200}},
      {A::Top, {0, 0, 10, 30}, {}, {40, 0, 300, 30}},
      {A::Right, {0, 0, 20, 10}, {}, {280, 30, 300, 200}},
      {A::Bottom, {0, 0, 10, 10}, {}, {40, 190, 280, 200}},
      {A::Client, {0, 0, 1, 1}, {}, {40, 30, 280, 190}}}},
    {"edge margins",
     {{A::Left, {0, 0, 48, 48}, {5, 5, 0, 5}, {5, 5, 53, 195}}, {A::Client, {}, {}, {53, 0, 300, 200}}}},
    {"contents ignores the edges",
     {{A::Top, {0, 0, 10, 30}, {}, {0, 0, 300, 30}}, {A::Contents, {0, 0, 1, 1}, {1, 1, 1, 1}, {1, 1, 299, 199}}}},
    {"none keeps its place and size",
     {{A::Top, {0, 0, 10, 30}, {}, {0, 0, 300, 30}}, {A::None, {424, 272, 497, 316}, {}, {424, 272, 497, 316}}}},
    {"edges larger than the parent leave nothing",
     {{A::Top, {0, 0, 10, 500}, {}, {0, 0, 300, 500}}, {A::Client, {}, {}, {0, 200, 300, 200}}}},
};

class AlignTest : public ::testing::TestWithParam<TAlignCase> {};

TEST_P(AlignTest, PlacesTheChildren) {
    Ref<TComponent> owner = TComponent::CreateInstance(TComponent::ClassInfo, nullptr);
    Ref<TControl> parent = MakeControl(owner.Get(), A::None, {0, 0, 300, 200});
    std::vector<Ref<TControl>> children;
    for (const TChild& c : GetParam().Children) {
        children.push_back(MakeControl(owner.Get(), c.Align, c.Bounds, c.Margins));
        parent->AddObject(children.back().Get());  // an aligned child realigns the parent at once
    }
    // Runs only after the last child is in, since each addition can move those before it; the
    // expected bounds are those of the complete set.
    for (std::size_t i = 0; i < children.size(); ++i) {
        TRectF expected = GetParam().Children[i].Expected, got = children[i]->BoundsRect();
        EXPECT_EQ(got, expected) << "child " << i << ": " << got.Left << "," << got.Top << "," << got.Right << ","
                                 << got.Bottom;
    }
    owner->DisposeOf();
}

// GoogleTest accepts only letters, digits and underscores in these names, so "edge margins"
// becomes "edge_margins". Two cases must not end up with the same name. The cast keeps isalnum
// defined for characters with a negative value.
INSTANTIATE_TEST_SUITE_P(Cases, AlignTest, ::testing::ValuesIn(AlignCases), [](const auto& info) {
    std::string name = info.param.Name;
    for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

class RealignTest : public ::testing::Test {
protected:
    void TearDown() override { Owner->DisposeOf(); }
    Ref<TComponent> Owner = TComponent::CreateInstance(TComponent::ClassInfo, nullptr);
};

// Content shrinks from 640 x 480 to 300 x 200 when it joins the host, before it gets children, so
// their anchors start from the smaller size.
TEST_F(RealignTest, ResizingAControlRealignsItsChildrenAndAnchorsFollow) {
    Ref<TControl> host = MakeControl(Owner.Get(), A::None, {0, 0, 300, 200});
    Ref<TControl> content = MakeControl(Owner.Get(), A::Client, {0, 0, 640, 480});
    Ref<TControl> pinned = MakeControl(Owner.Get(), A::None, {100, 50, 173, 94});
    Ref<TControl> right = MakeControl(Owner.Get(), A::None, {250, 10, 290, 20});
    Ref<TControl> stretched = MakeControl(Owner.Get(), A::None, {10, 150, 290, 190});
    right->SetAnchors(akTop | akRight);
    stretched->SetAnchors(akLeft | akRight | akBottom | akTop);
    host->AddObject(content.Get());
    content->AddObject(pinned.Get());
    content->AddObject(right.Get());
    content->AddObject(stretched.Get());
    EXPECT_EQ(content->BoundsRect(), (TRectF{0, 0, 300, 200}));

    // One call works through two levels: the host realigns content, whose new size moves its
    // anchored children. The right one keeps its 10 units to the right edge and its width of 40,
    // so it lands at 450 to 490. The stretched one keeps its distances on all sides and grows to
    // 490 and 250.
    host->SetSize({500, 260});
    EXPECT_EQ(content->BoundsRect(), (TRectF{0, 0, 500, 260}));
    EXPECT_EQ(pinned->BoundsRect(), (TRectF{100, 50, 173, 94}));
    EXPECT_EQ(right->BoundsRect(), (TRectF{450, 10, 490, 20}));
    EXPECT_EQ(stretched->BoundsRect(), (TRectF{10, 150, 490, 250}));
}

TEST_F(RealignTest, ChangesOfAnAlignedChildRealignItsParent) {
    Ref<TControl> host = MakeControl(Owner.Get(), A::None, {0, 0, 300, 200});
    Ref<TControl> bar = MakeControl(Owner.Get(), A::Top, {0, 0, 10, 48});
    Ref<TControl> rest = MakeControl(Owner.Get(), A::Client, {});
    host->AddObject(bar.Get());
    host->AddObject(rest.Get());
    EXPECT_EQ(rest->BoundsRect(), (TRectF{0, 48, 300, 200}));
    // A hidden child takes no room, so the client moves up over its strip.
    bar->SetVisible(false);
    EXPECT_EQ(rest->BoundsRect(), (TRectF{0, 0, 300, 200}));
    bar->SetVisible(true);
    // The strip now takes 2 + 48 + 2 = 52 units.
    bar->SetMargins({0, 2, 0, 2});
    EXPECT_EQ(rest->BoundsRect(), (TRectF{0, 52, 300, 200}));
    host->RemoveObject(bar.Get());
    EXPECT_EQ(rest->BoundsRect(), (TRectF{0, 0, 300, 200}));
    // Padding narrows the area on all four sides, from 300 x 200 to 10..290 by 10..190.
    host->SetPadding({10, 10, 10, 10});
    EXPECT_EQ(rest->BoundsRect(), (TRectF{10, 10, 290, 190}));
}

}  // namespace
