#pragma once
// The services' Scripts and records: adverts, rate-us, cross-promotion, reminders, analytics and
// the privacy request.
namespace pimpo {

class Registry;
void registerServices(Registry& r);

}  // namespace pimpo
