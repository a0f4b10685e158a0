/*
 * Turns a failed service lookup into a std::logic_error carrying the interface's type name.
 */
#include "platform/services.h"

#include <stdexcept>
#include <string>

namespace lark::platform {

void Services::ThrowMissing(const char* name) {
  throw std::logic_error(std::string("This app run has no platform service ") + name);
}

}  // namespace lark::platform
