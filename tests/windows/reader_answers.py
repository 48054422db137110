#!/usr/bin/env python3
"""The Windows file reader, run by Wine, against the Linux one: the same answer, byte for byte,
with the same exit status, for every clip ffmpeg makes here (its headers read, and its streams'
bytes counted with --count), every damaged file of the reader's fuzz corpus, and the refusals of
what is no video file on a disk.

usage: reader_answers.py clips|corpus|refusals <Linux reader> <Windows reader> <wine prefix>
"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from wine_program import WINE_ENVIRONMENT, windows_path  # noqa: E402

SECONDS = 6
HEADER = "vantor-velt-probe 4"
CORPUS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "fuzz", "corpus",
                      "vantor-velt-probe")
VIDEO = ["-f", "lavfi", "-i", f"testsrc=size=64x48:rate=25:duration={SECONDS}"]
TONE = ["-f", "lavfi", "-i", f"sine=frequency=440:sample_rate=48000:duration={SECONDS}"]
H264 = ["-c:v", "libx264", "-preset", "ultrafast"]
STEREO_AAC = ["-ac", "2", "-c:a", "aac"]
# A subtitle whose last cue ends long after the picture and the sound.
SUBTITLES = "1\n00:00:01,000 --> 00:00:02,000\nfirst\n\n2\n00:00:03,000 --> 00:00:40,000\nlast\n"

# Clip name -> ffmpeg's arguments between its inputs' and the output.
CLIPS = {
    "matroska.mkv": VIDEO + TONE + H264 + STEREO_AAC,
    "mp4.mp4": VIDEO + TONE + H264 + STEREO_AAC,
    "avi.avi": VIDEO + TONE + ["-c:v", "mpeg4", "-c:a", "libmp3lame", "-ac", "2"],
    # Two audio streams, AAC (whose channels only its decoder knows) and AC-3.
    "mpegts.ts": VIDEO + TONE + ["-map", "0:v", "-map", "1:a", "-map", "1:a"] + H264 +
                 ["-ac", "2", "-c:a:0", "aac", "-c:a:1", "ac3"],
    "webm.webm": VIDEO + TONE + ["-c:v", "libvpx-vp9", "-deadline", "realtime", "-cpu-used", "8",
                                 "-c:a", "libopus"],
    "flv.flv": VIDEO + TONE + H264 + STEREO_AAC,
    "mpeg-ps.mpg": VIDEO + TONE + ["-c:v", "mpeg2video", "-c:a", "mp2"],
    "ogg.ogv": VIDEO + TONE + ["-c:v", "libtheora", "-c:a", "libvorbis"],
    "subtitle-runs-on.mkv": VIDEO + TONE + ["-i", "{subtitles}", "-map", "0", "-map", "1",
                                            "-map", "2"] + H264 + STEREO_AAC + ["-c:s", "srt"],
    # Frames that come faster, then slower: the average rate is no nominal one.
    "variable-rate.mp4": VIDEO + ["-vf", "setpts='if(lt(N,50),N,50+(N-50)*3)/25/TB'",
                                  "-fps_mode", "vfr"] + H264,
    "audio-first.mkv": VIDEO + TONE + ["-map", "1:a", "-map", "0:v"] + H264 + STEREO_AAC,
    "audio-only.m4a": TONE + STEREO_AAC,
    "audio-only.flac": TONE + ["-c:a", "flac"],
    "audio-only.wav": TONE + ["-c:a", "pcm_s16le"],
}

class Readers:
    def __init__(self, linux, windows, wine_prefix):
        self.linux, self.windows = linux, windows
        # A name in the arguments needs an encoding that holds it on its way into Wine.
        self.env = dict(os.environ, WINEPREFIX=wine_prefix, LANG="C.UTF-8", LC_ALL="C.UTF-8",
                        **WINE_ENVIRONMENT)
        # Wine's own background programs start with the first Windows program and keep whatever
        # output it had: started with none, they hold no answer's pipe open after its reader.
        subprocess.run(["wine", self.windows], env=self.env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)

    def linux_answer(self, path, *, counting=False):
        return self.run([self.linux, *(["--count"] if counting else []), "--hex",
                         os.fsencode(path).hex()])

    def windows_answer(self, name, *, hexadecimal=True, counting=False):
        """The Windows reader's answer for a Windows name, given as --hex or after "--"."""
        arguments = ["--hex", name.encode().hex()] if hexadecimal else ["--", name]
        return self.run(["wine", self.windows, *(["--count"] if counting else []), *arguments])

    def run(self, command):
        result = subprocess.run(command, env=self.env, stdin=subprocess.DEVNULL,
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=60)
        return result.returncode, result.stdout.decode(errors="replace")


def make_clips(folder):
    subtitles = os.path.join(folder, "cues.srt")
    with open(subtitles, "w") as file:
        file.write(SUBTITLES)
    paths = {}
    for name, arguments in CLIPS.items():
        path = os.path.join(folder, name)
        arguments = [subtitles if a == "{subtitles}" else a for a in arguments]
        subprocess.run(["ffmpeg", "-v", "error", "-y", *arguments, path], check=True, timeout=120)
        paths[name] = path
    return paths


def differences(what, expected, got):
    if expected == got:
        return []
    return [f"{what}:\n  Linux (status {expected[0]}):\n    " +
            expected[1].replace("\n", "\n    ") +
            f"\n  Windows (status {got[0]}):\n    " + got[1].replace("\n", "\n    ")]


def check_clips(readers, folder):
    """Every clip: the Windows answer is the Linux answer, and a file's answer at all."""
    failures = []
    for name, path in make_clips(folder).items():
        expected = readers.linux_answer(path)
        if expected[0] != 0 or not expected[1].endswith("end\n"):
            failures.append(f"{name}: the Linux reader read no facts (status {expected[0]}):\n"
                            f"{expected[1]}")
            continue
        failures += differences(name, expected, readers.windows_answer(windows_path(path)))
        # Counting reads the same packets through the same demuxer: the same progress too.
        failures += differences(f"{name} (counted)", readers.linux_answer(path, counting=True),
                                readers.windows_answer(windows_path(path), counting=True))
    return failures


def check_corpus(readers, _folder):
    """Damaged files: the same answer, but where the Linux reader ran into its memory limit. The
    limits differ in kind (Linux limits the address space, a Windows job the memory committed),
    so a file that takes one reader to its limit may leave the other short of it; it must still
    be refused there."""
    failures = []
    for name in sorted(os.listdir(CORPUS)):
        path = os.path.join(CORPUS, name)
        expected = readers.linux_answer(path)
        got = readers.windows_answer(windows_path(os.path.abspath(path)))
        if expected == refusal("memory-limit"):
            if got[0] != 2 or not got[1].startswith(f"{HEADER}\nerror "):
                failures += differences(f"{name} (no refusal)", expected, got)
            continue
        failures += differences(name, expected, got)
    return failures


def refusal(kind):
    return 2, f"{HEADER}\nerror {kind}\n"


def check_refusals(readers, folder):
    """What is no video file on a disk, refused as the Linux reader refuses its like; and the
    names that must arrive intact, read as the same file under a plain name is."""
    text = os.path.join(folder, "notes.mkv")
    with open(text, "w") as file:
        file.write("This is a text, not a video.\n" * 40)
    empty = os.path.join(folder, "empty.mkv")
    open(empty, "w").close()
    subfolder = os.path.join(folder, "a folder.mkv")
    os.mkdir(subfolder)
    missing = os.path.join(folder, "no such file.mkv")
    clip = os.path.join(folder, "clip.mkv")
    subprocess.run(["ffmpeg", "-v", "error", "-y", *CLIPS["matroska.mkv"], clip], check=True,
                   timeout=120)
    clip_answer = readers.linux_answer(clip)
    odd_names = ["épisode ünï 日本 🎬.mkv", "-leading dash.mkv", "--hex"]
    for name in odd_names:
        shutil.copy(clip, os.path.join(folder, name))

    # (what, Windows name or None, Linux path or None, the answer both must give)
    cases = [
        ("a text named .mkv", windows_path(text), text, refusal("not-media")),
        ("an empty file", windows_path(empty), empty, refusal("empty")),
        ("a folder", windows_path(subfolder), subfolder, refusal("folder")),
        ("a missing file", windows_path(missing), missing, refusal("missing")),
        ("a missing folder", windows_path(missing) + "\\clip.mkv", missing + "/clip.mkv",
         refusal("missing")),
        ("the null device", "NUL", "/dev/null", refusal("not-regular")),
        ("the null device in a folder", windows_path(folder) + "\\nul.mkv", None,
         refusal("not-regular")),
        ("a serial port", "COM1", None, refusal("not-regular")),
        ("the console", "CON", None, refusal("not-regular")),
        ("a pipe's name", "\\\\.\\pipe\\vantor-velt-test", None, refusal("not-regular")),
        ("a device by the long prefix", "\\\\?\\GLOBALROOT\\Device\\Null", None,
         refusal("not-regular")),
    ]
    cases += [(f"the name {name!r}", windows_path(os.path.join(folder, name)), None, clip_answer)
              for name in odd_names]
    cases.append(("the long prefix", "\\\\?\\" + windows_path(clip), None, clip_answer))

    failures = []
    for what, windows_name, linux_path, expected in cases:
        if linux_path is not None:
            failures += differences(f"{what} (the Linux reader)", expected,
                                    readers.linux_answer(linux_path))
        failures += differences(what, expected, readers.windows_answer(windows_name))
    # The name after "--" rather than in hexadecimal: Windows hands it over in UTF-16.
    failures += differences(f"the name {odd_names[0]!r} after --", clip_answer,
                            readers.windows_answer(windows_path(os.path.join(folder, odd_names[0])),
                                                   hexadecimal=False))
    # Bytes that are no UTF-8 name no file on Windows.
    failures += differences("a name that is no UTF-8", refusal("missing"),
                            readers.run(["wine", readers.windows, "--hex", "5a3a5cff2e6d6b76"]))
    return failures


CHECKS = {"clips": check_clips, "corpus": check_corpus, "refusals": check_refusals}


def main(argv):
    if len(argv) != 5 or argv[1] not in CHECKS:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    readers = Readers(os.path.abspath(argv[2]), os.path.abspath(argv[3]), os.path.abspath(argv[4]))
    folder = tempfile.mkdtemp(prefix=f"velt-wine-reader-{argv[1]}-")
    failures = CHECKS[argv[1]](readers, folder)
    if failures:
        print("\n".join(failures), file=sys.stderr)
        print(f"{len(failures)} answer(s) differ; the files are kept in {folder}", file=sys.stderr)
        return 1
    shutil.rmtree(folder)
    print(f"PASS reader {argv[1]}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
