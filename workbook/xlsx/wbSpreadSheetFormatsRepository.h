#pragma once
// Document formats and their registry: which formats the load frame knows, found by a file's
// extension or by asking each whether it can read a stream's content.

#include "wbSpreadSheetReaderCore.h"

#include <memory>
#include <string>
#include <vector>

namespace wv {

class TwbSpreadSheetCustomFormat {
public:
  TwbSpreadSheetCustomFormat() = default;
  TwbSpreadSheetCustomFormat(const TwbSpreadSheetCustomFormat&) = delete;
  TwbSpreadSheetCustomFormat& operator=(const TwbSpreadSheetCustomFormat&) = delete;
  virtual ~TwbSpreadSheetCustomFormat() = default;

  virtual bool CanCheckByContent() const { return true; }
  virtual bool CanReadFromStream(TwbMemoryStream&) const { return false; }
  // Whether the format can be read at all; CreateReader is asked only then.
  virtual bool HasReader() const { return false; }
  virtual std::unique_ptr<TwbSpreadSheetCustomReader>
  CreateReader(TwbCustomSpreadSheet& spreadSheet, TwbMemoryStream& stream) const = 0;
  virtual std::string GetDescription() const = 0;
  // The file extension with its dot.
  virtual std::string GetExt() const = 0;
};

class TwbSpreadSheetFormatsRepository {
public:
  void Register(std::unique_ptr<TwbSpreadSheetCustomFormat> format);
  void Unregister(const TwbSpreadSheetCustomFormat& format);
  int Count() const noexcept { return static_cast<int>(FItems.size()); }
  const TwbSpreadSheetCustomFormat& Items(int index) const {
    return *FItems.at(static_cast<std::size_t>(index));
  }
  // The first format whose extension equals the file's, A-Z in any case; null when none.
  const TwbSpreadSheetCustomFormat* Find(const std::string& fileName) const;

private:
  std::vector<std::unique_ptr<TwbSpreadSheetCustomFormat>> FItems;
};

// The formats the program reads (.xlsx, .xltx), registered once and never changed.
const TwbSpreadSheetFormatsRepository& SpreadSheetFormats();

} // namespace wv
