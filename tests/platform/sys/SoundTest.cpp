// PlaySound without a player: every call is recorded (what the window tests look at); an
// installed handler takes the calls instead.
#include <gtest/gtest.h>

#include "platform/sys/Sound.h"

namespace {

TEST(Sound, RecordedUntilAPlayerIsInstalled) {
    SetSoundHandler(nullptr);
    SoundLog::Take();
    EXPECT_TRUE(PlaySound("提示音.WAV", nullptr, SND_ASYNC | SND_FILENAME));
    std::vector<SoundRequest> handled;
    SetSoundHandler([&handled](const SoundRequest& r) {
        handled.push_back(r);
        return FALSE;
    });
    EXPECT_FALSE(PlaySound("b.wav", nullptr, SND_ASYNC));
    SetSoundHandler(nullptr);
    const std::vector<SoundRequest> recorded = SoundLog::Take();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].sound, "提示音.WAV");
    EXPECT_EQ(recorded[0].flags, SND_ASYNC | SND_FILENAME);
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(handled[0].sound, "b.wav");
    EXPECT_TRUE(SoundLog::Take().empty());
}

}  // namespace
