#pragma once
#include <memory>
#include <vector>

#include "engine/Coroutine.h"
#include "engine/Object.h"

namespace engine {

class Component;

// Runs the timed sequences of every component; a sequence ends with its owner's object. Each
// engine has its own.
class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Registers the sequence and runs it at once up to its first wait.
    void Start(Component* owner, Task task);
    // Resumes every sequence whose wait is over ("sequences due" phase of a frame).
    void RunDue();
    // Drops sequences whose owners are gone.
    void Purge();
    void Clear();
    size_t count() const { return entries_.size(); }

private:
    struct Entry {
        Task::Handle handle;
        std::shared_ptr<LifeToken> owner;
    };
    static bool Due(const Task::promise_type& p);
    std::vector<Entry> entries_;
};

}  // namespace engine
