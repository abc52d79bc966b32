// Settings of the DevAPI client.
#include "DAPISettings.h"

#include <mutex>

#include "Network/Socket.h"

namespace {

struct SettingsStore
{
    std::mutex lock;
    DAPISettings settings;
};

SettingsStore& store()
{
    // Built on the first call, which C++ makes thread-safe, so other static initialisers may
    // already use the settings.
    static SettingsStore instance;
    return instance;
}

} // namespace

DAPISettings DAPIGetSettings()
{
    std::lock_guard<std::mutex> hold(store().lock);
    // The returned copy is made before hold unlocks, so a caller cannot see settings half
    // replaced.
    return store().settings;
}

void DAPISetSettings(const DAPISettings& settings)
{
    std::lock_guard<std::mutex> hold(store().lock);
    store().settings = settings;
}

bool bDAPIResolveIPv4(const DAPISettings& settings, const char* name, in_addr* out)
{
    if (settings.resolveIPv4)
        return settings.resolveIPv4(name, out);
    return bResolveIPv4(name, out);
}
