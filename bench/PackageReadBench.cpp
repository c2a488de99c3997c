// The package layer's cost over the floor: the first worksheet part unpacked by the ZIP
// reader in pieces (inflate and CRC-32 into the XML reader's window) and pull-parsed node by
// node, every attribute visited, next to inflating the same entry and discarding the bytes. Rounds
// alternate so both see the same machine load; medians and their ratio are printed.

#include "BenchSupport.h"
#include "wbXMLReader.h"

#include <exception>
#include <iostream>

namespace {

// Visits every node and attribute; returns how many there were, so nothing is optimised out.
std::size_t ReadEveryNode(wv::TwbByteSource& part) {
  wv::TwbXmlReader reader(part);
  std::size_t nodes = 0;
  while (reader.Read()) {
    nodes += reader.Value().size() > 0 ? 2 : 1;
    while (reader.MoveToNextAttribute())
      nodes += reader.Value().size() > 0 ? 2 : 1;
  }
  return nodes;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: bench-package-read FILE.xlsx\n";
    return 2;
  }
  try {
    const std::string archive = wv::bench::ReadFileBytes(argv[1]);
    wv::TwbMemoryStream stream(archive);
    wv::TwbZIPReader zip(stream);
    const wv::TwbZIPFileEntry* sheet = zip.Find("xl/worksheets/sheet1.xml");
    if (!sheet)
      throw std::runtime_error("no xl/worksheets/sheet1.xml in the file");
    std::vector<double> floor, read;
    std::size_t nodes = 0;
    for (int round = 0; round < 7; ++round) {
      floor.push_back(wv::bench::Seconds([&] { wv::bench::InflateAndDiscard(archive, *sheet); }));
      read.push_back(wv::bench::Seconds([&] { nodes = ReadEveryNode(*zip.Open(*sheet)); }));
    }
    const double inflate = wv::bench::Median(floor), whole = wv::bench::Median(read);
    const double megabytes = sheet->OriginalSize / 1e6;
    std::cout << "worksheet part: " << megabytes << " MB of XML, " << nodes << " nodes and values\n"
              << "inflate only:          " << inflate << " s (" << megabytes / inflate << " MB/s)\n"
              << "stream + pull-parse:   " << whole << " s (" << megabytes / whole << " MB/s)\n"
              << "ratio: " << whole / inflate << "\n";
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
}
