# Copyright (c) the Orvandel authors. MIT licence.
"""The sound picked in the settings is the one heard at zero: a system sound by its alias, a WAV file placed
in the program's folder, also one named outside the system's code page, and the default sound for a damaged
WAV file. Each case runs the program from a folder of its own and picks the last entry of the sound list:
the last fixed sound where the folder has no WAV file, else that file, listed after the fixed ones. The
scheme's tones lie 20 % or more apart, so a pitch within 7 % tells them apart, also when a busy machine
makes the stream stutter."""

import os
import subprocess
import sys
import tempfile
import unittest

import outside

PROGRAM = sys.argv[1]
HELPERS = outside.Helpers(*sys.argv[2:4])
WAV_PITCH = 550.0


def make_tone(path, pitch):
    subprocess.run(["sox", "-n", "-r", "22050", "-c", "1", "-b", "16", path, "synth", "1", "sine", str(pitch),
                    "vol", "0.5"], check=True)


def make_damaged(path, pitch):
    """A tone whose header claims no channels."""
    make_tone(path, pitch)
    with open(path, "r+b") as wav:
        header = wav.read(64)
        wav.seek(header.index(b"fmt ") + 10)
        wav.write(b"\0\0")


class Sounds(unittest.TestCase):
    def test_picked_sound_plays_at_zero(self):
        tones = outside.tones()
        last_fixed = HELPERS.texts.fixed_sounds[-1]
        cases = [(f"the last fixed sound, {last_fixed.alias}", None, None, tones[last_fixed.alias]),
                 ("a WAV file in the program's folder", "Alarm tone.wav", make_tone, WAV_PITCH),
                 ("a WAV file named outside the code page", "🔔ベル.wav", make_tone, WAV_PITCH),
                 ("a damaged WAV file", "壊れた.wav", make_damaged, tones[".Default"])]
        for name, wav_name, make_wav, pitch in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                extra = []
                if wav_name:
                    extra.append(os.path.join(folder, wav_name))
                    make_wav(extra[0], WAV_PITCH)
                exe = outside.copy_program(PROGRAM, os.path.join(folder, "program"), extra)
                self.assertAlmostEqual(outside.heard_at_zero(self, exe, HELPERS, wav_name), pitch, delta=0.07 * pitch)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
