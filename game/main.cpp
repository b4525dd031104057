#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>

#include "KRHLGameController.h"

int main() {
    // Line-buffered, so whoever follows the output sees each line when it
    // happens, also when it goes to a pipe or a file.
    setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    srand(static_cast<unsigned>(time(nullptr)));
    std::cout << "Welcome to Korvel: Hulvane Mini Game. Prepare to die!" << std::endl;
    KRHLGameController game;
    game.start();
    return 0;
}
