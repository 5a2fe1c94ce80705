#pragma once
#include <string>
#include <string_view>

namespace engine {

// The player's key-value store: ints, floats and strings in one JSON file, dataDir/prefs.json,
// each value tagged with its type: {"BgmVolume":{"i":1},"Rate":{"f":0.5},"ClearStage":{"s":"..."}}.
//
// Every change is written through at once. A write goes to a temporary file in the same folder,
// which is flushed and synced, renamed over prefs.json, and the folder synced, so a crash or a
// kill at any moment leaves either the old file or the new one. A file that cannot be read on
// open counts as empty; it is left as it is until the first write, which keeps a copy of it
// as prefs.json.corrupt.
//
// A value read with the wrong type reads as the default; a NaN or infinite float is not stored.
// Without Open, values live in memory only. In a browser the same text is kept in the page's
// localStorage under the file's path, replaced whole by each write.
class Preferences {
public:
    // Creates the folder if needed and loads its prefs.json.
    static void Open(const std::string& dataDir);
    static void Close();
    static bool isOpen();
    static const std::string& path();
    // Whether the last open found a file it could not read.
    static bool loadedCorrupt();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, const std::string& defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, const std::string& value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the file if a change has not reached it yet (a failed write is retried here).
    // True when the file holds every value.
    static bool Save();
};

}  // namespace engine
