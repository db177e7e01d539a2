#pragma once

#include <cstddef>
#include <string_view>

namespace ebbrane {

// Texts are UTF-8; the entries count and cut them by characters, as the sailor sees them.

inline bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

inline std::size_t CharCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) {
        count += IsContinuationByte(c) ? 0 : 1;
    }
    return count;
}

// Up to count characters from the character at index from; empty past the end.
inline std::string_view Mid(std::string_view text, std::size_t from, std::size_t count) {
    std::size_t begin = 0;
    for (std::size_t skipped = 0; begin < text.size() && skipped < from; ++skipped) {
        do {
            ++begin;
        } while (begin < text.size() && IsContinuationByte(text[begin]));
    }
    std::size_t end = begin;
    for (std::size_t taken = 0; end < text.size() && taken < count; ++taken) {
        do {
            ++end;
        } while (end < text.size() && IsContinuationByte(text[end]));
    }
    return text.substr(begin, end - begin);
}

inline std::string_view Left(std::string_view text, std::size_t count) {
    return Mid(text, 0, count);
}

inline std::string_view Right(std::string_view text, std::size_t count) {
    const std::size_t chars = CharCount(text);
    return chars > count ? Mid(text, chars - count, count) : text;
}

} // namespace ebbrane
