#pragma once
namespace pimpo {

class Registry;
// The decorating Scripts and their record.
void registerDecorating(Registry& r);

}  // namespace pimpo
