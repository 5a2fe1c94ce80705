#include "engine/Preferences.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/JsonText.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
struct State {
    bool open = false;
    bool readOnly = false;  // another process holds the folder: nothing is written
    int lockFd = -1;
    int batchDepth = 0;
    int failures = 0;       // writes that failed since the last one that worked
    int totalFailures = 0;
    std::string lastError;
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

// Keeps what could not be read, for whoever wants to look at it: the newest copy is
// prefs.json.corrupt, the two before it .corrupt.1 and .corrupt.2.
void KeepCorrupt(const std::string& file) {
    std::error_code ec;
    const std::string base = file + ".corrupt";
    fs::rename(base + ".1", base + ".2", ec);
    fs::rename(base, base + ".1", ec);
    fs::copy_file(file, base, fs::copy_options::overwrite_existing, ec);
}
#endif

// One process per data folder may write; the lock goes with the process, so a crash frees it.
// A page in a browser has its storage to itself.
bool TakeLock(State& s) {
#ifdef __EMSCRIPTEN__
    (void)s;
    return true;
#else
    const std::string lock = (fs::path(s.dir) / ".lock").string();
    s.lockFd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (s.lockFd < 0) return true;  // a folder we cannot lock we may not be able to write either; try
    if (::flock(s.lockFd, LOCK_EX | LOCK_NB) == 0) return true;
    ::close(s.lockFd);
    s.lockFd = -1;
    return false;
#endif
}

bool Write() {
    State& s = S();
    if (!s.open || s.readOnly) return false;
    if (s.batchDepth > 0) return false;  // the batch's end writes
    if (s.corrupt) {
        KeepCorrupt(s.file);
        s.corrupt = false;
    }
    errno = 0;
    s.dirty = !WriteAtomically(s.dir, s.file, s.values.dump());
    if (s.dirty) {
        const std::string why = errno ? std::strerror(errno) : "unknown error";
        // One line per run of failures, not one per change.
        if (s.failures == 0) std::fprintf(stderr, "inkfuse: cannot save %s: %s\n", s.file.c_str(), why.c_str());
        ++s.failures;
        ++s.totalFailures;
        s.lastError = why;
    } else {
        if (s.failures > 0) std::fprintf(stderr, "inkfuse: saved %s again\n", s.file.c_str());
        s.failures = 0;
    }
    return !s.dirty;
}

void Put(std::string_view key, json entry) {
    State& s = S();
    auto it = s.values.find(key);
    // Unchanged: no write, unless an earlier write is still owed.
    if (it != s.values.end() && *it == entry && !s.dirty) return;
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
    if (!TakeLock(s)) {
        s.readOnly = true;
        std::fprintf(stderr, "inkfuse: another copy of the game is using %s; this one will not save\n", s.dir.c_str());
    }

    std::string text;
    bool readable = false;
    if (!ReadStored(s.file, text, readable)) return;
    // Only ever written by this class: a few small values, shallow.
    json parsed = ParseJsonLimited(text, {Preferences::kMaxFileBytes, 8});
    if (!readable || parsed.is_discarded() || !parsed.is_object())
        s.corrupt = true;
    else
        s.values = std::move(parsed);
}

void Preferences::Close() {
    State& s = S();
    s.batchDepth = 0;
    if (s.open && s.dirty) Write();
    if (s.lockFd >= 0) ::close(s.lockFd);
    s = State{};
}

bool Preferences::readOnly() { return S().readOnly; }
int Preferences::failedWrites() { return S().failures; }
int Preferences::totalFailedWrites() { return S().totalFailures; }
const std::string& Preferences::lastError() { return S().lastError; }

void Preferences::BeginBatch() { ++S().batchDepth; }

void Preferences::EndBatch() {
    State& s = S();
    if (s.batchDepth == 0) return;
    if (--s.batchDepth == 0 && s.dirty) Write();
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
    if (!s.open || s.readOnly) return false;
    if (!s.dirty) return true;
    return Write();
}

}  // namespace engine
