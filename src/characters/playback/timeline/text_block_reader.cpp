/*
 * Turns a byte stream into UTF-8 blocks that end at a line end, except perhaps the last. Next
 * reads until the added text holds a line end, returns everything up to the last one and saves the
 * rest for the following call. The first read also looks for the byte-order mark, which settles
 * the unit size and with it whether bytes go straight into the block or through the decoder. A
 * character cut in two by a read waits in _undecoded for its other bytes.
 */
#include "characters/playback/timeline/text_block_reader.h"

#include <stdexcept>
#include <utility>

namespace Kivra::Stage::SDK::Playback {
namespace {

using namespace std::string_view_literals;

struct Mark {
    std::string_view Bytes;
    std::size_t UnitSize;
    bool IsBigEndian;
};

/// The first one begins like the third, and the last matches any text.
constexpr Mark kMarks[] = {{"\xFF\xFE\0\0"sv, 4, false}, {"\0\0\xFE\xFF"sv, 4, true},  {"\xFF\xFE"sv, 2, false},
                           {"\xFE\xFF"sv, 2, true},      {"\xEF\xBB\xBF"sv, 1, false}, {""sv, 1, false}};

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

void AppendUtf8(std::string& text, char32_t code) {
    if (code > 0x10FFFF || IsHighSurrogate(code) || IsLowSurrogate(code)) code = kReplacement;
    constexpr char32_t kLeads[] = {0, 0xC0, 0xE0, 0xF0};
    // One following byte for each limit reached: U+20AC reaches two, so it becomes E2 82 AC.
    int following = (code >= 0x80) + (code >= 0x800) + (code >= 0x10000);
    text += static_cast<char>(kLeads[following] | code >> 6 * following);
    while (following-- > 0) text += static_cast<char>(0x80 | (code >> 6 * following & 0x3F));
}

}  // namespace

std::string TextBlockReader::Next() {
    std::string block = std::exchange(_startOfNextLine, {});
    while (!_isAtEnd) {
        // Only the bytes just added are searched, or a long line would be searched again after
        // every read.
        const std::size_t searched = block.size();
        Append(block);
        std::string_view added = std::string_view(block).substr(searched);
        // The LF that belongs to it may be the first byte of the next read.
        if (added.ends_with('\r')) added.remove_suffix(1);
        const std::size_t lastEnd = added.find_last_of("\r\n");
        // At the end of the stream the whole rest is the block, with or without a line end.
        if (_isAtEnd || lastEnd == std::string_view::npos) continue;

        _startOfNextLine = block.substr(searched + lastEnd + 1);
        block.resize(searched + lastEnd + 1);
        break;
    }
    return block;
}

void TextBlockReader::Append(std::string& block) {
    // UTF-8 needs no decoding, and is read straight into place.
    std::string& bytes = _unitSize == 1 ? block : _undecoded;
    const std::size_t size = bytes.size();
    bytes.resize(size + _readSize);
    _stream.read(bytes.data() + size, static_cast<std::streamsize>(_readSize));
    // A short last read sets both fail and eof, which is no error.
    if (_stream.bad() || (_stream.fail() && !_stream.eof())) throw std::runtime_error("The stream cannot be read.");
    bytes.resize(size + static_cast<std::size_t>(_stream.gcount()));
    _isAtEnd = _stream.eof();

    // The mark is looked for in the first read alone, so that read must be able to hold the
    // longest one, 4 bytes.
    if (_unitSize == 0) ReadMark(_undecoded);
    if (_unitSize == 1) {
        block += std::exchange(_undecoded, {});
    } else {
        DecodeInto(block);
    }
}

void TextBlockReader::ReadMark(std::string& bytes) {
    const Mark* mark = kMarks;
    while (!bytes.starts_with(mark->Bytes)) ++mark;
    bytes.erase(0, mark->Bytes.size());
    _unitSize = mark->UnitSize;
    _isBigEndian = mark->IsBigEndian;
}

void TextBlockReader::DecodeInto(std::string& block) {
    std::size_t at = 0;
    for (; at + _unitSize <= _undecoded.size(); at += _unitSize) {
        char32_t code = UnitAt(at);
        if (_unitSize == 2 && IsHighSurrogate(code)) {
            // The second half of the pair has not been read yet, so the first half is kept for the
            // next call.
            if (at + 4 > _undecoded.size()) break;
            if (const char32_t low = UnitAt(at + 2); IsLowSurrogate(low)) {
                // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. A half without its partner
                // skips this and becomes U+FFFD in AppendUtf8.
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                at += 2;
            }
        }
        AppendUtf8(block, code);
    }
    _undecoded.erase(0, at);
    // Bytes left over at the end can no longer be completed, and together become one U+FFFD.
    if (_isAtEnd && !_undecoded.empty()) AppendUtf8(block, kReplacement);
}

char32_t TextBlockReader::UnitAt(std::size_t offset) const {
    char32_t unit = 0;
    for (std::size_t i = 0; i < _unitSize; ++i) {
        // The most significant byte goes in first, so little-endian units are read from their last
        // byte: 41 00 gives 0x0041.
        unit = unit << 8 | static_cast<unsigned char>(_undecoded[offset + (_isBigEndian ? i : _unitSize - 1 - i)]);
    }
    return unit;
}

}  // namespace Kivra::Stage::SDK::Playback
