#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace inkfuse::analytics {

// The analytics SDK as the game sees it. This desktop build sends nothing: it appends each screen
// and event as one JSON line to analytics.jsonl in the player's data folder, so a developer can
// see what would be sent, and keeps the run's entries for the run report.

// The SDK's standard names.
inline constexpr const char* kEventSelectContent = "select_content";
inline constexpr const char* kEventShare = "share";
inline constexpr const char* kParameterContentType = "content_type";
inline constexpr const char* kParameterItemId = "item_id";

struct Parameter {
    std::string name;
    std::variant<std::string, int64_t> value;

    Parameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    Parameter(std::string n, int64_t v) : name(std::move(n)), value(v) {}
};

// One screen or event as the SDK received it.
struct Entry {
    std::string screen;       // set for a screen
    std::string screenClass;  // set for a screen
    std::string event;        // set for an event
    std::vector<Parameter> params;
};

class Analytics {
public:
    static void SetCurrentScreen(const std::string& screenName, const std::string& screenClass);
    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::vector<Parameter>& params);

    // This run's entries, in order.
    static const std::vector<Entry>& entries();
    static void ClearEntries();
    // The file the entries go to: analytics.jsonl next to the preferences.
    static std::string LogPath();

private:
    static void Record(Entry entry);
};

}  // namespace inkfuse::analytics
