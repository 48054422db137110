"""A settings file taken as raw bytes, the way the program takes it: lines, sections, and which
lines hold the program's own keys. Whatever else a file holds (other line ends, a byte-order
mark, binary junk) is "foreign" and must pass through the program's writes unchanged."""

from xsession import E2EFailure

BYTE_ORDER_MARK = b"\xef\xbb\xbf"
# The program's keys in the order it writes them at shutdown: the calculator's section first.
PROGRAM_KEYS = [("Velt", key) for key in (
    "AudioStreams", "AudioFormat", "AudioBitrate", "VideoBitrate", "V-MAX", "Length", "L-MAX",
    "FPS", "FileSize", "S-MAX", "LockButton")] + [("Main", key) for key in (
        "Slim", "StayOnTop", "Left", "Top")]
BLANKS = b" \t"


def split_lines(data):
    """The lines of `data`, each with its own line end ("\\n", "\\r\\n", or none at the end)."""
    lines = data.split(b"\n")
    ended = [line + b"\n" for line in lines[:-1]]
    return ended + [lines[-1]] if lines[-1] else ended


def content_of(line):
    """A line without its line end; a '\\r' before the '\\n' belongs to the line end."""
    if line.endswith(b"\n"):
        line = line[:-1]
    return line[:-1] if line.endswith(b"\r") else line


def section_name(content):
    stripped = content.strip(BLANKS)
    if not stripped.startswith(b"[") or b"]" not in stripped:
        return None
    return stripped[1:stripped.index(b"]")].strip(BLANKS)


def key_and_value(content):
    stripped = content.strip(BLANKS)
    if stripped[:1] in (b"[", b";", b"#") or b"=" not in content:
        return None
    key, value = content.split(b"=", 1)
    key = key.strip(BLANKS)
    return (key, value.strip(BLANKS)) if key else None


class SettingsBytes:
    """The lines of one settings file, each marked as one of the program's key lines or not.

    A program key line is the first line of that key (any letter case) in the first section of
    that name (any letter case): the only place the program reads and writes the key. Later
    copies of the key or the section are foreign lines like any other."""

    def __init__(self, data):
        self.data = data
        body = data[len(BYTE_ORDER_MARK):] if data.startswith(BYTE_ORDER_MARK) else data
        self.lines = split_lines(body)
        self.values = {}           # (section, key) as the program names them -> value bytes
        self.program_lines = set()  # indexes into self.lines
        self.places_by_line = {}   # index into self.lines -> (section, key)
        self.section_counts = {}   # lower-case section name -> how many section lines
        self.places = {}           # (section, key) -> (foreign lines before it, key as spelled)
        wanted = {(s.lower(), k.lower()): (s, k) for s, k in PROGRAM_KEYS}
        seen_sections = set()
        current = None  # lower-case name of the section we are in, when it is its first one
        for index, line in enumerate(self.lines):
            content = content_of(line)
            name = section_name(content)
            if name is not None:
                lower = name.decode("latin-1").lower()
                self.section_counts[lower] = self.section_counts.get(lower, 0) + 1
                current = None if lower in seen_sections else lower
                seen_sections.add(lower)
                continue
            entry = key_and_value(content)
            if entry is None or current is None:
                continue
            program_key = wanted.get((current, entry[0].decode("latin-1").lower()))
            if program_key is not None and program_key not in self.values:
                self.values[program_key] = entry[1]
                self.program_lines.add(index)
                self.places_by_line[index] = program_key
                # Where the key stands among the other lines, and its name as the file spells it.
                self.places[program_key] = (index - len(self.program_lines) + 1,
                                            content.split(b"=", 1)[0])

    def line_of(self, key):
        """The index of the line that holds (section, key) for the program; None if none does."""
        return next((index for index, held in self.places_by_line.items() if held == key), None)

    def foreign_lines(self):
        return [line for index, line in enumerate(self.lines) if index not in self.program_lines]

    def value(self, section, key):
        value = self.values.get((section, key))
        return None if value is None else value.decode("latin-1")


def describe(data, limit=600):
    text = repr(data[:limit])
    return text if len(data) <= limit else f"{text}... ({len(data)} bytes)"


def expect_foreign_lines_kept(before, after):
    """Every line of `before` that is not one of the program's key lines stands in `after`,
    byte for byte and in the same order. The program may only add its own lines: its key
    lines, a section line for a section that was missing, and the blank line before it. A last
    line without a line end may gain one, since a key may follow it now."""
    old, new = SettingsBytes(before), SettingsBytes(after)
    if before.startswith(BYTE_ORDER_MARK) != after.startswith(BYTE_ORDER_MARK):
        raise E2EFailure(f"the byte-order mark was added or lost: {describe(after)}")
    kept = old.foreign_lines()
    unended = old.lines[-1] if old.lines and not old.lines[-1].endswith(b"\n") else None
    added = []
    position = 0
    for line in new.foreign_lines():
        expected = kept[position] if position < len(kept) else None
        if expected is not None and (line == expected or (
                position == len(kept) - 1 and expected == unended
                and line.startswith(expected) and line[len(expected):] in (b"\n", b"\r\n"))):
            position += 1
        elif content_of(line) in (b"", b"[Velt]", b"[Main]"):
            added.append(line)
        else:
            raise E2EFailure(f"line {line[:200]!r} of the written file is neither the next "
                             f"prepared line {None if expected is None else expected[:200]!r} "
                             f"nor one the program adds: {describe(after)}")
    if position < len(kept):
        raise E2EFailure(f"the line {kept[position][:200]!r} of the prepared file was lost or "
                         f"changed; the file now holds {describe(after)}")
    for section in ("velt", "main"):
        if new.section_counts.get(section, 0) != max(old.section_counts.get(section, 0), 1):
            raise E2EFailure(f"the prepared file has {old.section_counts.get(section, 0)} "
                             f"sections {section!r}, the written one "
                             f"{new.section_counts.get(section, 0)}: {describe(after)}")
    moved = {key: (place, new.places.get(key)) for key, place in old.places.items()
             if new.places.get(key) != place}
    if moved:
        raise E2EFailure(f"keys that were in the file did not keep their places and spelling "
                         f"(foreign lines before them, key): {moved}: {describe(after)}")
    return added


def expect_program_keys(after, velt=None, main=None):
    """All fifteen keys stand in the first sections "Velt" and "Main", with the given values."""
    written = SettingsBytes(after)
    missing = [f"{s}/{k}" for s, k in PROGRAM_KEYS if written.value(s, k) is None]
    if missing:
        raise E2EFailure(f"keys {missing} were not written: {describe(after)}")
    for section, wanted in (("Velt", velt or {}), ("Main", main or {})):
        wrong = {key: written.value(section, key) for key, value in wanted.items()
                 if written.value(section, key) != value}
        if wrong:
            raise E2EFailure(f"section {section}: got {wrong}, expected "
                             f"{ {key: wanted[key] for key in wrong} }: {describe(after)}")
    for section, key in PROGRAM_KEYS:
        value = written.value(section, key)
        if not (value.startswith("-") and value[1:].isdigit() or value.isdigit()):
            raise E2EFailure(f"{section}/{key}={value!r} is not a plain whole number")
    return written
