// In the browser build the durable file is an entry of the page's local
// storage, which the browser keeps across reloads and writes as a whole: there
// is no half-written entry to guard against, and one page runs one game, so
// the lock has nothing to wait for.
#include "KROWBDurableFile.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>
#include <utility>

namespace {

// clang-format off
EM_JS(char*, storedText, (const char* key), {
    let text = null;
    try { text = window.localStorage.getItem(UTF8ToString(key)); } catch (e) {}
    if (text === null) return 0;
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});

EM_JS(int, storeText, (const char* key, const char* text), {
    try { window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text)); return 1; } catch (e) { return 0; }
});

EM_JS(int, moveStoredText, (const char* key, const char* aside), {
    try {
        const storage = window.localStorage;
        const from = UTF8ToString(key);
        const to = UTF8ToString(aside);
        if (storage.getItem(to) !== null) return 0;
        storage.setItem(to, storage.getItem(from));
        storage.removeItem(from);
        return 1;
    } catch (e) { return 0; }
});
// clang-format on

}  // namespace

KROWBDurableFile::KROWBDurableFile(std::string filePath) : path(std::move(filePath)) {}

KROWBDurableFile::~KROWBDurableFile() = default;

bool KROWBDurableFile::lock(std::string&) { return true; }

KROWBDurableFile::ReadResult KROWBDurableFile::read(size_t maxBytes, std::vector<unsigned char>& bytes,
                                                    std::string&) const {
    bytes.clear();
    char* text = storedText(path.c_str());
    if (!text) return kMissing;
    std::string content(text);
    free(text);
    if (content.size() > maxBytes) return kTooLarge;
    bytes.assign(content.begin(), content.end());
    return kRead;
}

bool KROWBDurableFile::isReadOnly() const { return false; }

bool KROWBDurableFile::replace(const std::string& content, std::string& error) {
    if (storeText(path.c_str(), content.c_str())) return true;
    error = "cannot write " + path + " to the page's local storage";
    return false;
}

bool KROWBDurableFile::moveAside(const std::string& aside, std::string& movedTo, std::string& error) {
    for (int attempt = 1; attempt <= kMaxAsideNames; ++attempt) {
        movedTo = attempt == 1 ? aside : aside + "-" + std::to_string(attempt);
        if (moveStoredText(path.c_str(), movedTo.c_str())) return true;
    }
    error = "cannot move aside " + path + " in the page's local storage";
    return false;
}
