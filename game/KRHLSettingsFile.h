// The settings kept in their file.
#pragma once

#include <ostream>
#include <string>

#include "KRHLSettings.h"

// The settings kept in their file. A missing file is every default; a file
// that cannot be read, or a line of it that is wrong, is one line on the
// error stream each, and whatever it would have set keeps its default: the
// game plays on. Saving writes the whole file or, failing, nothing, and keeps
// every line of the player's that sets nothing.
class KRHLSettingsFile {
public:
    // "hulvane/settings" in the user's config folder; empty when there is none.
    static std::string defaultPath();
    // The file a run uses: the one --config named (empty when none did),
    // made absolute while the working folder is still the player's, or the
    // default one.
    static std::string pathFor(const std::string& commandLinePath);

    KRHLSettingsFile(std::string path, std::ostream& errors);

    const std::string& getPath() const { return path; }

    KRHLSettings load();
    // False, after a line on the error stream, when the file keeps what it had.
    bool save(const KRHLSettings& settings);

private:
    std::string path;
    std::ostream& errors;

    std::string where() const;
};
