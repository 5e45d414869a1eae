// The notice for buttons that open a link: what it says when the host takes the link and when it
// reports failure, that it goes by itself after its real seconds, also under a suspended game
// (a full-screen ad's "Learn more"), and that a scene without one still opens the link.
#include "platform/LinkToast.h"
#include "support/EngineFixture.h"

namespace pb::test {
namespace {

class LinkToastTest : public EngineFixture {
  protected:
    void SetUp() override {
        build([&] { toast = &LinkToast::create(engine); });
        frames(1);
    }
    void seconds(float s) { frames(static_cast<int>(s * 60.0f)); }
    LinkToast* toast = nullptr;
};

struct OpenCase {
    const char* what;
    bool hostOpens;
    bool suspended;
    const char* message;
};

TEST_F(LinkToastTest, SaysHowTheOpenWentForAboutTwoSecondsThenGoes) {
    const OpenCase cases[] = {
        {"a browser takes the link", true, false, LinkToast::kOpening},
        {"no browser opens", false, false, LinkToast::kFailed},
        {"no browser opens, under a full-screen ad", false, true, LinkToast::kFailed},
    };
    for (const OpenCase& c : cases) {
        services.urlsOpen = c.hostOpens;
        engine.setSuspended(c.suspended);
        EXPECT_EQ(LinkToast::open(engine, "https://example.org/policy"), c.hostOpens) << c.what;
        EXPECT_EQ(services.urls.back(), "https://example.org/policy") << c.what;
        frames(1);
        EXPECT_EQ(toast->message(), c.message) << c.what;
        seconds(LinkToast::kShowSeconds - 0.5f);
        EXPECT_TRUE(toast->showing()) << c.what << ": gone too soon";
        seconds(1.0f);
        EXPECT_FALSE(toast->showing()) << c.what << ": still there";
        engine.setSuspended(false);
    }
}

TEST_F(LinkToastTest, AFailureRightAfterAnOpenReplacesItsNoticeAndGetsItsFullTime) {
    LinkToast::open(engine, "https://example.org/a");
    seconds(1.5f);
    services.urlsOpen = false;
    LinkToast::open(engine, "https://example.org/b");
    seconds(1.5f);
    EXPECT_EQ(toast->message(), LinkToast::kFailed);
}

TEST(LinkToastWithoutScene, OpensTheLinkAndReportsTheHostsAnswer) {
    RecordingHostServices services;
    MemoryPreferenceStore prefs;
    Engine engine{services, prefs};
    services.urlsOpen = false;
    EXPECT_FALSE(LinkToast::open(engine, "https://example.org/"));
    EXPECT_EQ(services.urls.size(), 1u);
}

} // namespace
} // namespace pb::test
