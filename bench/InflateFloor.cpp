// The floor of any workbook reader: only inflates the parts that hold cells (worksheets and
// shared strings) with zlib, in the reader's piece size, and throws the bytes away.

#include "BenchSupport.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: bench-inflate-floor FILE.xlsx\n";
    return 2;
  }
  try {
    const std::string archive = wv::bench::ReadFileBytes(argv[1]);
    wv::TwbMemoryStream stream(archive);
    wv::TwbZIPReader reader(stream);
    std::size_t total = 0;
    for (const wv::TwbZIPFileEntry* entry : wv::bench::CellParts(reader))
      total += wv::bench::InflateAndDiscard(archive, *entry);
    std::cout << total << " bytes inflated\n";
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
}
