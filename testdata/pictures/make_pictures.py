#!/usr/bin/env python3
"""Writes the picture corpus of the reader tests and the fuzz seeds:
hostile/ holds files that each break one rule of their format (named for
it), seeds/ small valid files of every kind the readers take. Run it from
anywhere; it rewrites both folders whole, byte for byte the same each time."""
import shutil
import struct
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent


def le16(v):
    return struct.pack("<H", v & 0xFFFF)


def le32(v):
    return struct.pack("<I", v & 0xFFFFFFFF)


# --- BMP -------------------------------------------------------------------

def bmp(width, height, bits, pixels=b"", palette=b"", compression=0, colours_used=0, offset=None,
        header_size=40, extra=b""):
    """File header, a 40-byte (or longer, zero-padded) info header, extra
    bytes (masks), the palette, then the pixels as given."""
    info = (le32(header_size) + le32(width) + le32(height) + le16(1) + le16(bits) + le32(compression) +
            le32(len(pixels)) + le32(2835) + le32(2835) + le32(colours_used) + le32(0))
    info = info.ljust(header_size, b"\0")[:max(header_size, 40)]
    if offset is None:
        offset = 14 + len(info) + len(extra) + len(palette)
    body = info + extra + palette + pixels
    return b"BM" + le32(14 + len(body)) + le32(0) + le32(offset) + body


def rows24(width, height, colour):
    stride = (width * 3 + 3) // 4 * 4
    return (bytes(colour[::-1]) * width).ljust(stride, b"\0") * height


def palette(colours):
    return b"".join(bytes((b, g, r, 0)) for r, g, b in colours)


# --- JPEG ------------------------------------------------------------------

def segment(marker, payload):
    return b"\xFF" + bytes([marker]) + struct.pack(">H", len(payload) + 2) + payload


def one_code_table(table_class, counts=None):
    """A Huffman table of one symbol (0) with the one-bit code 0."""
    counts = counts or [1] + [0] * 15
    symbols = bytes(sum(counts))
    return segment(0xC4, bytes([table_class << 4]) + bytes(counts) + symbols)


def jpeg(width, height, progressive=False, scans=None, dht=None):
    """A grey picture of value 128: every coefficient 0, so each scan's
    data is one byte of one-bit codes padded with ones."""
    out = b"\xFF\xD8"
    out += segment(0xDB, b"\x00" + b"\x01" * 64)
    out += segment(0xC2 if progressive else 0xC0, b"\x08" + struct.pack(">HH", height, width) + b"\x01\x01\x11\x00")
    out += dht if dht is not None else one_code_table(0) + one_code_table(1)
    for ss, se, ah, al, data in scans or [(0, 63, 0, 0, b"\x3F")]:
        out += segment(0xDA, b"\x01\x01\x00" + bytes([ss, se, ah << 4 | al])) + data
    return out + b"\xFF\xD9"


def many_scan_jpeg():
    """A valid progressive file of 128 scans: DC in two steps, then every AC
    coefficient alone, first its high bit and then its low bit."""
    scans = [(0, 0, 0, 1, b"\x7F")]
    scans += [(k, k, 0, 1, b"\x7F") for k in range(1, 64)]
    scans += [(0, 0, 1, 0, b"\x7F")]
    scans += [(k, k, 1, 0, b"\x7F") for k in range(1, 64)]
    return jpeg(8, 8, progressive=True, scans=scans)


# --- PNG -------------------------------------------------------------------

def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png(width, height, rows=None, ihdr_size=None):
    w, h = ihdr_size or (width, height)
    raw = rows if rows is not None else (b"\x00" + b"\x40\x80\xC0" * width) * height
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


# --- TGA -------------------------------------------------------------------

def tga(width, height, image_type, bits, data=b"", map_type=0, map_length=0, map_bits=0, descriptor=0x20):
    return (bytes([0, map_type, image_type]) + le16(0) + le16(map_length) + bytes([map_bits]) + le16(0) + le16(0) +
            le16(width) + le16(height) + bytes([bits, descriptor]) + data)


# --- DDS -------------------------------------------------------------------

def dds(width, height, four_cc=None, data=b"", header_size=124, bits=32):
    header = bytearray(128)
    header[0:4] = b"DDS "
    header[4:8] = le32(header_size)
    header[12:16] = le32(height)
    header[16:20] = le32(width)
    header[76:80] = le32(32)
    if four_cc:
        header[80:84] = le32(0x4)
        header[84:88] = four_cc
    else:
        header[80:84] = le32(0x41)
        header[88:92] = le32(bits)
        header[92:108] = le32(0xFF0000) + le32(0xFF00) + le32(0xFF) + le32(0xFF000000)
    return bytes(header) + data


def hostile():
    seed_bmp = bmp(4, 2, 24, rows24(4, 2, (200, 30, 10)))
    huffman_overflow = jpeg(64, 64, dht=one_code_table(0, [20] * 16))
    return {
        # BMP: every header rule, and other formats behind a .bmp name.
        "bmp-truncated-file-header.bmp": b"BM\x10\x00\x00",
        "bmp-truncated-header.bmp": seed_bmp[:30],
        "bmp-unknown-header-size.bmp": bmp(4, 2, 24, rows24(4, 2, (1, 2, 3)), header_size=64),
        "bmp-short-palette.bmp": bmp(4, 2, 8, bytes([200, 3, 1, 0]) * 2, palette([(9, 9, 9), (250, 0, 0)])),
        "bmp-index-past-palette.bmp": bmp(4, 2, 8, bytes([0, 1, 7, 0]) * 2, palette([(9, 9, 9), (250, 0, 0)]),
                                          colours_used=2),
        # The header promises 11900 x 11900 pixels: 425 MB decoded, 567 bytes stored.
        "bmp-unknown-compression.bmp": bmp(11900, 11900, 24, compression=7).ljust(567, b"\0"),
        "bmp-run-length-encoded.bmp": bmp(4, 2, 8, b"\x04\x01\x00\x01", palette([(1, 1, 1)] * 2), compression=1),
        "bmp-bit-fields-on-8-bits.bmp": bmp(4, 2, 8, bytes(8), palette([(1, 1, 1)] * 256), compression=3),
        "bmp-masks-truncated.bmp": bmp(4, 2, 32, compression=3, offset=54),
        "bmp-offset-inside-headers.bmp": bmp(4, 2, 24, rows24(4, 2, (1, 2, 3)), offset=20),
        "bmp-offset-past-end.bmp": bmp(4, 2, 24, rows24(4, 2, (1, 2, 3)), offset=0xFFFFFFF0),
        "bmp-rows-past-end.bmp": bmp(16, 8, 24, rows24(16, 3, (1, 2, 3))),
        "bmp-huge-dimensions.bmp": bmp(30000, 30000, 24, rows24(4, 1, (1, 2, 3))),
        "bmp-negative-width.bmp": bmp(-4, 2, 24, rows24(4, 2, (1, 2, 3))),
        "bmp-zero-height.bmp": bmp(4, 0, 24),
        "bmp-height-of-minus-2-to-the-31.bmp": bmp(4, 0x80000000, 24, rows24(4, 2, (1, 2, 3))),
        "bmp-seven-bits.bmp": bmp(4, 2, 7, bytes(8)),
        "bmp-two-planes.bmp": seed_bmp[:26] + le16(2) + seed_bmp[28:],
        "jpeg-as-provinces.bmp": huffman_overflow,
        "png-as-provinces.bmp": png(4, 2),
        # JPEG: the table overflow that wrote past stb_image's arrays, sizes
        # beyond any import, a picture without data, too many scans.
        "jpeg-huffman-overflow.jpg": huffman_overflow,
        "jpeg-huge-dimensions.jpg": jpeg(60000, 60000),
        "jpeg-large-progressive-without-data.jpg": jpeg(4096, 4096, progressive=True, scans=[(0, 0, 0, 0, b"")]),
        "jpeg-many-scans.jpg": many_scan_jpeg(),
        "jpeg-truncated.jpg": jpeg(64, 64)[:-5],
        "jpeg-no-frame.jpg": b"\xFF\xD8\xFF\xD9",
        # PNG
        "png-huge-dimensions.png": png(1, 1, ihdr_size=(100000, 100000)),
        "png-bad-crc.png": png(4, 2)[:-20] + b"\0\0\0\0" + png(4, 2)[-16:],
        "png-truncated.png": png(4, 2)[:-20],
        "png-rows-short.png": png(4, 2, rows=b"\x00\x01\x02"),
        # TGA
        "tga-truncated-header.tga": tga(4, 2, 2, 24)[:10],
        "tga-unknown-type.tga": tga(4, 2, 7, 24, bytes(24)),
        "tga-truncated-colour-map.tga": tga(4, 2, 1, 8, bytes(4), map_type=1, map_length=200, map_bits=24),
        "tga-index-outside-colour-map.tga": tga(4, 2, 1, 8, b"\x00" * 4 + b"\x09" * 4 + bytes(6), map_type=1,
                                                map_length=2, map_bits=24),
        "tga-rows-past-end.tga": tga(16, 8, 2, 24, bytes(100)),
        # 8000 x 8000 run-length encoded: 192 MB decoded, 33 bytes stored.
        "tga-run-length-without-data.tga": tga(8000, 8000, 10, 24, b"\xFF\x01\x02\x03"),
        "tga-huge-dimensions.tga": tga(65535, 65535, 10, 32, b"\xFF\x01\x02\x03\x04"),
        "tga-zero-width.tga": tga(0, 2, 2, 24),
        # DDS
        "dds-truncated-header.dds": dds(4, 4)[:100],
        "dds-bad-header-size.dds": dds(4, 4, header_size=100, data=bytes(64)),
        "dds-huge-dimensions.dds": dds(40000, 40000, data=bytes(16)),
        "dds-blocks-past-end.dds": dds(4096, 4096, b"DXT5", bytes(16)),
        "dds-unknown-four-cc.dds": dds(4, 4, b"BC7 ", bytes(16)),
        "dds-dx10-truncated.dds": dds(4, 4, b"DX10", bytes(8)),
        "dds-24-bits.dds": dds(4, 4, bits=24, data=bytes(48)),
        "dds-pixels-past-end.dds": dds(64, 64, data=bytes(100)),
    }


def seeds():
    grey = [(i * 16, i * 8, 255 - i * 16) for i in range(16)]
    return {
        "bmp-24.bmp": bmp(5, 3, 24, rows24(5, 3, (200, 30, 10))),
        "bmp-8-palette.bmp": bmp(5, 3, 8, bytes([0, 1, 2, 3, 4, 0, 0, 0]) * 3, palette(grey), colours_used=16),
        "bmp-4-palette.bmp": bmp(5, 3, 4, b"\x01\x23\x40\x00" * 3, palette(grey)),
        "bmp-1-bit.bmp": bmp(5, 3, 1, b"\xA8\x00\x00\x00" * 3, palette([(0, 0, 0), (255, 255, 255)])),
        "bmp-32-bit-fields.bmp": bmp(2, 2, 32, bytes(range(16)), compression=3,
                                     extra=le32(0xFF0000) + le32(0xFF00) + le32(0xFF)),
        "bmp-16.bmp": bmp(2, 2, 16, bytes(range(8))),
        "jpeg-baseline.jpg": jpeg(8, 8),
        "jpeg-progressive.jpg": jpeg(8, 8, progressive=True, scans=[(0, 0, 0, 0, b"\x7F"), (1, 63, 0, 0, b"\x7F")]),
        "png-rgb.png": png(4, 2),
        "tga-24.tga": tga(2, 2, 2, 24, bytes(range(12))),
        "tga-rle-32.tga": tga(4, 2, 10, 32, b"\x87\x01\x02\x03\x04"),
        "tga-colour-mapped.tga": tga(2, 2, 1, 8, b"\x01\x02\x03\x04\x05\x06\x00\x01\x01\x00", map_type=1,
                                     map_length=2, map_bits=24),
        "dds-masked.dds": dds(2, 2, data=bytes(range(16))),
        "dds-dxt1.dds": dds(4, 4, b"DXT1", bytes(range(8))),
        "dds-dxt5.dds": dds(8, 4, b"DXT5", bytes(range(32))),
    }


def write(folder, files):
    target = HERE / folder
    shutil.rmtree(target, ignore_errors=True)
    target.mkdir(parents=True)
    for name, data in files.items():
        (target / name).write_bytes(data)


if __name__ == "__main__":
    write("hostile", hostile())
    write("seeds", seeds())
