// The main menu's list of choices and the one selected.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// The main menu's list of choices: each a label and what choosing it does,
// in the order added; the first is selected at first, so space or a click
// starts the first choice as before there was a list.
class KRHLMenuChoices {
public:
    void add(std::string label, std::function<void()> choose);
    size_t size() const { return choices.size(); }
    const std::string& label(size_t index) const { return choices[index].label; }
    size_t getSelected() const { return selected; }
    // Up (-1) or down (1) the list, from either end round to the other.
    void moveBy(int steps);
    void select(size_t index);
    // Does what the selected choice does; nothing without choices.
    void chooseSelected() const;

private:
    struct Choice {
        std::string label;
        std::function<void()> choose;
    };
    std::vector<Choice> choices;
    size_t selected = 0;
};
