// The pieces of text both generated forms are made of: words of strings,
// Shift-JIS Japanese and English; sets of anchors; binary blocks.
#pragma once

#include "Random.h"

#include <string>
#include <string_view>

// file, open, save, exit, edit, view, help, settings, name, copy, paste,
// select all, convert text to binary, status.
inline constexpr std::string_view JapaneseWords[] = {
    "\x83\x74\x83\x40\x83\x43\x83\x8B", "\x8A\x4A\x82\xAD", "\x95\xDB\x91\xB6", "\x8F\x49\x97\xB9",
    "\x95\xD2\x8F\x57", "\x95\x5C\x8E\xA6", "\x83\x77\x83\x8B\x83\x76", "\x90\xDD\x92\xE8",
    "\x96\xBC\x91\x4F", "\x83\x52\x83\x73\x81\x5B", "\x93\x5C\x82\xE8\x95\x74\x82\xAF",
    "\x82\xB7\x82\xD7\x82\xC4\x91\x49\x91\xF0",
    "\x83\x65\x83\x4C\x83\x58\x83\x67\x82\xF0\x83\x6F\x83\x43\x83\x69\x83\x8A\x82\xC9\x95\xCF\x8A\xB7",
    "\x83\x58\x83\x65\x81\x5B\x83\x5E\x83\x58",
};
inline constexpr std::string_view EnglishWords[] = {"Open", "Save", "Close", "Name", "Value", "Total",
                                                    "Print", "Search", "Options", "Cancel", "Apply"};

// count words separated by blanks, half of them Japanese.
inline std::string Words(Random& random, int count)
{
    std::string words;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            words += ' ';
        words += random.Chance(50) ? JapaneseWords[random.Below(14)] : EnglishWords[random.Below(11)];
    }
    return words;
}

// "[akLeft, akRight]": each of the four anchors half of the time.
inline std::string AnchorSet(Random& random)
{
    static constexpr std::string_view Anchors[] = {"akLeft", "akTop", "akRight", "akBottom"};
    std::string set = "[";
    for (std::string_view anchor : Anchors)
        if (random.Chance(50))
            set.append(set.size() > 1 ? ", " : "").append(anchor);
    return set + "]";
}

// "{", count random bytes as hexadecimal digits, "}": from 32 bytes on, 32
// of them a line one level deeper, as the converter writes them.
inline void AppendBinaryBlock(std::string& text, Random& random, int level, int count)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    text += '{';
    for (int i = 0; i < count; ++i) {
        if (i % 32 == 0 && count >= 32)
            text.append("\r\n").append(static_cast<std::size_t>(level + 1) * 2, ' ');
        const unsigned byte = random.Next() & 0xFF;
        text += Hex[byte >> 4];
        text += Hex[byte & 15];
    }
    text += "}\r\n";
}
