// Writes the crafted costly workbooks at 1x, 2x and 4x their first size, each next to a
// plain workbook of about the same file size, for bench/hostile to time:
// NAME-Sx.xlsx and NAME-Sx-plain.xlsx.

#include "HostileWorkbooks.h"

#include <filesystem>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: bench-hostile-inputs FOLDER\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  for (const std::size_t scale : {1, 2, 4}) {
    for (const std::string& name : wv::test::HostileWorkbookNames()) {
      const std::string stem = name + "-" + std::to_string(scale) + "x";
      const std::string bytes = wv::test::HostileWorkbook(name, scale);
      std::ofstream(folder / (stem + ".xlsx"), std::ios::binary) << bytes;
      std::ofstream(folder / (stem + "-plain.xlsx"), std::ios::binary)
          << wv::test::PlainWorkbookOfSize(bytes.size());
    }
  }
  return 0;
}
