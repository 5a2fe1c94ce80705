/*
 * Holds one key and one started flag for the process. SetSdkKey has to come before Initialize,
 * because the key starts empty and an empty key fails the length check.
 */
#include "platform/SecondAdsSdk.h"

#include <algorithm>

#include <SDL_log.h>

namespace inkfuse {

namespace {

std::string& Key() {
    static std::string key;
    return key;
}

bool& Started() {
    static bool started = false;
    return started;
}

}  // namespace

// Stores the key unchecked and leaves the started flag as it is.
void SecondAdsSdk::SetSdkKey(const std::string& key) { Key() = key; }

void SecondAdsSdk::Initialize() {
    // A refused key changes nothing, so Initialize can be called again after a new key is set.
    if (!IsWellFormedKey(Key())) {
        SDL_Log("inkfuse: the second ads SDK has no valid key and stays off");
        return;
    }
    Started() = true;
}

const std::string& SecondAdsSdk::sdkKey() { return Key(); }
bool SecondAdsSdk::initialized() { return Started(); }

bool SecondAdsSdk::IsWellFormedKey(const std::string& key) {
    return key.size() == 86 && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '_';
           });
}

void SecondAdsSdk::Reset() {
    Key().clear();
    Started() = false;
}

}  // namespace inkfuse
