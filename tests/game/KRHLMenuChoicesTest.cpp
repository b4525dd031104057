// Tests of the main menu's choices: the selection and what choosing does.
#include <gtest/gtest.h>

#include <string>

#include "KRHLMenuChoices.h"

// The pointer selects the choice it is over, and none past the last: space
// then takes the one still selected.
TEST(KRHLMenuChoices, SelectsAChoiceOfTheListAndChoosesTheSelected) {
    KRHLMenuChoices menu;
    std::string chosen;
    menu.chooseSelected();
    EXPECT_EQ(chosen, "") << "nothing to choose, nothing happens";
    for (const char* label : {"Play", "Today's field", "Settings"}) {
        menu.add(label, [&chosen, label] { chosen = label; });
    }
    menu.chooseSelected();
    EXPECT_EQ(chosen, "Play") << "the first is selected at first";
    menu.select(2);
    menu.select(3);
    EXPECT_EQ(menu.getSelected(), 2u);
    menu.chooseSelected();
    EXPECT_EQ(chosen, "Settings");
    menu.moveBy(1);
    EXPECT_EQ(menu.getSelected(), 0u) << "down from the last goes round to the first";
    menu.moveBy(-1);
    EXPECT_EQ(menu.getSelected(), 2u) << "and up from the first to the last";
}
