#!/usr/bin/python3
"""The bytes ffmpeg's muxers add to the streams, fitted into src/core/encoder/ContainerTable.cpp.

    bench/container_overhead.py [--work DIR] [--jobs N] [--no-write] [--check] [--refit]

Encodes short elementary streams once (libx264 at several bitrates and 23.976, 25, 30 and 60
frames a second, VP9 for WebM, AAC, MP3, AC-3 and Opus audio), cuts them with `-c copy` to a sweep
of lengths, with each audio codec alone and with AAC, MP3 and AC-3 together (the cuts in MP4,
whose time base keeps each frame's exact time as an encoder writing the container has it), remuxes
each cut with `-c copy` into every container and measures the file's size less the streams'
packet bytes (ffprobe -show_packets on the cut; for AVI on the file itself, whose H.264 the remux
turns into Annex B). Fits, per container, a fixed part, a part a video frame, a part an audio
packet of each codec, a part a second, and for MP4 and MOV a part a chunk and a part a change of
the chunks' length; for MPEG-TS and M2TS the packetisation and its tables are computed as the
engine computes them (TransportPackets.cpp) and only what they leave is fitted. An upper fit: the
parts that grow with the file are scaled so that no file of 30 s and more goes above it, then the
fixed part is raised so that no shorter one does. --refit fits the measurements a run kept in
--work again.

Writes the table with the date and ffmpeg's version (unless --no-write) and prints each
container's coefficients and worst errors. With --check it also remuxes 10- and 45-minute files
(the 3-minute streams looped with -stream_loop) at a low and a high bitrate and prints the
table's prediction against the real container bytes.
"""
import argparse
import concurrent.futures
import datetime
import json
import math
import os
import subprocess
import sys
import tempfile
import textwrap

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_DIR = os.path.dirname(HERE)
TABLE = os.path.join(SOURCE_DIR, "src", "core", "encoder", "ContainerTable.cpp")

SOURCE_SECONDS = 180
LENGTHS = [4, 12, 30, 75, 180]
FPS = {"23.976": "24000/1001", "25": "25", "30": "30", "60": "60"}
VIDEO_KBPS = [120, 900, 4000]
SIZE = "320x180"
# Each audio codec as an encoder makes it: the encoder, its options, its extension.
AUDIO = {
    "aac": ["-c:a", "aac", "-b:a", "128k", "-ar", "48000", "-ac", "2"],
    "mp3": ["-c:a", "libmp3lame", "-b:a", "160k", "-ar", "48000", "-ac", "2"],
    "ac3": ["-c:a", "ac3", "-b:a", "384k", "-ar", "48000", "-ac", "6"],
    "opus": ["-c:a", "libopus", "-b:a", "96k", "-ar", "48000", "-ac", "2"],
}
# The containers, their muxer's options, and the audio each takes.
CONTAINERS = {
    "mkv": (["-f", "matroska"], ["aac", "mp3", "ac3", "opus"]),
    "webm": (["-f", "webm"], ["opus"]),
    "mp4": (["-f", "mp4"], ["aac", "mp3", "ac3", "opus"]),
    "mov": (["-f", "mov"], ["aac", "mp3", "ac3"]),
    # AVI takes H.264 in Annex B form only, as an encoder writing AVI makes it.
    "avi": (["-bsf:v", "h264_mp4toannexb", "-f", "avi"], ["mp3", "ac3", "aac"]),
    "ts": (["-f", "mpegts"], ["aac", "mp3", "ac3", "opus"]),
    "m2ts": (["-f", "mpegts", "-mpegts_m2ts_mode", "1"], ["aac", "mp3", "ac3", "opus"]),
}
FIRST_RIFF = 1024 ** 3  # AVI goes on in OpenDML's parts beyond it
TABLE_ORDER = ["mkv", "webm", "mp4", "mov", "avi", "ts", "m2ts"]
ENUM = {"mkv": "Matroska", "webm": "WebM", "mp4": "Mp4", "mov": "Mov", "avi": "Avi",
        "ts": "MpegTs", "m2ts": "M2ts"}

# ffmpeg's mpegts muxer as the engine models it (TransportPackets.cpp keeps the same numbers).
TS_PAYLOAD = 184
TS_PES_PAYLOAD_SIZE = 2930
TS_VIDEO_PES_HEADER = 27   # start code, length, flags, PTS and DTS, and the PCR
TS_AUDIO_PES_HEADER = 16   # PTS alone, and the random access flag
TS_VIDEO_SPREAD = 1.0      # a video frame's size taken as even over [0, 2 × mean]
TS_PAT_SECONDS = 0.1       # PAT and PMT again at the first video frame after 0.1 s, SDT 0.5 s
TS_SDT_SECONDS = 0.5
FRAMINGS = ["aac", "mp3", "ac3", "opus"]  # and "other", the dearest of them


def ts_audio_header(codec, frame_bytes):
    if codec in ("mp3", "ac3"):
        return 0
    if codec == "opus":
        return 2 + math.floor(frame_bytes / 255) + 1
    return 7  # ADTS


def ts_longest_seconds(codec):
    return 0.1 if codec == "opus" else 0.35


def run(args):
    subprocess.run(["ffmpeg", "-v", "error", "-nostdin", "-y"] + args, check=True)


def packets(path):
    """Each stream's (bytes, packets), video first then audio, from ffprobe -show_packets."""
    out = subprocess.run(["ffprobe", "-v", "error", "-show_entries",
                          "packet=stream_index,size:stream=index,codec_type", "-of", "json", path],
                         check=True, capture_output=True, text=True).stdout
    data = json.loads(out)
    kinds = {s["index"]: s["codec_type"] for s in data["streams"]}
    sums = {}
    for p in data["packets"]:
        b, n = sums.get(p["stream_index"], (0, 0))
        sums[p["stream_index"]] = (b + int(p["size"]), n + 1)
    video = [sums.get(i, (0, 0)) for i in sorted(kinds) if kinds[i] == "video"]
    audio = [sums.get(i, (0, 0)) for i in sorted(kinds) if kinds[i] == "audio"]
    return video[0], audio


def make_sources(work, jobs):
    """The elementary streams, each once: (name, path, kind)."""
    tasks = {}
    noise = "nullsrc=s=%s:r=%s,geq=lum='random(1)*255':cb=128:cr=128"
    for fps_name, rate in FPS.items():
        for kbps in VIDEO_KBPS:
            name = "h264-%s-%d" % (fps_name, kbps)
            tasks[name] = ["-f", "lavfi", "-i", noise % (SIZE, rate), "-t", str(SOURCE_SECONDS),
                           "-c:v", "libx264", "-preset", "veryfast", "-threads", "2",
                           "-b:v", "%dk" % kbps, "-pix_fmt", "yuv420p",
                           os.path.join(work, name + ".mp4")]
    for kbps in VIDEO_KBPS[:2]:
        name = "vp9-25-%d" % kbps
        tasks[name] = ["-f", "lavfi", "-i", noise % (SIZE, "25"), "-t", str(SOURCE_SECONDS),
                       "-c:v", "libvpx-vp9", "-deadline", "realtime", "-cpu-used", "8",
                       "-threads", "2", "-b:v", "%dk" % kbps, "-pix_fmt", "yuv420p",
                       os.path.join(work, name + ".mp4")]
    for codec, options in AUDIO.items():
        tasks[codec] = ["-f", "lavfi", "-i", "anoisesrc=a=0.3:r=48000:d=%d" % SOURCE_SECONDS]
        tasks[codec] += options + [os.path.join(work, codec + ".mp4")]
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for name in list(tasks):
            if os.path.exists(tasks[name][-1]):
                del tasks[name]
        list(pool.map(run, tasks.values()))


def remux_case(work, video, audio, seconds, container, loop=False):
    """One file: the cut's packet bytes and the container's file size."""
    tag = "%s-%s-%s-%s" % (video, audio or "none", seconds, container)
    cut = os.path.join(work, "cut-" + tag + ".mp4")
    inputs = (["-stream_loop", "-1"] if loop else []) + ["-i", os.path.join(work, video + ".mp4")]
    if audio:
        inputs += (["-stream_loop", "-1"] if loop else []) + [
            "-i", os.path.join(work, audio.split("+")[0] + ".mp4")]
    codecs = audio.split("+") if audio else []
    for codec in codecs[1:]:
        inputs += (["-stream_loop", "-1"] if loop else []) + [
            "-i", os.path.join(work, codec + ".mp4")]
    maps = ["-map", "0:v"] + sum((["-map", "%d:a" % (i + 1)] for i in range(len(codecs))), [])
    run(inputs + maps + ["-t", str(seconds), "-c", "copy", "-f", "mp4", cut])
    (vbytes, vpackets), audio_streams = packets(cut)
    out = os.path.join(work, "out-" + tag + "." + container)
    # AVI keeps no times, only the frame rate: without it given, the remux takes the cut's time
    # base and writes an empty chunk beside every frame, which an encoder writing AVI does not.
    rate = ["-r", FPS[video.split("-")[1]]] if container == "avi" else []
    run(["-i", cut, "-map", "0", "-c", "copy"] + rate + CONTAINERS[container][0] + [out])
    size = os.path.getsize(out)
    if container == "avi":
        # The remux turns the cut's H.264 into Annex B, with start codes and parameter sets that
        # an encoder writing AVI puts in its frames itself: the frames as the file holds them.
        (vbytes, vpackets), _ = packets(out)
    os.remove(cut)
    os.remove(out)
    return {"container": container, "video": video, "audio": audio, "seconds": seconds,
            "video_bytes": vbytes, "video_packets": vpackets,
            "audio_streams": audio_streams, "size": size}


def cases():
    for container, (_, codecs) in CONTAINERS.items():
        videos = ["vp9-25-%d" % k for k in VIDEO_KBPS[:2]] if container == "webm" else [
            "h264-%s-%d" % (f, k) for f in FPS for k in VIDEO_KBPS]
        for video in videos:
            # Each codec alone, and the three most files carry together.
            together = ["aac+mp3+ac3"] if container != "webm" else []
            for audio in [None] + codecs + together:
                for seconds in LENGTHS:
                    yield video, audio, seconds, container


# --- the model, as ContainerModel.cpp computes it ---------------------------------------------

def expected_packets(mean_bytes, spread):
    """Transport packets a PES of `mean_bytes` on average takes, its size even over a spread."""
    if mean_bytes <= 0:
        return 0.0
    if spread <= 0:
        return math.ceil(mean_bytes / TS_PAYLOAD)
    low = mean_bytes * (1 - spread)
    high = mean_bytes * (1 + spread)

    def area(x):  # the integral of ceil(t / 184) from 0 to x
        whole = math.floor(x / TS_PAYLOAD)
        rest = x - whole * TS_PAYLOAD
        return TS_PAYLOAD * whole * (whole + 1) / 2 + (whole + 1) * rest

    return (area(high) - area(low)) / (high - low)


def audio_frames_a_pes(frame_bytes, frame_seconds, longest):
    by_size = max(1, math.floor(TS_PES_PAYLOAD_SIZE / frame_bytes)) if frame_bytes > 0 else 1
    if frame_seconds <= 0:
        return by_size
    return min(by_size, max(1, math.ceil(longest / frame_seconds - 1e-9)))


def ts_tables(seconds, frames):
    """PAT, PMT and SDT: each again at the first video frame after its period."""
    fps = frames / seconds if seconds > 0 and frames > 0 else 0
    def per_second(period):
        # The frame rate comes from the frames over the length: near enough to its own.
        return fps / max(1, math.ceil(period * fps - 0.05)) if fps else 1 / period
    return seconds * (2 * per_second(TS_PAT_SECONDS) + per_second(TS_SDT_SECONDS))


def ts_packets(case, video_extra, video_spread):
    """The transport packets of the streams' PES and tables, as the engine counts them."""
    total = ts_tables(case["seconds"], case["video_packets"])
    frames = case["video_packets"]
    if frames:
        mean = case["video_bytes"] / frames + video_extra + TS_VIDEO_PES_HEADER
        total += frames * expected_packets(mean, video_spread)
    for codec, (abytes, apackets) in zip(codecs_of(case), case["audio_streams"]):
        if not apackets:
            continue
        payload = abytes / apackets
        frame = payload + ts_audio_header(codec, payload)
        per = audio_frames_a_pes(frame, case["seconds"] / apackets, ts_longest_seconds(codec))
        # Audio PES hardly differ in size: each takes its mean's packets.
        total += apackets / per * math.ceil((per * frame + TS_AUDIO_PES_HEADER) / TS_PAYLOAD)
    return total


def ts_bytes(case, packet, video_extra, video_spread):
    """What the PES and their packets add to the streams' own bytes."""
    return ts_packets(case, video_extra, video_spread) * packet - case["video_bytes"] - sum(
        b for b, _ in case["audio_streams"])


def overhead(case):
    return case["size"] - case["video_bytes"] - sum(b for b, _ in case["audio_streams"])


def codecs_of(case):
    """Each audio stream's codec, in the file's order."""
    return case["audio"].split("+") if case["audio"] else []


def terms_of(container, case):
    """The terms a container's fit takes: WebM's VP9 streams are all at 25 frames a second, so
    its frames and its seconds cannot be told apart: its part a second goes to its frames. Only
    MP4's and MOV's tables count chunks."""
    values = terms(case)
    if container == "webm":
        values[-3] = 0.0
    if container not in ("mp4", "mov"):
        values[-2:] = [0.0, 0.0]
    return values


def chunks(case):
    """The runs of one stream's packets between the others' in a file interleaved by time (MP4's
    chunks), and how often a stream's run length changes from one run to the next (MP4's
    sample-to-chunk entries), as ContainerModel.cpp counts them."""
    counts = [case["video_packets"]] + [n for _, n in case["audio_streams"]]
    runs = changes = 0.0
    for n in counts:
        others = sum(counts) - n
        if n <= 0 or others <= 0:
            continue
        stream_runs = n * min(1.0, others / n)
        runs += stream_runs
        length = n / others  # packets a run, on average
        if length > 1:
            part = length - math.floor(length)
            changes += 2 * stream_runs * min(part, 1 - part)
    return runs, changes


def terms(case):
    """Fixed, video frames, the audio packets of each framing, seconds, chunks and the changes
    of their length."""
    audio = [0.0] * len(FRAMINGS)
    for codec, (_, n) in zip(codecs_of(case), case["audio_streams"]):
        audio[FRAMINGS.index(codec)] += n
    return [1.0, case["video_packets"]] + audio + [case["seconds"]] + list(chunks(case))


def solve(rows, targets):
    """Least squares by the normal equations, with terms that come out negative dropped."""
    active = list(range(len(rows[0])))
    while True:
        n = len(active)
        a = [[sum(r[i] * r[j] for r in rows) for j in active] for i in active]
        b = [sum(r[i] * t for r, t in zip(rows, targets)) for i in active]
        for col in range(n):  # Gauss-Jordan with partial pivoting
            pivot = max(range(col, n), key=lambda k: abs(a[k][col]))
            a[col], a[pivot], b[col], b[pivot] = a[pivot], a[col], b[pivot], b[col]
            if abs(a[col][col]) < 1e-12:
                continue
            for k in range(n):
                if k != col:
                    f = a[k][col] / a[col][col]
                    a[k] = [x - f * y for x, y in zip(a[k], a[col])]
                    b[k] -= f * b[col]
        x = [b[i] / a[i][i] if abs(a[i][i]) > 1e-12 else 0.0 for i in range(n)]
        negative = [active[i] for i in range(n) if x[i] < 0 and active[i] != 0]
        if not negative:
            full = [0.0] * len(rows[0])
            for i, v in zip(active, x):
                full[i] = v
            return full
        active.remove(negative[0])


def fit(container, rows_of):
    rows = rows_of[container]
    transport = container in ("ts", "m2ts")
    packet = 192 if container == "m2ts" else 188
    best = None
    grid = [(e, TS_VIDEO_SPREAD) for e in range(0, 42, 2)] if transport else [(0, 0)]
    for video_extra, video_spread in grid:
        # What the packetisation leaves: the PES headers and extras sit inside it.
        targets = [overhead(c) - (ts_bytes(c, packet, video_extra, video_spread)
                                  if transport else 0) for c in rows]
        if transport:  # the audio's part is inside the packetisation
            fixed, frame, second = solve([[1.0, c["video_packets"], c["seconds"]] for c in rows],
                                         targets)
            coefficients = [fixed, frame] + [0.0] * len(FRAMINGS) + [second, 0.0, 0.0]
        else:
            coefficients = solve([terms_of(container, c) for c in rows], targets)
        error = sum((t - dot(coefficients, terms(c))) ** 2 for t, c in zip(targets, rows))
        if best is None or error < best[0]:
            best = (error, (video_extra, video_spread), coefficients, targets)
    _, (video_extra, video_spread), coefficients, targets = best
    # An upper fit: the parts that grow with the file scaled so that no file of 30 s and more
    # goes above it, then the fixed part raised for the shorter ones.
    fixed = coefficients[0]
    growing = [0.0] + coefficients[1:]
    scale = max([1.0] + [(t - fixed) / dot(growing, terms(c)) for t, c in zip(targets, rows)
                         if c["seconds"] >= 30 and dot(growing, terms(c)) > 0])
    coefficients = [fixed] + [k * scale for k in coefficients[1:]]
    if transport:  # what the packetisation leaves is small: raise the part a frame instead
        coefficients[1] += max([0.0] + [(t - dot(coefficients, terms(c))) / c["video_packets"]
                                        for t, c in zip(targets, rows) if c["seconds"] >= 30])
    above = max(t - dot(coefficients, terms(c)) for t, c in zip(targets, rows))
    coefficients[0] += max(0.0, above)
    # A codec the container was not measured with, or not known, counts as the dearest.
    audio = dict((f, a) for a, f in zip(coefficients[2:2 + len(FRAMINGS)], FRAMINGS)
                 if f in CONTAINERS[container][1])
    if container in ("mp4", "mov"):
        # The measured MP3 (48 kHz) has frames of one size, which MP4 keeps in one number; at
        # 44.1 kHz the padding byte makes them differ and each takes its entry, as AAC's do.
        audio["mp3"] = max(audio["mp3"], audio["aac"])
    other = max(audio.values())
    return {"fixed": coefficients[0], "video_frame": coefficients[1],
            "audio_packet": dict([(f, audio.get(f, other)) for f in FRAMINGS], other=other),
            "second": coefficients[-3], "chunk": coefficients[-2], "change": coefficients[-1],
            "video_extra": video_extra, "video_spread": video_spread}


def dot(coefficients, values):
    return sum(k * x for k, x in zip(coefficients, values))


def predict(container, table, case):
    c = table[container]
    p = c["fixed"] + c["video_frame"] * case["video_packets"] + c["second"] * case["seconds"]
    p += sum(c["audio_packet"][codec] * n
             for codec, (_, n) in zip(codecs_of(case), case["audio_streams"]))
    runs, changes = chunks(case)
    p += c["chunk"] * runs + c["change"] * changes
    if container in ("ts", "m2ts"):
        packet = 192 if container == "m2ts" else 188
        p += ts_bytes(case, packet, c["video_extra"], c["video_spread"])
    total = p + case["video_bytes"] + sum(b for b, _ in case["audio_streams"])
    if container == "avi" and total > FIRST_RIFF:  # as ContainerModel.cpp counts OpenDML's parts
        p += (p - c["fixed"]) * (total - FIRST_RIFF) / total
    return p


def write_table(table, version):
    about = (
        "The bytes each of ffmpeg's muxers added to streams remuxed with -c copy, fitted over "
        "libx264 and VP9 video at %s of %s kbit/s and %s frames a second, AAC, MP3, AC-3 and "
        "Opus audio, %s seconds long. An upper fit: the parts that grow with the file scaled so "
        "that no file of 30 s and more went above it, the fixed part raised so that no shorter "
        "one did. For MPEG-TS and M2TS the packetisation and its tables are computed "
        "(TransportPackets.cpp) and the table holds what they leave: the bytes each video frame "
        "brings into its PES besides its own (access unit delimiter, parameter sets) and what "
        "else a frame or the file costs. Review it like code: run the bench again when ffmpeg's "
        "muxers change." % (SIZE, ", ".join(str(k) for k in VIDEO_KBPS), ", ".join(FPS),
                            ", ".join(str(s) for s in LENGTHS)))
    lines = ["// Generated by bench/container_overhead.py on %s with" % datetime.date.today(),
             "// %s." % version]
    lines += ["// " + line for line in textwrap.wrap(about, 96)]
    lines += [
        "",
        '#include "core/encoder/ContainerTable.h"',
        "",
        "const ContainerCoefficients& containerCoefficients(Container container)",
        "{",
        "    // fixed, a video frame, a second, an audio packet of AAC, MP3, AC-3, Opus and any",
        "    // other, a chunk, a change of the chunks' length, the bytes a video frame brings into",
        "    // its PES",
        "    static const std::array<ContainerCoefficients, 7> table{{",
    ]
    for key in TABLE_ORDER:
        c = table[key]
        audio = ", ".join("%.2f" % c["audio_packet"][f] for f in FRAMINGS + ["other"])
        lines.append("        {%.0f, %.2f, %.1f, {%s}, %.2f, %.2f, %d},  // %s" % (
            math.ceil(c["fixed"]), c["video_frame"], c["second"], audio, c["chunk"],
            c["change"], c["video_extra"], ENUM[key]))
    lines += [
        "    }};",
        "    return table.at(static_cast<std::size_t>(container));",
        "}",
        "",
    ]
    with open(TABLE, "w") as f:
        f.write("\n".join(lines))


def check(work, table, jobs):
    """10- and 45-minute files at a low and a high bitrate against the table."""
    runs = []
    for container in ["mkv", "mp4", "avi", "ts", "m2ts"]:
        audio = {"avi": "mp3", "ts": "ac3", "m2ts": "ac3"}.get(container, "aac")
        for video in ["h264-25-120", "h264-23.976-4000"]:
            for seconds in [600, 2700]:
                runs.append((video, audio, seconds, container))
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        results = list(pool.map(lambda r: remux_case(work, *r, loop=True), runs))
    print("\n%-5s %-17s %5s %6s %12s %12s %8s" % (
        "cont", "video", "audio", "s", "measured", "model", "error"))
    for case in results:
        measured = overhead(case)
        model = predict(case["container"], table, case)
        print("%-5s %-17s %5s %6d %12d %12.0f %+7.2f%% (of the file %+.4f%%)" % (
            case["container"], case["video"], case["audio"], case["seconds"], measured, model,
            100 * (model - measured) / measured, 100 * (model - measured) / case["size"]))
    return results


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--work", help="folder for the streams (kept between runs)")
    parser.add_argument("--jobs", type=int, default=6)
    parser.add_argument("--no-write", action="store_true")
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--refit", action="store_true",
                        help="fit the measurements the last run kept in --work again")
    options = parser.parse_args()
    # Without --work the streams go into a folder removed at the end.
    scratch = None if options.work else tempfile.TemporaryDirectory(prefix="container-overhead-")
    work = options.work or scratch.name
    os.makedirs(work, exist_ok=True)
    version = subprocess.run(["ffmpeg", "-version"], capture_output=True,
                             text=True).stdout.splitlines()[0]
    measured = os.path.join(work, "measured.json")
    if options.refit:
        with open(measured) as f:
            results = json.load(f)
    else:
        make_sources(work, options.jobs)
        with concurrent.futures.ThreadPoolExecutor(options.jobs) as pool:
            results = list(pool.map(lambda c: remux_case(work, *c), cases()))
        with open(measured, "w") as f:
            json.dump(results, f)
    rows_of = {}
    for case in results:
        rows_of.setdefault(case["container"], []).append(case)
    table = {key: fit(key, rows_of) for key in TABLE_ORDER}
    print("%-5s %7s %7s %7s %27s %5s %11s %11s" % (
        "cont", "fixed", "v.frame", "second", "a packet: aac mp3 ac3 opus", "vPES",
        "most over", "most under"))
    for key in TABLE_ORDER:
        c = table[key]
        errors = [predict(key, table, case) - overhead(case) for case in rows_of[key]]
        print("%-5s %7.0f %7.2f %7.1f %27s %5d %+10.0f B %+10.0f B" % (
            key, c["fixed"], c["video_frame"], c["second"],
            " ".join("%6.2f" % c["audio_packet"][f] for f in FRAMINGS), c["video_extra"],
            max(errors), min(errors)))
    if not options.no_write:
        write_table(table, version)
        print("wrote", os.path.relpath(TABLE, SOURCE_DIR))
    if options.check:
        check(work, table, options.jobs)
    return 0


if __name__ == "__main__":
    sys.exit(main())
