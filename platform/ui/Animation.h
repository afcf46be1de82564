// Animations run on the platform's frame callbacks with the time the platform reports; nothing
// here owns a thread, loop or timer.
#pragma once

#include <cstdint>
#include <vector>

class TAnimated {
public:
    virtual ~TAnimated();
    // Advances to `now` (uptime nanoseconds); returns false once the animation has ended.
    virtual bool AnimationTick(int64_t now) = 0;
};

class TAnimator {
public:
    // Starts ticking `animated` on every frame until its tick returns false or it is stopped.
    static void Start(TAnimated* animated);
    static void Stop(TAnimated* animated);
    static bool Running(const TAnimated* animated);
    static bool Active();
    // Called by the platform at the start of each frame.
    static void Tick(int64_t now);
};

// Linear interpolation of a slide's progress at `now`, clamped to 0..1.
float AnimationProgress(int64_t start, int64_t now, double durationSeconds);
