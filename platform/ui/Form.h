// TForm: the base of every form; constructing one reads its design. It holds the damage that its
// controls report until the window draws it.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/UiObject.h"

enum TDeviceKind : unsigned { dkDesktop = 1, dkPhone = 2, dkTablet = 4 };

// The kind of device a design was made for; kept, consulted only when choosing among form variants.
struct TFormFactor {
    float Width = 0, Height = 0;
    unsigned Devices = 0;  // a set of TDeviceKind
};

class TFormWindow;

class TForm : public TUiObject {
    DECLARE_CLASS()
public:
    // Sets up an empty, hidden form and reads the designs of its class (ancestors' first). When that
    // raises, the form is destroyed (it leaves its owner) and the exception continues.
    void Create(TComponent* owner) override;

    const std::string& Caption() const { return FCaption; }
    void SetCaption(std::string_view caption) { FCaption = caption; }
    float Left() const { return FLeft; }
    float Top() const { return FTop; }
    float ClientWidth() const { return FClientWidth; }
    float ClientHeight() const { return FClientHeight; }
    void SetClientSize(float width, float height);
    void SetClientSize(TSizeF size) { SetClientSize(size.Width, size.Height); }
    // The window places the form (no border on the device: the client area is the whole form).
    void SetBounds(float left, float top, float width, float height);
    TFormFactor& FormFactor() { return FFormFactor; }
    const TFormFactor& FormFactor() const { return FFormFactor; }

    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }

    void Realign() override;

    // Damage in client coordinates, collected until the window draws and clears it.
    void InvalidateAbsolute(const TRectF& rect) override;
    const std::vector<TRectF>& Damage() const { return FDamage; }
    TRectF DamageBounds() const;
    void ClearDamage() { FDamage.clear(); }

    void Loaded() override;

    // The window that shows the form, told of new damage; nullptr while none shows it.
    TFormWindow* Window() const { return FWindow; }
    void SetWindow(TFormWindow* window) { FWindow = window; }

    // The stored Visible takes effect when loading ends.
    void SetStoredVisible(bool visible);

protected:
    // Told after new damage was added (the window schedules a frame).
    virtual void DamageChanged() {}
    // Told after Visible changed.
    virtual void VisibleChanged() {}

private:
    std::string FCaption;
    float FLeft = 0, FTop = 0;
    float FClientWidth = 640, FClientHeight = 480;
    TFormFactor FFormFactor;
    bool FVisible = false;
    bool FStoredVisible = false;
    std::vector<TRectF> FDamage;
    TFormWindow* FWindow = nullptr;  // back link; the window clears it before it goes
};
