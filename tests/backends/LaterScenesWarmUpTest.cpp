// What the later scenes need is made once the first scene is left, not while it shows: nothing
// starts before the next scene's build begins, then the driving music is made (on a worker)
// once, whatever loads follow.
#include "backends/LaterScenesWarmUp.h"
#include "engine/audio/ClipSynth.h"
#include "support/EngineFixture.h"

namespace pb::test {
namespace {

class LaterScenesWarmUpTest : public EngineFixture {
  protected:
    void SetUp() override {
        for (const char* name : {"First", "Next"})
            engine.scenes().registerScene(name, [name](Engine& e) { e.createObject(name); });
    }
};

TEST_F(LaterScenesWarmUpTest, TheFirstLoadAfterTheFirstSceneStartsItOnce) {
    const auto music = ClipSynth::drivingMusic();
    {
        LaterScenesWarmUp warmUp(engine);
        frames(3);
        EXPECT_FALSE(warmUp.started()) << "nothing while the first scene shows";
        engine.scenes().load("Next");
        frames(1);
        EXPECT_TRUE(warmUp.started());
        engine.scenes().load("First");
        frames(1);
        EXPECT_TRUE(warmUp.started());
    } // waits for the music
    EXPECT_TRUE(music->holdsSamples());
    // Gone with its host: a later load reaches no hook of it.
    engine.scenes().load("Next");
    frames(1);
}

} // namespace
} // namespace pb::test
