/*
 * Reads the device's facts from the platform layer and recognises the framework's own project by
 * its assets path.
 */
#include "framework/utility/system_info.h"

#include "engine/core/assets.h"
#include "platform/device.h"

namespace lark::inline framework {

std::string KIVOSystemInfo::OperatingSystem() { return platform::Device().Facts().operatingSystem; }
std::string KIVOSystemInfo::DeviceModel() { return platform::Device().Facts().model; }
std::string KIVOSystemInfo::DeviceBrand() { return platform::Device().Facts().brand; }

bool FrameworkChecker::IsInFramework() {
  // The name may stand anywhere in the path, not only as its last folder.
  return Assets::Root().string().find("KivoModularFramework") != std::string::npos;
}

}  // namespace lark::inline framework
