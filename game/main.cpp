#include <cstdlib>
#include <ctime>
#include <iostream>

int main() {
    srand(static_cast<unsigned>(time(nullptr)));
    std::cout << "Welcome to Korvel: Hulvane Mini Game. Prepare to die!" << std::endl;
    return 0;
}
