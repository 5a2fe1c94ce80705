#pragma once
#include <string>

namespace inkfuse {

// The second ads SDK: it is given its key and initialised once at app start, and nothing in the
// game depends on it afterwards. The desktop implementation checks the key's form (86 letters,
// digits, '-' or '_') and remembers that it started.
class SecondAdsSdk {
public:
    static void SetSdkKey(const std::string& key);
    static void Initialize();

    static const std::string& sdkKey();
    static bool initialized();
    static bool IsWellFormedKey(const std::string& key);
    // Forgets the key and the start (tests).
    static void Reset();
};

}  // namespace inkfuse
