#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {

class GameObject;

// A template: a function that fills a fresh root object with components, fields and children.
// Instantiating one runs Awake only once the whole tree is in place.
class Prefab {
public:
    using Build = std::function<void(GameObject& root)>;

    Prefab() = default;
    Prefab(std::string name, Build build)
        : name_(std::move(name)), build_(std::make_shared<const Build>(std::move(build))) {}

    const std::string& name() const { return name_; }
    explicit operator bool() const { return build_ != nullptr; }
    void Fill(GameObject& root) const {
        if (build_) (*build_)(root);
    }

private:
    std::string name_;
    std::shared_ptr<const Build> build_;
};

}  // namespace engine
