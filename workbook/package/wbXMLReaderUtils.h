#pragma once
// Conversions of attribute and text values that the part readers share.

#include <cstdint>
#include <string>
#include <string_view>

namespace wv {

// A whole number is true when it is not 0; any other text is true when it is "true" in any
// letter case. So 1, -1 and TRUE are true; 0, false, yes, on and "" are false.
bool DecodeBoolean(std::string_view text) noexcept;

// The whole text as a 32-bit whole number (an optional sign, then digits); the default for
// any other text, the empty one included.
std::int32_t DecodeInteger(std::string_view text, std::int32_t defaultValue) noexcept;

// Decodes the escapes that spreadsheet writers put into texts the XML reader has already
// delivered: "_xHHHH_" is the UTF-16 code unit HHHH. Entity and character references were
// resolved once by the reader and are not resolved again: a text reading "&amp;" after the
// reader is stored that way. One pass, left to right. Surrogate halves join when adjacent; a
// lone half becomes U+FFFD.
std::string DecodeName(std::string_view text);

} // namespace wv
