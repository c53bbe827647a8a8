#pragma once

namespace vtr {

// The one place where the version of the programs is written.
inline constexpr const char* kProductName = "Vantorra";
inline constexpr const char* kVersion = "1.00";

}  // namespace vtr
