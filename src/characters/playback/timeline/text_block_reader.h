#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

namespace Kivra::Stage::SDK::Playback {

/// Reads a text in blocks of whole lines, so that each block can be parsed on its own. The text is taken as UTF-8,
/// unchecked, unless a byte-order mark says UTF-16 or UTF-32. Those are recoded, with U+FFFD for what is no character.
class TextBlockReader {
public:
    /// Reads `readSize` bytes at a time, which must be at least 4.
    explicit TextBlockReader(std::istream& stream, std::size_t readSize = 1 << 20)
        : _stream(stream), _readSize(readSize) {}

    /// Empty at the end of the text. Throws std::runtime_error when the stream fails.
    std::string Next();

private:
    void Append(std::string& block);
    void ReadMark(std::string& bytes);
    void DecodeInto(std::string& block);
    char32_t UnitAt(std::size_t offset) const;

    std::istream& _stream;
    std::size_t _readSize;
    bool _isAtEnd = false;
    /// In bytes; 0 until the mark has been looked for.
    std::size_t _unitSize = 0;
    bool _isBigEndian = false;
    std::string _undecoded;
    std::string _startOfNextLine;
};

}  // namespace Kivra::Stage::SDK::Playback
