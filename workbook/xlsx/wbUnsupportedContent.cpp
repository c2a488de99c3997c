#include "wbUnsupportedContent.h"

#include "AsciiCase.h"
#include "Exception.h"
#include "wbCompoundFile.h"
#include "wbUTF8.h"
#include "wbZIPReader.h"

#include <algorithm>
#include <array>

namespace wv {

namespace {

// An archive starts with its first entry, or with its end record when it has none.
constexpr std::string_view ZIPSignature("PK\x03\x04", 4);
constexpr std::string_view EmptyZIPSignature("PK\x05\x06", 4);
constexpr std::string_view Utf8Mark("\xEF\xBB\xBF");
// A text is judged by its first bytes only, so the check costs nothing on a large file.
constexpr std::size_t TextSample = 4096;

std::string Unsupported(const std::string& what) {
  return "Unsupported document format: " + what;
}

bool IsBlank(char c) noexcept {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A web page starts, after an optional byte-order mark and blanks, with one of these tags.
bool IsWebPage(std::string_view bytes) {
  if (bytes.starts_with(Utf8Mark))
    bytes.remove_prefix(Utf8Mark.size());
  while (!bytes.empty() && IsBlank(bytes.front()))
    bytes.remove_prefix(1);
  constexpr std::array<std::string_view, 4> Tags = {"<!doctype html", "<html", "<head", "<body"};
  return std::any_of(Tags.begin(), Tags.end(), [bytes](std::string_view tag) {
    return StartsWithAsciiIgnoringCase(bytes, tag);
  });
}

// UTF-16 text (as spreadsheet programs save "Unicode text") starts with its byte-order mark;
// any other text is UTF-8 without control characters other than blanks. A sequence cut by the
// end of the sample still counts as text.
bool IsText(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
    return true;
  const std::string_view sample = bytes.substr(0, TextSample);
  for (std::size_t i = 0; i < sample.size();) {
    const auto byte = static_cast<unsigned char>(sample[i]);
    if (byte < 0x80) {
      if (byte < 0x20 && !IsBlank(sample[i]))
        return false;
      ++i;
    } else if (DecodeUtf8(sample, i) == Utf8Invalid) {
      // Only a sequence cut by the end of the sample may fail to decode.
      return sample.size() < bytes.size() && sample.size() - i < 4;
    }
  }
  return true;
}

// An archive that does not open, or an entry whose data is damaged (the package's own parts
// among them, which no format could read then), is told by the archive reader's message.
// Each entry is read through and dropped: the time is that of unpacking it, the memory one
// piece.
std::string DescribeZIP(TwbMemoryStream& stream) {
  try {
    const TwbZIPReader reader(stream);
    for (const TwbZIPFileEntry& entry : reader.Files())
      reader.Open(entry)->ReadToEnd();
  } catch (const Exception& error) {
    return error.Message();
  }
  return Unsupported("fisierul este o arhiva ZIP in care nu se gaseste un registru Excel. "
                     "Deschideti-l in programul care l-a facut si salvati-l ca registru .xlsx, "
                     "sau descarcati-l din nou.");
}

} // namespace

std::string UnsupportedContentMessage(TwbMemoryStream& stream) {
  const std::string_view bytes = stream.Bytes();
  if (bytes.empty())
    return Unsupported("fisierul este gol (0 octeti). Descarcati-l din nou.");
  if (bytes.starts_with(ZIPSignature) || bytes.starts_with(EmptyZIPSignature)) {
    const std::int64_t position = stream.Position();
    std::string message = DescribeZIP(stream);
    stream.SetPosition(position);
    return message;
  }
  if (TwbCompoundFile::HasSignature(bytes))
    return Unsupported("fisierul este un registru Excel vechi (.xls) sau alt document Office in "
                       "format binar, redenumit .xlsx. Deschideti-l in Excel si salvati-l ca "
                       "registru .xlsx.");
  if (IsWebPage(bytes))
    return Unsupported("fisierul este o pagina web, nu un registru Excel: de obicei sesiunea din "
                       "site a expirat in timpul descarcarii. Autentificati-va din nou si "
                       "descarcati din nou fisierul.");
  if (IsText(bytes))
    return Unsupported("fisierul este un text (de exemplu CSV), nu un registru Excel. "
                       "Deschideti-l in Excel si salvati-l ca registru .xlsx.");
  return Unsupported("fisierul nu este un registru Excel (.xlsx). Verificati ca ati ales fisierul "
                     "potrivit sau descarcati-l din nou.");
}

} // namespace wv
