#include "wbSpreadSheetPackedFileFormatCore.h"

namespace wv {

namespace {

// Part names are given relative to the package root, sometimes as "./xl/...".
std::string WithoutLeadingDot(const std::string& fileName) {
  if (!fileName.empty() && fileName.front() == '.')
    return fileName.substr(1);
  return fileName;
}

} // namespace

bool TwbSpreadSheetPackage::FileExists(const std::string& fileName) const {
  return FPackageReader.Exists(WithoutLeadingDot(fileName));
}

std::unique_ptr<TwbMemoryStream>
TwbSpreadSheetPackage::ReadFile(const std::string& fileName,
                                const TwbPackageErrorReport& reportError) {
  auto stream = std::make_unique<TwbMemoryStream>();
  if (FPackageReader.Extract(WithoutLeadingDot(fileName), *stream))
    stream->SetPosition(0);
  else
    reportError("File \"" + fileName + "\" cannot be found in the package");
  return stream;
}

} // namespace wv
