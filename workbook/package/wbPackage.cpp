#include "wbPackage.h"

#include <algorithm>

namespace wv {

namespace {

// Part names are given relative to the package root, sometimes as "./xl/...".
std::string WithoutLeadingDot(const std::string& fileName) {
  if (!fileName.empty() && fileName.front() == '.')
    return fileName.substr(1);
  return fileName;
}

std::int64_t ClaimedEntrySize(const TwbZIPFileEntry& entry) {
  return std::max<std::int64_t>(entry.OriginalSize, 0);
}

} // namespace

bool TwbPackage::FileExists(const std::string& fileName) const {
  return FPackageReader.Exists(WithoutLeadingDot(fileName));
}

std::int64_t TwbPackage::ClaimedSize(const std::string& fileName) const {
  const TwbZIPFileEntry* entry = FPackageReader.Find(WithoutLeadingDot(fileName));
  return entry != nullptr ? ClaimedEntrySize(*entry) : 0;
}

std::int64_t TwbPackage::ClaimedSize() const {
  std::int64_t size = 0;
  for (const TwbZIPFileEntry& entry : FPackageReader.Files())
    size += ClaimedEntrySize(entry);
  return size;
}

const TwbZIPFileEntry* TwbPackage::FindFile(const std::string& fileName,
                                            const TwbPackageErrorReport& reportError) const {
  const TwbZIPFileEntry* entry = FPackageReader.Find(WithoutLeadingDot(fileName));
  if (entry == nullptr)
    reportError("File \"" + fileName + "\" cannot be found in the package");
  return entry;
}

std::unique_ptr<TwbMemoryStream> TwbPackage::ReadFile(const std::string& fileName,
                                                      const TwbPackageErrorReport& reportError) {
  auto stream = std::make_unique<TwbMemoryStream>();
  if (const TwbZIPFileEntry* entry = FindFile(fileName, reportError)) {
    FPackageReader.Extract(*entry, *stream);
    stream->SetPosition(0);
  }
  return stream;
}

std::unique_ptr<TwbByteSource> TwbPackage::OpenFile(const std::string& fileName,
                                                    const TwbPackageErrorReport& reportError) {
  const TwbZIPFileEntry* entry = FindFile(fileName, reportError);
  return entry != nullptr ? FPackageReader.Open(*entry) : nullptr;
}

} // namespace wv
