#!/usr/bin/env python3
"""Makes the module's wave resources, every row of resources/waves.def, into
assets/waves/<id>.wav.

    tools/make_waves.py [output folder]

The clicks are synthesised here; the height call-outs are spoken by espeak-ng (the row's text)
and turned into 11025 Hz unsigned 8-bit samples by sox. Every file is a RIFF WAVE with a 16-byte
PCM format chunk followed by the data chunk (the knob click also carries a LIST chunk after its
data). The output is the same on every run: the synthesis uses no randomness, sox runs
repeatable and without dither, and the RIFF headers are written here.
"""

import math
import os
import re
import struct
import subprocess
import sys

CLICK_RATE = 22050
CALL_OUT_RATE = 11025

# How each click of the list is synthesised (22050 Hz, 16-bit, mono): sample bytes, the tick's
# tone, its decay, the body's tone, and the INFO entries of a LIST chunk after the data.
CLICKS = {
    "waveSwitchClick": (3828, 3400, 6.0, 420, []),
    "waveKnobClick": (6014, 2300, 9.0, 260,
                      [(b"INAM", "Radio knob click"), (b"ISFT", "Kestovar make_waves")]),
}
CALL_OUT_MIN_BYTES = 3273
CALL_OUT_MAX_BYTES = 11322

ROW = re.compile(r'^KESTOVAR_WAVE\((\w+), (\d+), (click|spoken), "([^"]*)"\)$')


def wave_list(path):
    """The rows of resources/waves.def: (constant, id, kind, text)."""
    rows = []
    with open(path, encoding="ascii") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("//"):
                continue
            match = ROW.match(line)
            if not match:
                sys.exit("%s:%d: not a KESTOVAR_WAVE row: %s" % (path, number, line))
            rows.append((match[1], int(match[2]), match[3], match[4]))
    return rows


def riff_wave(rate, bits, samples, trailer=b""):
    """A RIFF WAVE file: 16-byte PCM format chunk, data chunk (padded to even), trailer chunks."""
    channels = 1
    align = channels * bits // 8
    fmt = struct.pack("<HHIIHH", 1, channels, rate, rate * align, align, bits)
    body = b"WAVE" + chunk(b"fmt ", fmt) + chunk(b"data", samples) + trailer
    return b"RIFF" + struct.pack("<I", len(body)) + body


def chunk(fourcc, data):
    pad = b"\0" if len(data) % 2 else b""
    return fourcc + struct.pack("<I", len(data)) + data + pad


def list_info(entries):
    info = b"INFO"
    for key, text in entries:
        info += chunk(key, text.encode("ascii") + b"\0")
    return chunk(b"LIST", info)


def click(sample_bytes, tone_hz, decay_ms, body_hz):
    """A mechanical click: a sharp tick of damped high tone over a short low body thump."""
    count = sample_bytes // 2
    out = bytearray()
    for n in range(count):
        t = n / CLICK_RATE
        tick = math.exp(-t * 1000.0 / (decay_ms * 0.25)) * math.sin(2 * math.pi * tone_hz * t)
        body = 0.5 * math.exp(-t * 1000.0 / decay_ms) * math.sin(2 * math.pi * body_hz * t)
        fade = min(1.0, (count - n) / 64.0)  # no step at the end
        value = int(round(26000 * (tick + body) * fade))
        out += struct.pack("<h", max(-32768, min(32767, value)))
    return bytes(out)


def spoken(text):
    """The words as 11025 Hz unsigned 8-bit mono samples, silence trimmed at both ends."""
    speech = subprocess.run(
        ["espeak-ng", "-v", "en-us", "-s", "165", "-p", "40", "--stdout", text],
        check=True, capture_output=True).stdout
    raw = subprocess.run(
        ["sox", "-R", "-D", "-V1", "-t", "wav", "-", "-t", "raw", "-e", "unsigned-integer", "-b",
         "8", "-c", "1", "-r", str(CALL_OUT_RATE), "-", "silence", "1", "0.01", "0.5%", "reverse",
         "silence", "1", "0.01", "0.5%", "reverse"],
        input=speech, check=True, capture_output=True).stdout
    return fit(raw, text)


def fit(raw, text):
    """Speeds up a recording too long for its slot, pads one too short with silence."""
    if len(raw) > CALL_OUT_MAX_BYTES:
        factor = len(raw) / CALL_OUT_MAX_BYTES
        raw = subprocess.run(
            ["sox", "-R", "-D", "-V1", "-t", "raw", "-e", "unsigned-integer", "-b", "8", "-c", "1",
             "-r", str(CALL_OUT_RATE), "-", "-t", "raw", "-", "tempo", "-s", "%.4f" % factor],
            input=raw, check=True, capture_output=True).stdout[:CALL_OUT_MAX_BYTES]
    if len(raw) < CALL_OUT_MIN_BYTES:
        raw += b"\x80" * (CALL_OUT_MIN_BYTES - len(raw))
    assert CALL_OUT_MIN_BYTES <= len(raw) <= CALL_OUT_MAX_BYTES, text
    return raw


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "waves")
    rows = wave_list(os.path.join(here, "..", "resources", "waves.def"))
    clicks = {constant for constant, _, kind, _ in rows if kind == "click"}
    if clicks != set(CLICKS):
        sys.exit("resources/waves.def lists the clicks %s, make_waves.py synthesises %s"
                 % (sorted(clicks), sorted(CLICKS)))
    os.makedirs(folder, exist_ok=True)
    waves = {}
    for constant, wave_id, kind, text in rows:
        if kind == "click":
            sample_bytes, tone_hz, decay_ms, body_hz, info = CLICKS[constant]
            waves[wave_id] = riff_wave(CLICK_RATE, 16,
                                       click(sample_bytes, tone_hz, decay_ms, body_hz),
                                       list_info(info) if info else b"")
        else:
            waves[wave_id] = riff_wave(CALL_OUT_RATE, 8, spoken(text))
    for wave_id, data in sorted(waves.items()):
        with open(os.path.join(folder, "%d.wav" % wave_id), "wb") as f:
            f.write(data)
        print("%d.wav  %d bytes" % (wave_id, len(data)))


if __name__ == "__main__":
    main()
