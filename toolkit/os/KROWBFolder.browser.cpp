// In the browser build the game's own files are entries of the page's local
// storage named by their paths (KROWBDurableFile): a folder's names are the
// entries under its path, and removing a file removes its entry.
#include "KROWBFolder.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

namespace {

// clang-format off
// The names under the prefix, each ended by a line feed (no name holds one:
// the game names its files), or null when the storage cannot be read.
EM_JS(char*, storedNames, (const char* prefix, int maxNames), {
    let names = "";
    try {
        const storage = window.localStorage;
        const start = UTF8ToString(prefix);
        let count = 0;
        for (let index = 0; index < storage.length && count < maxNames; ++index) {
            const key = storage.key(index);
            const rest = key !== null && key.startsWith(start) ? key.slice(start.length) : "";
            if (rest !== "" && !rest.includes("/") && !rest.includes("\n")) {
                names += rest + "\n";
                ++count;
            }
        }
    } catch (e) { return 0; }
    const size = lengthBytesUTF8(names) + 1;
    const copy = _malloc(size);
    stringToUTF8(names, copy, size);
    return copy;
});
EM_JS(int, removeStored, (const char* key), {
    try {
        const storage = window.localStorage;
        const name = UTF8ToString(key);
        if (storage.getItem(name) === null) return 0;
        storage.removeItem(name);
        return 1;
    } catch (e) { return 0; }
});
// clang-format on

}  // namespace

bool KROWBFolder::list(const std::string& path, size_t maxNames, std::vector<std::string>& names) {
    names.clear();
    char* text = storedNames((path + "/").c_str(), static_cast<int>(maxNames));
    if (!text) return false;
    std::string all(text);
    free(text);
    for (size_t start = 0; start < all.size();) {
        size_t end = all.find('\n', start);
        names.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return true;
}

bool KROWBFolder::removeFile(const std::string& path) { return removeStored(path.c_str()) != 0; }
