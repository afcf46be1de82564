// The alignment pass of the object tree, in one place.
#include <algorithm>

#include "platform/ui/Control.h"

void TUiObject::AlignChildren(TRectF client) {
    if (FAligning) return;
    FAligning = true;
    struct TReset {
        bool& Flag;
        ~TReset() { Flag = false; }
    } reset{FAligning};

    // How much the client area grew since the last pass: anchored children follow it.
    float grewX = FAlignedOnce ? client.Width() - FAlignedClient.Width() : 0;
    float grewY = FAlignedOnce ? client.Height() - FAlignedClient.Height() : 0;
    FAlignedClient = client;
    FAlignedOnce = true;

    // Work on a copy: placing a child may run code that changes the list.
    std::vector<TControl*> controls;
    std::vector<Ref<TUiObject>> keep = FChildren;
    for (const auto& child : keep)
        if (auto* control = dynamic_cast<TControl*>(child.Get()); control && control->Visible())
            controls.push_back(control);

    // 1. Edges, in child order: each takes a strip of what is left, its own width or height plus its
    //    margins, along the whole rest of that side less the margins across it.
    TRectF rest = client;
    for (TControl* c : controls) {
        const TBoundsF& m = c->Margins();
        float across = 0;
        switch (c->Align()) {
            case TAlignLayout::Top:
                c->SetBounds(rest.Left + m.Left, rest.Top + m.Top, rest.Width() - m.Left - m.Right, c->Height());
                rest.Top = std::min(rest.Bottom, rest.Top + m.Top + c->Height() + m.Bottom);
                break;
            case TAlignLayout::Bottom:
                across = c->Height();
                c->SetBounds(rest.Left + m.Left, rest.Bottom - m.Bottom - across, rest.Width() - m.Left - m.Right,
                             across);
                rest.Bottom = std::max(rest.Top, rest.Bottom - m.Bottom - c->Height() - m.Top);
                break;
            case TAlignLayout::Left:
                c->SetBounds(rest.Left + m.Left, rest.Top + m.Top, c->Width(), rest.Height() - m.Top - m.Bottom);
                rest.Left = std::min(rest.Right, rest.Left + m.Left + c->Width() + m.Right);
                break;
            case TAlignLayout::Right:
                across = c->Width();
                c->SetBounds(rest.Right - m.Right - across, rest.Top + m.Top, across, rest.Height() - m.Top - m.Bottom);
                rest.Right = std::max(rest.Left, rest.Right - m.Right - c->Width() - m.Left);
                break;
            default: break;
        }
    }

    // 2. The client area: Client takes what the edges left, Contents the whole client rectangle;
    //    each less its own margins.
    for (TControl* c : controls) {
        const TBoundsF& m = c->Margins();
        const TRectF* area = c->Align() == TAlignLayout::Client     ? &rest
                             : c->Align() == TAlignLayout::Contents ? &client
                                                                    : nullptr;
        if (area)
            c->SetBounds(area->Left + m.Left, area->Top + m.Top, area->Width() - m.Left - m.Right,
                         area->Height() - m.Top - m.Bottom);
    }

    // 3. Unaligned children keep their place and size while anchored left and top (the default); an
    //    anchor to the right or bottom edge keeps the distance to that edge, and both stretch.
    if (grewX == 0 && grewY == 0) return;
    for (TControl* c : controls) {
        if (c->Align() != TAlignLayout::None) continue;
        TAnchors a = c->Anchors();
        TRectF b = c->BoundsRect();
        float x = b.Left, y = b.Top, w = b.Width(), h = b.Height();
        if ((a & akLeft) && (a & akRight))
            w += grewX;
        else if (a & akRight)
            x += grewX;
        else if (!(a & akLeft))
            x += grewX / 2;
        if ((a & akTop) && (a & akBottom))
            h += grewY;
        else if (a & akBottom)
            y += grewY;
        else if (!(a & akTop))
            y += grewY / 2;
        c->SetBounds(x, y, w, h);
    }
}
