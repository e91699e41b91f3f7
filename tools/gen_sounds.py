#!/usr/bin/env python3
"""Writes the game's sound clips (assets/Sounds/*.wav): small synthesized
tones, clicks and two short music loops, mono 22050 Hz 16-bit.

The clips are committed; run this only to change them:
    python3 tools/gen_sounds.py
The file names must match the ClipPath column of assets/Config/SoundTemplate.txt.
"""
import math
import os
import random
import struct
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Sounds")


def note(name):
    """Frequency of a note such as 'A4' or 'C#5'."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((semis + 12 * (octave - 4)) / 12)


def silence(seconds):
    return [0.0] * int(RATE * seconds)


def tone(freq, seconds, volume=0.5, attack=0.005, release=0.05, shape="sine", slide=0.0):
    """A tone with a linear attack and release; slide bends the pitch by that
    factor over its length (0.5 = an octave down, 2 = an octave up)."""
    n = int(RATE * seconds)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (1 + (slide - 1) * (i / max(1, n - 1))) if slide else freq
        phase += 2 * math.pi * f / RATE
        if shape == "sine":
            s = math.sin(phase)
        elif shape == "square":
            s = 0.6 if math.sin(phase) >= 0 else -0.6
        elif shape == "triangle":
            s = 2 / math.pi * math.asin(math.sin(phase))
        else:  # soft: sine with a little second harmonic
            s = 0.8 * math.sin(phase) + 0.2 * math.sin(2 * phase)
        env = 1.0
        if t < attack:
            env = t / attack
        remaining = seconds - t
        if remaining < release:
            env *= max(0.0, remaining / release)
        out.append(s * env * volume)
    return out


def noise(seconds, volume=0.3, seed=1, decay=8.0):
    rng = random.Random(seed)
    n = int(RATE * seconds)
    return [rng.uniform(-1, 1) * volume * math.exp(-decay * i / n) for i in range(n)]


def mix(*tracks):
    n = max(len(t) for t in tracks)
    out = [0.0] * n
    for t in tracks:
        for i, s in enumerate(t):
            out[i] += s
    return out


def seq(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def at(seconds, track):
    return silence(seconds) + track


def arpeggio(names, step, length, volume=0.4, shape="soft"):
    """Notes started every step seconds, each ringing for length seconds."""
    return mix(*[at(i * step, tone(note(n), length, volume, release=length * 0.6, shape=shape))
                 for i, n in enumerate(names)])


def loop_music(melody, bass, beat):
    """A loop: melody notes and bass notes, one per beat, faded at the joins."""
    mel = seq(*[tone(note(n), beat, 0.28, attack=0.01, release=beat * 0.5, shape="soft")
                if n else silence(beat) for n in melody])
    low = seq(*[tone(note(n), beat * 2, 0.22, attack=0.02, release=beat, shape="triangle")
                for n in bass])
    return mix(mel, low)


def write(name, samples):
    os.makedirs(OUT, exist_ok=True)
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.9 / peak if peak > 0.9 else 1.0
    frames = b"".join(struct.pack("<h", int(max(-1, min(1, s * scale)) * 32767)) for s in samples)
    with wave.open(os.path.join(OUT, name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    beat = 0.25
    write("bgm_home", loop_music(
        ["C5", "E5", "G5", "E5", "F5", "A5", "C6", "A5", "G5", "E5", "C5", "E5", "D5", "G5", "B4", None],
        ["C3", "F3", "C3", "G3", "C3", "F3", "G3", "C3"], beat))
    write("bgm_level", loop_music(
        ["A4", "C5", "E5", "A5", "G5", "E5", "D5", "E5", "F5", "A5", "C6", "A5", "G5", "E5", "G5", None],
        ["A2", "A2", "F2", "F2", "C3", "C3", "G2", "G2"], beat * 0.8))

    write("ui_click", mix(tone(1800, 0.04, 0.5, attack=0.001, release=0.03), noise(0.03, 0.15, 3, 20)))
    write("ui_tick", tone(2400, 0.025, 0.35, attack=0.001, release=0.02, shape="triangle"))
    write("ui_popup_open", tone(note("E5"), 0.18, 0.45, release=0.12, slide=1.5))
    write("ui_choose", seq(tone(note("G5"), 0.07, 0.4), tone(note("C6"), 0.12, 0.4, release=0.08)))
    write("fx_complete", arpeggio(["C5", "E5", "G5", "C6"], 0.09, 0.2, 0.4))
    write("fx_sparkle", mix(*[at(i * 0.05, tone(note(n), 0.15, 0.25, release=0.12))
                              for i, n in enumerate(["E6", "G6", "B6", "E7"])]))
    write("fx_sweep", noise(0.45, 0.35, 5, 4))
    write("fx_gift", seq(arpeggio(["G4", "C5", "E5"], 0.07, 0.12, 0.35),
                         tone(note("G5"), 0.25, 0.4, release=0.2)))
    write("fx_wheel_spin", seq(*[seq(tone(1500, 0.02, 0.3, attack=0.001, release=0.015),
                                     silence(0.03 + 0.004 * i)) for i in range(18)]))
    write("fx_fanfare", mix(arpeggio(["C5", "E5", "G5"], 0.12, 0.14, 0.35, "square"),
                            at(0.36, tone(note("C6"), 0.4, 0.35, release=0.3, shape="square")),
                            at(0.36, tone(note("E5"), 0.4, 0.25, release=0.3))))
    write("fx_coin", seq(tone(note("B5"), 0.05, 0.4, shape="square"),
                         tone(note("E6"), 0.18, 0.4, release=0.15, shape="square")))
    write("fx_ui_update", tone(note("A5"), 0.1, 0.3, release=0.08, shape="triangle"))
    write("fx_tile_move", mix(tone(600, 0.08, 0.4, attack=0.002, release=0.06, slide=1.6),
                              noise(0.05, 0.1, 7, 15)))
    write("fx_triple", mix(arpeggio(["E5", "G#5", "B5"], 0.05, 0.15, 0.35), noise(0.2, 0.12, 9, 6)))
    write("fx_praise_nice", arpeggio(["C5", "G5"], 0.1, 0.25, 0.4))
    write("fx_praise_perfect", arpeggio(["C5", "E5", "G5"], 0.09, 0.25, 0.4))
    write("fx_praise_unbelievable", arpeggio(["C5", "E5", "G5", "C6", "E6"], 0.08, 0.25, 0.4))
    write("fx_bomb_hit", mix(noise(0.5, 0.6, 11, 5), tone(90, 0.5, 0.5, release=0.4, slide=0.5)))
    write("fx_npc_hit", mix(noise(0.12, 0.35, 13, 10), tone(220, 0.12, 0.35, release=0.1, slide=0.6)))
    write("fx_final_hit", mix(noise(0.4, 0.5, 17, 6), tone(160, 0.4, 0.45, release=0.3, slide=0.4),
                              at(0.1, tone(note("C6"), 0.25, 0.25, release=0.2))))
    write("fx_goal_banner", seq(tone(note("G4"), 0.08, 0.35), tone(note("D5"), 0.2, 0.35, release=0.15)))
    write("fx_magic", mix(*[at(i * 0.04, tone(note(n), 0.2, 0.2, release=0.15))
                            for i, n in enumerate(["C6", "D6", "E6", "G6", "A6"])]))
    write("fx_phone_ring", seq(*[seq(mix(tone(note("E6"), 0.05, 0.3), tone(note("G6"), 0.05, 0.2)),
                                     silence(0.02)) for _ in range(8)], silence(0.2)))
    write("fx_face_clean", mix(noise(0.3, 0.25, 19, 3), tone(note("A6"), 0.3, 0.1, release=0.2)))
    write("fx_clothes", mix(noise(0.2, 0.3, 23, 8), tone(note("D6"), 0.15, 0.2, release=0.1)))


if __name__ == "__main__":
    main()
