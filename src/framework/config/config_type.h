#pragma once

namespace lark::inline framework {

// The kind of a configuration value, where a feature's data names its keys.
enum class ConfigType { Float = 0, Int = 1, Bool = 2, String = 3, Json = 4 };

}  // namespace lark::inline framework
