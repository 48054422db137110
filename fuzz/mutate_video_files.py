#!/usr/bin/env python3
"""Damaged copies of small clips, to find what the file reader makes of them. Makes clean clips of
the common containers with ffmpeg, damages copies of them (bytes flipped, a field of a box or an
element set to an extreme number, a cut, a span repeated), and runs the reader and ffprobe on
each. ffprobe shows what libavformat states of a file; the reader's answer shows what reaches the
calculator, and a reader of an earlier build shows what it got wrong (--reader). Each copy falls
into the cases worth keeping:

  overflow         libavformat states a negative or 19-digit number (a rescale that overflowed)
  channels         more audio channels than any file has (over 255)
  beyond-any-video a duration of more than 1,000 hours
  audio-first      the audio stream before the video stream
  stale-tag        a Matroska DURATION tag past the segment's own end
  memory-limit     the reader stopped at its memory limit
  hungry           the reader's peak memory over 100 MiB
  crash, hang      the reader died of a signal or outlived its time limit (a fault to fix)
  refused, read    the rest: a refusal, or an answer of the ordinary kind

The clean clips muxed audio-first and those whose audio starts late are kept as they are. Of each
case the smallest few copies are written to OUT, named by case, source and number:

    fuzz/mutate_video_files.py OUT [--reader PATH] [--copies N] [--keep K] [--seed S]

(default build/dev/vantor-velt-probe, 3000 copies, 4 kept of each case, seed 1). The reader's
corpus, fuzz/corpus/vantor-velt-probe/, was made with it; the test ReaderAnswers runs the reader
over every file there and requires the calculator to accept each answer.
"""

import argparse
import concurrent.futures
import json
import os
import random
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SECONDS_LIMIT = 15
HOUR = 3600
EXTREMES = [0xFFFFFFFF, 0x7FFFFFFF, 0x80000000, 0, 1, 0xFFFFFFFFFFFFFFFF, 0x7FFFFFFFFFFFFFFF,
            0x8000000000000000, 0x00FFFFFF, 0x0AFFFFFF, 1025]

V = ["-f", "lavfi", "-i", "testsrc=size=32x32:rate=25:duration=2"]
A = ["-f", "lavfi", "-i", "sine=duration=2"]
H264 = ["-c:v", "libx264", "-preset", "ultrafast"]
# name, ffmpeg arguments; "clean-" ones are kept as they are
CLIPS = [
    ("plain.mkv", V + A + H264 + ["-c:a", "aac"]),
    ("plain.mp4", V + A + H264 + ["-c:a", "aac"]),
    ("fragmented.mp4", V + A + H264 + ["-c:a", "aac", "-g", "25", "-movflags",
                                       "frag_keyframe+empty_moov"]),
    ("plain.ts", V + A + ["-c:v", "mpeg2video", "-c:a", "mp2"]),
    ("plain.flv", V + A + ["-c:v", "flv1", "-c:a", "libmp3lame", "-ar", "44100"]),
    ("plain.avi", V + A + ["-c:v", "mpeg4", "-c:a", "mp2"]),
    ("plain.webm", V + A + ["-c:v", "libvpx", "-deadline", "realtime", "-c:a", "libopus"]),
    ("plain.mov", V + A + ["-c:v", "mjpeg", "-c:a", "pcm_s16le"]),
    ("song.m4a", A + ["-c:a", "aac"]),
    ("song.wav", A + ["-c:a", "pcm_s16le"]),
    ("clean-audio-first.mkv", V + A + ["-map", "1:a", "-map", "0:v"] + H264 + ["-c:a", "mp2"]),
    ("clean-audio-first.mp4", V + A + ["-map", "1:a", "-map", "0:v"] + H264 + ["-c:a", "aac"]),
    ("clean-audio-first.ts", V + A + ["-map", "1:a", "-map", "0:v"] + H264 + ["-c:a", "mp2"]),
    ("clean-late-audio.ts", ["-f", "lavfi", "-i", "testsrc=size=32x32:rate=25:duration=8",
                             "-itsoffset", "6", "-f", "lavfi", "-i", "sine=duration=2", "-map",
                             "0:v", "-map", "1:a", "-c:v", "mpeg2video", "-c:a", "mp2"]),
    ("clean-late-audio.flv", ["-f", "lavfi", "-i", "testsrc=size=32x32:rate=25:duration=14",
                              "-itsoffset", "12", "-f", "lavfi", "-i", "sine=duration=2", "-map",
                              "0:v", "-map", "1:a", "-c:v", "flv1", "-c:a", "libmp3lame", "-ar",
                              "44100"]),
]

# Where numbers live: MP4 boxes and Matroska element IDs, with the offsets of their fields.
MP4_FIELDS = {b"mvhd": [12, 16], b"mdhd": [12, 16], b"tkhd": [20], b"stts": [8, 12],
              b"elst": [8, 12], b"trun": [4, 8], b"tfhd": [4, 12], b"stsz": [8],
              b"mp4a": [16], b"sowt": [16], b"twos": [16], b"fmt ": [6, 8, 12],
              b"strh": [24, 28, 36], b"avih": [20]}
# Matroska's numbers: Duration (a float), TimestampScale, Channels, DefaultDuration, Timestamp.
MKV_IDS = [bytes.fromhex(x) for x in ("4489", "2ad7b1", "9f", "23e383", "e7")]
FLOATS = [1e300, -1.0, float("nan"), float("inf"), 2.15e16, 3.6e12, 0.0]


def make_clips(folder):
    paths = []
    for name, arguments in CLIPS:
        path = os.path.join(folder, name)
        subprocess.run(["ffmpeg", "-v", "error", "-y", *arguments, path], check=True)
        paths.append(path)
    return paths


def field_offsets(data):
    """Where the numbers of an MP4 box or a RIFF chunk (WAV, AVI) are: offset and width."""
    offsets = []
    for box, fields in MP4_FIELDS.items():
        for match in re.finditer(re.escape(box), data):
            offsets += [(match.end() + field, 4) for field in fields]
    return [(at, width) for at, width in offsets if at + width <= len(data)]


def element_values(data):
    """Matroska elements of the IDs above: the offset of the value and its width, from the
    element's size byte (0x80 | width)."""
    values = []
    for element in MKV_IDS:
        for match in re.finditer(re.escape(element), data):
            if match.end() < len(data) and 0x81 <= data[match.end()] <= 0x88:
                width = data[match.end()] & 0x0F
                if match.end() + 1 + width <= len(data):
                    values.append((match.end() + 1, width, element == MKV_IDS[0]))
    return values


def mutate(data, rng):
    data = bytearray(data)
    how = rng.choice(["flip", "field", "field", "field", "cut", "repeat", "tag", "timing"])
    if how == "flip":
        for _ in range(rng.randint(1, 8)):
            data[rng.randrange(len(data))] ^= 1 << rng.randrange(8)
    elif how == "field":
        elements = element_values(bytes(data))
        offsets = field_offsets(bytes(data))
        for _ in range(rng.randint(1, 2)):
            if elements and (not offsets or rng.random() < 0.5):
                at, width, is_float = rng.choice(elements)
                if is_float and width in (4, 8):
                    packed = struct.pack(">f" if width == 4 else ">d", rng.choice(FLOATS))
                else:
                    value = rng.choice(EXTREMES) & ((1 << (8 * width)) - 1)
                    packed = value.to_bytes(width, "big")
            elif offsets:
                at, width = rng.choice(offsets)
                width = rng.choice([2, width])
                packed = (rng.choice(EXTREMES) & ((1 << (8 * width)) - 1)).to_bytes(
                    width, "little" if data[:4] == b"RIFF" else "big")
            else:
                at = rng.randrange(len(data))
                packed = bytes([rng.randrange(256)])
            data[at:at + len(packed)] = packed
    elif how == "cut":
        del data[rng.randrange(len(data) // 4, len(data)):]
    elif how == "repeat":
        start = rng.randrange(len(data))
        span = data[start:start + rng.randint(16, 4096)]
        data[start:start] = span * rng.randint(1, 8)
    elif how == "timing":
        # An AVI stream's time base and length together, the likeliest way to an overflow when
        # its duration is rescaled.
        at = data.find(b"strh", rng.randrange(len(data)) if rng.random() < 0.3 else 0)
        if at < 0:
            at = data.find(b"strh")
        if at >= 0 and at + 44 <= len(data):
            for field in (24, 28, 36):
                data[at + 4 + field:at + 8 + field] = rng.choice(EXTREMES[:5]).to_bytes(
                    4, "little")
    else:
        # A stale or edited Matroska duration tag: its hours rewritten.
        at = data.find(b"00:00:0")
        if at >= 0:
            data[at:at + 2] = rng.choice([b"99", b"12", b"00", b"5:"])[:2]
    return bytes(data)


def run_reader(reader, path):
    start = time.monotonic()
    process = subprocess.Popen([reader, "--", path], stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL)
    try:
        output, _ = process.communicate(timeout=SECONDS_LIMIT)
    except subprocess.TimeoutExpired:
        process.kill()
        process.communicate()
        return {"case": "hang"}
    return {"status": process.returncode, "output": output.decode("latin-1"),
            "seconds": time.monotonic() - start}


def peak_rss(reader, path):
    process = subprocess.Popen([reader, "--", path], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        _, _, usage = os.wait4(process.pid, 0)
    finally:
        process.returncode = 0
    return usage.ru_maxrss * 1024


def ffprobe_facts(path):
    try:
        result = subprocess.run(["ffprobe", "-v", "quiet", "-print_format", "json", "-show_format",
                                 "-show_streams", path], capture_output=True, timeout=30)
        return json.loads(result.stdout or b"{}")
    except (subprocess.TimeoutExpired, json.JSONDecodeError):
        return {}


def overflowed(facts):
    for item in [facts.get("format", {})] + facts.get("streams", []):
        for key in ("duration", "duration_ts", "nb_frames", "bit_rate", "start_time", "start_pts"):
            value = str(item.get(key, ""))
            digits = value.lstrip("-").split(".")[0]
            if (value.startswith("-") and key != "start_time" and key != "start_pts") or \
                    len(digits) > 18:
                return True
    return False


def longest_seconds(facts):
    seconds = []
    for item in [facts.get("format", {})] + facts.get("streams", []):
        try:
            seconds.append(float(item.get("duration", 0)))
        except ValueError:
            pass
    return max(seconds, default=0)


def stale_tag(facts):
    try:
        segment = float(facts["format"]["duration"])
    except (KeyError, ValueError):
        return False
    for stream in facts.get("streams", []):
        tag = stream.get("tags", {}).get("DURATION")
        match = re.fullmatch(r"(\d+):(\d\d):(\d\d(?:\.\d+)?)", tag or "")
        if match and int(match[1]) * 3600 + int(match[2]) * 60 + float(match[3]) > segment + 1:
            return True
    return False


def answer_case(output):
    """The case an answer shows by itself, as a reader of an earlier build printed them."""
    lines = [line.split(" ") for line in output.splitlines()]
    kinds = [words[0] for words in lines]
    numbers = [word for words in lines[1:] for word in words[1:]]
    if any(re.fullmatch(r"-\d+", word) or re.fullmatch(r"\d{19,}", word) for word in numbers):
        return "overflow"
    for words in lines:
        if words[0] == "audio" and len(words) == 5 and words[2].isdigit() and int(words[2]) > 255:
            return "channels"
    durations = [words[1] for words in lines if words[0] in ("container", "video")] + \
        [words[4] for words in lines if words[0] == "audio" and len(words) == 5]
    if any(word.isdigit() and int(word) > 1000 * HOUR * 1_000_000 for word in durations):
        return "beyond-any-video"
    if "audio" in kinds and "video" in kinds and kinds.index("audio") < kinds.index("video"):
        return "audio-first"
    return None


def classify(reader, path):
    answer = run_reader(reader, path)
    if answer.get("case") == "hang":
        return "hang"
    if answer["status"] < 0:
        return "crash"
    if "error memory-limit" in answer["output"]:
        return "memory-limit"
    facts = ffprobe_facts(path)
    if answer["status"] == 0:
        case = answer_case(answer["output"])
        if case:
            return case
        if overflowed(facts):
            return "overflow"
        if any(int(s.get("channels", 0)) > 255 for s in facts.get("streams", [])):
            return "channels"
        if longest_seconds(facts) > 1000 * HOUR:
            return "beyond-any-video"
        if stale_tag(facts):
            return "stale-tag"
    if peak_rss(reader, path) > 100 << 20:
        return "hungry"
    return "read" if answer["status"] == 0 else "refused"


def smallest_of_each_source(files, limit):
    """Up to `limit` of (size, path), the smallest of each source clip first, then the next."""
    by_source = {}
    for size, path in sorted(files):
        by_source.setdefault(re.sub(r"-\d+(\.\w+)$", r"\1", os.path.basename(path)), []).append(
            path)
    chosen = []
    while len(chosen) < limit and any(by_source.values()):
        for paths in by_source.values():
            if paths and len(chosen) < limit:
                chosen.append(paths.pop(0))
    return chosen


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("out")
    parser.add_argument("--reader", default=os.path.join(SOURCE, "build", "dev",
                                                         "vantor-velt-probe"))
    parser.add_argument("--copies", type=int, default=3000)
    parser.add_argument("--keep", type=int, default=4)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    os.makedirs(args.out, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        clips = make_clips(work)
        kept = {}
        for clip in clips:
            if os.path.basename(clip).startswith("clean-"):
                kept.setdefault(os.path.basename(clip).split(".")[0], []).append(
                    (os.path.getsize(clip), clip))
        damaged = [c for c in clips if not os.path.basename(c).startswith("clean-")]
        copies = []
        for number in range(args.copies):
            clip = rng.choice(damaged)
            with open(clip, "rb") as file:
                data = mutate(file.read(), rng)
            name, extension = os.path.splitext(os.path.basename(clip))
            path = os.path.join(work, f"{name}-{number}{extension}")
            with open(path, "wb") as file:
                file.write(data)
            copies.append(path)
        with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
            cases = list(pool.map(lambda p: classify(args.reader, p), copies))
        tally = {}
        for path, case in zip(copies, cases):
            tally[case] = tally.get(case, 0) + 1
            kept.setdefault(case, []).append((os.path.getsize(path), path))
        for case, files in sorted(kept.items()):
            limit = args.keep if case not in ("read", "refused") else 2
            for path in smallest_of_each_source(files, limit):
                name = os.path.basename(path)
                name = name if name.startswith(case) else f"{case}-{name}"
                shutil.copy(path, os.path.join(args.out, name))
        print(", ".join(f"{case} {count}" for case, count in sorted(tally.items())))
        faults = tally.get("crash", 0) + tally.get("hang", 0)
        return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
