/*
 * Converts UTF-8 text to the bytes of a chosen encoding, one code point at a time. Encode lets
 * NextCodePoint decode and advance the index, then writes the result in the target form. Bad input
 * does not stop it: it becomes U+FFFD, which is then encoded like other characters. No byte order
 * mark is added.
 */
#include "framework/utils/text_encoding.h"

namespace utils_text {
namespace {

// Next code point of s from i, advancing i.
char32_t NextCodePoint(std::string_view s, size_t& i) {
  const auto lead = static_cast<unsigned char>(s[i++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t cp = 0;
  // The smallest value that needs this length; anything below it is an overlong form.
  char32_t min = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
    min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
    min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
    min = 0x10000;
  } else {
    return 0xFFFD;
  }
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed, so the next call starts at it: E2 41 gives U+FFFD and
    // then 'A'.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  // Rejects overlong forms such as C0 80, values beyond Unicode, and surrogates such as ED A0 80,
  // which decodes to D800.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
  return cp;
}

void PutUtf8(std::vector<uint8_t>& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<uint8_t>(cp));
  } else if (cp < 0x800) {
    // For example U+00E9 becomes C3 A9.
    out.push_back(static_cast<uint8_t>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<uint8_t>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<uint8_t>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<uint8_t>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<uint8_t>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<uint8_t>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<uint8_t>(0x80 | (cp & 0x3F)));
  }
}

void PutUnit16(std::vector<uint8_t>& out, char16_t unit, bool bigEndian) {
  const auto hi = static_cast<uint8_t>(unit >> 8), lo = static_cast<uint8_t>(unit & 0xFF);
  if (bigEndian) {
    out.push_back(hi);
    out.push_back(lo);
  } else {
    out.push_back(lo);
    out.push_back(hi);
  }
}

}  // namespace

std::vector<uint8_t> Encode(std::string_view utf8, TextEncoding encoding) {
  std::vector<uint8_t> out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const char32_t cp = NextCodePoint(utf8, i);
    switch (encoding) {
      case TextEncoding::UTF8:
        PutUtf8(out, cp);
        break;
      case TextEncoding::ASCII:
        // U+FFFD is above 127 too, so malformed input also ends up as '?'.
        out.push_back(cp < 0x80 ? static_cast<uint8_t>(cp) : '?');
        break;
      case TextEncoding::UTF16LE:
      case TextEncoding::UTF16BE: {
        const bool big = encoding == TextEncoding::UTF16BE;
        if (cp < 0x10000) {
          PutUnit16(out, static_cast<char16_t>(cp), big);
        } else {
          // A surrogate pair carries 20 bits, ten in each unit: U+1F600 gives v = F600 and the
          // units D83D and DE00.
          const char32_t v = cp - 0x10000;
          PutUnit16(out, static_cast<char16_t>(0xD800 + (v >> 10)), big);
          PutUnit16(out, static_cast<char16_t>(0xDC00 + (v & 0x3FF)), big);
        }
        break;
      }
      case TextEncoding::UTF32LE:
        // Lowest byte first, always four bytes.
        for (int shift = 0; shift < 32; shift += 8)
          out.push_back(static_cast<uint8_t>(cp >> shift));
        break;
    }
  }
  return out;
}

}  // namespace utils_text
