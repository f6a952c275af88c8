#!/usr/bin/python3
"""Builds the UI's symbol font: the glyphs of the given code points from DejaVu Sans (Debian's
fonts-dejavu-core), as one small WOFF2 file renamed as its licence asks of a modified font.

A sign DejaVu Sans lacks comes from DejaVu Serif of the same package; a fullwidth form of an ASCII
sign ("＋" U+FF0B) that neither has is drawn as its narrow form centred in a one-em cell, which is what
a fullwidth form is; "－" takes the minus sign rather than the short hyphen, as fonts with these forms
draw it. Hinting, layout and maths tables are left out: a few isolated signs need none of them.
Called by make-symbol-font.mjs, which passes the code points.

usage: symbol-font.py <out.woff2> <code point in hex>...
"""
import sys

from fontTools import subset
from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

DEJAVU = "/usr/share/fonts/truetype/dejavu/"
FAMILY = "RK Diverar Symbols"
POSTSCRIPT = "RKDiverarSymbols-Regular"
FULLWIDTH = range(0xFF01, 0xFF5F)  # the fullwidth forms of "!" .. "~"
FULLWIDTH_FROM = {0xFF0D: 0x2212}  # "－" from "−" rather than the short hyphen "-"


def add_glyph(font, cp, source, source_name, advance, shift):
    """Adds the source font's glyph, its components resolved, as the glyph of `cp` in `font`."""
    recording = DecomposingRecordingPen(source.getGlyphSet())
    source.getGlyphSet()[source_name].draw(recording)
    pen = TTGlyphPen(None)
    recording.replay(TransformPen(pen, (1, 0, 0, 1, shift, 0)))
    glyph = pen.glyph()
    glyf = font["glyf"]
    name = f"uni{cp:04X}"
    glyf[name] = glyph
    glyph.recalcBounds(glyf)
    font["hmtx"][name] = (advance, getattr(glyph, "xMin", 0))
    font.setGlyphOrder(glyf.glyphOrder)
    for table in font["cmap"].tables:
        if table.isUnicode():
            table.cmap[cp] = name


def build(out, cps):
    sans = TTFont(DEJAVU + "DejaVuSans.ttf", recalcTimestamp=False)
    serif = TTFont(DEJAVU + "DejaVuSerif.ttf")
    # Tables of per-glyph device data would not cover the added glyphs; browsers do not read them.
    for tag in ("hdmx", "LTSH", "VDMX"):
        if tag in sans:
            del sans[tag]
    sans_cmap, serif_cmap = sans.getBestCmap(), serif.getBestCmap()
    em = sans["head"].unitsPerEm
    missing = []
    for cp in cps:
        if cp in sans_cmap:
            continue
        if cp in serif_cmap:
            name = serif_cmap[cp]
            add_glyph(sans, cp, serif, name, serif["hmtx"][name][0], 0)
        elif cp in FULLWIDTH and FULLWIDTH_FROM.get(cp, cp - 0xFEE0) in sans_cmap:
            name = sans_cmap[FULLWIDTH_FROM.get(cp, cp - 0xFEE0)]
            advance = sans["hmtx"][name][0]
            add_glyph(sans, cp, sans, name, em, (em - advance) / 2)
        else:
            missing.append(f"U+{cp:04X} {chr(cp)}")
    if missing:
        sys.exit(f"symbol-font: no glyph in DejaVu Sans or Serif for {', '.join(missing)}")

    options = subset.Options()
    options.flavor = "woff2"
    options.hinting = False
    options.layout_features = []
    options.notdef_outline = False
    options.glyph_names = False
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]
    options.drop_tables += ["GDEF", "GPOS", "GSUB", "MATH", "FFTM"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=cps)
    subsetter.subset(sans)

    names = sans["name"]
    version = names.getDebugName(5)
    for record in list(names.names):
        if record.nameID in (1, 2, 3, 4, 6):
            names.removeNames(nameID=record.nameID)
    for name_id, text in ((1, FAMILY), (2, "Regular"), (3, f"{POSTSCRIPT} {version}"), (4, FAMILY), (6, POSTSCRIPT)):
        names.setName(text, name_id, 3, 1, 0x409)
    sans.flavor = "woff2"
    sans.save(out)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__.strip().splitlines()[-1])
    build(sys.argv[1], [int(cp, 16) for cp in sys.argv[2:]])
