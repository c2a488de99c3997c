#include "CorpusFiles.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace wv::test {

namespace fs = std::filesystem;

std::vector<std::string> CorpusFiles() {
  std::vector<std::string> files;
  if (fs::is_directory(WV_CORPUS_DIR))
    for (const auto& entry : fs::directory_iterator(WV_CORPUS_DIR))
      if (entry.path().extension() == ".xlsx")
        files.push_back(entry.path().filename().string());
  std::sort(files.begin(), files.end());
  return files;
}

std::string CorpusTestName(const testing::TestParamInfo<std::string>& info) {
  std::string name = info.param.substr(0, info.param.size() - 5);
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)))
      c = '_';
  return name;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return std::move(bytes).str();
}

} // namespace wv::test
