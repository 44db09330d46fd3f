/*
 * Converts between Latin-1 and UTF-8 byte by byte, and checks UTF-8 well-formedness by decoding
 * each sequence and testing its code point.
 */
#include "platform/ULatin1.h"

std::string FLatin1ParaUtf8(std::string_view latin1) {
  std::string saida;
  saida.reserve(latin1.size() + latin1.size() / 8);
  for (unsigned char c : latin1) {
    if (c < 0x80) {
      saida.push_back(static_cast<char>(c));
    } else {
      // Bytes 0x80 to 0xFF become two bytes: 0xE9 gives 0xC3 (0xC0 | 3) then 0xA9 (0x80 | 0x29).
      saida.push_back(static_cast<char>(0xC0 | (c >> 6)));
      saida.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return saida;
}

std::string FUtf8ParaLatin1(std::string_view utf8) {
  std::string saida;
  saida.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      saida.push_back(static_cast<char>(c));
      continue;
    }
    // Only lead bytes 0xC2 and 0xC3 encode U+0080 to U+00FF; the lead's low two bits become the
    // top bits, so C3 A9 gives 0xE9.
    if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size() &&
        (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) {
      saida.push_back(static_cast<char>(((c & 0x03) << 6) | (utf8[i + 1] & 0x3F)));
      ++i;
      continue;
    }
    throw TTextoNaoLatin1("texto fora do Latin-1 na posição " + std::to_string(i));
  }
  return saida;
}

bool fbUtf8Valido(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    std::size_t n = 0;
    char32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      n = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      n = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      n = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // Rejects a sequence cut off by the end of the input, since its n continuation bytes must all
    // lie before the end.
    if (i + n >= bytes.size()) return false;
    for (std::size_t k = 1; k <= n; ++k) {
      const auto d = static_cast<unsigned char>(bytes[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    constexpr char32_t kMinimo[] = {0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms by the smallest code point each length may carry: C0 80 decodes to 0,
    // below 0x80, and fails.
    if (cp < kMinimo[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n + 1;
  }
  return true;
}
