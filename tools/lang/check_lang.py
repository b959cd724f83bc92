#!/usr/bin/env python3
"""Checks the shipped language files against english.lng.

Every file must be UTF-8, name its language and the locale it serves, hold
every message 1 to 210 exactly once, keep the access keys ("&") and the "%s"
and "%1" parts of the English text,
keep access keys unique within each menu and dialog, and translate every
text but those listed as the same word in that language.

Usage: check_lang.py LANG_FOLDER | --help | --version
Prints one line per problem and a closing count; exits 1 on any problem.
"""
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
from toolinfo import answer_information_options  # noqa: E402

COUNT = 210

# Messages shown together, so that their access keys must differ. The start
# and the stop caption (34, 35) are never shown at the same time.
ACCESS_KEY_GROUPS = {
    "menu bar": [2, 3, 19, 109, 21],
    "Game menu while no game runs": [34, 4, 27, 28, 149, 5, 192, 134, 6],
    "Game menu during a game": [35, 4, 27, 28, 149, 5, 192, 134, 6],
    "Options menu": [7, 8, 9, 13, 203, 15, 14, 16, 17, 18, 130],
    "Difficulty menu": [10, 11, 12],
    "Sounds menu": [128, 129],
    "More Games menu": [110, 111],
    "Help menu": [24, 23, 25, 26, 138, 20],
    "tray icon menu": [20, 23, 6],
    "Dimensions dialog": [63, 64],
    "Game Control dialog, mouse": [66, 67, 68, 69, 71],
    "Game Control dialog, joystick": [66, 67, 68, 69, 70],
    "Sounds dialog": [80, 81, 82, 83, 84, 85, 86, 87],
}

# Texts that are the same word in a language as in English, by file; key
# names (160 to 172) are often the words printed on the keys.
SAME_AS_ENGLISH = {
    "cestina.lng": {68, 160, 161, 165, 166, 171, 172, 208},
    "deutsch.lng": {4, 11, 31, 33, 46, 68, 207, 208},
    "espanol.lng": {11, 68, 171, 208},
    "francais.lng": {3, 4, 11, 17, 31, 32, 46, 57, 68, 117, 127, 176, 186, 208},
    "italiano.lng": {67, 68, 151, 160, 166, 183, 208},
    "nederlands.lng": {21, 32, 68, 127, 160, 161, 163, 164, 165, 166, 171, 172, 186, 187, 208},
    "polski.lng": {68, 160, 161, 165, 166, 171, 172, 208},
    "pt-br.lng": {11, 67, 68, 151, 154, 160, 161, 165, 166, 171, 172, 208},
    "russkij.lng": {160, 161, 165, 166, 171, 172},
    "ukrainska.lng": {160, 161, 165, 166, 171, 172},
}


def parse(path, problems):
    """Sections -> {key: value} by the program's own reading rules, plus
    a problem for every key that occurs twice or would change on reading."""
    try:
        text = path.read_bytes().decode("utf-8")
    except UnicodeDecodeError as error:
        problems.append(f"{path.name}: not UTF-8 ({error})")
        return {}
    text = text.removeprefix("\ufeff")
    sections = {}
    current = None
    for number, raw in enumerate(re.split(r"\r\n|\r|\n", text), 1):
        line = raw.strip()
        if line.startswith("[") and "]" in line:
            name = line[1:line.rindex("]")].strip().lower()
            current = sections.setdefault(name, {}) if name not in sections else None
            if current is None:
                problems.append(f"{path.name}:{number}: section [{name}] again; only the first one is read")
            continue
        if current is None or "=" not in line:
            continue
        key, value = line.split("=", 1)
        key, value = key.strip().lower(), value.strip()
        if key in current:
            problems.append(f"{path.name}:{number}: key {key} again; only the first one is read")
            continue
        raw_value = raw.split("=", 1)[1]
        if raw_value != raw_value.strip():
            problems.append(f"{path.name}:{number}: spaces around the text are dropped on reading")
        if len(value) >= 2 and value[0] in "\"'" and value[-1] == value[0]:
            problems.append(f"{path.name}:{number}: the quotes around the text are dropped on reading")
        if len(value) > 2047:
            problems.append(f"{path.name}:{number}: longer than 2047 characters")
        current[key] = value
    return sections


def access_key(text):
    """The character after the single '&', or None; '&&' is a plain '&'."""
    keys = re.findall(r"&(.)", text.replace("&&", ""))
    return keys[0].lower() if len(keys) == 1 else None


def ampersands(text):
    return len(re.findall(r"&", text.replace("&&", "")))


def check_file(path, english, problems):
    sections = parse(path, problems)
    name = path.name
    messages = sections.get("messages", {})
    language = sections.get("language", {}).get("1", "")
    if not language:
        problems.append(f"{name}: no language name (key 1 of section Language)")
    locale = sections.get("language", {}).get("locale", "")
    if not re.fullmatch(r"[a-z]{2,3}(_[A-Z]{2})?", locale):
        problems.append(f"{name}: no locale such as de or pt_BR (key Locale of section Language): {locale!r}")
    for key in messages:
        if not key.isdigit() or not 1 <= int(key) <= COUNT or key != str(int(key)):
            problems.append(f"{name}: key {key} is no message number 1 to {COUNT}")
    same_allowed = SAME_AS_ENGLISH.get(name, set())
    for n in range(1, COUNT + 1):
        ref = english.get(str(n), "")
        text = messages.get(str(n))
        where = f"{name}: message {n}"
        if text is None:
            problems.append(f"{where} is missing")
            continue
        if text == str(n):
            problems.append(f"{where} reads as its own number and would set nothing")
        if bool(text) != bool(ref):
            problems.append(f"{where} must be {'empty' if not ref else 'translated'}")
            continue
        if ampersands(text) != ampersands(ref):
            problems.append(f"{where}: {ampersands(text)} access keys where English has {ampersands(ref)}: {text}")
        elif ampersands(text) and not access_key(text).isalnum():
            problems.append(f"{where}: the access key must be a letter or digit: {text}")
        if any(text.count(part) != ref.count(part) for part in ("%s", "%1", "%")):
            problems.append(f"{where}: the %s or %1 part differs from English: {text}")
        if name != "english.lng" and ref and text.replace("&", "") == ref.replace("&", ""):
            if n not in same_allowed:
                problems.append(f"{where} is still English: {text}")
        elif n in same_allowed:
            problems.append(f"{where} is listed as the same word as English but is not: {text}")
    for group, numbers in ACCESS_KEY_GROUPS.items():
        seen = {}
        for n in numbers:
            key = access_key(messages.get(str(n), ""))
            if key is None:
                continue
            if key in seen:
                problems.append(f"{name}: {group}: access key '{key}' of message {n} is also that of message {seen[key]}")
            seen[key] = n
    return language


def main(argv):
    answer_information_options(__doc__, argv[1:])
    if len(argv) != 2:
        print(__doc__)
        return 2
    folder = Path(argv[1])
    problems = []
    reference = folder / "english.lng"
    if not reference.exists():
        print(f"{reference}: missing")
        return 1
    english = parse(reference, problems).get("messages", {})
    files = sorted(folder.glob("*.lng"))
    names = {}
    for path in files:
        language = check_file(path, english, problems)
        if language in names:
            problems.append(f"{path.name}: language name {language} is also that of {names[language]}")
        names[language] = path.name
    for listed in sorted(set(SAME_AS_ENGLISH) - {p.name for p in files}):
        problems.append(f"{listed}: listed here but not shipped")
    for problem in problems:
        print(problem)
    print(f"{len(files)} language files checked, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
