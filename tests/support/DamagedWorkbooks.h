#pragma once
// The damaged downloads a bookkeeper meets, each made from a good settlement workbook or
// standing in for one, with the message the program gives for it: a part whose packed data
// is broken or fails its check, a file cut short, and files that are no workbook at all.

#include <string>
#include <vector>

namespace wv::test {

struct TDamagedDownload {
  std::string Name; // what happened to the file
  std::string Bytes;
  std::string Message; // as the error box shows it
};

const std::vector<TDamagedDownload>& DamagedDownloads();

} // namespace wv::test
