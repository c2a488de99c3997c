#include "ReportFile.h"

#include "Exception.h"
#include "FilePath.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace wv {

std::string FileNotWrittenMessage(const std::string& path, const std::string& reason) {
  return "Fisierul \"" + path + "\" nu poate fi scris: " + reason;
}

void WriteWholeFile(const std::string& path, const std::function<void(const std::string&)>& write) {
  const std::string partial = path + ".partial";
  std::error_code ignored;
  try {
    write(partial);
    std::filesystem::rename(PathFromUtf8(partial), PathFromUtf8(path));
  } catch (const std::filesystem::filesystem_error& error) {
    std::filesystem::remove(PathFromUtf8(partial), ignored);
    throw Exception(FileNotWrittenMessage(path, error.code().message()));
  } catch (...) {
    std::filesystem::remove(PathFromUtf8(partial), ignored);
    throw;
  }
}

void WriteWholeTextFile(const std::string& path, const std::string& text) {
  WriteWholeFile(path, [&](const std::string& partial) {
    std::ofstream file(PathFromUtf8(partial), std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    file.close();
    if (!file)
      throw Exception(FileNotWrittenMessage(path, "scrierea pe disc a esuat"));
  });
}

} // namespace wv
