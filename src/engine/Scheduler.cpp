/*
 * Runs coroutines that pause on timed waits. Each wait type stores its clock and wake time in the
 * coroutine's promise, and RunDue polls those values and resumes what is due. From Start on, the
 * scheduler owns the handle and destroys it when the sequence finishes, its owner dies or the list
 * is cleared.
 */
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Time.h"

namespace engine {

namespace {
// Waits are compared with a little slack so that 72 frames of 1/60 s count as 1.2 s.
constexpr double kSlack = 1e-7;
}  // namespace

void Wait::await_suspend(Task::Handle h) const noexcept {
    h.promise().kind = Task::WaitKind::GameTime;
    // An absolute time: waiting 1.2 s at 10.0 wakes at 11.2.
    h.promise().wakeAt = Time::timeAsDouble() + seconds;
}

void WaitRealtime::await_suspend(Task::Handle h) const noexcept {
    h.promise().kind = Task::WaitKind::RealTime;
    h.promise().wakeAt = Time::unscaledTimeAsDouble() + seconds;
}

void NextFrame::await_suspend(Task::Handle h) const noexcept {
    h.promise().kind = Task::WaitKind::NextFrame;
    // This kind keeps a frame number in wakeAt: a wait begun in frame 41 is due in frame 42.
    h.promise().wakeAt = static_cast<double>(Time::frameCount() + 1);
}

void Scheduler::Start(Component* owner, Task task) {
    Task::Handle h = task.Release();
    if (!h) return;
    h.resume();
    // A sequence that never waits is freed here and not listed.
    if (h.done()) {
        h.destroy();
        return;
    }
    // The shared token can still be read after the owner itself is freed.
    entries_.push_back({h, owner->Token()});
}

bool Scheduler::Due(const Task::promise_type& p) {
    switch (p.kind) {
        case Task::WaitKind::GameTime: return Time::timeAsDouble() + kSlack >= p.wakeAt;
        case Task::WaitKind::RealTime: return Time::unscaledTimeAsDouble() + kSlack >= p.wakeAt;
        case Task::WaitKind::NextFrame: return static_cast<double>(Time::frameCount()) >= p.wakeAt;
        case Task::WaitKind::None: return true;
    }
    return true;
}

void Scheduler::RunDue() {
    const size_t n = entries_.size();  // sequences started meanwhile wait for the next frame
    bool anyGone = false;
    for (size_t i = 0; i < n; ++i) {
        // Copied out, because a resumed sequence may start another and reallocate entries_.
        Task::Handle h = entries_[i].handle;
        if (!h) continue;
        if (!entries_[i].owner->alive) {
            h.destroy();
            // Emptied rather than erased, so the indexes of this walk hold.
            entries_[i].handle = {};
            anyGone = true;
            continue;
        }
        if (!Due(h.promise())) continue;
        h.resume();
        if (h.done()) {
            h.destroy();
            entries_[i].handle = {};
            anyGone = true;
        }
    }
    if (anyGone)
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.handle; }),
                       entries_.end());
}

void Scheduler::Purge() {
    for (Entry& e : entries_)
        if (e.handle && !e.owner->alive) {
            e.handle.destroy();
            e.handle = {};
        }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.handle; }),
                   entries_.end());
}

void Scheduler::Clear() {
    for (Entry& e : entries_)
        if (e.handle) e.handle.destroy();
    entries_.clear();
}

}  // namespace engine
