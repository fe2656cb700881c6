#pragma once
// The desktop's platform services for an engine: house adverts, reminders through the systemd
// user manager and notify-send, analytics in analytics.db beside the settings file
// (docs/services.md).
namespace pimpo {

class Engine;

// Before Engine::start.
void installDesktopServices(Engine& engine);

}  // namespace pimpo
