# Copyright (c) the Orvandel authors. MIT licence.
"""The table of WAV shapes that both programs are held to (rules/tests/WavFiles.h), written by the helper
wav-shapes: each shape, picked as the only WAV file of the program's folder, sounds its tone at zero where
the table says it plays, and the default sound where the table says it is refused. The Linux program's
test_SoundOutput plays the same table."""

import os
import subprocess
import sys
import tempfile
import unittest

import outside

PROGRAM = sys.argv[1]
HELPERS = outside.Helpers(*sys.argv[2:4])
WAV_SHAPES = sys.argv[4]
# The pitch of every shape's tone (wavfiles::ToneHertz).
TONE_PITCH = 660.0


def write_shapes(folder):
    """Has wav-shapes write the shapes into `folder`; (file, plays, name) of each."""
    result = subprocess.run(["wine", WAV_SHAPES], cwd=folder, capture_output=True, timeout=outside.DEADLINE,
                            check=True)
    shapes = []
    for line in result.stdout.decode("utf-8").splitlines():
        file, verdict, name = line.split("\t")
        shapes.append((os.path.join(folder, file), verdict == "plays", name))
    return shapes


class WavShapes(unittest.TestCase):
    def test_each_shape_plays_or_gives_the_default_sound(self):
        default = outside.tones()[".Default"]
        with tempfile.TemporaryDirectory() as shapes_folder:
            shapes = write_shapes(shapes_folder)
            self.assertTrue(any(plays for _, plays, _ in shapes) and not all(plays for _, plays, _ in shapes))
            for file, plays, name in shapes:
                with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                    exe = outside.copy_program(PROGRAM, os.path.join(folder, "program"), [file])
                    pitch = TONE_PITCH if plays else default
                    heard = outside.heard_at_zero(self, exe, HELPERS, os.path.basename(file))
                    self.assertAlmostEqual(heard, pitch, delta=0.07 * pitch)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
