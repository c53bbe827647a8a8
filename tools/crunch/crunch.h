#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/screen/shadow_screen.h"

namespace vtr {

// A crunched screen image that paints exactly these cells from the first cell on, the attribute
// starting at 0: runs of equal cells become run codes, attribute changes colour codes.
std::vector<uint8_t> CrunchCells(std::span<const Cell> cells);

struct NamedImage {
  std::string name;  // "bank" gives kBankScreen and BankScreen()
  std::vector<uint8_t> image;
};

// The C++ source of src/setup/screen_images.cc holding the images.
std::string ImagesSourceFile(const std::vector<NamedImage>& images);

}  // namespace vtr
