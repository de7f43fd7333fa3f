#pragma once
// The encodings a table file comes in besides UTF-8, read without the C library's iconv: the
// Windows build has none, and Wine lacks the GB18030 code page. Both give UTF-8.

#include <optional>
#include <string>
#include <string_view>

namespace tessora {

// Appends the UTF-8 of one code point.
void AppendUtf8(std::string& out, char32_t code);

// GB18030, which contains GBK and GB2312: one byte for ASCII, two for the common Chinese
// characters, four for the rest of Unicode. Nothing when a byte sequence is not a GB18030
// code, or the text ends inside one. Decodes as the GNU C library's iconv does.
std::optional<std::string> Gb18030ToUtf8(std::string_view bytes);

// UTF-16 without its byte-order mark. Nothing for an odd number of bytes or a surrogate
// without its partner.
std::optional<std::string> Utf16ToUtf8(std::string_view bytes, bool littleEndian);

}  // namespace tessora
