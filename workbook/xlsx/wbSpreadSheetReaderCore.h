#pragma once
// The common ground of the document readers: how a reader reports what it finds wrong. A
// report of a kind the reader ignores changes nothing; any other report ends the load with
// EwbSpreadSheetReaderError carrying the message.

#include "wbExceptions.h"
#include "wbStream.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace wv {

class TwbCustomSpreadSheet;

enum TwbSpreadSheetMessageType : std::uint8_t { ssmtError, ssmtWarning, ssmtHint };

// A set of message kinds: bit (1 << kind).
using TwbSpreadSheetMessageTypes = std::uint8_t;

constexpr TwbSpreadSheetMessageTypes MessageTypeSet(TwbSpreadSheetMessageType type) noexcept {
  return static_cast<TwbSpreadSheetMessageTypes>(1u << type);
}
constexpr TwbSpreadSheetMessageTypes AllMessageTypes =
    MessageTypeSet(ssmtError) | MessageTypeSet(ssmtWarning) | MessageTypeSet(ssmtHint);

class EwbSpreadSheetReaderError : public EwbException {
public:
  using EwbException::EwbException;
};

// A list refused an entry or had no entry asked for ("Duplicates not allowed", "Item not
// found"); raised as it is, never through the message report.
class EListError : public Exception {
public:
  using Exception::Exception;
};

class TwbSpreadSheetCustomReader {
public:
  // Over the workbook bytes, which the caller keeps alive.
  TwbSpreadSheetCustomReader(TwbCustomSpreadSheet& spreadSheet, TwbMemoryStream& stream) noexcept
      : FSpreadSheet(spreadSheet), FStream(stream) {}
  // Over bytes the reader owns (a decrypted package).
  TwbSpreadSheetCustomReader(TwbCustomSpreadSheet& spreadSheet,
                             std::unique_ptr<TwbMemoryStream> stream) noexcept
      : FSpreadSheet(spreadSheet), FOwnedStream(std::move(stream)), FStream(*FOwnedStream) {}
  TwbSpreadSheetCustomReader(const TwbSpreadSheetCustomReader&) = delete;
  TwbSpreadSheetCustomReader& operator=(const TwbSpreadSheetCustomReader&) = delete;
  virtual ~TwbSpreadSheetCustomReader() = default;

  // Reads the whole document into the spreadsheet; raises on failure.
  virtual void ReadData() = 0;

  TwbCustomSpreadSheet& SpreadSheet() const noexcept { return FSpreadSheet; }
  TwbMemoryStream& Stream() const noexcept { return FStream; }
  // Warnings only, unless changed.
  TwbSpreadSheetMessageTypes IgnoreMessages() const noexcept { return FIgnoreMessages; }
  void SetIgnoreMessages(TwbSpreadSheetMessageTypes types) noexcept { FIgnoreMessages = types; }

  // Told how far the reading has come, in percent, each time that changes; none by default.
  void SetOnProgress(std::function<void(int)> onProgress) { FOnProgress = std::move(onProgress); }
  bool HasOnProgress() const noexcept { return static_cast<bool>(FOnProgress); }
  // Tells a percentage (0 to 100) beyond the last one told.
  void DoProgress(int percent) {
    percent = std::min(percent, 100);
    if (FOnProgress && percent > FProgress)
      FOnProgress(FProgress = percent);
  }

  // Raises EwbSpreadSheetReaderError with the message unless its kind is ignored.
  void DoMessage(TwbSpreadSheetMessageType type, const std::string& message) const;
  void DoError(const std::string& message) const { DoMessage(ssmtError, message); }

private:
  TwbCustomSpreadSheet& FSpreadSheet;
  std::unique_ptr<TwbMemoryStream> FOwnedStream; // before FStream, which may refer to it
  TwbMemoryStream& FStream;
  TwbSpreadSheetMessageTypes FIgnoreMessages = MessageTypeSet(ssmtWarning);
  std::function<void(int)> FOnProgress;
  int FProgress = -1;
};

} // namespace wv
