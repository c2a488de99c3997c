#include "wbSpreadSheetFormatsRepository.h"

#include "wbSpreadSheetFormatXLSX.h"
#include "wbXLSXText.h"

#include <algorithm>
#include <filesystem>

namespace wv {

void TwbSpreadSheetFormatsRepository::Register(std::unique_ptr<TwbSpreadSheetCustomFormat> format) {
  FItems.push_back(std::move(format));
}

void TwbSpreadSheetFormatsRepository::Unregister(const TwbSpreadSheetCustomFormat& format) {
  std::erase_if(FItems, [&](const auto& item) { return item.get() == &format; });
}

const TwbSpreadSheetCustomFormat*
TwbSpreadSheetFormatsRepository::Find(const std::string& fileName) const {
  const std::string extension = std::filesystem::path(fileName).extension().string();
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
