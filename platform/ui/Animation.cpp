/*
 * Keeps one shared list of running animations and advances them once per frame. Starting one
 * requests a frame; each tick then requests the next while the list still holds a live entry. The
 * list does not own its entries, so an animation's destructor takes it out.
 */
#include "platform/ui/Animation.h"

#include <algorithm>

#include "platform/ui/PlatformServices.h"

namespace {
std::vector<TAnimated*>& RunningList() {
    static std::vector<TAnimated*> running;
    return running;
}
}  // namespace

TAnimated::~TAnimated() { TAnimator::Stop(this); }

void TAnimator::Start(TAnimated* animated) {
    auto& r = RunningList();
    if (std::find(r.begin(), r.end(), animated) == r.end()) r.push_back(animated);
    if (TPlatformServices* p = PlatformServices()) p->RequestFrame();
}

void TAnimator::Stop(TAnimated* animated) {
    auto& r = RunningList();
    // Nulled, not erased, so the indices of a tick under way stay valid; Tick sweeps the nulls
    // out.
    std::replace(r.begin(), r.end(), animated, static_cast<TAnimated*>(nullptr));
}

bool TAnimator::Running(const TAnimated* animated) {
    auto& r = RunningList();
    return std::find(r.begin(), r.end(), animated) != r.end();
}

bool TAnimator::Active() {
    auto& r = RunningList();
    return std::any_of(r.begin(), r.end(), [](TAnimated* a) { return a != nullptr; });
}

void TAnimator::Tick(int64_t now) {
    // A tick may start or stop animations: walk by index and drop the stopped ones afterwards.
    auto& r = RunningList();
    for (std::size_t i = 0; i < r.size(); ++i) {
        TAnimated* a = r[i];
        if (a && !a->AnimationTick(now)) {
            // The callback may have stopped or destroyed this animation, so the pointer is only
            // compared here, not dereferenced.
            auto& again = RunningList();
            if (i < again.size() && again[i] == a) again[i] = nullptr;
        }
    }
    r.erase(std::remove(r.begin(), r.end(), nullptr), r.end());
    if (Active())
        if (TPlatformServices* p = PlatformServices()) p->RequestFrame();
}

// Times are in nanoseconds: 150,000,000 elapsed of 0.3 seconds gives 0.5.
float AnimationProgress(int64_t start, int64_t now, double durationSeconds) {
    if (durationSeconds <= 0) return 1.0f;
    double t = double(now - start) / (durationSeconds * 1e9);
    return float(std::clamp(t, 0.0, 1.0));
}
