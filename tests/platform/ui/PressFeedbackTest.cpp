// The pressed look and touch ripple that buttons and list entries share, as a painter sees them.
#include <gtest/gtest.h>

#include "platform/style/AndroidStyle.h"
#include "platform/style/Painters.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Control.h"
#include "platform/ui/PlatformServices.h"
#include "platform/ui/PressFeedback.h"

namespace {

// Steps a press through its life on a hand-set clock and reads the result from the style snapshot
// that a painter would receive. Clock.Time counts nanoseconds, and this factor converts the
// table's milliseconds. The test calls TAnimator::Tick itself to move the ripple on, because the
// fake services drop frame requests.
constexpr int64_t Ms = 1'000'000;

class TFakeClock : public TPlatformServices {
public:
    TDeviceInfo Device() const override { return {}; }
    int64_t Now() const override { return Time; }
    void RequestFrame() override {}
    void PostDelayed(uint32_t, std::function<void()>) override {}
    int64_t Time = 0;
};

class PressFeedbackTest : public ::testing::Test {
protected:
    void SetUp() override { SetPlatformServices(&Clock); }
    void TearDown() override {
        // The ripple is stopped before its control is disposed of, and the services go last
        // because they point at this fixture's clock.
        Press.Stop();
        Control->DisposeOf();
        SetPlatformServices(nullptr);
    }
    TStyleSnapshot Snapshot() const {
        TStyleSnapshot state;
        Press.FillStyleSnapshot(state);
        return state;
    }
    TFakeClock Clock;
    Ref<TControl> Control = As<TControl>(TComponent::CreateInstance(TControl::ClassInfo, nullptr));
    // Takes the control's pointer, so it must be declared after Control: members are initialised
    // in declaration order.
    TPressFeedback Press{Control.Get()};
};

TEST_F(PressFeedbackTest, TheRippleSpreadsWhileHeldAndFadesOnceLetGo) {
    // The times in the table are worked out from these two durations. At 150 ms the spread is
    // 150/300 = 0.5; let go at 400, the ripple has faded by 75/150 at 475, leaving alpha 0.5.
    ASSERT_EQ(AndroidStyle::RippleSpreadSeconds, 0.3);
    ASSERT_EQ(AndroidStyle::RippleFadeSeconds, 0.15);
    enum TAction { Down, Tick, Off, On, Up };
    struct TStep {
        int64_t AtMs;
        TAction Action;
        bool Pressed;
        float Progress, Alpha;  // progress 0: no ripple in the snapshot
        bool Ticking;           // the ripple asks for frames
    } steps[] = {
        {0, Down, true, 0, 1, true},       {150, Tick, true, 0.5f, 1, true},
        {300, Tick, true, 1, 1, false},  // spread: it waits for the lift without frames
        {400, Off, false, 1, 1, false},  // the look goes with the finger; the ripple stays
        {400, On, true, 1, 1, false},      {400, Up, false, 1, 1, true},
        {475, Tick, false, 1, 0.5f, true}, {550, Tick, false, 0, 1, false},  // faded: gone from the snapshot
    };
    for (const TStep& s : steps) {
        SCOPED_TRACE(s.AtMs);
        Clock.Time = s.AtMs * Ms;
        switch (s.Action) {
            case Down: Press.Press({10, 20}); break;
            case Tick: TAnimator::Tick(Clock.Time); break;
            case Off: Press.SetPressed(false); break;
            case On: Press.SetPressed(true); break;
            case Up: Press.Release(); break;
        }
        TStyleSnapshot state = Snapshot();
        EXPECT_EQ(state.Pressed, s.Pressed);
        EXPECT_EQ(Press.Pressed(), s.Pressed);
        EXPECT_FLOAT_EQ(state.RippleProgress, s.Progress);
        EXPECT_FLOAT_EQ(state.RippleAlpha, s.Alpha);
        // With progress 0 the snapshot carries no ripple, so its centre is not compared.
        if (s.Progress > 0) {
            EXPECT_EQ(state.RippleCentre, (TPointF{10, 20}));
        }
        EXPECT_EQ(TAnimator::Running(&Press.Ripple()), s.Ticking);
    }
}

TEST_F(PressFeedbackTest, StoppingEndsTheRippleAtOnce) {
    Press.Press({5, 5});
    Press.Stop();
    EXPECT_FALSE(TAnimator::Running(&Press.Ripple()));
    EXPECT_FALSE(Press.Ripple().Active());
    // The clock has not moved since the press, so the ripple is gone through Stop and not through
    // fading.
    EXPECT_EQ(Snapshot().RippleProgress, 0);
}

}  // namespace
