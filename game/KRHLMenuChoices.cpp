// The main menu's list of choices and the one selected.
#include "KRHLMenuChoices.h"

#include <utility>

// Keeps labelled actions in a list with one selected index, which stays within the list once there
// are choices.
void KRHLMenuChoices::add(std::string label, std::function<void()> choose) {
    choices.push_back({std::move(label), std::move(choose)});
}

void KRHLMenuChoices::moveBy(int steps) {
    if (choices.empty()) return;
    const int count = int(choices.size());
    // Adding count lifts a negative remainder: with three choices, -1 from 0 gives 2.
    selected = size_t(((int(selected) + steps) % count + count) % count);
}

void KRHLMenuChoices::select(size_t index) {
    if (index < choices.size()) selected = index;
}

void KRHLMenuChoices::chooseSelected() const {
    if (!choices.empty()) choices[selected].choose();
}
