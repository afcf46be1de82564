#include "DesktopWindow.h"

TDesktopWindow::TDesktopWindow(TScreen& screen) : FScreen(screen) {
    throw THostError("no desktop window yet; run with --headless");
}
TDesktopWindow::~TDesktopWindow() = default;
void TDesktopWindow::Run(TActivity&) {}
