// TErrorDialog: the platform's error message dialog over a form's window: shown at once, modal,
// closed by its OK button. The style lays its card out and paints it.
#pragma once

#include <string>

#include "platform/ui/WindowOverlay.h"

class TFormWindow;

class TErrorDialog final : public TWindowOverlay {
public:
    // Over `window`, which is to own it (TFormWindow::SetOverlay).
    explicit TErrorDialog(TFormWindow& window) : FWindow(window) {}
    // The dialog over `window`, if it has one.
    static const TErrorDialog* Of(const TFormWindow& window);

    bool Shown() const { return FShown; }
    const std::string& Message() const { return FMessage; }

    // TWindowOverlay
    bool Active() const override { return FShown; }
    void Show(const std::string& message) override;
    void Paint(TCanvas& canvas, const TRectF& window) const override;
    void TouchDown(TPointF point) override;
    void TouchMove(TPointF point) override;
    void TouchUp(TPointF point) override;
    void CancelTouch() override { FPressed = false; }

private:
    void Touch(int kind, TPointF point);

    TFormWindow& FWindow;  // back link: the window owns the dialog
    bool FShown = false;
    bool FPressed = false;
    std::string FMessage;
};
