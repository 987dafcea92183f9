#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTest.h"
#include "engine/ui/Menu.h"

namespace engine {
namespace {

// Two 100 x 40 items at (100, 100) and (100, 200) in a menu at the origin.
class MenuTest : public testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        first = item("first");
        second = item("second");
        first->setPosition(100, 100);
        second->setPosition(100, 200);
        menu = Menu::createWithArray({first, second});
        layer->addChild(menu);
    }
    MenuItemLabel* item(const std::string& name) {
        Node* label = Node::create();
        label->setContentSize(Size(100, 40));
        return MenuItemLabel::create(label, [this, name](Ref* sender) {
            EXPECT_NE(sender, nullptr);
            activated.push_back(name);
        });
    }

    Menu* menu = nullptr;
    MenuItemLabel* first = nullptr;
    MenuItemLabel* second = nullptr;
    std::vector<std::string> activated;
};

TEST_F(MenuTest, TouchSelectsTheItemUnderItAndTheEndActivatesIt) {
    EXPECT_EQ(first->getContentSize(), Size(100, 40));
    down(Vec2(120, 110));
    EXPECT_TRUE(first->isSelected());
    move(Vec2(120, 210));
    EXPECT_FALSE(first->isSelected());
    EXPECT_TRUE(second->isSelected());
    up(Vec2(120, 210));
    EXPECT_FALSE(second->isSelected());
    EXPECT_EQ(activated, (std::vector<std::string>{"second"}));
}

TEST_F(MenuTest, NothingIsActivatedOffTheItemsOrForADisabledOne) {
    down(Vec2(100, 100));
    move(Vec2(400, 400));
    up(Vec2(400, 400));
    tap(Vec2(400, 400));
    second->setEnabled(false);
    tap(Vec2(100, 200));
    menu->setVisible(false);
    tap(Vec2(100, 100));
    EXPECT_TRUE(activated.empty());
}

}  // namespace
}  // namespace engine
