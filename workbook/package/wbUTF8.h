#pragma once
// UTF-8 decoding and encoding shared by the package layer. Overlong forms, encoded surrogates
// and code points above U+10FFFF are not valid UTF-8.

#include <cstddef>
#include <string>
#include <string_view>

namespace wv {

inline constexpr char32_t Utf8Invalid = 0xFFFFFFFF;

// Decodes the sequence at text[i] and moves i past it; Utf8Invalid (i unchanged) when the
// bytes there are not a complete, valid sequence.
char32_t DecodeUtf8(std::string_view text, std::size_t& i) noexcept;

bool IsValidUtf8(std::string_view text) noexcept;

void AppendUtf8(std::string& text, char32_t code);

} // namespace wv
