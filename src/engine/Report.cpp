/*
 * Keeps one process-wide list of named functions and turns their results into a single JSON
 * object. Adding and querying go through the same linear name search, so a name occurs at most
 * once, and the list order is the order in which Build runs the functions. Nothing here locks, so
 * calls must not overlap between threads.
 */
#include "engine/Report.h"

#include <exception>
#include <utility>
#include <vector>

namespace engine {

namespace {
struct Entry {
    std::string name;
    Report::Section build;
};

// A function-local static is created on first use, so sections can be added even during static
// initialisation.
std::vector<Entry>& Sections() {
    static std::vector<Entry> sections;
    return sections;
}

Entry* FindEntry(std::string_view name) {
    for (Entry& e : Sections())
        if (e.name == name) return &e;
    return nullptr;
}
}  // namespace

void Report::AddSection(std::string name, Section build) {
    if (Entry* e = FindEntry(name)) {
        e->build = std::move(build);
        return;
    }
    Sections().push_back({std::move(name), std::move(build)});
}

void Report::RemoveSection(std::string_view name) {
    auto& s = Sections();
    for (auto it = s.begin(); it != s.end(); ++it)
        if (it->name == name) {
            // erase invalidates the iterator, so the loop has to end here.
            s.erase(it);
            return;
        }
}

bool Report::HasSection(std::string_view name) { return FindEntry(name) != nullptr; }

void Report::Build(nlohmann::json& out) {
    if (!out.is_object()) out = nlohmann::json::object();
    // A section may add or remove sections while it runs; walk a copy.
    const std::vector<Entry> sections = Sections();
    for (const Entry& e : sections) {
        nlohmann::json value;
        try {
            // An empty function yields null; calling it would throw.
            value = e.build ? e.build() : nlohmann::json();
        } catch (const std::exception& ex) {
            value = {{"error", ex.what()}};
        }
        // The merge is shallow: {"x":1,"y":2} already in `out` and a section returning {"y":3}
        // give {"x":1,"y":3}. If either side is not an object, the new value replaces the old one.
        auto it = out.find(e.name);
        if (it != out.end() && it->is_object() && value.is_object())
            it->update(value);
        else
            out[e.name] = std::move(value);
    }
}

void Report::Clear() { Sections().clear(); }

}  // namespace engine
