"""Synthesised sound effects and the menu music loop.

Everything is built from sine partials, a seeded noise source and simple
filters, so a run always yields the same samples. The game asks for MP3
files; the samples go through the lame encoder for that.
"""

import math
import os
import shutil
import struct
import subprocess
import tempfile
import wave

RATE = 22050
TAIL = 1152    # samples of silence after an effect: two MPEG frames at this rate
TAU = 2 * math.pi


class Noise:
    """A small linear congruential generator: the same noise on every run."""

    def __init__(self, seed):
        self.s = seed & 0xFFFFFFFF

    def next(self):
        self.s = (self.s * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.s / 2147483648.0 - 1.0


def note(name):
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
    return 440.0 * 2 ** ((semis + (octave - 4) * 12) / 12.0)


def buf(seconds):
    return [0.0] * int(seconds * RATE)


def add(dst, src, at=0.0, gain=1.0):
    o = int(at * RATE)
    for i, v in enumerate(src):
        j = o + i
        if 0 <= j < len(dst):
            dst[j] += v * gain


def add_wrapped(dst, src, at, gain=1.0):
    o = int(at * RATE)
    n = len(dst)
    for i, v in enumerate(src):
        dst[(o + i) % n] += v * gain


def tone(freq, dur, attack=0.004, decay=0.2, partials=((1.0, 1.0),), glide=None, vibrato=0.0):
    """A struck tone: partials are (frequency ratio, level); decay is the
    time constant of the exponential fade; glide (end frequency) sweeps the
    pitch over the whole tone."""
    n = int(dur * RATE)
    out = [0.0] * n
    phases = [0.0] * len(partials)
    for i in range(n):
        t = i / RATE
        f = freq if glide is None else freq * (glide / freq) ** (t / dur)
        if vibrato:
            f *= 1.0 + vibrato * math.sin(TAU * 5.5 * t)
        env = min(1.0, t / attack) * math.exp(-t / decay) if attack > 0 else math.exp(-t / decay)
        # Short fade at the very end so no tone stops with a click.
        tail = min(1.0, (n - i) / (0.004 * RATE))
        s = 0.0
        for k, (ratio, level) in enumerate(partials):
            phases[k] += TAU * f * ratio / RATE
            s += level * math.sin(phases[k])
        out[i] = s * env * tail
    return out


def noise(dur, seed, attack=0.002, decay=0.1):
    g = Noise(seed)
    n = int(dur * RATE)
    out = [0.0] * n
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / attack) * math.exp(-t / decay)
        out[i] = g.next() * env * min(1.0, (n - i) / (0.004 * RATE))
    return out


def lowpass(x, cutoff):
    a = 1.0 - math.exp(-TAU * cutoff / RATE)
    y, out = 0.0, []
    for v in x:
        y += a * (v - y)
        out.append(y)
    return out


def highpass(x, cutoff):
    lp = lowpass(x, cutoff)
    return [a - b for a, b in zip(x, lp)]


def bandsweep(x, f0, f1, q=4.0):
    """State-variable band-pass whose centre moves from f0 to f1 and back."""
    n = len(x)
    low = band = 0.0
    out = []
    for i, v in enumerate(x):
        t = i / max(1, n - 1)
        f = f0 * (f1 / f0) ** math.sin(math.pi * t)
        fc = 2 * math.sin(math.pi * min(f, RATE / 6) / RATE)
        high = v - low - band / q
        band += fc * high
        low += fc * band
        out.append(band)
    return out


def echo(x, delay, feedback, extra=0.6):
    n = len(x) + int(extra * RATE)
    out = list(x) + [0.0] * (n - len(x))
    d = int(delay * RATE)
    for i in range(d, n):
        out[i] += out[i - d] * feedback
    return out


def normalise(x, peak=0.8):
    m = max(1e-9, max(abs(v) for v in x))
    return [v * peak / m for v in x]


BELL = ((1.0, 1.0), (2.0, 0.35), (2.76, 0.18), (5.4, 0.06))
PLUCK = ((1.0, 1.0), (2.0, 0.45), (3.0, 0.2), (4.0, 0.08))


# --- the effects ---------------------------------------------------------------

def sfx_select():
    out = buf(0.14)
    add(out, tone(660, 0.12, attack=0.002, decay=0.035, partials=((1, 1), (2, 0.3)), glide=1040))
    add(out, highpass(noise(0.02, 11, decay=0.004), 2500), gain=0.25)
    return normalise(out, 0.75)


def sfx_capture():
    out = buf(0.07)
    add(out, tone(820, 0.065, attack=0.002, decay=0.018, partials=((1, 1), (2, 0.2)), glide=1500))
    return normalise(out, 0.55)


def sfx_dropfall():
    out = buf(1.0)
    for k, n in enumerate(["E6", "C6", "A5", "G5", "E5", "C5"]):
        add(out, tone(note(n), 0.4, attack=0.002, decay=0.09, partials=PLUCK, glide=note(n) * 0.97), at=k * 0.065,
            gain=1.0 - k * 0.08)
    return normalise(echo(out, 0.11, 0.3, extra=0.2)[:int(1.0 * RATE)], 0.8)


def sfx_board_setup():
    n = int(0.85 * RATE)
    g = Noise(23)
    raw = []
    for i in range(n):
        t = i / RATE
        rattle = 0.5 + 0.5 * math.sin(TAU * 22 * t + 2.0 * math.sin(TAU * 3 * t))
        env = min(1.0, t / 0.05) * math.exp(-t / 0.35)
        raw.append(g.next() * rattle ** 3 * env)
    out = bandsweep(raw, 700, 1800, q=2.5)
    add(out, tone(110, 0.85, attack=0.03, decay=0.3, partials=((1, 1), (2, 0.5), (3, 0.25))), gain=0.35)
    return normalise(out, 0.7)


def sfx_double():
    out = buf(0.75)
    add(out, tone(note("E5"), 0.5, decay=0.18, partials=BELL))
    add(out, tone(note("B5"), 0.6, decay=0.22, partials=BELL), at=0.1)
    return normalise(echo(out, 0.09, 0.25, extra=0.0), 0.8)


def sfx_five():
    out = buf(1.1)
    for k, n in enumerate(["C5", "E5", "G5", "C6", "E6"]):
        add(out, tone(note(n), 0.6, decay=0.2, partials=BELL), at=k * 0.07)
    add(out, tone(note("C6"), 0.6, attack=0.03, decay=0.3, partials=((1, 1), (1.005, 0.8), (2, 0.3)), vibrato=0.004),
        at=0.36, gain=0.6)
    add(out, bandsweep(noise(0.6, 51, attack=0.1, decay=0.2), 3000, 7000, q=6), at=0.3, gain=0.6)
    return normalise(out, 0.85)


def sfx_key():
    out = buf(0.9)
    add(out, tone(note("A5"), 0.6, decay=0.2, partials=BELL))
    add(out, tone(note("E6"), 0.7, decay=0.26, partials=BELL), at=0.12)
    add(out, highpass(noise(0.4, 77, attack=0.05, decay=0.1), 5000), at=0.1, gain=0.25)
    return normalise(echo(out, 0.13, 0.25, extra=0.0), 0.8)


def sfx_unlock():
    out = buf(0.5)
    clank = tone(420, 0.35, attack=0.001, decay=0.06, partials=((1, 1), (2.69, 0.7), (5.26, 0.45), (7.9, 0.2)))
    add(out, clank)
    add(out, lowpass(noise(0.3, 91, decay=0.07), 1800), at=0.02, gain=0.9)
    add(out, tone(note("G5"), 0.3, decay=0.1, partials=BELL), at=0.06, gain=0.4)
    return normalise(out, 0.8)


def sfx_shuffle():
    raw = noise(0.6, 33, attack=0.12, decay=0.25)
    out = bandsweep(raw, 400, 3200, q=3.0)
    add(out, tone(330, 0.6, attack=0.08, decay=0.25, partials=((1, 1), (1.5, 0.4)), vibrato=0.04), gain=0.12)
    return normalise(out, 0.75)


def sfx_win():
    out = buf(1.8)
    for k, n in enumerate(["C5", "E5", "G5"]):
        add(out, tone(note(n), 0.4, decay=0.15, partials=PLUCK), at=k * 0.12)
    for n in ["C5", "E5", "G5", "C6"]:
        add(out, tone(note(n), 1.4, attack=0.02, decay=0.55, partials=((1, 1), (2, 0.3), (3, 0.1)), vibrato=0.003),
            at=0.38, gain=0.55)
    add(out, highpass(noise(0.8, 5, attack=0.1, decay=0.25), 6000), at=0.4, gain=0.15)
    return normalise(echo(out, 0.14, 0.22, extra=0.0), 0.85)


def music_loop():
    """A calm eight-bar loop for the menu; note tails wrap round to the start
    so the loop has no seam."""
    bpm = 84.0
    beat = 60.0 / bpm
    bars = 8
    total = bars * 4 * beat
    out = [0.0] * int(total * RATE)
    chords = [("C4", "E4", "G4", "B4"), ("A3", "C4", "E4", "G4"), ("F3", "A3", "C4", "E4"), ("G3", "B3", "D4", "A4"),
              ("C4", "E4", "G4", "B4"), ("A3", "C4", "E4", "G4"), ("D4", "F4", "A4", "C5"), ("G3", "B3", "D4", "F4")]
    roots = ["C2", "A1", "F1", "G1", "C2", "A1", "D2", "G1"]
    pad_partials = ((1, 1.0), (2, 0.25), (3, 0.08))
    pattern = [0, 2, 1, 3, 2, 1, 3, 2]
    for bar, chord in enumerate(chords):
        t0 = bar * 4 * beat
        for k, n in enumerate(chord):
            detune = 1.0 + (k - 1.5) * 0.0015
            pad = tone(note(n) * detune, 4 * beat + 1.5, attack=0.9, decay=2.8, partials=pad_partials, vibrato=0.0025)
            add_wrapped(out, lowpass(pad, 1400), t0, gain=0.16)
        add_wrapped(out, tone(note(roots[bar]), 4 * beat, attack=0.02, decay=1.2, partials=((1, 1), (2, 0.3))), t0,
                    gain=0.35)
        for step in range(8):
            n = chord[pattern[step]]
            f = note(n) * 2
            add_wrapped(out, tone(f, 1.2, attack=0.003, decay=0.35, partials=BELL), t0 + step * beat / 2,
                        gain=0.12 if step % 2 else 0.16)
    return normalise(out, 0.6)


EFFECTS = [
    ("Audio/SFX/tpdropfall.mp3", sfx_dropfall, "a level has been dealt: a cascade of falling drops"),
    ("Audio/SFX/tpbrdsetup.mp3", sfx_board_setup, "the dealt board starts to rattle before the cells are revealed"),
    ("Audio/SFX/tpselect.mp3", sfx_select, "a colour button press is accepted"),
    ("Audio/SFX/tpcaptr.mp3", sfx_capture, "one cell joins the pool (played once per captured cell, one per frame)"),
    ("Audio/SFX/tp2x.mp3", sfx_double, "a move captured 5 to 8 cells: double score chime"),
    ("Audio/SFX/tp5x.mp3", sfx_five, "a move captured 9 or more cells: five-times score fanfare"),
    ("Audio/SFX/tpkey.mp3", sfx_key, "the key has been collected"),
    ("Audio/SFX/tpunlock.mp3", sfx_unlock, "a lock bursts open"),
    ("Audio/SFX/tpshfl.mp3", sfx_shuffle, "the shuffled cells start to show their new places"),
    ("Audio/SFX/tpwin.mp3", sfx_win, "a level is won, just before the level-complete pop-up"),
    ("Audio/Music/tpstbg.mp3", music_loop, "main menu background music, looped"),
]


def _wav_bytes(samples):
    frames = bytearray()
    for v in samples:
        frames += struct.pack("<h", int(max(-1.0, min(1.0, v)) * 32767.0))
    return bytes(frames)


def encoder():
    path = shutil.which("lame")
    if not path:
        raise SystemExit("assetgen: the lame MP3 encoder is needed (Debian package 'lame', installed by "
                         "scripts/install-deps)")
    return path


def write_one(lame, root, index):
    """Synthesises effect `index` of EFFECTS and encodes it under its name."""
    rel, make, _ = EFFECTS[index]
    samples = make()
    if make is not music_loop:
        # The decoder may drop the last part-filled frame: let it be silence.
        samples += [0.0] * TAIL
    dst = os.path.join(root, rel)
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, os.path.basename(rel) + ".wav")
        with wave.open(wav, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(_wav_bytes(samples))
        subprocess.run([lame, "--quiet", "--noreplaygain", "-m", "m", "-b", "64", wav, dst], check=True)
