#include "wbSpreadSheetFormatsRepository.h"

#include "FilePath.h"
#include "wbSpreadSheetFormatXLSX.h"
#include "wbXLSXText.h"

#include <algorithm>

namespace wv {

void TwbSpreadSheetFormatsRepository::Register(std::unique_ptr<TwbSpreadSheetCustomFormat> format) {
  FItems.push_back(std::move(format));
}

void TwbSpreadSheetFormatsRepository::Unregister(const TwbSpreadSheetCustomFormat& format) {
  std::erase_if(FItems, [&](const auto& item) { return item.get() == &format; });
}

const TwbSpreadSheetCustomFormat*
TwbSpreadSheetFormatsRepository::Find(const std::string& fileName) const {
  const std::string extension = Utf8FromPath(PathFromUtf8(fileName).extension());
  for (const auto& format : FItems)
    if (SameAsciiTextIgnoringCase(format->GetExt(), extension))
      return format.get();
  return nullptr;
}

const TwbSpreadSheetFormatsRepository& SpreadSheetFormats() {
  static const TwbSpreadSheetFormatsRepository formats = [] {
    TwbSpreadSheetFormatsRepository repository;
    repository.Register(std::make_unique<TwbSpreadSheetXLSXFormat>());
    repository.Register(std::make_unique<TwbSpreadSheetXLTXFormat>());
    return repository;
  }();
  return formats;
}

} // namespace wv
