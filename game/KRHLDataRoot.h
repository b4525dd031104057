// The folder that holds the game's data/, found at start and entered.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// The folder that holds the game's data/ folder. The game opens every file by
// a path relative to its working directory; found at start and made the
// working directory, this folder lets the game be started from anywhere while
// those paths stay as they are.
class KRHLDataRoot {
public:
    // The environment variable that names the data root; when set, nowhere
    // else is looked at.
    static constexpr const char* kOverrideVariable = "HULVANE_DATA_DIR";
    // Where the install puts the data root, relative to the installed
    // executable's folder ("../share/games/hulvane" in Debian's layout for
    // games), and where the build keeps its own, relative to the folder of the
    // programs it builds.
    static const char* const kInstalledRoot;
    static const char* const kBuildTreeRoot;

    // The folders looked at, in order, for the executable at executablePath
    // (its real path, every symbolic link resolved): the override alone when
    // it is not empty; otherwise the installed data, placed relative to the
    // executable's folder as the install places it, so that an installed tree
    // moved elsewhere keeps working, then the build tree the executable was
    // built in, which keeps its own copy of the data.
    static std::vector<std::string> places(const std::string& overrideFolder, const std::string& executablePath);

    // The first of places that holds the game's data (the HUD font and the
    // pictures' folder); empty when none does.
    static std::string find(const std::vector<std::string>& places);

    // Every file the game reads, relative to the data root.
    static std::vector<std::string> dataFiles();
    // The first of dataFiles under root that this process cannot read, with
    // the reason; empty when it can read them all.
    static std::string firstUnreadable(const std::string& root, std::string& reason);

    // Finds the data root for this process, checks that every data file in
    // it can be read, and makes it the working directory. When none is found
    // (one line on err saying where it looked), a data file cannot be read
    // (one line naming the first and why) or it cannot be entered, returns
    // false.
    static bool enter(std::ostream& err);
};
