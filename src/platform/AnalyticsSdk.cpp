/*
 * Keeps each screen and event twice: in a list in memory and as a JSON line appended to a file
 * beside the preferences. SetCurrentScreen and LogEvent each fill an Entry and hand it to Record,
 * which writes both copies. ClearEntries empties only the list and leaves the file alone.
 */
#include "platform/AnalyticsSdk.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Preferences.h"

namespace inkfuse::analytics {

namespace {
std::vector<Entry>& Log() {
    static std::vector<Entry> log;
    return log;
}
}  // namespace

void Analytics::SetCurrentScreen(const std::string& screenName, const std::string& screenClass) {
    Entry e;
    e.screen = screenName;
    e.screenClass = screenClass;
    Record(std::move(e));
}

void Analytics::LogEvent(const std::string& name) { LogEvent(name, {}); }

void Analytics::LogEvent(const std::string& name, const std::vector<Parameter>& params) {
    Entry e;
    e.event = name;
    e.params = params;
    Record(std::move(e));
}

const std::vector<Entry>& Analytics::entries() { return Log(); }
void Analytics::ClearEntries() { Log().clear(); }

std::string Analytics::LogPath() {
    const std::string& prefs = engine::Preferences::path();
    // Without a preferences path there is no file, and entries stay in memory only.
    if (prefs.empty()) return {};
    return (std::filesystem::path(prefs).parent_path() / "analytics.jsonl").string();
}

void Analytics::Record(Entry entry) {
    nlohmann::json line;
    // An empty event name is what marks an entry as a screen; Entry carries no other tag.
    if (entry.event.empty()) {
        line["screen"] = entry.screen;
        line["screenClass"] = entry.screenClass;
    } else {
        line["event"] = entry.event;
        // Starts as an object so that an event without parameters is written with {} instead of
        // null.
        nlohmann::json params = nlohmann::json::object();
        for (const Parameter& p : entry.params)
            std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
        line["params"] = params;
    }
    // The move empties the entry, so the JSON line has to be built before it.
    Log().push_back(std::move(entry));
    // Nothing is sent anywhere; a write that fails loses only the developer's copy.
    const std::string path = LogPath();
    if (path.empty()) return;
    std::ofstream f(path, std::ios::app);
    if (f) f << line.dump() << "\n";
}

}  // namespace inkfuse::analytics
