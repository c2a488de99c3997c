#pragma once
// What a file that the engine does not read looks like, told from its first bytes, with what
// to do about it. The bookkeeper meets these after a download that went wrong (an empty file,
// the site's login page, a file cut short) or with a file of another kind renamed .xlsx (a
// CSV export, an old binary workbook); "Unsupported document format" alone told them neither.

#include "wbStream.h"

#include <string>

namespace wv {

// "Unsupported document format: " and what the file is, or, for a ZIP archive that does not
// open or holds a damaged entry, the archive reader's own message naming the damaged part.
std::string UnsupportedContentMessage(TwbMemoryStream& stream);

} // namespace wv
