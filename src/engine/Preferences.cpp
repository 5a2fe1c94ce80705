#include "engine/Preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
struct State {
    bool open = false;
    std::string dir;
    std::string file;
    json values = json::object();
    bool dirty = false;    // memory holds changes the file lacks
    bool corrupt = false;  // the file on disk could not be read at open
};

State& S() {
    static State s;
    return s;
}

#ifdef __EMSCRIPTEN__
// In a browser the file lives in the page's localStorage under its path. One setItem replaces the
// whole text at once, and it is stored before the call returns, so a reload at any moment finds
// either the old text or the new one.
EM_JS(char*, inkfuse_storage_get, (const char* key), {
    var v = null;
    try { v = window.localStorage.getItem(UTF8ToString(key)); } catch (e) {}
    if (v === null) return 0;
    var n = lengthBytesUTF8(v) + 1;
    var p = _malloc(n);
    stringToUTF8(v, p, n);
    return p;
});
EM_JS(int, inkfuse_storage_set, (const char* key, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});

std::string StorageKey(const std::string& file) { return "inkfuse:" + file; }

bool ReadStored(const std::string& file, std::string& text, bool& readable) {
    char* v = inkfuse_storage_get(StorageKey(file).c_str());
    readable = true;
    if (!v) return false;
    text = v;
    std::free(v);
    return true;
}

bool WriteAtomically(const std::string&, const std::string& target, const std::string& data) {
    return inkfuse_storage_set(StorageKey(target).c_str(), data.c_str()) == 1;
}

void KeepCorrupt(const std::string& file) {
    std::string text;
    bool readable = false;
    if (ReadStored(file, text, readable)) inkfuse_storage_set(StorageKey(file + ".corrupt").c_str(), text.c_str());
}
#else
bool SyncDir(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Replaces `target` with `data` so that readers only ever see the whole old or the whole new file.
bool WriteAtomically(const std::string& dir, const std::string& target, const std::string& data) {
    const std::string tmp = target + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(::fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(tmp.c_str(), target.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    // The rename itself is only durable once the folder entry is on disk.
    SyncDir(dir);
    return true;
}

// Whether `file` exists; its bytes go to `text`, and `readable` says whether they could be read.
bool ReadStored(const std::string& file, std::string& text, bool& readable) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return false;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    if (in) out << in.rdbuf();
    readable = static_cast<bool>(in);
    text = out.str();
    return true;
}

void KeepCorrupt(const std::string& file) {
    std::error_code ec;
    fs::copy_file(file, file + ".corrupt", fs::copy_options::overwrite_existing, ec);
}
#endif

bool Write() {
    State& s = S();
    if (!s.open) return false;
    if (s.corrupt) {
        // Keep what we could not read, for whoever wants to look at it.
        KeepCorrupt(s.file);
        s.corrupt = false;
    }
    s.dirty = !WriteAtomically(s.dir, s.file, s.values.dump());
    return !s.dirty;
}

void Put(std::string_view key, json entry) {
    State& s = S();
    auto it = s.values.find(key);
    if (it != s.values.end() && *it == entry) return;  // unchanged: no write
    s.values[std::string(key)] = std::move(entry);
    s.dirty = true;
    Write();
}

const json* Typed(std::string_view key, const char* tag) {
    const json& v = S().values;
    auto it = v.find(key);
    if (it == v.end() || !it->is_object()) return nullptr;
    auto t = it->find(tag);
    return t == it->end() ? nullptr : &*t;
}
}  // namespace

void Preferences::Open(const std::string& dataDir) {
    Close();
    State& s = S();
    s.dir = dataDir.empty() ? std::string(".") : dataDir;
    std::error_code ec;
    fs::create_directories(s.dir, ec);
    s.file = (fs::path(s.dir) / "prefs.json").string();
    s.open = true;
    s.values = json::object();
    s.corrupt = false;
    s.dirty = false;

    std::string text;
    bool readable = false;
    if (!ReadStored(s.file, text, readable)) return;
    json parsed = json::parse(text, nullptr, false);
    if (!readable || parsed.is_discarded() || !parsed.is_object())
        s.corrupt = true;
    else
        s.values = std::move(parsed);
}

void Preferences::Close() {
    State& s = S();
    if (s.open && s.dirty) Write();
    s = State{};
}

bool Preferences::isOpen() { return S().open; }
const std::string& Preferences::path() { return S().file; }
bool Preferences::loadedCorrupt() { return S().corrupt; }

int Preferences::GetInt(std::string_view key, int defaultValue) {
    const json* v = Typed(key, "i");
    if (!v || !v->is_number_integer()) return defaultValue;
    const auto n = v->get<int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return defaultValue;
    return static_cast<int>(n);
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
    const json* v = Typed(key, "f");
    if (!v || !v->is_number()) return defaultValue;
    return v->get<float>();
}

std::string Preferences::GetString(std::string_view key, const std::string& defaultValue) {
    const json* v = Typed(key, "s");
    if (!v || !v->is_string()) return defaultValue;
    return v->get<std::string>();
}

void Preferences::SetInt(std::string_view key, int value) { Put(key, json{{"i", value}}); }

void Preferences::SetFloat(std::string_view key, float value) {
    // JSON has no NaN or infinity; such a value would come back as null.
    if (!std::isfinite(value)) return;
    Put(key, json{{"f", value}});
}

void Preferences::SetString(std::string_view key, const std::string& value) { Put(key, json{{"s", value}}); }

bool Preferences::HasKey(std::string_view key) { return S().values.contains(key); }

void Preferences::DeleteKey(std::string_view key) {
    State& s = S();
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    s.dirty = true;
    Write();
}

void Preferences::DeleteAll() {
    State& s = S();
    s.values = json::object();
    s.dirty = true;
    Write();
}

bool Preferences::Save() {
    State& s = S();
    if (!s.open) return false;
    if (!s.dirty) return true;
    return Write();
}

}  // namespace engine
