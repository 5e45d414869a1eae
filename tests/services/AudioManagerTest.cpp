// The sound service: sources made per entry at creation, lookup by exact name with its warning,
// the music and effect switches by position, the vehicle mixer level and the single surviving
// manager.
#include "services/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

namespace pb::test {
namespace {

// Builds a sound manager from a short list of entries and checks the audio sources it makes from
// them. The position in the list decides the group: the first two entries follow the music switch
// and the rest follow the effects switch, which also sets the vehicle level on the mixer. Play,
// stop and mute go by name instead and take the first exact match. The static instance must be
// cleared before each manager is built, or the new one would count as a later copy and remove
// itself.
struct Entry {
    const char* name;
    float volume;
};

// Music first, then effects; "ButtonClick" appears twice so lookups must take the first.
const std::vector<Entry> kDefaultEntries = {
    {"OverallGameSound", 0.3f}, {"GamePlay", 0.4f},    {"ButtonClick", 0.8f},
    {"UpgradeSound", 0.6f},     {"ButtonClick", 0.2f}, {"StarsSound", 0.7f},
};

class AudioManagerTest : public EngineFixture {
  protected:
    void SetUp() override { AudioManager::instance.reset(); }

    AudioManager& makeManager(const std::vector<Entry>& entries = kDefaultEntries,
                              const std::string& objectName = "AudioManager") {
        AudioManager* made = nullptr;
        // The list is filled inside the build callback because the sources are made from it at
        // creation, once the callback has finished.
        build([&] {
            auto& manager = engine.createObject(objectName).addComponent<AudioManager>();
            for (std::size_t i = 0; i < entries.size(); ++i) {
                Sound s;
                s.name = entries[i].name;
                auto clip = std::make_shared<AudioClip>();
                clip->name = std::string("clip-") + entries[i].name;
                s.clip = clip;
                s.volume = entries[i].volume;
                // Pitch runs from 1.0 to 1.5, only the first two entries loop and only index 3 is
                // muted, so settings copied to the wrong source are noticed.
                s.pitch = 1.0f + 0.1f * static_cast<float>(i);
                s.loop = i < 2;
                s.mute = i == 3;
                manager.sounds.push_back(s);
            }
            manager.vehicleMixer = std::make_shared<AudioMixerGroup>("Vehicles", mixer, param);
            made = &manager;
        });
        return *made;
    }

    // Sources come back in the order they were added, which is the order of the entries, so an
    // index means the same in both lists.
    static std::vector<AudioSource*> sourcesOf(const AudioManager& m) {
        return m.gameObject().getComponents<AudioSource>();
    }
    std::vector<float> volumes(const AudioManager& m) const {
        std::vector<float> out;
        for (AudioSource* s : sourcesOf(m))
            out.push_back(s->volume);
        return out;
    }
    // The fallback of -1 is no level the tests expect, so a parameter that is not exposed cannot
    // pass for a real value.
    float vehicleLevel() const { return mixer->getFloat(param, -1.0f); }

    const std::string param = AudioManager::kVehicleLevelParam;
    // The initialiser runs for each test, so every one starts with its own mixer at 0.5 and no
    // level carries over.
    std::shared_ptr<AudioMixer> mixer = [] {
        auto m = std::make_shared<AudioMixer>("Master");
        m->expose(AudioManager::kVehicleLevelParam, 0.5f);
        return m;
    }();
};

TEST_F(AudioManagerTest, CreationAddsOneConfiguredSourcePerEntryInOrderAndPlaysNothing) {
    AudioManager& m = makeManager();
    const auto sources = sourcesOf(m);
    ASSERT_EQ(sources.size(), m.sounds.size());
    for (std::size_t i = 0; i < sources.size(); ++i) {
        SCOPED_TRACE(i);
        const Sound& entry = m.sounds[i];
        // The entry must refer to the very source on the object, since later calls by name reach
        // the sound through it.
        EXPECT_EQ(entry.source.get(), sources[i]);
        EXPECT_EQ(sources[i]->clip, entry.clip);
        EXPECT_FLOAT_EQ(sources[i]->volume, entry.volume);
        EXPECT_FLOAT_EQ(sources[i]->pitch, entry.pitch);
        EXPECT_EQ(sources[i]->loop, entry.loop);
        EXPECT_EQ(sources[i]->mute, entry.mute);
        EXPECT_FALSE(sources[i]->isPlaying());
    }
    EXPECT_EQ(AudioManager::instance.get(), &m);
    EXPECT_FLOAT_EQ(vehicleLevel(), 0.5f) << "creation leaves the mixer alone";
}

struct LookupCase {
    const char* name;
    int expectedIndex; // -1: not found
};

// The quotes make a trailing space visible in failure output, as in the "GamePlay " case.
void PrintTo(const LookupCase& c, std::ostream* os) {
    *os << '"' << c.name << "\" -> " << c.expectedIndex;
}

class AudioManagerLookupTest : public AudioManagerTest,
                               public ::testing::WithParamInterface<LookupCase> {};

TEST_P(AudioManagerLookupTest, ActsOnTheFirstExactMatchOrWarnsAndChangesNothing) {
    const LookupCase c = GetParam();
    AudioManager& m = makeManager();
    const auto sources = sourcesOf(m);
    // These take the state of all sources at once, so a call that also touched a wrong entry
    // fails, not just one that missed the right one.
    auto playing = [&] {
        std::vector<bool> out;
        for (AudioSource* s : sources)
            out.push_back(s->isPlaying());
        return out;
    };
    auto muted = [&] {
        std::vector<bool> out;
        for (AudioSource* s : sources)
            out.push_back(s->mute);
        return out;
    };
    // Index 3 is muted from the start, so the expected lists are built from this snapshot rather
    // than from all false.
    const auto mutedBefore = muted();
    const std::string warning = std::string("Sound ") + c.name + " Not Found...";

    m.play(c.name);
    auto expectedPlaying = std::vector<bool>(sources.size(), false);
    if (c.expectedIndex >= 0)
        expectedPlaying[c.expectedIndex] = true;
    EXPECT_EQ(playing(), expectedPlaying);

    m.muteAndUnmute(c.name, true);
    auto expectedMuted = mutedBefore;
    if (c.expectedIndex >= 0)
        expectedMuted[c.expectedIndex] = true;
    EXPECT_EQ(muted(), expectedMuted);

    // Unmuting the same name only touches that entry too: entry 3 starts muted and stays so.
    m.muteAndUnmute(c.name, false);
    if (c.expectedIndex >= 0)
        expectedMuted[c.expectedIndex] = false;
    EXPECT_EQ(muted(), expectedMuted);

    m.stop(c.name);
    EXPECT_EQ(playing(), std::vector<bool>(sources.size(), false));

    const auto warnings = std::count(services.logs.begin(), services.logs.end(), warning);
    // A name that is not found warns four times: once for play, twice for muteAndUnmute and once
    // for stop.
    EXPECT_EQ(warnings, c.expectedIndex >= 0 ? 0 : 4);
    EXPECT_EQ(services.logs.size(), static_cast<std::size_t>(warnings)) << "nothing else logged";
}

// The near misses differ only in letter case or a trailing space, which pins the lookup to exact
// comparison.
INSTANTIATE_TEST_SUITE_P(Names, AudioManagerLookupTest,
                         ::testing::Values(LookupCase{"ButtonClick", 2}, // duplicate: first wins
                                           LookupCase{"GamePlay", 1}, LookupCase{"StarsSound", 5},
                                           LookupCase{"buttonclick", -1},
                                           LookupCase{"GAMEPLAY", -1}, LookupCase{"GamePlay ", -1},
                                           LookupCase{"", -1}, LookupCase{"Missing", -1}));

TEST_F(AudioManagerTest, EditorVolumesHoldUntilTheFirstSwitchOfEachGroup) {
    AudioManager& m = makeManager();
    EXPECT_THAT(volumes(m), ::testing::ElementsAre(0.3f, 0.4f, 0.8f, 0.6f, 0.2f, 0.7f));

    // Music goes to a fixed 0.5 whatever the entries held, here 0.3 and 0.4, so the volumes from
    // the list are not restored later.
    m.playMusic();
    EXPECT_THAT(volumes(m), ::testing::ElementsAre(0.5f, 0.5f, 0.8f, 0.6f, 0.2f, 0.7f));
    EXPECT_FLOAT_EQ(vehicleLevel(), 0.5f) << "music switches leave the vehicle level alone";

    // Index 3 goes from 0.6 to 1.0 although it is muted: the switches work on volume and leave the
    // mute setting to muteAndUnmute.
    m.playSound();
    EXPECT_THAT(volumes(m), ::testing::ElementsAre(0.5f, 0.5f, 1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(vehicleLevel(), 1.0f);

    m.stopSound();
    EXPECT_THAT(volumes(m), ::testing::ElementsAre(0.5f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f));
    // Switched off, the vehicle level is 0.01 and not 0, unlike the volumes of the sources.
    EXPECT_FLOAT_EQ(vehicleLevel(), 0.01f);

    m.stopMusic();
    EXPECT_THAT(volumes(m), ::testing::ElementsAre(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(vehicleLevel(), 0.01f);
}

TEST_F(AudioManagerTest, TrackStartedWhileMusicIsOffBecomesAudibleWithoutRestarting) {
    AudioManager& m = makeManager();
    AudioSource& gamePlay = *sourcesOf(m)[1];

    m.stopMusic();
    // Started with its volume at 0, the track still counts as playing and is merely silent, which
    // is what lets it come in later.
    m.play("GamePlay");
    EXPECT_TRUE(gamePlay.isPlaying());
    EXPECT_FLOAT_EQ(gamePlay.effectiveGain(), 0.0f);
    // Read after play, so an unchanged value below means that playMusic did not start the track
    // again.
    const unsigned serial = gamePlay.playSerial();

    m.playMusic();
    EXPECT_TRUE(gamePlay.isPlaying());
    EXPECT_EQ(gamePlay.playSerial(), serial) << "switching music on must not restart the track";
    EXPECT_FLOAT_EQ(gamePlay.effectiveGain(), 0.5f);
}

// Gives the volumes expected after each music switch for a list of that many entries.
struct ShortListCase {
    std::size_t entries;
    std::vector<float> afterPlayMusic;
    std::vector<float> afterStopMusic;
};

void PrintTo(const ShortListCase& c, std::ostream* os) {
    *os << c.entries << " entries";
}

class AudioManagerShortListTest : public AudioManagerTest,
                                  public ::testing::WithParamInterface<ShortListCase> {};

TEST_P(AudioManagerShortListTest, SwitchesTouchOnlyExistingEntriesAndAlwaysSetTheMixer) {
    const ShortListCase c = GetParam();
    // Takes the first entries of the default list, so a count may not be larger than that list;
    // the cases use 0, 1 and 2.
    AudioManager& m = makeManager(
        std::vector<Entry>(kDefaultEntries.begin(), kDefaultEntries.begin() + c.entries));
    const auto editor = volumes(m);

    m.playMusic();
    EXPECT_EQ(volumes(m), c.afterPlayMusic);
    m.stopMusic();
    EXPECT_EQ(volumes(m), c.afterStopMusic);

    // With two entries at most there is no effect to switch, yet the mixer level must follow,
    // since it does not depend on the list.
    m.playSound();
    EXPECT_EQ(volumes(m), c.afterStopMusic) << "no effect entries: playSound changes no source";
    EXPECT_FLOAT_EQ(vehicleLevel(), 1.0f);
    m.stopSound();
    EXPECT_EQ(volumes(m), c.afterStopMusic);
    EXPECT_FLOAT_EQ(vehicleLevel(), 0.01f);
    EXPECT_TRUE(services.logs.empty());
}

INSTANTIATE_TEST_SUITE_P(FewerThanThree, AudioManagerShortListTest,
                         ::testing::Values(ShortListCase{0, {}, {}},
                                           ShortListCase{1, {0.5f}, {0.0f}},
                                           ShortListCase{2, {0.5f, 0.5f}, {0.0f, 0.0f}}));

TEST_F(AudioManagerTest, MissingMixerIsHarmless) {
    AudioManager& m = makeManager();
    // Covers both ways to have no mixer: first no group at all, then a group that holds a null
    // mixer.
    m.vehicleMixer.reset();
    m.playSound();
    m.stopSound();
    m.vehicleMixer = std::make_shared<AudioMixerGroup>("NoMixer", nullptr);
    m.playSound();
    // The effects were at 0 after stopSound, so 1.0 here proves that the last playSound still
    // reached the sources without a mixer.
    EXPECT_THAT(volumes(m), ::testing::ElementsAre(0.3f, 0.4f, 1.0f, 1.0f, 1.0f, 1.0f));
}

TEST_F(AudioManagerTest, LaterCopyRemovesItselfAndCallersKeepReachingTheFirst) {
    // Both scenes build a manager of their own on every load, as a scene with the manager placed
    // in it would.
    engine.scenes().registerScene("Menu", [this](Engine&) { makeManager(kDefaultEntries); });
    engine.scenes().registerScene("Other", [this](Engine&) {
        makeManager({{"OverallGameSound", 0.1f}, {"Other", 0.9f}}, "SecondManager");
    });
    engine.loadSceneNow("Menu");
    AudioManager* first = AudioManager::instance.get();
    ASSERT_NE(first, nullptr);
    // Moves the music to 0.5, away from the 0.3 and 0.4 of the list, so a fresh manager in place
    // of the first would be noticed.
    first->playMusic();

    // One load brings a manager with a different list and object name, the other repeats the scene
    // the first one came from. The first must survive both.
    for (const char* scene : {"Other", "Menu"}) {
        SCOPED_TRACE(scene);
        engine.loadSceneNow(scene);
        frames(1); // the copy's destruction takes effect at the end of the frame
        EXPECT_EQ(AudioManager::instance.get(), first);
        std::vector<AudioManager*> managers;
        // Goes through the live objects as well, because the static instance alone would not
        // reveal a copy that stayed behind.
        for (GameObject* o : engine.objects())
            if (auto* m = o->getComponent<AudioManager>())
                managers.push_back(m);
        ASSERT_EQ(managers.size(), 1u);
        EXPECT_EQ(managers[0], first);
        EXPECT_EQ(sourcesOf(*first).size(), kDefaultEntries.size());
        EXPECT_THAT(volumes(*first), ::testing::ElementsAre(0.5f, 0.5f, 0.8f, 0.6f, 0.2f, 0.7f))
            << "group settings persist across loads";
    }
    EXPECT_EQ(engine.findByName("SecondManager"), nullptr);
    // Index 2 is the first "ButtonClick" of the surviving list. The second scene's list has no
    // such name, so a wrong manager would log a warning.
    AudioManager::instance->play("ButtonClick");
    EXPECT_TRUE(sourcesOf(*first)[2]->isPlaying());
    EXPECT_TRUE(services.logs.empty());
}

} // namespace
} // namespace pb::test
