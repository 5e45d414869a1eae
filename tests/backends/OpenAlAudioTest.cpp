// The audio backend through OpenAL Soft's null driver: what the model says (volume x group
// level, mute, pitch, loop, play, stop) is what OpenAL is told, read back from OpenAL itself;
// a synthesised clip OpenAL holds lets its own samples go and still plays whole, then and on a
// later device.
#include "backends/OpenAlAudio.h"
#include "engine/audio/ClipSynth.h"
#include "engine/services/HeadlessHostServices.h"
#include "support/EngineFixture.h"

#include <AL/al.h>
#include <chrono>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

// Each fixture test changes an AudioSource on the model side, calls the backend's update to carry
// that over, and only then asks OpenAL about the matching source. The last test works without the
// fixture: it runs this same binary again with a changed environment and judges the run by its
// exit status.
extern char** environ;

namespace pb::test {
namespace {

class OpenAlAudioTest : public EngineFixture {
  protected:
    // A skip here leaves source null, but the test body does not run then, and TearDown copes with
    // an empty audio pointer.
    void SetUp() override {
        if (std::getenv("PARKBAY_AUDIO_NO_DEVICE"))
            GTEST_SKIP() << "this run checks the silent fallback only";
        // The 0 keeps a driver list already set in the environment. This has to come before the
        // backend opens its device.
        setenv("ALSOFT_DRIVERS", "null", 0); // a device even on machines without sound
        audio = std::make_unique<OpenAlAudio>([this](const std::string& l) { services.log(l); });
        if (!audio->hasDevice())
            GTEST_SKIP() << "OpenAL opened no device, not even the null one";
        mixer = std::make_shared<AudioMixer>("Vehicle");
        mixer->expose("MyExposedParam", 1.0f);
        // The group takes its level from the exposed parameter by name, so a test moves the level
        // with setFloat on the mixer.
        group = std::make_shared<AudioMixerGroup>("Engine", mixer, "MyExposedParam");
        build([&] {
            source = &engine.createObject("Car").addComponent<AudioSource>();
            source->clip = ClipSynth::engineLoop();
            source->outputGroup = group;
            source->loop = true;
        });
    }
    // Closes the device while the source, mixer and log target still exist; as the first member
    // declared, audio would otherwise go after mixer and group.
    void TearDown() override { audio.reset(); }

    // Starts at -1, which no gain or pitch can be, so a query that fails and writes nothing cannot
    // pass for a result.
    float alFloat(ALenum param) {
        ALfloat v = -1.0f;
        alGetSourcef(audio->sourceName(*source), param, &v);
        return v;
    }
    ALint alInt(ALenum param) {
        ALint v = -1;
        alGetSourcei(audio->sourceName(*source), param, &v);
        return v;
    }

    std::unique_ptr<OpenAlAudio> audio;
    std::shared_ptr<AudioMixer> mixer;
    std::shared_ptr<AudioMixerGroup> group;
    AudioSource* source = nullptr;
};

TEST_F(OpenAlAudioTest, GainIsSourceVolumeTimesGroupLevel) {
    struct Case {
        float volume, level;
        bool mute;
        float gain;
    };
    // The gain is the product, 0.5 x 0.4 = 0.2 in the third case, and mute forces 0 whatever the
    // product is, as with 0.8 in the last.
    const Case cases[] = {
        {1.0f, 1.0f, false, 1.0f},   {0.5f, 1.0f, false, 0.5f}, {0.5f, 0.4f, false, 0.2f},
        {1.0f, 0.01f, false, 0.01f}, {0.8f, 1.0f, true, 0.0f},
    };
    source->play();
    for (const Case& c : cases) {
        source->volume = c.volume;
        source->mute = c.mute;
        mixer->setFloat("MyExposedParam", c.level);
        audio->update(engine);
        ASSERT_NE(audio->sourceName(*source), 0u);
        EXPECT_NEAR(alFloat(AL_GAIN), c.gain, 1e-5f)
            << "volume " << c.volume << ", level " << c.level << ", mute " << c.mute;
    }
}

TEST_F(OpenAlAudioTest, PitchLoopPlayAndStopReachOpenAl) {
    source->pitch = 1.5f;
    source->play();
    audio->update(engine);
    EXPECT_NEAR(alFloat(AL_PITCH), 1.5f, 1e-5f);
    EXPECT_EQ(alInt(AL_LOOPING), AL_TRUE);
    EXPECT_EQ(alInt(AL_SOURCE_STATE), AL_PLAYING);
    // Stopping keeps the OpenAL source: its name must still answer, with the stopped state.
    source->stop();
    audio->update(engine);
    EXPECT_EQ(alInt(AL_SOURCE_STATE), AL_STOPPED);
}

// A name of 0 stands for no OpenAL source; the other tests therefore play before they read
// anything back.
TEST_F(OpenAlAudioTest, SourceNeverPlayedGetsNoOpenAlSource) {
    audio->update(engine);
    EXPECT_EQ(audio->sourceName(*source), 0u);
}

TEST_F(OpenAlAudioTest, ShortClipThatEndsIsReportedFinished) {
    // The fixture's source loops, and a looping clip would never finish.
    source->loop = false;
    source->clip = ClipSynth::click();
    source->play();
    audio->update(engine);
    ASSERT_TRUE(source->isPlaying());
    // The null driver plays in real time; the click lasts a few hundredths of a second.
    for (int i = 0; i < 200 && source->isPlaying(); ++i) {
        // At most 200 waits of 10 ms, so a clip that never ends fails after about two seconds
        // instead of hanging.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        audio->update(engine);
    }
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(OpenAlAudioTest, DestroyedSourceStopsAndLetsGoOfItsOpenAlSource) {
    source->play();
    audio->update(engine);
    // Taken before the object is destroyed, since afterwards the source can no longer be asked for
    // it.
    const ALuint name = audio->sourceName(*source);
    ASSERT_NE(name, 0u);
    engine.destroy(source->gameObject());
    // The frame lets the destruction take effect, and the update after it lets the backend notice.
    frames(1);
    audio->update(engine);
    EXPECT_EQ(alIsSource(name), AL_FALSE);
}

TEST_F(OpenAlAudioTest, ASynthesisedClipOpenAlHoldsLetsItsSamplesGoAndStillPlaysWhole) {
    const std::shared_ptr<const AudioClip> clip = source->clip;
    // Counted before the first update, because the clip gives its samples up once OpenAL has them.
    const ALint bytes = static_cast<ALint>(clip->samples().size() * 2); // 16-bit mono
    ASSERT_GT(bytes, 2);
    for (int device = 0; device < 2; ++device) {
        SCOPED_TRACE(device == 0 ? "first device" : "a later device");
        if (device == 1) {
            // The old backend is gone before the new one is made, so the two never hold a device
            // at once. The clip has no samples left at this point and must be synthesised again.
            audio.reset();
            audio = std::make_unique<OpenAlAudio>([](const std::string&) {});
            ASSERT_TRUE(audio->hasDevice());
        }
        source->play();
        audio->update(engine);
        EXPECT_EQ(alInt(AL_SOURCE_STATE), AL_PLAYING);
        ALint size = 0;
        // Goes from the source to its attached buffer, whose size in bytes shows whether the whole
        // clip arrived.
        alGetBufferi(static_cast<ALuint>(alInt(AL_BUFFER)), AL_SIZE, &size);
        EXPECT_EQ(size, bytes) << "the whole clip, made again where it had been let go";
        EXPECT_FALSE(clip->holdsSamples()) << "OpenAL's copy is the only one";
        source->stop();
        audio->update(engine);
    }
}

// Without any usable driver the backend runs silent and says so once; checked in a child
// process, since OpenAL reads its driver list once per process.
TEST(OpenAlAudioSilent, NoDeviceMeansSilentWithOneLogLine) {
    // This branch is the child's side of the test; the parent sets the variable below and skips
    // the branch.
    if (std::getenv("PARKBAY_AUDIO_NO_DEVICE")) {
        std::vector<std::string> logs;
        OpenAlAudio audio([&](const std::string& l) { logs.push_back(l); });
        EXPECT_FALSE(audio.hasDevice());
        HeadlessHostServices services("/dev/null");
        MemoryPreferenceStore prefs;
        Engine engine(services, prefs);
        auto& s = engine.createObject("S").addComponent<AudioSource>();
        s.clip = ClipSynth::click();
        s.play();
        audio.update(engine);
        // A second update shows that the log line is not repeated each frame.
        audio.update(engine);
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_NE(logs[0].find("silent"), std::string::npos);
        return;
    }
    // The child gets an edited copy, leaving this process's environment alone. An inherited driver
    // list is dropped so that the name is not there twice.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("ALSOFT_DRIVERS=", 0) != 0)
            env.emplace_back(*e);
    env.emplace_back("ALSOFT_DRIVERS=no-such-driver");
    env.emplace_back("PARKBAY_AUDIO_NO_DEVICE=1");
    // These pointers lead into the strings of env, so they are collected only after its last
    // insertion; growing env later could leave them dangling.
    std::vector<char*> envp;
    for (auto& s : env)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    // When the child resolves this path it is still running this binary, so it starts the same
    // tests again.
    std::string self = "/proc/self/exe";
    std::string filter = "--gtest_filter=OpenAlAudioSilent.*";
    char* argv[] = {self.data(), filter.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, envp.data()), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // A failed check in the child makes its exit status non-zero, which is how it surfaces here.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the silent run failed";
}

} // namespace
} // namespace pb::test
