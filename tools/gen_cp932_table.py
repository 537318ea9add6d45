#!/usr/bin/env python3
"""Writes src/platform/cp932_table.inc from the C library's iconv CP932 converter.

Run by hand on a glibc system (the build never runs it):
    python3 tools/gen_cp932_table.py [OUTPUT]

Decode side: every single byte and every lead/trail pair is converted on its own.
Encode side: built from the decode side with the Windows preference for characters
that have several codes (JIS X 0208 first, then the NEC row 13 code 0x87xx, then the
IBM extension 0xFA-0xFC, never the NEC-selected copy 0xED-0xEE), plus the one-way
mappings iconv has for characters that no code decodes to. Every BMP character is then
checked against iconv's own encoding; any disagreement stops the generator. Last, the
five single bytes iconv has no character for (0x80, 0xA0, 0xFD-0xFF) get the characters
Windows gives them (U+0080, U+F8F0-U+F8F3), both ways.
"""

import ctypes
import ctypes.util
import errno
import os
import sys

REPLACEMENT = 0xFFFD
WINDOWS_SINGLE_BYTES = {0x80: 0x0080, 0xA0: 0xF8F0, 0xFD: 0xF8F1, 0xFE: 0xF8F2, 0xFF: 0xF8F3}

_libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
_libc.iconv_open.restype = ctypes.c_void_p
_libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
_libc.iconv.restype = ctypes.c_size_t
_libc.iconv.argtypes = [
    ctypes.c_void_p,
    ctypes.POINTER(ctypes.c_char_p),
    ctypes.POINTER(ctypes.c_size_t),
    ctypes.POINTER(ctypes.c_char_p),
    ctypes.POINTER(ctypes.c_size_t),
]
_FAILED = ctypes.c_size_t(-1).value


class Converter:
    def __init__(self, to_code, from_code):
        self.cd = _libc.iconv_open(to_code.encode(), from_code.encode())
        if self.cd in (None, _FAILED):
            sys.exit(f"iconv_open({to_code}, {from_code}) failed")

    def convert(self, data):
        """Returns the converted bytes, or None when iconv rejects or leaves any input."""
        _libc.iconv(self.cd, None, None, None, None)
        inbuf = ctypes.create_string_buffer(data, len(data))
        outbuf = ctypes.create_string_buffer(64)
        in_ptr = ctypes.cast(inbuf, ctypes.c_char_p)
        in_left = ctypes.c_size_t(len(data))
        out_ptr = ctypes.cast(outbuf, ctypes.c_char_p)
        out_left = ctypes.c_size_t(64)
        ctypes.set_errno(0)
        result = _libc.iconv(self.cd, ctypes.byref(in_ptr), ctypes.byref(in_left),
                             ctypes.byref(out_ptr), ctypes.byref(out_left))
        if result == _FAILED or in_left.value != 0:
            return None
        if _libc.iconv(self.cd, None, None, ctypes.byref(out_ptr), ctypes.byref(out_left)) == _FAILED:
            return None
        return outbuf.raw[: 64 - out_left.value]

    def is_incomplete(self, data):
        """True when iconv reports the input as a truncated multi-byte sequence."""
        _libc.iconv(self.cd, None, None, None, None)
        inbuf = ctypes.create_string_buffer(data, len(data))
        outbuf = ctypes.create_string_buffer(64)
        in_ptr = ctypes.cast(inbuf, ctypes.c_char_p)
        in_left = ctypes.c_size_t(len(data))
        out_ptr = ctypes.cast(outbuf, ctypes.c_char_p)
        out_left = ctypes.c_size_t(64)
        ctypes.set_errno(0)
        result = _libc.iconv(self.cd, ctypes.byref(in_ptr), ctypes.byref(in_left),
                             ctypes.byref(out_ptr), ctypes.byref(out_left))
        return result == _FAILED and ctypes.get_errno() == errno.EINVAL


def to_unit(utf16):
    """The single BMP code unit of a decoded sequence, or None."""
    if utf16 is None or len(utf16) != 2:
        return None
    unit = int.from_bytes(utf16, "little")
    if 0xD800 <= unit <= 0xDFFF or unit == REPLACEMENT:
        sys.exit(f"unexpected decoded unit U+{unit:04X}")
    return unit


def preference(code):
    """Sort key among codes of one character: lower wins."""
    lead = code >> 8
    if code < 0x100 or lead <= 0x86 or 0x88 <= lead <= 0x9F or 0xE0 <= lead <= 0xEA:
        return 0  # single byte or JIS X 0208
    if lead == 0x87:
        return 1  # NEC row 13
    if 0xFA <= lead <= 0xFC:
        return 2  # IBM extension
    if 0xF0 <= lead <= 0xF9:
        return 3  # user-defined area
    if 0xED <= lead <= 0xEE:
        return 4  # NEC-selected IBM extension
    sys.exit(f"code {code:04X} outside every known block")


def is_trail(byte):
    return 0x40 <= byte <= 0xFC and byte != 0x7F


def build():
    decoder = Converter("UTF-16LE", "CP932")
    encoder = Converter("CP932", "UTF-8")

    single = [REPLACEMENT] * 256
    leads = []
    for byte in range(256):
        unit = to_unit(decoder.convert(bytes([byte])))
        if unit is not None:
            single[byte] = unit
        elif decoder.is_incomplete(bytes([byte])):
            leads.append(byte)
    for byte in range(0x80):
        if single[byte] != byte:
            sys.exit(f"byte {byte:02X} is not ASCII in iconv; the codec's ASCII path assumes it is")

    double = {}
    for lead in leads:
        for trail in range(256):
            unit = to_unit(decoder.convert(bytes([lead, trail])))
            if unit is None:
                continue
            if not is_trail(trail):
                sys.exit(f"pair {lead:02X}{trail:02X} decodes but its trail byte is out of range")
            double[(lead << 8) | trail] = unit

    # Encode side from the decode side, preferring as described above.
    codes_of = {}
    for byte, unit in enumerate(single):
        if unit != REPLACEMENT:
            codes_of.setdefault(unit, []).append(byte)
    for code, unit in double.items():
        codes_of.setdefault(unit, []).append(code)
    encode = {unit: min(codes, key=lambda c: (preference(c), c)) for unit, codes in codes_of.items()}

    # Compare with iconv for every BMP character; add its one-way mappings.
    one_way = {}
    for unit in range(0x10000):
        if 0xD800 <= unit <= 0xDFFF:
            continue
        got = encoder.convert(chr(unit).encode("utf-8"))
        expected = encode.get(unit)
        if got is None:
            if expected is not None:
                sys.exit(f"iconv cannot encode U+{unit:04X}, which decodes from {expected:X}")
            continue
        code = int.from_bytes(got, "big")
        if len(got) not in (1, 2):
            sys.exit(f"iconv encodes U+{unit:04X} as {len(got)} bytes")
        if expected is None:
            one_way[unit] = code
        elif expected != code:
            sys.exit(f"U+{unit:04X}: preference rule gives {expected:X}, iconv gives {code:X}")
    encode.update(one_way)

    # Five single bytes that iconv leaves without a character: Windows gives them
    # U+0080 and private-use characters, both ways, so that every byte of a file
    # survives a load and a save.
    for byte, unit in WINDOWS_SINGLE_BYTES.items():
        if single[byte] != REPLACEMENT or unit in encode:
            sys.exit(f"byte {byte:02X} or U+{unit:04X} already has a mapping")
        single[byte] = unit
        encode[unit] = byte
    return single, leads, double, encode, one_way


def format_rows(values, per_line, width):
    lines = []
    for start in range(0, len(values), per_line):
        chunk = values[start : start + per_line]
        lines.append("    " + ", ".join(f"0x{v:0{width}X}" for v in chunk) + ",")
    return "\n".join(lines)


def render(single, leads, double, encode):
    lead_row = [0xFF] * 256
    for row, lead in enumerate(leads):
        lead_row[lead] = row
    double_rows = []
    for lead in leads:
        double_rows += [double.get((lead << 8) | trail, REPLACEMENT) for trail in range(256)]

    # Two-level encode table: page 0 is all zero (no code), shared by every empty page.
    pages = [[0] * 256]
    page_index = [0] * 256
    for high in range(256):
        page = [encode.get((high << 8) | low, 0) for low in range(256)]
        if any(page):
            page_index[high] = len(pages)
            pages.append(page)
    if len(pages) > 256:
        sys.exit("too many encode pages for an 8-bit page index")

    out = []
    out.append("// Generated by tools/gen_cp932_table.py from the C library's iconv CP932 converter.")
    out.append("// Do not edit by hand; run the generator again instead.")
    out.append("// clang-format off")
    out.append("")
    out.append("// Lead bytes of double-byte codes, in the order of the rows of kDoubleByte.")
    out.append(f"constexpr int kLeadCount = {len(leads)};")
    out.append("constexpr std::uint8_t kNotLead = 0xFF;")
    out.append("")
    out.append("// Row of kDoubleByte for a lead byte, kNotLead for every other byte.")
    out.append("constexpr std::uint8_t kLeadRow[256] = {")
    out.append(format_rows(lead_row, 16, 2))
    out.append("};")
    out.append("")
    out.append("// UTF-16 unit of each single byte; U+FFFD where the byte alone has no character.")
    out.append("constexpr char16_t kSingleByte[256] = {")
    out.append(format_rows(single, 12, 4))
    out.append("};")
    out.append("")
    out.append("// UTF-16 unit of each lead/trail pair, indexed [kLeadRow[lead]][trail]; U+FFFD if none.")
    out.append("constexpr char16_t kDoubleByte[kLeadCount][256] = {")
    for row, lead in enumerate(leads):
        out.append(f"  {{ // lead 0x{lead:02X}")
        out.append(format_rows(double_rows[row * 256 : (row + 1) * 256], 12, 4))
        out.append("  },")
    out.append("};")
    out.append("")
    out.append(f"constexpr int kEncodePageCount = {len(pages)};")
    out.append("")
    out.append("// Page of kEncodePages for the high byte of a UTF-16 unit; page 0 has no codes.")
    out.append("constexpr std::uint8_t kEncodePageIndex[256] = {")
    out.append(format_rows(page_index, 16, 2))
    out.append("};")
    out.append("")
    out.append("// CP932 code for the low byte of a unit: 0 for none, below 0x100 for one byte,")
    out.append("// otherwise lead byte in the high eight bits and trail byte in the low eight.")
    out.append("constexpr std::uint16_t kEncodePages[kEncodePageCount][256] = {")
    for number, page in enumerate(pages):
        high = page_index.index(number) if number else None
        out.append(f"  {{ // U+{high:02X}xx" if high is not None else "  { // no codes")
        out.append(format_rows(page, 12, 4))
        out.append("  },")
    out.append("};")
    out.append("// clang-format on")
    return "\n".join(out) + "\n"


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "src", "platform", "cp932_table.inc")
    single, leads, double, encode, one_way = build()
    with open(target, "w", encoding="ascii", newline="\n") as handle:
        handle.write(render(single, leads, double, encode))
    print(f"lead bytes: {len(leads)}, single-byte characters: "
          f"{sum(u != REPLACEMENT for u in single)}, pairs: {len(double)}, "
          f"encodable BMP characters: {len(encode)}",
          file=sys.stderr)
    for unit, code in sorted(one_way.items()):
        print(f"one-way: U+{unit:04X} -> {code:X} (which decodes to U+"
              f"{(single[code] if code < 0x100 else double[code]):04X})", file=sys.stderr)
    print(f"wrote {target}", file=sys.stderr)


if __name__ == "__main__":
    main()
