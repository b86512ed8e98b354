#include "Cp437.h"

#include <array>

namespace datatools {
namespace {

// Glyphs of codes 0 to 31 (the symbols the PC draws for them) and 128 to 255.
constexpr std::u32string_view kLow =
    U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
constexpr std::u32string_view kHigh =
    U"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»"
    U"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    U"αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";

static_assert(kLow.size() == 32);
static_assert(kHigh.size() == 128);

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

char32_t glyphOf(std::uint8_t code) {
  if (code < 32) return kLow[code];
  if (code == 127) return U'⌂';
  if (code < 128) return code;
  return kHigh[code - 128];
}

std::optional<std::uint8_t> codeOf(char32_t glyph) {
  // Plain ASCII stands for itself, blank included; code 0 is never produced.
  if (glyph >= 32 && glyph < 127) return static_cast<std::uint8_t>(glyph);
  for (int code = 1; code < 256; ++code) {
    if (code >= 32 && code < 127) continue;
    if (glyphOf(static_cast<std::uint8_t>(code)) == glyph) return static_cast<std::uint8_t>(code);
  }
  return std::nullopt;
}

std::optional<std::string> utf8ToCodes(std::string_view utf8, std::size_t* badAt) {
  std::string out;
  std::size_t i = 0;
  auto fail = [&](std::size_t at) -> std::optional<std::string> {
    if (badAt) *badAt = at;
    return std::nullopt;
  };
  while (i < utf8.size()) {
    const std::size_t start = i;
    const auto lead = static_cast<unsigned char>(utf8[i++]);
    char32_t c = 0;
    int extra = 0;
    if (lead < 0x80) {
      c = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      c = lead & 0x1F;
      extra = 1;
    } else if ((lead & 0xF0) == 0xE0) {
      c = lead & 0x0F;
      extra = 2;
    } else if ((lead & 0xF8) == 0xF0) {
      c = lead & 0x07;
      extra = 3;
    } else {
      return fail(start);
    }
    for (int k = 0; k < extra; ++k) {
      if (i >= utf8.size()) return fail(start);
      const auto next = static_cast<unsigned char>(utf8[i++]);
      if ((next & 0xC0) != 0x80) return fail(start);
      c = (c << 6) | (next & 0x3F);
    }
    const auto code = codeOf(c);
    if (!code) return fail(start);
    out += static_cast<char>(*code);
  }
  return out;
}

std::string codesToUtf8(std::string_view codes) {
  std::string out;
  for (char ch : codes) appendUtf8(out, glyphOf(static_cast<std::uint8_t>(ch)));
  return out;
}

}  // namespace datatools
