#pragma once

#include <string>

namespace vtr {

// The one place where the version of the programs is written.
inline constexpr const char* kProductName = "Vantorra";
inline constexpr const char* kVersion = "1.00";

// The name and version as the screens show them: "Vantorra v1.00".
inline std::string ProductAndVersion() { return std::string(kProductName) + " v" + kVersion; }

}  // namespace vtr
