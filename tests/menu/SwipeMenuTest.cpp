// The two carousels of the menus: which item the scrollbar selects (including a single item and
// a value exactly halfway between two items), how far each frame grows the selected item and
// shrinks the others, and the second item that SwipeMenu pulls up with the first.
#include "menu/SwipeMenu.h"
#include "engine/ui/UiScrollbar.h"
#include "menu/SwipeMenuFreeShop.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace pb::test {
namespace {

constexpr const char* kSelectedLog = "Current Selected Level";

// A list of `n` items under one object, a scrollbar set to `value`, and one of the two carousels
// on the list.
class CarouselFixture : public EngineFixture {
  protected:
    GameObject* list = nullptr;
    UiScrollbar* bar = nullptr;

    template <typename Carousel> Carousel& makeList(int n, float value) {
        Carousel* carousel = nullptr;
        build([&] {
            auto& barObject = engine.createObject("scrollbar");
            bar = &barObject.addComponent<UiScrollbar>();
            list = &engine.createObject("list");
            for (int i = 0; i < n; ++i)
                engine.createObject("item" + std::to_string(i), list);
            carousel = &list->addComponent<Carousel>();
            carousel->scrollbar = &barObject;
        });
        bar->setValue(value);
        return *carousel;
    }
    void makeList(bool freeShop, int n, float value) {
        if (freeShop)
            makeList<SwipeMenuFreeShop>(n, value);
        else
            makeList<SwipeMenu>(n, value);
    }
    glm::vec3 scale(std::size_t i) const { return list->child(i)->transform().localScale(); }
    std::vector<std::string> selectionLogs() const {
        std::vector<std::string> out;
        for (const auto& line : services.logs)
            if (line.rfind(kSelectedLog, 0) == 0)
                out.push_back(line);
        return out;
    }
};

struct SelectionCase {
    int n;
    float value;
    int selected; // -1: none
};

std::string
selectionCaseName(const ::testing::TestParamInfo<std::tuple<SelectionCase, bool>>& info) {
    const SelectionCase& c = std::get<0>(info.param);
    return std::string(std::get<1>(info.param) ? "FreeShop" : "SwipeMenu") + "_n" +
           std::to_string(c.n) + "_at" +
           std::to_string(static_cast<int>(std::lround(c.value * 1000)));
}

class CarouselSelectionTest
    : public CarouselFixture,
      public ::testing::WithParamInterface<std::tuple<SelectionCase, bool>> {};

TEST_P(CarouselSelectionTest, SelectsTheItemWhoseIntervalHoldsTheScrollbarValue) {
    const auto [c, freeShop] = GetParam();
    makeList(freeShop, c.n, c.value);
    frames(1);

    if (c.selected < 0) {
        EXPECT_TRUE(selectionLogs().empty());
        for (int i = 0; i < c.n; ++i)
            EXPECT_EQ(scale(i), glm::vec3(1.0f)) << "item " << i << " changed with none selected";
        return;
    }
    EXPECT_EQ(selectionLogs(), std::vector<std::string>{kSelectedLog + std::to_string(c.selected)});
    EXPECT_GT(scale(c.selected).x, 1.0f);
    for (int i = 0; i < c.n; ++i) {
        EXPECT_EQ(scale(i).z, 0.0f) << "item " << i;
        if (freeShop && i != c.selected) {
            EXPECT_FLOAT_EQ(scale(i).x, 0.98f) << "item " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CarouselSelectionTest,
    ::testing::Combine(::testing::Values(SelectionCase{3, 0.3f, 1}, SelectionCase{3, 0.2f, 0},
                                         SelectionCase{3, 0.25f, -1}, // exactly on a boundary
                                         SelectionCase{3, 0.75f, -1}, // exactly on a boundary
                                         SelectionCase{3, 0.0f, 0}, SelectionCase{3, 1.0f, 2},
                                         SelectionCase{2, 0.5f, -1}, SelectionCase{2, 0.49f, 0},
                                         SelectionCase{5, 0.125f, -1}, SelectionCase{5, 0.6f, 2},
                                         SelectionCase{1, 0.0f, -1}, SelectionCase{1, 0.5f, -1},
                                         SelectionCase{1, 1.0f, -1}, SelectionCase{0, 0.5f, -1}),
                       ::testing::Bool()),
    selectionCaseName);

struct ScaleCase {
    const char* name;
    bool freeShop;
    float value;
    float afterOneFrame[3];
    float settled[3];
};

// Scales x and y of three items after one frame and after many frames at the same value. In
// SwipeMenu the second item is pulled toward 1.2 once per pass over the items while the first
// or second is selected: with the first selected it settles near 1.106 instead of shrinking.
const ScaleCase kScaleCases[] = {
    {"SwipeMenuFirst", false, 0.0f, {1.02f, 1.03638f, 0.98f}, {1.2f, 0.38028f / 0.3439f, 0.8f}},
    {"SwipeMenuSecond", false, 0.5f, {0.98f, 1.06878f, 0.98f}, {0.8f, 1.2f, 0.8f}},
    {"SwipeMenuThird", false, 1.0f, {0.98f, 0.98f, 1.02f}, {0.8f, 0.8f, 1.2f}},
    {"FreeShopFirst", true, 0.0f, {1.02f, 0.98f, 0.98f}, {1.2f, 0.8f, 0.8f}},
    {"FreeShopSecond", true, 0.5f, {0.98f, 1.02f, 0.98f}, {0.8f, 1.2f, 0.8f}},
    {"FreeShopThird", true, 1.0f, {0.98f, 0.98f, 1.02f}, {0.8f, 0.8f, 1.2f}},
};

class CarouselScaleTest : public CarouselFixture,
                          public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CarouselScaleTest, EachFrameMovesTheScalesATenthOfTheWay) {
    const ScaleCase& c = GetParam();
    makeList(c.freeShop, 3, c.value);
    frames(1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(scale(i).x, c.afterOneFrame[i], 1e-5f) << "item " << i;
        EXPECT_EQ(scale(i).y, scale(i).x) << "item " << i;
        EXPECT_EQ(scale(i).z, 0.0f) << "item " << i;
    }
    frames(300);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(scale(i).x, c.settled[i], 1e-4f) << "item " << i;
        EXPECT_EQ(scale(i).y, scale(i).x) << "item " << i;
    }
    EXPECT_FLOAT_EQ(bar->value(), c.value) << "the carousel never moves the scrollbar";
}

INSTANTIATE_TEST_SUITE_P(Cases, CarouselScaleTest, ::testing::ValuesIn(kScaleCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(CarouselFixture, ItemsAddedWhileShownTakeTheirPlaceTheNextFrame) {
    auto& carousel = makeList<SwipeMenu>(3, 0.6f);
    frames(1);
    EXPECT_EQ(carousel.pos, (std::vector<float>{0.0f, 0.5f, 1.0f}));
    EXPECT_FLOAT_EQ(carousel.scroll_pos, 0.6f);
    EXPECT_EQ(selectionLogs().back(), "Current Selected Level1");

    // A fourth item moves every centre: 0.6 now falls in the third item's interval.
    engine.createObject("item3", list);
    services.logs.clear();
    frames(1);
    ASSERT_EQ(carousel.pos.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(carousel.pos[i], static_cast<float>(i) / 3.0f);
    EXPECT_EQ(selectionLogs(), std::vector<std::string>{"Current Selected Level2"});
    EXPECT_FLOAT_EQ(scale(3).x, 0.98f);
    EXPECT_EQ(scale(3).z, 0.0f);

    // Down to a single item nothing is selected any more and its scale stays where it was.
    for (int i = 3; i >= 1; --i)
        engine.destroy(*list->child(i));
    frames(1);
    const glm::vec3 before = scale(0);
    services.logs.clear();
    frames(5);
    EXPECT_TRUE(selectionLogs().empty());
    EXPECT_EQ(scale(0), before);
    EXPECT_EQ(carousel.pos.size(), 1u);
}

} // namespace
} // namespace pb::test
