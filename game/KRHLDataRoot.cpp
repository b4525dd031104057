// The folder that holds the game's data/, found at start and entered.
#include "KRHLDataRoot.h"

#include "KRHLCreditsImagesController.h"
#include "KRHLGameOverController.h"
#include "KRHLInGameController.h"
#include "KRHLLevelBuilder.h"
#include "KRHLMenuController.h"
#include "KRHLSounds.h"
#include "KROWBFile.h"
#include "KROWBProcess.h"
#include "KROWBTarget.h"
#include "KROWBTerminalText.h"
#include "KROWBTextRenderer.h"

#if !defined(HULVANE_INSTALLED_DATA_ROOT) || !defined(HULVANE_BUILD_TREE_DATA_ROOT)
#error "the build defines where the installed and the built game find their data"
#endif

const char* const KRHLDataRoot::kInstalledRoot = HULVANE_INSTALLED_DATA_ROOT;
const char* const KRHLDataRoot::kBuildTreeRoot = HULVANE_BUILD_TREE_DATA_ROOT;

namespace {

// Joins relative to folder and drops every "." and "name/.." on the way, so
// that the places read as plain folders. The folder comes from the kernel's
// real path of the executable, with no symbolic link left in it, so dropping
// "name/.." leads where the file system would.
std::string joinPlainly(const std::string& folder, const std::string& relative) {
    // With folder "/usr/games" and relative "../share/games/hulvane", the ".." removes "games" and
    // the result is "/usr/share/games/hulvane".
    std::vector<std::string> parts;
    std::string joined = folder + "/" + relative;
    size_t start = 0;
    while (start <= joined.size()) {
        size_t end = joined.find('/', start);
        if (end == std::string::npos) end = joined.size();
        std::string part = joined.substr(start, end - start);
        if (part == "..") {
            // A ".." at the root has nothing to remove and stays at the root, as in the file
            // system.
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        // Stepping past the slash also ends the loop: after the last part, end is the length, so
        // start becomes one more than it.
        start = end + 1;
    }
    std::string path;
    for (const std::string& part : parts) path += "/" + part;
    return path.empty() ? "/" : path;
}

// A quick test to tell the data root from other folders, asking for both the font and the
// pictures' folder. It does not show that the data is complete; firstUnreadable checks file by
// file.
bool holdsData(const std::string& folder) {
    return KROWBFile::isRegularFile((folder + "/" + KROWBTextRenderer::kFontPath).c_str()) &&
           KROWBFile::isDirectory((folder + "/data/graphics").c_str());
}

}  // namespace

// The paths come from the constants of the classes they belong to, so a changed path is followed
// here by itself. A new data file has to be added to this list, or to KRHLSounds::kAll for a
// sound, to be checked at start.
std::vector<std::string> KRHLDataRoot::dataFiles() {
    std::vector<std::string> files = {
        KRHLCreditsImagesController::kFirstLogoPath,
        KRHLCreditsImagesController::kSecondLogoPath,
        KRHLMenuController::kImagePath,
        KRHLGameOverController::kImagePath,
        KRHLInGameController::kIronSightImagePath,
        KRHLInGameController::kCrosshairImagePath,
        KRHLLevelBuilder::kGrassTexturePath,
        KRHLLevelBuilder::kSpruceTexturePath,
        KRHLLevelBuilder::kZombieTexturePath,
        KROWBTextRenderer::kFontPath,
    };
    files.insert(files.end(), std::begin(KRHLSounds::kAll), std::end(KRHLSounds::kAll));
    for (std::string& file : files) {
        // Without the leading "./" the paths join to the root as "root/data/..." and read plainly
        // in an error line.
        if (file.compare(0, 2, "./") == 0) file.erase(0, 2);
    }
    return files;
}

// The path returned has root in front, unlike the entries of dataFiles, so that it can go into the
// message as it is.
std::string KRHLDataRoot::firstUnreadable(const std::string& root, std::string& reason) {
    for (const std::string& file : dataFiles()) {
        std::string path = root + "/" + file;
        if (!KROWBFile::canRead(path, reason)) return path;
    }
    return std::string();
}

std::vector<std::string> KRHLDataRoot::places(const std::string& overrideFolder, const std::string& executablePath) {
    // The override is used as given, so a relative one counts from the folder the game was started
    // in.
    if (!overrideFolder.empty()) return {overrideFolder};
    size_t slash = executablePath.rfind('/');
    // Both places are relative to the executable's folder, so without an absolute path there is
    // nothing to look at and the list is empty. For an executable directly under "/", folder
    // becomes empty, which joinPlainly still turns into a path from the root.
    if (executablePath.empty() || executablePath[0] != '/' || slash == std::string::npos) return {};
    std::string folder = executablePath.substr(0, slash);
    return {joinPlainly(folder, kInstalledRoot), joinPlainly(folder, kBuildTreeRoot)};
}

// The order of places decides: when both hold data, the installed copy wins over the build tree's.
std::string KRHLDataRoot::find(const std::vector<std::string>& places) {
    for (const std::string& place : places) {
        if (holdsData(place)) return place;
    }
    return std::string();
}

bool KRHLDataRoot::enter(std::ostream& err) {
    // The page packages the data at the root of the program's file system,
    // where it starts.
    if (KROWBTarget::kDataAtStartingFolder) return true;
    std::vector<std::string> looked =
        places(KROWBProcess::getEnvironmentValue(kOverrideVariable), KROWBProcess::getExecutablePath());
    std::string root = find(looked);
    if (root.empty()) {
        err << "hulvane: cannot find the game's data in ";
        // Two places read "a or b", three would read "a, b or c".
        for (size_t index = 0; index < looked.size(); ++index) {
            err << (index == 0                   ? ""
                    : index + 1 == looked.size() ? " or "
                                                 : ", ")
                << KROWBTerminalText::escape(looked[index]);
        }
        // This happens only without an override, since an override always gives one place.
        if (looked.empty()) err << "no place (the executable's own path cannot be read)";
        err << " (set " << kOverrideVariable << " to the folder that holds data/)\n";
        return false;
    }
    // Every file now, before any window: a piece missing would otherwise
    // end a game in progress.
    std::string reason;
    // This has to come before the working directory changes: a relative root still counts from the
    // starting folder here, and would be looked for inside itself afterwards.
    std::string unreadable = firstUnreadable(root, reason);
    if (!unreadable.empty()) {
        err << "hulvane: cannot read the game's data file " << KROWBTerminalText::escape(unreadable) << ": " << reason
            << "\n";
        return false;
    }
    if (!KROWBProcess::changeWorkingDirectory(root)) {
        err << "hulvane: cannot enter the game's data folder " << KROWBTerminalText::escape(root) << ": "
            << KROWBProcess::lastErrorText() << "\n";
        return false;
    }
    return true;
}
