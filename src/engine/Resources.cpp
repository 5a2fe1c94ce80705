/*
 * Resolves relative resource paths to text files on disk and keeps a separate in-memory registry
 * of typed objects. A text path is checked by IsSafePath, mapped to a directory by the longest
 * matching folder override or else the root, then matched to a file by Locate, which LoadText
 * reads. Root, overrides and generation counter share one static State, so Init has to set the
 * root before files are looked up there. The registry uses the same path rules but does not touch
 * the disk.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

namespace engine {

namespace fs = std::filesystem;

namespace {
struct State {
    std::string root;
    // folder -> directory; few entries, so a vector
    std::vector<std::pair<std::string, std::string>> overrides;
    // Goes up on each Init, override call and Shutdown and is not reset, so a number seen earlier
    // does not come back for a different setup.
    uint64_t generation = 1;
};

State& S() {
    static State s;
    return s;
}

// Makes "Stage/" and "Stage" the same key; "/" becomes the empty string, which ListFolder takes as
// the root.
std::string_view TrimSlashes(std::string_view p) {
    while (!p.empty() && p.back() == '/') p.remove_suffix(1);
    return p;
}

// A dot counts only in the last part: "Stage/a.json" has an extension, "v1.2/intro" has none.
bool HasExtension(std::string_view path) {
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    return dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
}

std::optional<std::string> ReadFile(const fs::path& p) {
    std::error_code ec;
    // The error_code overload reports a missing or unreadable path as false where the other one
    // could throw.
    if (!fs::is_regular_file(p, ec)) return std::nullopt;
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(ss).str();
}

// Where `path` (a file or a folder) lives under the longest overridden folder containing it.
std::optional<fs::path> OverrideLocation(std::string_view path) {
    const std::pair<std::string, std::string>* best = nullptr;
    for (const auto& o : S().overrides) {
        const std::string& f = o.first;
        // The '/' check stops a folder from matching a longer name: with "Stage" overridden,
        // "Stage/a" is inside, but "Stage2/a" has '2' at index 5 and is not.
        const bool inside = path.size() > f.size() ? path.compare(0, f.size(), f) == 0 && path[f.size()] == '/'
                                                   : path == f;
        if (inside && (!best || f.size() > best->first.size())) best = &o;
    }
    if (!best) return std::nullopt;
    fs::path p(best->second);
    // Skips the folder name and its slash: "Stage/stage001" under "Stage" keeps "stage001" from
    // index 6. For the folder itself the override directory is returned unchanged.
    if (path.size() > best->first.size()) p /= fs::path(std::string(path.substr(best->first.size() + 1)));
    return p;
}

fs::path RootLocation(std::string_view path) {
    return path.empty() ? fs::path(S().root) : fs::path(S().root) / fs::path(std::string(path));
}

void ListDir(const fs::path& dir, const std::string& prefix, std::vector<std::string>& out) {
    std::error_code ec;
    // A folder that cannot be opened sets ec, so the loop does not run and `out` stays as it was.
    // An error while advancing ends the listing with what was found so far.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fec;
        if (!it->is_regular_file(fec)) continue;
        const fs::path& p = it->path();
        const std::string ext = p.extension().string();
        if (ext != ".json" && ext != ".txt") continue;
        // a.json and a.txt both become "a" here; ListFolder removes the repeat after sorting.
        out.push_back(prefix + p.stem().string());
    }
}
}  // namespace

void Resources::Init(const std::string& assetDir) {
    S().root = assetDir;
    ++S().generation;
}

uint64_t Resources::generation() { return S().generation; }

void Resources::Shutdown() {
    S().overrides.clear();
    ++S().generation;
    registry().clear();
}

const std::string& Resources::root() { return S().root; }

void Resources::SetFolderOverride(const std::string& folder, const std::string& dir) {
    const std::string key(TrimSlashes(folder));
    auto& ov = S().overrides;
    // The old entry goes first, so a folder has at most one override and an empty `dir` simply
    // leaves it removed.
    ov.erase(std::remove_if(ov.begin(), ov.end(), [&](const auto& o) { return o.first == key; }), ov.end());
    // An unsafe key is dropped silently, and so is the empty one, so the root itself cannot be
    // overridden.
    if (!dir.empty() && IsSafePath(key)) ov.emplace_back(key, dir);
    ++S().generation;
}

void Resources::ClearFolderOverrides() {
    S().overrides.clear();
    ++S().generation;
}

bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find(':') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    // `<=` gives a trailing slash one more, empty part: for "Stage/" start reaches 6, equal to the
    // size, and the path is refused. For "Stage" start becomes 6 against a size of 5 and the loop
    // ends.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> Resources::Locate(std::string_view path) {
    if (!IsSafePath(path)) return std::nullopt;
    // An overridden folder replaces the shipped one entirely.
    const fs::path base = OverrideLocation(path).value_or(RootLocation(path));
    std::error_code ec;
    if (HasExtension(path)) {
        if (fs::is_regular_file(base, ec)) return base.string();
        return std::nullopt;
    }
    // The order decides which file wins when both exist: .json before .txt.
    for (const char* ext : {".json", ".txt"}) {
        fs::path p = base;
        // += appends to the file name itself; /= would make the extension a path part of its own.
        p += ext;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    const std::optional<std::string> file = Locate(path);
    if (!file) return std::nullopt;
    return ReadFile(*file);
}

std::vector<std::string> Resources::ListFolder(std::string_view folder) {
    std::vector<std::string> out;
    folder = TrimSlashes(folder);
    // IsSafePath refuses an empty path, but here it means the root folder, so it is let through.
    if (!folder.empty() && !IsSafePath(folder)) return out;
    const std::string prefix = folder.empty() ? std::string() : std::string(folder) + "/";
    if (auto o = OverrideLocation(folder))
        ListDir(*o, prefix, out);
    else
        ListDir(RootLocation(folder), prefix, out);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

Resources::Registry& Resources::registry() {
    static Registry r;
    return r;
}

bool Resources::RegisterErased(std::string path, std::type_index type, std::shared_ptr<const void> object) {
    if (!object || !IsSafePath(path)) return false;
    // Entry has no default constructor because of type_index, so operator[] could not be used.
    // Replacing drops only the registry's reference; callers holding the old object keep it alive.
    registry().insert_or_assign(std::move(path), Entry{type, std::move(object)});
    return true;
}

std::shared_ptr<const void> Resources::Find(std::string_view path, std::type_index type) {
    const Registry& reg = registry();
    auto it = reg.find(path);
    // The type must be exactly the one registered, not a base of it, because Load casts the void
    // pointer back to T without a further check.
    if (it == reg.end() || it->second.type != type) return nullptr;
    return it->second.object;
}

bool Resources::Unregister(std::string_view path) {
    Registry& reg = registry();
    auto it = reg.find(path);
    if (it == reg.end()) return false;
    reg.erase(it);
    return true;
}

bool Resources::IsRegistered(std::string_view path) { return registry().find(path) != registry().end(); }

}  // namespace engine
