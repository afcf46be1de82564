/*
 * Holds the installed platform services, sorts devices into classes and tells subscribers about
 * screen changes. Each subscriber gets a rising id, and a notification looks every one up again by
 * that id, so the list may change while handlers run.
 */
#include "platform/ui/PlatformServices.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
TPlatformServices* GServices = nullptr;
}

TPlatformServices* PlatformServices() { return GServices; }
// Only the pointer is kept: whoever installs the services must keep them alive while they are in
// use.
void SetPlatformServices(TPlatformServices* services) { GServices = services; }

TDeviceClass ClassifyDevice(int widthPixels, int heightPixels, int dpi, bool telephony, bool watch, bool glasses) {
    if (watch) return TDeviceClass::Watch;
    if (glasses) return TDeviceClass::Glasses;
    // A dpi of 0 skips the divisions and ends as a tablet. 1080 by 2280 pixels at 420 dpi gives 2
    // and 5 whole inches, a diagonal of about 5.4, so a phone.
    if (telephony && dpi > 0) {
        const int w = widthPixels / dpi, h = heightPixels / dpi;  // whole inches
        if (std::sqrt(double(w) * w + double(h) * h) <= 6.0) return TDeviceClass::Phone;
    }
    return TDeviceClass::Tablet;
}

bool IsLargeScreen(TSizeF screenUnits) { return std::min(screenUnits.Width, screenUnits.Height) > 735.0f; }

namespace {
struct TSubscriber {
    int Id;
    std::function<void()> Handler;
};
std::vector<TSubscriber>& Subscribers() {
    static std::vector<TSubscriber> subscribers;
    return subscribers;
}
int GNextId = 1;
}  // namespace

int SubscribeScreenChanged(std::function<void()> handler) {
    Subscribers().push_back({GNextId, std::move(handler)});
    return GNextId++;
}

void UnsubscribeScreenChanged(int id) {
    auto& s = Subscribers();
    s.erase(std::remove_if(s.begin(), s.end(), [id](const TSubscriber& x) { return x.Id == id; }), s.end());
}

void NotifyScreenChanged() {
    // A handler may unsubscribe others: walk a copy of the ids.
    std::vector<int> ids;
    for (const auto& s : Subscribers()) ids.push_back(s.Id);
    for (int id : ids) {
        auto& s = Subscribers();
        auto it = std::find_if(s.begin(), s.end(), [id](const TSubscriber& x) { return x.Id == id; });
        if (it != s.end()) {
            // The copy keeps the callable alive when a handler unsubscribes itself, which erases
            // the stored one in mid-call.
            auto handler = it->Handler;
            handler();
        }
    }
}
