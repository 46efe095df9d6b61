// The Western code page of the modules (DOS code page 437 bytes, shown through the
// DOS-to-Windows table) widened by a Fonts.Map: the letters of the Windows code page that
// DOS 437 lacks (Á Í Ó Ú Î Ã Õ Š Œ ...) and the inverted exclamation mark go on bytes the
// table leaves unused (176 and up, the box-drawing characters, without 196, which the
// builder takes for a dash). The map shows every other byte as the built-in code page 0
// does, so a version whose text holds none of these bytes reads the same with it or without.
#pragma once

#include <cstdint>
#include <string>

#include "store/versions/char_tables.h"

namespace versara::import {

// The byte that carries a Windows-code-page character without a DOS 437 byte; 0 when none.
uint8_t WesternExtraByte(char32_t c);
// Whether a byte is one of those bytes.
bool IsWesternExtraByte(uint8_t byte);
// The inverted exclamation mark's byte: punctuation that opens, like "¿".
uint8_t InvertedExclamationByte();

// The Fonts.Map text (CR LF lines): a comment, then one mapping line per byte it maps.
std::string WesternFontsMap();
// The character tables the module store builds from that text.
const CharTables& WesternTables();

}  // namespace versara::import
