"""Glyph advances of the book's font, read straight from its TrueType tables.

The art is laid out for IPA P Gothic, a proportional font: columns line up only when every
line is measured with the advances the renderer will use. Only the tables needed for that are
read (head, hhea, hmtx, cmap), so the generator needs nothing beyond the Python standard library.
"""
import struct
import subprocess

DEFAULT_FAMILY = "IPAPGothic"


def find_font(family=DEFAULT_FAMILY):
    out = subprocess.run(["fc-match", "-f", "%{file}", family], capture_output=True, text=True, check=True)
    return out.stdout.strip()


class FontMetrics:
    def __init__(self, path, px=16):
        with open(path, "rb") as f:
            data = f.read()
        num_tables = struct.unpack(">H", data[4:6])[0]
        tables = {}
        for i in range(num_tables):
            tag, _, offset, length = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
            tables[tag.decode("latin-1")] = (offset, length)
        head = tables["head"][0]
        self.units_per_em = struct.unpack(">H", data[head + 18:head + 20])[0]
        hhea = tables["hhea"][0]
        num_hmetrics = struct.unpack(">H", data[hhea + 34:hhea + 36])[0]
        hmtx = tables["hmtx"][0]
        self._advances = [struct.unpack(">H", data[hmtx + 4 * i:hmtx + 4 * i + 2])[0] for i in range(num_hmetrics)]
        self._cmap = self._read_cmap(data, tables["cmap"][0])
        self.px = px

    @staticmethod
    def _read_cmap(data, cmap):
        count = struct.unpack(">H", data[cmap + 2:cmap + 4])[0]
        best = None
        for i in range(count):
            pid, eid, off = struct.unpack(">HHI", data[cmap + 4 + 8 * i:cmap + 12 + 8 * i])
            fmt = struct.unpack(">H", data[cmap + off:cmap + off + 2])[0]
            if pid == 3 and fmt in (4, 12) and (best is None or fmt == 12):
                best = (fmt, cmap + off)
        fmt, at = best
        mapping = {}
        if fmt == 12:
            groups = struct.unpack(">I", data[at + 12:at + 16])[0]
            for g in range(groups):
                start, end, glyph = struct.unpack(">III", data[at + 16 + 12 * g:at + 28 + 12 * g])
                for c in range(start, end + 1):
                    mapping[c] = glyph + c - start
            return mapping
        segs = struct.unpack(">H", data[at + 6:at + 8])[0] // 2
        ends = struct.unpack(">%dH" % segs, data[at + 14:at + 14 + 2 * segs])
        base = at + 16 + 2 * segs
        starts = struct.unpack(">%dH" % segs, data[base:base + 2 * segs])
        deltas = struct.unpack(">%dh" % segs, data[base + 2 * segs:base + 4 * segs])
        ro_at = base + 4 * segs
        offsets = struct.unpack(">%dH" % segs, data[ro_at:ro_at + 2 * segs])
        for s in range(segs):
            for c in range(starts[s], ends[s] + 1):
                if c == 0xFFFF:
                    continue
                if offsets[s] == 0:
                    glyph = (c + deltas[s]) & 0xFFFF
                else:
                    pos = ro_at + 2 * s + offsets[s] + 2 * (c - starts[s])
                    glyph = struct.unpack(">H", data[pos:pos + 2])[0]
                    if glyph:
                        glyph = (glyph + deltas[s]) & 0xFFFF
                mapping[c] = glyph
        return mapping

    def has(self, ch):
        return self._cmap.get(ord(ch), 0) != 0

    def char_px(self, ch):
        glyph = self._cmap.get(ord(ch), 0)
        adv = self._advances[min(glyph, len(self._advances) - 1)]
        return int(adv * self.px / self.units_per_em + 0.5)

    def width(self, text):
        return sum(self.char_px(c) for c in text)
