// The preferences file: whatever prefs.json holds, opening reads it or counts it as corrupt,
// every getter answers, and the next write leaves a whole file that holds the new value.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Preferences.h"

namespace {
// The path is worked out on the first call and kept. INKFUSE_FUZZ_TMP wins when it is set and not
// empty, then /dev/shm if it exists, then /tmp. The process id keeps parallel fuzzers out of each
// other's files.
std::string Dir() {
    static const std::string dir = [] {
        const char* shm = std::getenv("INKFUSE_FUZZ_TMP");
        std::filesystem::path base = shm && *shm ? shm : (std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp");
        return (base / ("inkfuse-fuzz-prefs-" + std::to_string(::getpid()))).string();
    }();
    return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::Preferences;
    const std::string dir = Dir();
    std::filesystem::create_directories(dir);
    const std::string file = dir + "/prefs.json";
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before Open runs.
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
    Preferences::Open(dir);
    // Each key is asked for as every type, so a stored value of another type is met too.
    for (const char* key : {"ClearStage", "SelectedLevel", "BgmVolume", "BgmVibration", "PlayCount"}) {
        (void)Preferences::GetInt(key, 1);
        (void)Preferences::GetFloat(key, 1.0f);
        (void)Preferences::GetString(key, "");
        (void)Preferences::HasKey(key);
    }
    Preferences::SetInt("FuzzWrite", static_cast<int>(size));
    Preferences::Close();
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    // With exceptions off, broken text gives a discarded value, which is no object and so aborts
    // below.
    const nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
    // An input of 12 bytes must leave 12 here.
    if (!j.is_object() || !j.contains("FuzzWrite") || j["FuzzWrite"]["i"] != static_cast<int>(size)) {
        std::fprintf(stderr, "the write did not leave a whole file with the new value\n");
        std::abort();
    }
    return 0;
}
