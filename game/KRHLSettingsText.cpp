// The settings file's text: read line by line, and rewritten keeping the player's lines.
#include "KRHLSettingsText.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

// The flags hold what was cut from content, so that rewrite() can put back each line's own ending,
// or none on an unfinished last line.
struct Line {
    std::string content;  // without its line end
    bool carriageReturn = false;
    bool lineEnd = false;
};

// The text "a\r\nb" gives "a" with both flags set and "b" with neither. A final line end starts no
// further line, and an empty text gives no lines.
std::vector<Line> splitLines(const std::string& text) {
    std::vector<Line> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        Line line;
        line.lineEnd = end != std::string::npos;
        if (!line.lineEnd) end = text.size();
        line.content = text.substr(start, end - start);
        if (!line.content.empty() && line.content.back() == '\r') {
            line.content.pop_back();
            line.carriageReturn = true;
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

using Problems = std::vector<KRHLSettingsText::Problem>;

bool isName(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    }
    return true;
}

// What one line says: nothing (a blank or a comment), a setting and its
// value, or what is wrong with it.
struct Reading {
    // Set only when the name is known, and problem is then empty; with neither set, the line is
    // blank or a comment.
    const KRHLSetting* setting = nullptr;
    std::string value;
    std::string problem;
};

Reading readLine(const std::string& content) {
    Reading reading;
    // Measured before trimming, so outer blanks count and an overlong comment is a problem too;
    // exactly 256 bytes still pass.
    if (content.size() > KRHLSettingsText::kMaxLineBytes) {
        reading.problem = "longer than " + std::to_string(KRHLSettingsText::kMaxLineBytes) + " bytes";
        return reading;
    }
    std::string line = KRHLSettingsText::trimmed(content);
    if (line.empty() || line[0] == '#') return reading;
    // The first '=' splits the line, so a value may itself contain one.
    size_t equals = line.find('=');
    if (equals == std::string::npos) {
        reading.problem = "not a 'name = value' line";
        return reading;
    }
    std::string name = KRHLSettingsText::trimmed(line.substr(0, equals));
    if (!isName(name)) {
        reading.problem = "no setting name (small letters, digits and '_') before '='";
        return reading;
    }
    reading.setting = KRHLSetting::find(name);
    if (!reading.setting) {
        reading.problem = "no setting is called " + name;
        return reading;
    }
    reading.value = KRHLSettingsText::trimmed(line.substr(equals + 1));
    return reading;
}

// Refuses, from the last line up, each line of keys or pad controls that
// another action has too, until none does; a refused action gets its
// default back, which may then refuse a line above.
void settleConflicts(const std::vector<std::pair<const KRHLSetting*, int>>& bindingLines, KRHLSettings& settings,
                     Problems& problems) {
    // Each round refuses at most one line, and refused lines are skipped from then on, so the
    // rounds come to an end.
    std::vector<bool> refused(bindingLines.size(), false);
    for (bool settled = false; !settled;) {
        settled = true;
        for (size_t at = bindingLines.size(); at-- > 0 && settled;) {
            if (refused[at]) continue;
            const KRHLSetting& setting = *bindingLines[at].first;
            std::string what;
            if (!setting.conflictOf(settings, what)) continue;
            problems.push_back({bindingLines[at].second, setting.name + " " + what});
            setting.setDefault(settings);
            refused[at] = true;
            settled = false;
        }
    }
}

// "name = value", or "name =" for an empty value, without a line end.
std::string lineOf(const KRHLSetting& setting, const KRHLSettings& settings) {
    const std::string value = setting.format(settings);
    return setting.name + (value.empty() ? " =" : " = " + value);
}

}  // namespace

std::string KRHLSettingsText::trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

Problems KRHLSettingsText::parse(const std::string& text, KRHLSettings& settings) {
    Problems problems;
    std::map<const KRHLSetting*, int> firstLine;
    std::vector<std::pair<const KRHLSetting*, int>> bindingLines;
    int number = 0;
    for (const Line& line : splitLines(text)) {
        ++number;
        Reading reading = readLine(line.content);
        if (!reading.problem.empty()) {
            problems.push_back({number, reading.problem});
            continue;
        }
        if (!reading.setting) continue;
        auto first = firstLine.emplace(reading.setting, number);
        if (!first.second) {
            problems.push_back({number, std::string(reading.setting->name) + " was set on line " +
                                            std::to_string(first.first->second) + " already"});
            continue;
        }
        std::string error;
        if (!reading.setting->parse(reading.value, settings, error)) {
            problems.push_back({number, error});
        } else if (reading.setting->kind == KRHLSetting::Kind::kKeys ||
                   reading.setting->kind == KRHLSetting::Kind::kPadControls) {
            bindingLines.emplace_back(reading.setting, number);
        }
    }
    // Clashes are judged only once every line is in, so two actions can swap keys whichever line
    // comes first.
    settleConflicts(bindingLines, settings, problems);
    // Clashes were added after the other problems and from the bottom up; sorting puts the reports
    // in the file's order.
    std::stable_sort(problems.begin(), problems.end(),
                     [](const Problem& a, const Problem& b) { return a.line < b.line; });
    return problems;
}

std::string KRHLSettingsText::rewrite(const std::string& text, const KRHLSettings& settings) {
    std::string result;
    std::map<const KRHLSetting*, bool> written;
    for (const Line& line : splitLines(text)) {
        Reading reading = readLine(line.content);
        // Claims the setting as parse() does, so the line updated here is the one that counts on
        // the next load. Later duplicates fail the emplace and are copied as they are, while a
        // first line with a bad value is replaced by the current one.
        if (reading.setting && reading.problem.empty() && written.emplace(reading.setting, true).second) {
            result += lineOf(*reading.setting, settings);
        } else {
            result += line.content;
        }
        if (line.carriageReturn) result += '\r';
        if (line.lineEnd) result += '\n';
    }
    for (const KRHLSetting& setting : KRHLSetting::all()) {
        // The pointer lookup needs KRHLSetting::find() to return addresses of the entries in
        // all(); otherwise a setting that has a line would be added again.
        if (written.count(&setting) || setting.isDefault(settings)) continue;
        // Without this, a last line lacking its line end would run into the "# " of the help and
        // spoil its value.
        if (!result.empty() && result.back() != '\n') result += '\n';
        result += std::string("# ") + setting.help + "\n" + lineOf(setting, settings) + "\n";
    }
    return result;
}
