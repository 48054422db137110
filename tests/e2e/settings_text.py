"""Reading a settings file the way a person checks it: sections and keys in file order."""

from xsession import E2EFailure

VELT_KEYS = ["AudioStreams", "AudioFormat", "AudioBitrate", "VideoBitrate", "V-MAX", "Length",
             "L-MAX", "FPS", "FileSize", "S-MAX", "LockButton"]
MAIN_KEYS = ["Slim", "StayOnTop", "Left", "Top"]
VELT_DEFAULTS = dict(zip(VELT_KEYS, ["1", "0", "9", "45000", "1", "3600", "7200", "25", "4096",
                                      "5120", "0"]))


def sections(text):
    """[(section name, [(key, value), ...]), ...] in file order; other lines are skipped."""
    found = []
    for line in text.splitlines():
        stripped = line.strip()
        if stripped.startswith("[") and stripped.endswith("]"):
            found.append((stripped[1:-1], []))
        elif "=" in stripped and found and not stripped.startswith(";"):
            key, value = stripped.split("=", 1)
            found[-1][1].append((key.strip(), value.strip()))
    return found


def keys_after_update(prepared_keys, written_keys):
    """The key order of a section after the program has written its keys into a prepared one:
    keys already there keep their places, the others follow in the order they are written."""
    return prepared_keys + [key for key in written_keys if key not in prepared_keys]


def expect_both_sections(text, velt=None, main=None, velt_keys=VELT_KEYS, main_keys=MAIN_KEYS):
    """Checks that "Velt" comes before "Main", holding exactly the given keys in that order
    (by default the program's own, in the order it writes them) with the given values;
    returns both sections as dicts."""
    found = sections(text)
    names = [name for name, _ in found]
    if names != ["Velt", "Main"]:
        raise E2EFailure(f"sections {names} in the settings file, expected ['Velt', 'Main']:\n"
                         f"{text}")
    values = {}
    for (name, entries), expected_keys in zip(found, (velt_keys, main_keys)):
        keys = [key for key, _ in entries]
        if keys != expected_keys:
            raise E2EFailure(f"section {name} holds keys {keys}, expected {expected_keys}:\n"
                             f"{text}")
        values[name] = dict(entries)
    for name, wanted in (("Velt", velt), ("Main", main)):
        expect_values(values[name], wanted or {}, name, text)
    for key in ("Left", "Top"):
        if not values["Main"][key].lstrip("-").isdigit():
            raise E2EFailure(f"{key}={values['Main'][key]} is no whole number:\n{text}")
    return values["Velt"], values["Main"]


def expect_written_over(prepared, text, velt=None, main=None):
    """expect_both_sections for a file that the program wrote into a prepared one."""
    before = {name: [key for key, _ in entries] for name, entries in sections(prepared)}
    return expect_both_sections(
        text, velt, main, velt_keys=keys_after_update(before.get("Velt", []), VELT_KEYS),
        main_keys=keys_after_update(before.get("Main", []), MAIN_KEYS))


def expect_values(actual, wanted, section, text):
    wrong = {key: actual.get(key) for key, value in wanted.items() if actual.get(key) != value}
    if wrong:
        raise E2EFailure(f"section {section}: got {wrong}, expected "
                         f"{ {key: wanted[key] for key in wrong} }:\n{text}")
