#include "wbNumberFormatSystemSections.h"

#include "AsciiCase.h"
#include "FormatSettings.h"
#include "wbNumberFormatDesignators.h"
#include "wbNumberFormatParser.h"

namespace wv {
namespace {

// Characters that mean something in a format code are escaped; separators keep their role.
void AppendLiteral(std::string& code, char c) {
  if (DesignatorOf(c) != nfdNone && c != '/' && c != ':' && c != '.')
    code += '\\';
  code += c;
}

const std::string& PatternOf(TwbNumberFormatSectionKind kind, std::string& joined) {
  const TFormatSettings& settings = FormatSettings();
  switch (kind) {
  case nskSystemDateTime:
    joined = settings.ShortDateFormat + ' ' + settings.ShortTimeFormat;
    return joined;
  case nskSystemLongDate:
    return settings.LongDateFormat;
  case nskSystemLongTime:
    return settings.LongTimeFormat;
  default:
    return settings.ShortDateFormat;
  }
}

} // namespace

std::string FormatCodeOfPattern(const std::string& pattern) {
  std::string code;
  for (std::size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    const char lower = static_cast<char>(c | 0x20);
    if (c == '"' || c == '\'') {
      const std::size_t close = pattern.find(c, i + 1);
      const std::size_t end = close == std::string::npos ? pattern.size() : close;
      for (std::size_t k = i + 1; k < end; ++k)
        AppendLiteral(code, pattern[k]);
      i = end + 1;
    } else if (StartsWithAsciiIgnoringCase(std::string_view(pattern).substr(i), "am/pm")) {
      code += "AM/PM";
      i += 5;
    } else if (lower == 'z') {
      std::size_t run = 0;
      while (i + run < pattern.size() && (pattern[i + run] | 0x20) == 'z')
        ++run;
      if (code.empty() || code.back() != '.')
        code += '.';
      code.append(run >= 3 ? 3 : 1, '0');
      i += run;
    } else if (lower == 'n') {
      code += 'm';
      ++i;
    } else if (lower == 'd' || lower == 'm' || lower == 'y' || lower == 'h' || lower == 's') {
      code += lower;
      ++i;
    } else {
      AppendLiteral(code, c);
      ++i;
    }
  }
  return code;
}

TwbNumberFormatSection SystemDateTimeSection(TwbNumberFormatSectionKind kind) {
  TwbNumberFormatSection section;
  section.Kind = kind;
  std::string joined;
  const std::optional<TwbNumberFormatCode> parsed =
      TwbNumberFormatParser::Parse(FormatCodeOfPattern(PatternOf(kind, joined)), -1);
  if (parsed && !parsed->Sections.empty()) {
    section.SystemIsTime = parsed->IsTimeFormat();
    section.Elements = parsed->Sections.front().Elements;
  }
  return section;
}

} // namespace wv
