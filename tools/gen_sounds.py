#!/usr/bin/env python3
"""Synthesises every sound clip of the game as 16-bit mono 22050 Hz WAV under assets/Sounds.

Each clip is a small recipe of oscillators, noise, filters and envelopes. Every clip is
normalised to the same peak and gets short fades so it never clicks; the burning loop is
cross-faded onto itself instead, so it repeats without a seam. Random parts use fixed seeds:
running this again writes the same bytes.
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 22050
PEAK = 0.85  # about -1.4 dBFS: loud enough, with room for overlapping one-shots to mix
TAU = 2.0 * math.pi


def samples(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * samples(seconds)


def add(into, sound, at=0.0, gain=1.0):
    """Mixes `sound` into `into` starting at `at` seconds, growing `into` if needed."""
    start = samples(at)
    end = start + len(sound)
    if end > len(into):
        into.extend([0.0] * (end - len(into)))
    for i, v in enumerate(sound):
        into[start + i] += v * gain
    return into


def tone(seconds, freq, wave_shape="sine", freq_end=None, curve=1.0, vibrato=(0.0, 0.0)):
    """An oscillator gliding from `freq` to `freq_end` (curve > 1 bends the glide late).

    Shapes are band-limited by construction (a few harmonics), so high notes never alias.
    """
    n = samples(seconds)
    freq_end = freq if freq_end is None else freq_end
    vib_rate, vib_depth = vibrato
    out = []
    phase = 0.0
    for i in range(n):
        t = i / max(1, n - 1)
        f = freq + (freq_end - freq) * (t ** curve)
        if vib_depth:
            f *= 1.0 + vib_depth * math.sin(TAU * vib_rate * i / RATE)
        phase += f / RATE
        out.append(shape_at(wave_shape, phase, f))
    return out


def shape_at(wave_shape, phase, f):
    p = TAU * phase
    if wave_shape == "sine":
        return math.sin(p)
    # Odd harmonics up to the Nyquist limit, with weights of the classic shapes.
    limit = int((RATE * 0.45) // max(f, 1.0))
    total = 0.0
    if wave_shape == "square":
        for k in range(1, min(limit, 15) + 1, 2):
            total += math.sin(k * p) / k
        return total * 0.9
    if wave_shape == "triangle":
        sign = 1.0
        for k in range(1, min(limit, 9) + 1, 2):
            total += sign * math.sin(k * p) / (k * k)
            sign = -sign
        return total * 0.8
    if wave_shape == "soft":  # a mellow pulse: fundamental with gentle even and odd partials
        return math.sin(p) + 0.35 * math.sin(2 * p) + 0.15 * math.sin(3 * p)
    raise ValueError(wave_shape)


def noise(seconds, seed):
    rng = random.Random(seed)
    return [rng.random() * 2.0 - 1.0 for _ in range(samples(seconds))]


def envelope(sound, attack, decay_to_end=True, hold=0.0, power=1.0):
    """Linear attack, then (optionally) a decay to silence at the end, curved by `power`."""
    n = len(sound)
    a = max(1, samples(attack))
    h = samples(hold)
    out = []
    for i, v in enumerate(sound):
        if i < a:
            g = i / a
        elif not decay_to_end or i < a + h:
            g = 1.0
        else:
            rest = max(1, n - a - h)
            g = max(0.0, 1.0 - (i - a - h) / rest) ** power
        out.append(v * g)
    return out


def exp_decay(sound, time_constant, attack=0.002):
    a = max(1, samples(attack))
    return [v * min(1.0, i / a) * math.exp(-i / (time_constant * RATE))
            for i, v in enumerate(sound)]


def svf(sound, cutoff, q=0.7, mode="low"):
    """State-variable filter; `cutoff` is a number or a function of time (0..1)."""
    low = band = 0.0
    damp = 1.0 / q
    n = len(sound)
    out = []
    for i, x in enumerate(sound):
        fc = cutoff(i / max(1, n - 1)) if callable(cutoff) else cutoff
        f = 2.0 * math.sin(math.pi * min(fc, RATE * 0.2) / RATE)
        # Two passes per sample keep the filter stable at high cutoffs.
        for _ in range(2):
            low += f * 0.5 * band
            high = x - low - damp * band
            band += f * 0.5 * high
        out.append({"low": low, "band": band, "high": high}[mode])
    return out


def crackles(seconds, rate_per_second, seed, length=0.004, spread=(600.0, 3000.0)):
    """Short random pops: the little explosions of burning wood."""
    rng = random.Random(seed)
    out = silence(seconds)
    count = int(seconds * rate_per_second)
    for _ in range(count):
        at = rng.random() * seconds
        gain = 0.3 + 0.7 * rng.random() ** 2
        f = spread[0] + (spread[1] - spread[0]) * rng.random()
        pop = exp_decay([math.sin(TAU * f * i / RATE) * (rng.random() * 0.6 + 0.4)
                         for i in range(samples(length * 3))], length)
        add(out, pop, at, gain)
    return out[:samples(seconds)]


def finish(sound, fade_in=0.003, fade_out=0.015):
    """Removes any DC offset, fades both ends and scales the peak to PEAK."""
    mean = sum(sound) / max(1, len(sound))
    sound = [v - mean for v in sound]
    n = len(sound)
    fi, fo = max(1, samples(fade_in)), max(1, samples(fade_out))
    for i in range(min(fi, n)):
        sound[i] *= i / fi
    for i in range(min(fo, n)):
        sound[n - 1 - i] *= i / fo
    return normalise(sound)


def normalise(sound):
    peak = max(abs(v) for v in sound) or 1.0
    return [v * PEAK / peak for v in sound]


def seamless_loop(sound, seconds, overlap):
    """The first `seconds` of `sound`, its head cross-faded with what follows its end.

    Sample N-1 of the result is followed in the source by sample N, which is where the head
    of the result starts from, so playing it over and over has no seam.
    """
    n, f = samples(seconds), samples(overlap)
    assert len(sound) >= n + f
    out = sound[:n]
    for i in range(f):
        w = i / f
        # Equal-power weights: the two halves are unrelated noise, so their powers add.
        out[i] = sound[i] * math.sqrt(w) + sound[n + i] * math.sqrt(1.0 - w)
    mean = sum(out) / n
    return normalise([v - mean for v in out])


def note(name):
    """'C5' -> frequency in Hz (equal temperament, A4 = 440)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]] + (1 if "#" in name else 0) + 12 * (int(name[-1]) - 4)
    return 440.0 * 2.0 ** (semis / 12.0)


def pluck(freq, seconds, shape="soft", decay=0.25):
    return exp_decay(tone(seconds, freq, shape), decay, attack=0.004)


# ----------------------------------------------------------------------------- the clips

def ui_button():
    # A soft wooden "tock": a quick sine drop plus a tiny noise transient.
    body = exp_decay(tone(0.08, 1400, "sine", freq_end=900), 0.018)
    tick = exp_decay(svf(noise(0.02, 11), 3000, mode="high"), 0.003)
    return finish(add(body, tick, 0.0, 0.5), fade_out=0.01)


def ui_error():
    # Two low buzzes, slightly detuned for a rough, unmistakable "no".
    out = silence(0.42)
    for start in (0.0, 0.21):
        buzz = [a + b for a, b in zip(tone(0.17, 110, "square"), tone(0.17, 116.5, "square"))]
        buzz = envelope(svf(buzz, 1800), 0.006, hold=0.12, power=1.5)
        add(out, buzz, start)
    return finish(out)


def ui_jump():
    # A short rising blip.
    blip = tone(0.15, 330, "soft", freq_end=880, curve=0.6)
    return finish(envelope(blip, 0.005, hold=0.04, power=2.0))


def ui_level_start():
    # A little fanfare: three quick notes up, then a held chord.
    out = silence(1.1)
    for i, n in enumerate(("G4", "C5", "E5")):
        add(out, pluck(note(n), 0.3, "triangle", 0.12), i * 0.11, 0.8)
    for n in ("C5", "E5", "G5", "C6"):
        chord = envelope(tone(0.75, note(n), "triangle", vibrato=(5.5, 0.004)), 0.01, power=1.6)
        add(out, chord, 0.33, 0.45)
    return finish(out, fade_out=0.05)


def ui_player_death():
    # A sad falling tone with a wobble, sinking into a low thud.
    fall = tone(1.0, 620, "triangle", freq_end=110, curve=0.8, vibrato=(7.0, 0.03))
    fall = envelope(fall, 0.01, hold=0.3, power=1.3)
    thud = exp_decay(tone(0.3, 90, "sine", freq_end=50), 0.08)
    return finish(add(fall, thud, 0.82, 0.7), fade_out=0.05)


def ui_player_won():
    # A happy major arpeggio climbing two octaves, ending on a bright chord.
    out = silence(1.6)
    run = ("C5", "E5", "G5", "C6", "E6", "G6")
    for i, n in enumerate(run):
        add(out, pluck(note(n), 0.4, "soft", 0.15), i * 0.085, 0.7)
    for n in ("C5", "G5", "C6", "E6"):
        held = envelope(tone(1.0, note(n), "triangle", vibrato=(6.0, 0.005)), 0.02, power=2.0)
        add(out, held, 0.55, 0.35)
    return finish(out, fade_out=0.08)


def ui_power_up():
    # Sparkle: a quick rising run of glassy pings over a soft shimmer.
    out = silence(0.75)
    rng = random.Random(7)
    for i in range(9):
        f = note("E6") * 2.0 ** (i / 8.0) * (1.0 + 0.01 * rng.random())
        ping = exp_decay([a + 0.3 * b for a, b in zip(tone(0.25, f), tone(0.25, f * 2.76))], 0.07)
        add(out, ping, i * 0.045, 0.6)
    shimmer = envelope(svf(noise(0.7, 8), 6000, mode="high"), 0.15, power=2.0)
    add(out, shimmer, 0.0, 0.12)
    return finish(out, fade_out=0.05)


def ui_score():
    # A tiny bright tick; it repeats fast while the score counts up.
    tick = exp_decay([a + 0.4 * b for a, b in zip(tone(0.05, 2100), tone(0.05, 3150))], 0.01)
    return finish(tick, fade_out=0.008)


def fire_shot():
    # A whoosh: band-passed noise sweeping up and back, with a low body.
    rush = svf(noise(0.5, 21), lambda t: 300 + 1300 * math.sin(math.pi * t) ** 1.5, q=1.2,
               mode="band")
    rush = envelope(rush, 0.08, power=1.5)
    body = envelope(svf(noise(0.5, 22), 300), 0.03, power=2.0)
    return finish(add(rush, body, 0.0, 2.0), fade_out=0.04)


def fire_hit():
    # A crackling burst: a thump of low noise and a shower of pops.
    boom = exp_decay(svf(noise(0.55, 31), lambda t: 1800 * (1.0 - t) + 200), 0.12)
    pops = envelope(crackles(0.55, 90, 32), 0.001, power=1.8)
    thump = exp_decay(tone(0.2, 140, "sine", freq_end=60), 0.05)
    out = add(add(boom, pops, 0.0, 0.9), thump, 0.0, 0.6)
    return finish(out, fade_out=0.05)


def ice_shot():
    # An airy chime: bell partials over a breath of high noise.
    out = silence(0.65)
    for ratio, gain in ((1.0, 1.0), (2.01, 0.5), (3.42, 0.3), (5.1, 0.15)):
        add(out, exp_decay(tone(0.65, note("A5") * ratio), 0.2, attack=0.01), 0.0, gain)
    breath = envelope(svf(noise(0.45, 41), lambda t: 3000 + 3000 * t, q=0.8, mode="band"),
                      0.06, power=1.5)
    return finish(add(out, breath, 0.0, 0.5), fade_out=0.05)


def ice_hit():
    # A crystalline shatter: a crunch and a scatter of high glassy pings.
    out = exp_decay(svf(noise(0.6, 51), 2500, mode="high"), 0.05)
    rng = random.Random(52)
    for _ in range(22):
        at = 0.16 * rng.random() ** 1.5
        f = 2200 + 4000 * rng.random()
        ping = exp_decay([a + 0.4 * b for a, b in zip(tone(0.3, f), tone(0.3, f * 1.51))],
                         0.03 + 0.06 * rng.random())
        add(out, ping, at, 0.25 + 0.3 * rng.random())
    return finish(out[:samples(0.6)], fade_out=0.05)


def area_burn():
    # A steady fire: a low roar, a hiss and crackles; 2 seconds that loop seamlessly.
    total = 2.4
    roar = svf(noise(total, 61), 350, q=0.6)
    hiss = svf(noise(total, 62), 2500, mode="high")
    rng = random.Random(63)
    flutter = [0.75 + 0.25 * math.sin(TAU * 2.5 * i / RATE + 1.3) for i in range(samples(total))]
    pops = crackles(total, 40, 64)
    out = [r * f * 1.6 + h * 0.12 + p * 0.5 + (rng.random() - 0.5) * 0.01
           for r, f, h, p in zip(roar, flutter, hiss, pops)]
    return seamless_loop(out, 2.0, 0.3)


def npc_spawn():
    # A bubbly pop: a quick rising "bloop" and a little sparkle.
    bloop = envelope(tone(0.12, 260, "sine", freq_end=880, curve=0.5), 0.003, hold=0.02, power=2.5)
    sparkle = exp_decay(tone(0.12, 1760), 0.03)
    return finish(add(bloop, sparkle, 0.07, 0.3), fade_out=0.02)


def npc_death():
    # A poof: a soft swell of low noise with a sinking tone underneath.
    puff = envelope(svf(noise(0.5, 71), lambda t: 1500 * (1.0 - t) ** 2 + 150), 0.025, power=2.0)
    sink = envelope(tone(0.4, 420, "triangle", freq_end=110), 0.01, power=1.5)
    return finish(add(puff, sink, 0.0, 0.35), fade_out=0.04)


CLIPS = {
    "Sounds/UI/button": ui_button,
    "Sounds/UI/error": ui_error,
    "Sounds/UI/jump": ui_jump,
    "Sounds/UI/level_start": ui_level_start,
    "Sounds/UI/player_death": ui_player_death,
    "Sounds/UI/player_won": ui_player_won,
    "Sounds/UI/power_up": ui_power_up,
    "Sounds/UI/score": ui_score,
    "Sounds/Fire Shot": fire_shot,
    "Sounds/Fire Hit": fire_hit,
    "Sounds/Ice Shot": ice_shot,
    "Sounds/Ice Hit": ice_hit,
    "Sounds/Area Burn": area_burn,
    "Sounds/NPC Spawn": npc_spawn,
    "Sounds/NPC Death": npc_death,
}


def write_wav(path, sound):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767)))))
                      for v in sound)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main(assets):
    for path, make in CLIPS.items():
        write_wav(os.path.join(assets, path + ".wav"), make())


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else
         os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets"))
