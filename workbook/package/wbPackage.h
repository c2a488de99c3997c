#pragma once
// The package as the workbook reader sees it: the entries of the archive by part name, read
// into streams of their own. The workbook reader keeps one of these over its own stream.

#include "wbByteSource.h"
#include "wbStream.h"
#include "wbZIPReader.h"

#include <functional>
#include <memory>
#include <string>

namespace wv {

// Receives an error message for the reader's message report; returns only when the reader
// ignores errors.
using TwbPackageErrorReport = std::function<void(const std::string& message)>;

class TwbPackage {
public:
  // Opens the archive in the stream, which the caller keeps alive.
  explicit TwbPackage(TwbMemoryStream& stream) : FPackageReader(stream) {}

  // Whether the package holds the part; a leading "." of the name is dropped.
  bool FileExists(const std::string& fileName) const;
  // The unpacked size the package claims for the part, 0 for a part it does not hold: a
  // weight for telling progress, nothing to allocate by.
  std::int64_t ClaimedSize(const std::string& fileName) const;
  // The same for the whole package: the sum over its entries.
  std::int64_t ClaimedSize() const;
  // The part's bytes in a new stream positioned at its start. A missing part is reported as
  // "File "<name>" cannot be found in the package"; when the report returns, the stream is
  // empty.
  std::unique_ptr<TwbMemoryStream> ReadFile(const std::string& fileName,
                                            const TwbPackageErrorReport& reportError);
  // The part's bytes, unpacked as they are read: large parts never lie whole in memory. A
  // missing part is reported as by ReadFile; when the report returns, the result is nullptr.
  std::unique_ptr<TwbByteSource> OpenFile(const std::string& fileName,
                                          const TwbPackageErrorReport& reportError);

private:
  const TwbZIPFileEntry* FindFile(const std::string& fileName,
                                  const TwbPackageErrorReport& reportError) const;

  TwbZIPReader FPackageReader;
};

} // namespace wv
