// Numbered timers per window: SetTimer with a running id replaces it, KillTimer ends it, and
// all end with the window. No assertion counts ticks against the clock.
#include <gtest/gtest.h>

#include <map>

#include "UiTestSupport.h"

namespace {

class TickWnd : public CWnd {
public:
    void OnTimer(UINT_PTR id) override { ++ticks[id]; }
    std::map<UINT_PTR, int> ticks;
};

void make(TickWnd& w) {
    ASSERT_TRUE(w.Create(nullptr, "t", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
}

TEST(Timers, SettingARunningIdReplacesIt) {
    TickWnd w;
    make(w);
    EXPECT_EQ(w.SetTimer(1, 5), 1u);
    EXPECT_EQ(w.SetTimer(1, 5), 1u);  // replaces; a second Qt timer would keep ticking below
    ASSERT_TRUE(uitest::pumpUntil([&] { return w.ticks[1] > 0; }));
    EXPECT_TRUE(w.KillTimer(1));
    const int seen = w.ticks[1];
    uitest::pumpFor(60);
    EXPECT_EQ(w.ticks[1], seen);
    EXPECT_FALSE(w.KillTimer(1));  // already gone
}

TEST(Timers, IdsAreIndependent) {
    TickWnd w;
    make(w);
    w.SetTimer(550, 5);
    w.SetTimer(5, 5);
    ASSERT_TRUE(uitest::pumpUntil([&] { return w.ticks[550] > 0 && w.ticks[5] > 0; }));
    w.KillTimer(550);
    const int killed = w.ticks[550];
    const int running = w.ticks[5];
    ASSERT_TRUE(uitest::pumpUntil([&] { return w.ticks[5] > running; }));
    EXPECT_EQ(w.ticks[550], killed);
}

TEST(Timers, TimersEndWithTheWindow) {
    TickWnd w;
    make(w);
    w.SetTimer(3, 5);
    ASSERT_TRUE(uitest::pumpUntil([&] { return w.ticks[3] > 0; }));
    w.DestroyWindow();
    const int seen = w.ticks[3];
    uitest::pumpFor(60);
    EXPECT_EQ(w.ticks[3], seen);
    EXPECT_EQ(w.SetTimer(3, 5), 0u);  // no window, no timer
}

}  // namespace
