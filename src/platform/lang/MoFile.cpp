// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/lang/MoFile.h"

#include <cstdint>
#include <utility>

namespace grilou {

namespace {

// Reads a gettext catalogue from bytes already in memory and trusts no offset in them. parseMoFile
// first has Words check the magic number, which settles the byte order for every later read, then
// takes the header words and walks the two parallel tables, sources and translations, entry by
// entry. Each pair of texts goes through entryFrom, which splits off the context and keeps the
// first plural form. One read outside the bytes gives up the whole file, not just that entry.
constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kSwappedMagic = 0xde120495;

// The 32-bit words of the file, in the byte order its magic number says.
class Words {
public:
    explicit Words(std::string_view bytes) : bytes_(bytes) {}

    bool readMagic() {
        std::uint32_t magic = 0;
        if (!at(0, magic)) return false;
        // swapped_ is still false while the magic is read, so it is read low byte first: a file
        // starting 95 04 12 de gives 0xde120495, and from then on words are read high byte first.
        if (magic == kSwappedMagic) swapped_ = true;
        return magic == kMagic || magic == kSwappedMagic;
    }

    bool at(std::size_t offset, std::uint32_t& word) const {
        // Subtracting only after the first test keeps the unsigned difference from wrapping;
        // adding 4 to a huge offset could wrap and pass.
        if (offset > bytes_.size() || bytes_.size() - offset < 4) return false;
        std::uint32_t value = 0;
        for (int k = 0; k < 4; ++k) {
            const auto byte = static_cast<std::uint8_t>(bytes_[offset + static_cast<std::size_t>(k)]);
            value |= static_cast<std::uint32_t>(byte) << (swapped_ ? 8 * (3 - k) : 8 * k);
        }
        word = value;
        return true;
    }

    // The text that the table entry at `offset` (its length, then its place) names.
    bool text(std::size_t offset, std::string_view& out) const {
        std::uint32_t length = 0;
        std::uint32_t place = 0;
        if (!at(offset, length) || !at(offset + 4, place)) return false;
        if (place > bytes_.size() || bytes_.size() - place < length) return false;
        out = bytes_.substr(place, length);
        return true;
    }

private:
    std::string_view bytes_;
    bool swapped_ = false;
};

MoEntry entryFrom(std::string_view source, std::string_view translation) {
    MoEntry entry;
    if (const auto mark = source.find('\x04'); mark != std::string_view::npos) {
        entry.context = source.substr(0, mark);
        source.remove_prefix(mark + 1);
    }
    // Plural forms are joined by NUL bytes, so the text stops at the first; without one, find
    // gives npos and substr keeps it all.
    entry.source = source.substr(0, source.find('\0'));
    entry.translation = translation.substr(0, translation.find('\0'));
    return entry;
}

}  // namespace

std::optional<std::vector<MoEntry>> parseMoFile(std::string_view bytes) {
    Words words(bytes);
    std::uint32_t revision = 0;
    std::uint32_t count = 0;
    std::uint32_t sources = 0;
    std::uint32_t translations = 0;
    if (!words.readMagic() || !words.at(4, revision) || !words.at(8, count) || !words.at(12, sources) ||
        !words.at(16, translations))
        return std::nullopt;
    // Each entry takes 8 bytes in both tables, so a file of 160 bytes can hold 10 at most; a
    // larger count is refused before the loop.
    if (revision >> 16 > 1 || count > bytes.size() / 16) return std::nullopt;
    std::vector<MoEntry> entries;
    for (std::uint32_t k = 0; k < count; ++k) {
        std::string_view source;
        std::string_view translation;
        if (!words.text(sources + 8 * std::size_t{k}, source) ||
            !words.text(translations + 8 * std::size_t{k}, translation))
            return std::nullopt;
        // The header, and an entry with no French text, which would stand
        // for every empty text.
        MoEntry entry = entryFrom(source, translation);
        if (entry.source.empty()) continue;
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace grilou
