#!/usr/bin/env python3
"""The checker finds each fault it is meant to find in a small folder."""
import contextlib
import io
import shutil
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
import check_lang  # noqa: E402

ENGLISH = Path(__file__).resolve().parents[2] / "Lang" / "english.lng"


class CheckLang(unittest.TestCase):
    def run_checker(self, name, edit):
        """Checks a folder holding english.lng and a copy of it, changed by edit,
        under a name the checker knows as a translation."""
        with tempfile.TemporaryDirectory() as folder:
            shutil.copy(ENGLISH, Path(folder) / "english.lng")
            text = ENGLISH.read_text(encoding="utf-8").replace("1=English", "1=Testish", 1)
            (Path(folder) / name).write_bytes(edit(text))
            out = io.StringIO()
            with contextlib.redirect_stdout(out):
                status = check_lang.main(["check_lang.py", folder])
            return status, out.getvalue()

    def test_each_fault_is_reported(self):
        def replace(old, new):
            return lambda text: text.replace(old, new, 1).encode("utf-8")

        cases = [
            (replace("\n17=Di&mensions...", ""), "message 17 is missing"),
            (replace("5=Highs&cores...", "5=5"), "message 5 reads as its own number"),
            (replace("19=&Language", "19=&Options"), "menu bar: access key 'o' of message 19 is also that of message 3"),
            (replace("2=&Game", "2=Game"), "message 2: 0 access keys where English has 1"),
            (replace("104=Note that a restart of %s", "104=Note that a restart of"), "message 104: the %s or %1 part"),
            (replace("147=Could not open %1.", "147=Could not open %2."), "message 147: the %s or %1 part"),
            (replace("147=Could not open %1.", ""), "message 147 is missing"),
            (replace("149=Open &Replay...", "149=Open Re&play..."),
             "Game menu while no game runs: access key 'p' of message 149 is also that of message 4"),
            (replace("6=E&xit", "6=&Web"), "tray icon menu: access key 'w' of message 6 is also that of message 23"),
            (replace("Locale=en", "Locale=English"), "no locale such as de or pt_BR"),
            (replace("39=Cancel", "39=\"Cancel\""), "the quotes around the text are dropped"),
            (replace("22=", "22=spare"), "message 22 must be empty"),
            (replace("[Messages]\n", "[Messages]\n2=&Spiel\n"), "key 2 again"),
            (lambda text: text.replace("&Game", "&G\xe4me").encode("latin-1", "replace"), "not UTF-8"),
        ]
        for edit, expected in cases:
            with self.subTest(expected=expected):
                status, out = self.run_checker("test.lng", edit)
                self.assertEqual(status, 1)
                self.assertIn(expected, out)

    def test_english_left_in_a_translation_is_reported(self):
        status, out = self.run_checker("deutsch.lng", lambda text: text.encode("utf-8"))
        self.assertEqual(status, 1)
        self.assertIn("deutsch.lng: message 2 is still English: &Game", out)
        self.assertNotIn("message 68 is still English", out)  # "Joystick" is German too


if __name__ == "__main__":
    unittest.main()
