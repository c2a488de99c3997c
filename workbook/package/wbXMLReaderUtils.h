#pragma once
// Conversions of attribute and text values that the part readers share.

#include <string>
#include <string_view>

namespace wv {

// A whole number is true when it is not 0; any other text is true when it is "true" in any
// letter case. So 1, -1 and TRUE are true; 0, false, yes, on and "" are false.
bool DecodeBoolean(std::string_view text) noexcept;

// Decodes the escapes that spreadsheet writers put into names and texts: "_xHHHH_" is the
// UTF-16 code unit HHHH, and "&...;" references (tab, line feed, carriage return, the five
// predefined entities, decimal references below 65536) are resolved. Passes repeat while a
// pass produced an "&", so "&amp;amp;lt;" becomes "<". Surrogate halves join when adjacent;
// a lone half becomes U+FFFD.
std::string DecodeName(std::string_view text);

} // namespace wv
