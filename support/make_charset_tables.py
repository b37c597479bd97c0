#!/usr/bin/env python3
"""Writes src/gedcom/charset_tables.inc: the 8-bit code pages the reader converts from
(upper halves of Windows-1252, code page 437 and Macintosh Roman, from Python's codecs),
the ANSEL character set, and the compositions of ASCII letters with ANSEL's combining marks
(from Python's Unicode data). Run it from the project root; its output is committed."""
import unicodedata

ANSEL_SPACING = {
    0xA1: 0x0141, 0xA2: 0x00D8, 0xA3: 0x0110, 0xA4: 0x00DE, 0xA5: 0x00C6, 0xA6: 0x0152,
    0xA7: 0x02B9, 0xA8: 0x00B7, 0xA9: 0x266D, 0xAA: 0x00AE, 0xAB: 0x00B1, 0xAC: 0x01A0,
    0xAD: 0x01AF, 0xAE: 0x02BC, 0xB0: 0x02BB, 0xB1: 0x0142, 0xB2: 0x00F8, 0xB3: 0x0111,
    0xB4: 0x00FE, 0xB5: 0x00E6, 0xB6: 0x0153, 0xB7: 0x02BA, 0xB8: 0x0131, 0xB9: 0x00A3,
    0xBA: 0x00F0, 0xBC: 0x01A1, 0xBD: 0x01B0, 0xC0: 0x00B0, 0xC1: 0x2113, 0xC2: 0x2117,
    0xC3: 0x00A9, 0xC4: 0x266F, 0xC5: 0x00BF, 0xC6: 0x00A1, 0xC7: 0x00DF, 0xC8: 0x20AC,
    0xCF: 0x00DF,
    # Extensions of family history files: the empty and black box, and the midline e and o,
    # which Unicode lacks and which are shown as their plain letters.
    0xBE: 0x25A1, 0xBF: 0x25A0, 0xCD: 0x0065, 0xCE: 0x006F,
}
ANSEL_COMBINING = {
    0xE0: 0x0309, 0xE1: 0x0300, 0xE2: 0x0301, 0xE3: 0x0302, 0xE4: 0x0303, 0xE5: 0x0304,
    0xE6: 0x0306, 0xE7: 0x0307, 0xE8: 0x0308, 0xE9: 0x030C, 0xEA: 0x030A, 0xEB: 0xFE20,
    0xEC: 0xFE21, 0xED: 0x0315, 0xEE: 0x030B, 0xEF: 0x0310, 0xF0: 0x0327, 0xF1: 0x0328,
    0xF2: 0x0323, 0xF3: 0x0324, 0xF4: 0x0325, 0xF5: 0x0333, 0xF6: 0x0332, 0xF7: 0x0326,
    0xF8: 0x031C, 0xF9: 0x032E, 0xFA: 0xFE22, 0xFB: 0xFE23, 0xFE: 0x0313,
}


def upper_half(codec):
    cells = []
    for byte in range(0x80, 0x100):
        try:
            cells.append(ord(bytes([byte]).decode(codec)))
        except UnicodeDecodeError:
            cells.append(0xFFFD)
    return cells


def pairs(table):
    return ", ".join("{0x%02X, 0x%04X}" % item for item in sorted(table.items()))


lines = [
    "// Written by support/make_charset_tables.py; do not edit by hand.",
    "// clang-format off",
]
for name, codec in (("kWindows1252", "cp1252"), ("kCodePage437", "cp437"),
                    ("kMacRoman", "mac_roman")):
    cells = ", ".join("0x%04X" % c for c in upper_half(codec))
    lines.append("constexpr char32_t %s[128] = {%s};" % (name, cells))
lines.append("constexpr std::pair<unsigned char, char32_t> kAnselSpacing[] = {%s};"
             % pairs(ANSEL_SPACING))
lines.append("constexpr std::pair<unsigned char, char32_t> kAnselCombining[] = {%s};"
             % pairs(ANSEL_COMBINING))
compositions = []
bases = [chr(c) for c in list(range(0x41, 0x5B)) + list(range(0x61, 0x7B))]
for base in bases:
    for mark in sorted(set(ANSEL_COMBINING.values())):
        composed = unicodedata.normalize("NFC", base + chr(mark))
        if len(composed) == 1:
            compositions.append("{0x%04X, 0x%04X, 0x%04X}" % (ord(base), mark, ord(composed)))
lines.append("constexpr AnselComposition kAnselCompositions[] = {%s};" % ", ".join(compositions))
# Latin letters with marks folded to their base letters, for filing names under A to Z.
SPECIAL = {0xC6: "AE", 0xE6: "ae", 0xD8: "O", 0xF8: "o", 0x141: "L", 0x142: "l", 0xDF: "ss",
           0x152: "OE", 0x153: "oe", 0xDE: "TH", 0xFE: "th", 0xD0: "D", 0xF0: "d", 0x110: "D",
           0x111: "d", 0x131: "i", 0x126: "H", 0x127: "h", 0x14A: "N", 0x14B: "n", 0x17F: "s"}
folds = []
for cp in range(0xC0, 0x250):
    if cp in SPECIAL:
        folds.append((cp, SPECIAL[cp]))
        continue
    base = unicodedata.normalize("NFD", chr(cp))[0]
    if base.isascii() and base.isalpha() and chr(cp) != base:
        folds.append((cp, base))
lines.append("constexpr LetterFold kLetterFolds[] = {%s};"
             % ", ".join('{0x%04X, "%s"}' % (cp, base) for cp, base in folds))
lines.append("// clang-format on")
open("src/gedcom/charset_tables.inc", "w").write("\n".join(lines) + "\n")
