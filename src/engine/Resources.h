#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

// The game's resources: text files under the asset folder (stage records, config), and objects
// made in code (templates, drawings, clips) registered under the same kind of path.
//
// Paths are relative, '/'-separated, and usually given without extension: "Stage/stage001" reads
// Stage/stage001.json (or .txt). Paths come from data files, so any path that could leave the
// asset folder ("..", absolute, drive letters, backslashes) is refused.
class Resources {
public:
    static void Init(const std::string& assetDir);
    // Forgets the folder overrides and every registered object.
    static void Shutdown();
    static const std::string& root();

    // Files of `folder` (e.g. "Stage") come from `dir` instead of the asset folder, so records can be
    // tried without rebuilding. An empty `dir` removes the override.
    static void SetFolderOverride(const std::string& folder, const std::string& dir);
    static void ClearFolderOverrides();

    static bool IsSafePath(std::string_view path);

    // The text of a file; a path without extension matches path.json, then path.txt.
    static std::optional<std::string> LoadText(std::string_view path);
    // Resource paths (folder/name, without extension) of the .json and .txt files directly in
    // `folder`, override included, sorted and without duplicates.
    static std::vector<std::string> ListFolder(std::string_view folder);
    // The file a text path reads from (extension resolved as LoadText does), if there is one.
    static std::optional<std::string> Locate(std::string_view path);
    // Changes whenever the asset folder or an override changes, so indexes of a folder know when
    // to be rebuilt.
    static uint64_t generation();

    // Objects made in code. Registering a path again replaces the object. Returns false for an
    // unsafe path or a null object.
    template <class T>
    static bool Register(std::string path, std::shared_ptr<const T> object) {
        return RegisterErased(std::move(path), std::type_index(typeid(T)), std::move(object));
    }
    // The object registered under `path` if it is a T; null when absent or of another type.
    template <class T>
    static std::shared_ptr<const T> Load(std::string_view path) {
        return std::static_pointer_cast<const T>(Find(path, std::type_index(typeid(T))));
    }
    // Every T registered under `folder` (subfolders included), in path order.
    template <class T>
    static std::vector<std::shared_ptr<const T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<const T>> out;
        ForEachUnder(folder, std::type_index(typeid(T)), [&](const std::shared_ptr<const void>& p) {
            out.push_back(std::static_pointer_cast<const T>(p));
        });
        return out;
    }
    static bool Unregister(std::string_view path);
    static bool IsRegistered(std::string_view path);

private:
    static bool RegisterErased(std::string path, std::type_index type, std::shared_ptr<const void> object);
    static std::shared_ptr<const void> Find(std::string_view path, std::type_index type);
    template <class F>
    static void ForEachUnder(std::string_view folder, std::type_index type, F&& f);

    struct Entry {
        std::type_index type;
        std::shared_ptr<const void> object;
    };
    using Registry = std::map<std::string, Entry, std::less<>>;
    static Registry& registry();
};

template <class F>
void Resources::ForEachUnder(std::string_view folder, std::type_index type, F&& f) {
    while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
    if (!folder.empty() && !IsSafePath(folder)) return;
    std::string prefix(folder);
    if (!prefix.empty()) prefix += '/';
    const Registry& reg = registry();
    for (auto it = reg.lower_bound(prefix); it != reg.end(); ++it) {
        if (it->first.compare(0, prefix.size(), prefix) != 0) break;
        if (it->second.type == type) f(it->second.object);
    }
}

}  // namespace engine
