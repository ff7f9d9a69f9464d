// How many columns of a console a character of Unicode takes.
#pragma once

#include <cstdint>

// True for the characters that consoles draw two columns wide: those of
// East Asian Width Wide and Fullwidth (Unicode 14), such as the kana, the
// CJK ideographs, Hangul and the full-width forms. Every other character
// takes one column here, also those of ambiguous width.
bool IsWideCharacter(std::uint32_t codePoint);
