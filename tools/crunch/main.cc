// vantorra-crunch SCREEN...: builds the setup program's crunched screen images from their
// readable sources (screen_source.h) and writes the C++ source that holds them to standard
// output. Each image is named after its file ("bank.screen" gives BankScreen()).
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "crunch/crunch.h"
#include "crunch/screen_source.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: vantorra-crunch SCREEN.screen... > screen_images.cc\n";
    return 2;
  }
  std::vector<vtr::NamedImage> images;
  for (int i = 1; i < argc; ++i) {
    std::filesystem::path path = argv[i];
    std::ifstream file(path);
    std::ostringstream source;
    source << file.rdbuf();
    if (!file) {
      std::cerr << "vantorra-crunch: cannot read " << path.string() << "\n";
      return 1;
    }
    try {
      vtr::ScreenSource screen = vtr::ParseScreenSource(source.str());
      images.push_back({path.stem().string(), vtr::CrunchCells(screen.cells)});
    } catch (const vtr::ScreenSourceError& error) {
      std::cerr << "vantorra-crunch: " << path.string() << ": " << error.what() << "\n";
      return 1;
    }
  }
  std::cout << vtr::ImagesSourceFile(images);
  return 0;
}
