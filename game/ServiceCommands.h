#pragma once
// `pimpo reminders` and `pimpo analytics`: what the desktop services left on this machine.
#include <string>
#include <vector>

namespace pimpo {

int cmdReminders(const std::vector<std::string>& args);
int cmdAnalytics(const std::vector<std::string>& args);

}  // namespace pimpo
