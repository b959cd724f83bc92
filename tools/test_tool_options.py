#!/usr/bin/env python3
"""Every documented script answers --help with its usage and --version with
the project's version, exits 0, and takes neither for a file or folder."""
import re
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

TOOLS = Path(__file__).resolve().parent
SCRIPTS = ["music/make_music.py", "sounds/make_sounds.py", "music/measure.py", "lang/check_lang.py"]


class ToolOptions(unittest.TestCase):
    def run_tool(self, script, option):
        with tempfile.TemporaryDirectory() as work:
            done = subprocess.run([sys.executable, str(TOOLS / script), option], cwd=work,
                                  capture_output=True, text=True, timeout=60)
            left = list(Path(work).iterdir())
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(done.stderr, "")
        self.assertEqual(left, [], "wrote into the current folder")
        return done.stdout

    def test_help_and_version(self):
        version = re.search(r"project\(Brikkon VERSION ([0-9.]+)", (TOOLS.parent / "CMakeLists.txt").read_text()).group(1)
        for script in SCRIPTS:
            with self.subTest(script=script):
                self.assertRegex(self.run_tool(script, "--help"), r"(?i)usage:")
                self.assertEqual(self.run_tool(script, "--version"), f"{Path(script).name} (Brikkon) {version}\n")


if __name__ == "__main__":
    unittest.main()
