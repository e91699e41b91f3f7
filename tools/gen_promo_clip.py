#!/usr/bin/env python3
"""Writes assets/Video/promo_clip.mp4, the short clip of the sample promotion
server (tools/promo_server.py) and of the video decoding tests.

An MP4 file with one picture track of PNG frames and one sound track of
16-bit PCM: both are written here with the standard library (zlib, struct),
so the bytes are the same on every machine, and FFmpeg's libraries decode
both. A clip encoded with H.264 would need an encoder whose output changes
between its versions.

The picture: 2 s at 12 frames a second, 192 x 108, a teal field with a
yellow square moving from the left edge to the right one, and a white bar
at the bottom whose length counts the frames. The sound: a 440 Hz tone at
8000 samples a second, fading out over the last half second.

    python3 tools/gen_promo_clip.py
"""
import math
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "Video", "promo_clip.mp4")

WIDTH, HEIGHT = 192, 108
FPS, FRAMES = 12, 24
RATE = 8000
SECONDS = FRAMES / FPS
FIELD = (0x00, 0x89, 0x7B)
SQUARE = (0xFD, 0xD8, 0x35)
BAR = (0xFF, 0xFF, 0xFF)
SQUARE_SIZE = 36


def square_left(frame):
    """The x of the square's left edge in a frame (also used by the tests)."""
    return frame * (WIDTH - SQUARE_SIZE) // (FRAMES - 1)


def png(rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def frame_png(frame):
    top = (HEIGHT - SQUARE_SIZE) // 2
    left = square_left(frame)
    bar = (frame + 1) * WIDTH // FRAMES
    rows = []
    for y in range(HEIGHT):
        row = []
        for x in range(WIDTH):
            if y >= HEIGHT - 8 and x < bar:
                row.extend(BAR)
            elif top <= y < top + SQUARE_SIZE and left <= x < left + SQUARE_SIZE:
                row.extend(SQUARE)
            else:
                row.extend(FIELD)
        rows.append(row)
    return png(rows)


def tone():
    count = int(RATE * SECONDS)
    fade = RATE // 2
    out = bytearray()
    for i in range(count):
        gain = min(1.0, (count - i) / fade)
        out += struct.pack("<h", int(round(9000 * gain * math.sin(2 * math.pi * 440 * i / RATE))))
    return bytes(out)


def box(kind, *parts):
    body = b"".join(parts)
    return struct.pack(">I", 8 + len(body)) + kind + body


def full(kind, version, flags, *parts):
    return box(kind, struct.pack(">I", (version << 24) | flags), *parts)


MATRIX = struct.pack(">9I", 0x10000, 0, 0, 0, 0x10000, 0, 0, 0, 0x40000000)


def tkhd(track, duration, volume, width, height):
    return full(b"tkhd", 0, 3, struct.pack(">IIIII", 0, 0, track, 0, duration),
                struct.pack(">IIhhhH", 0, 0, 0, 0, volume, 0), MATRIX,
                struct.pack(">II", width << 16, height << 16))


def mdhd(timescale, duration):
    language = ((ord("u") - 0x60) << 10) | ((ord("n") - 0x60) << 5) | (ord("d") - 0x60)
    return full(b"mdhd", 0, 0, struct.pack(">IIIIHH", 0, 0, timescale, duration, language, 0))


def hdlr(kind, name):
    return full(b"hdlr", 0, 0, struct.pack(">I4sIII", 0, kind, 0, 0, 0), name + b"\x00")


def dinf():
    return box(b"dinf", full(b"dref", 0, 0, struct.pack(">I", 1), full(b"url ", 0, 1)))


def stbl(entry, count, delta, sizes, offset):
    if isinstance(sizes, int):
        stsz = full(b"stsz", 0, 0, struct.pack(">II", sizes, count))
    else:
        stsz = full(b"stsz", 0, 0, struct.pack(">II", 0, count), struct.pack(f">{count}I", *sizes))
    return box(b"stbl",
               full(b"stsd", 0, 0, struct.pack(">I", 1), entry),
               full(b"stts", 0, 0, struct.pack(">III", 1, count, delta)),
               full(b"stsc", 0, 0, struct.pack(">IIII", 1, 1, count, 1)),
               stsz,
               full(b"stco", 0, 0, struct.pack(">II", 1, offset)))


def movie(frames, sound, video_offset, sound_offset):
    ms = int(SECONDS * 1000)
    png_entry = box(b"png ", b"\x00" * 6, struct.pack(">H", 1), b"\x00" * 16,
                    struct.pack(">HHIIIH", WIDTH, HEIGHT, 72 << 16, 72 << 16, 0, 1),
                    bytes([3]) + b"png" + b"\x00" * 28, struct.pack(">Hh", 24, -1))
    pcm_entry = box(b"sowt", b"\x00" * 6, struct.pack(">H", 1), struct.pack(">HHI", 0, 0, 0),
                    struct.pack(">HHhHI", 1, 16, 0, 0, RATE << 16))
    picture = box(b"trak", tkhd(1, ms, 0, WIDTH, HEIGHT),
                  box(b"mdia", mdhd(FPS, FRAMES), hdlr(b"vide", b"Picture"),
                      box(b"minf", full(b"vmhd", 0, 1, b"\x00" * 8), dinf(),
                          stbl(png_entry, FRAMES, 1, [len(f) for f in frames], video_offset))))
    samples = len(sound) // 2
    audio = box(b"trak", tkhd(2, ms, 0x0100, 0, 0),
                box(b"mdia", mdhd(RATE, samples), hdlr(b"soun", b"Sound"),
                    box(b"minf", full(b"smhd", 0, 0, b"\x00" * 4), dinf(),
                        stbl(pcm_entry, samples, 1, 2, sound_offset))))
    mvhd = full(b"mvhd", 0, 0, struct.pack(">IIII", 0, 0, 1000, ms), struct.pack(">IH", 0x10000, 0x0100),
                b"\x00" * 10, MATRIX, b"\x00" * 24, struct.pack(">I", 3))
    return box(b"moov", mvhd, picture, audio)


def main():
    frames = [frame_png(i) for i in range(FRAMES)]
    sound = tone()
    ftyp = box(b"ftyp", b"isom", struct.pack(">I", 0x200), b"isom", b"mp41")
    media = b"".join(frames) + sound
    mdat_start = len(ftyp) + 8
    mdat = box(b"mdat", media)
    moov = movie(frames, sound, mdat_start, mdat_start + sum(len(f) for f in frames))
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "wb") as f:
        f.write(ftyp + mdat + moov)


if __name__ == "__main__":
    main()
