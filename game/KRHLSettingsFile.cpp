// The settings kept in their file.
#include "KRHLSettingsFile.h"

#include <utility>
#include <vector>

#include "KRHLSettingsText.h"
#include "KROWBConfigHome.h"
#include "KROWBDurableFile.h"
#include "KROWBPath.h"

namespace {

// The file's text, or what keeps it from being read. Missing is no fault.
bool readText(const KROWBDurableFile& file, std::string& text, std::string& fault) {
    std::vector<unsigned char> bytes;
    switch (file.read(KRHLSettingsText::kMaxTextBytes, bytes)) {
        case KROWBDurableFile::kRead:
            text.assign(bytes.begin(), bytes.end());
            return true;
        case KROWBDurableFile::kMissing:
            text.clear();
            return true;
        case KROWBDurableFile::kNotReadable:
            fault = "cannot be read";
            break;
        case KROWBDurableFile::kTooLarge:
            fault = "is larger than " + std::to_string(KRHLSettingsText::kMaxTextBytes) + " bytes";
            break;
    }
    return false;
}

}  // namespace

std::string KRHLSettingsFile::defaultPath() {
    std::string folder = KROWBConfigHome::folder();
    return folder.empty() ? "" : folder + "/hulvane/settings";
}

std::string KRHLSettingsFile::pathFor(const std::string& commandLinePath) {
    if (commandLinePath.empty()) return defaultPath();
    char absolute[4096];
    // A path too long to make absolute is still the player's file while the
    // working folder stays.
    return KROWBPath::absolutePath(commandLinePath.c_str(), absolute, sizeof absolute) ? absolute : commandLinePath;
}

KRHLSettingsFile::KRHLSettingsFile(std::string filePath, std::ostream& errorStream)
    : path(std::move(filePath)), errors(errorStream) {}

std::string KRHLSettingsFile::where() const { return "hulvane: the settings file " + path; }

KRHLSettings KRHLSettingsFile::load() {
    KRHLSettings settings;
    if (path.empty()) return settings;
    // A writer only ever renames a whole file into place: no lock is needed
    // to read one.
    KROWBDurableFile file(path);
    std::string text;
    std::string fault;
    if (!readText(file, text, fault)) {
        errors << where() << " " << fault << "; every setting keeps its default" << std::endl;
        return settings;
    }
    for (const KRHLSettingsText::Problem& problem : KRHLSettingsText::parse(text, settings)) {
        errors << where() << ", line " << problem.line << ": " << problem.what << std::endl;
    }
    return settings;
}

bool KRHLSettingsFile::save(const KRHLSettings& settings) {
    if (path.empty()) {
        errors << "hulvane: cannot keep the settings: no home folder" << std::endl;
        return false;
    }
    KROWBDurableFile file(path);
    std::string error;
    if (!file.lock(error)) {
        errors << "hulvane: cannot keep the settings: " << error << std::endl;
        return false;
    }
    // Read again under the lock: the player may have edited the file since
    // it was loaded, and those edits stay.
    std::string text;
    std::string fault;
    if (!readText(file, text, fault)) {
        errors << where() << " " << fault << "; it is left as it is" << std::endl;
        return false;
    }
    std::string content = KRHLSettingsText::rewrite(text, settings);
    if (content.size() > KRHLSettingsText::kMaxTextBytes) {
        errors << where() << " would grow larger than " << KRHLSettingsText::kMaxTextBytes
               << " bytes; it is left as it is" << std::endl;
        return false;
    }
    if (!file.replace(content, error)) {
        errors << "hulvane: cannot keep the settings: " << error << std::endl;
        return false;
    }
    return true;
}
