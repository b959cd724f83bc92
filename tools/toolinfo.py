"""--help and --version for the project's scripts."""
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]


def version():
    """The project's version, as the build gives it to the programs."""
    text = (ROOT / "CMakeLists.txt").read_text(encoding="utf-8")
    return re.search(r"project\(\s*Brikkon\s+VERSION\s+([0-9.]+)", text).group(1)


def version_line():
    return f"{Path(sys.argv[0]).name} (Brikkon) {version()}"


def answer_information_options(usage, argv=None):
    """Prints the usage for --help or the version for --version and ends the
    program; returns when neither is given, so that neither is taken for a
    file or folder name."""
    argv = sys.argv[1:] if argv is None else argv
    if "--help" in argv or "-h" in argv:
        print(usage.strip())
        sys.exit(0)
    if "--version" in argv:
        print(version_line())
        sys.exit(0)
