// libFuzzer entry for the settings file's reader and writer: any text within
// the file's size bound must read without touching memory outside its
// strings, name only lines it has, and whatever settings are written into it
// must read back as written, the rewrite of a rewrite changing nothing.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "KRHLSettings.h"
#include "KRHLSettingsText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > KRHLSettingsText::kMaxTextBytes) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    size_t lines = 0;
    for (size_t at = 0; at < size; ++at) {
        if (text[at] == '\n' || at + 1 == size) ++lines;
    }
    KRHLSettings settings;
    for (const auto& problem : KRHLSettingsText::parse(text, settings)) {
        if (problem.line < 1 || size_t(problem.line) > lines || problem.what.empty()) std::abort();
    }
    // Other settings than the text's own: every switch turned over.
    KRHLSettings other = settings;
    for (const KRHLSetting& setting : KRHLSetting::all()) {
        if (setting.kind == KRHLSetting::Kind::kSwitch) other.*setting.flag = !(other.*setting.flag);
    }
    for (const KRHLSettings* written : {&settings, &other}) {
        std::string rewritten = KRHLSettingsText::rewrite(text, *written);
        KRHLSettings read;
        KRHLSettingsText::parse(rewritten, read);
        if (read != *written || KRHLSettingsText::rewrite(rewritten, *written) != rewritten) std::abort();
    }
    return 0;
}
