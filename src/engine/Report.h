#pragma once
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Sections of the run report. Each subsystem registers a function that describes its state; the
// runner builds the report once, at the end of a run.
class Report {
public:
    using Section = std::function<nlohmann::json()>;

    // Adding a name that is already registered replaces its function and keeps its place.
    static void AddSection(std::string name, Section build);
    static void RemoveSection(std::string_view name);
    static bool HasSection(std::string_view name);
    // Writes every section into `out` (made an object if it is not one) under its name, in
    // registration order. An object section is merged into an object already there. A section
    // that throws is reported as {"error": message} instead of ending the run.
    static void Build(nlohmann::json& out);
    static void Clear();
};

}  // namespace engine
