#!/usr/bin/python3
"""Where libx264's two-pass -b:v and ffmpeg's AAC encoder's -b:a land against what they were asked.

    bench/rate_control.py [--jobs N] [--lengths S,S,…] [--bpp B,B,…]

Encodes 320x180, 25 frames a second pictures of two kinds (a moving test picture with film-like
noise, and the same picture clean) with libx264 two-pass at a sweep of bits per pixel over a
sweep of lengths (20 s to 10 min), and prints for each the video's real average bitrate (its
packet bytes from ffprobe -show_packets over its frames' length) against the asked -b:v, with the
worst landing of each length. src/core/encoder/VideoFit.cpp's rateControlMargin() keeps these
worst landings and a safety above them. Then encodes a minute of noise and of tones with ffmpeg's
own AAC encoder at 96, 128 and 192 kbit/s and prints how far above -b:a it lands, which
encodedAudio() counts.
"""
import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile

WIDTH, HEIGHT, FPS = 320, 180, 25
PICTURES = {
    "noisy": "testsrc2=s=%dx%d:r=%d,noise=alls=24:allf=t" % (WIDTH, HEIGHT, FPS),
    "clean": "testsrc2=s=%dx%d:r=%d" % (WIDTH, HEIGHT, FPS),
}
SOUNDS = {
    "noise": "anoisesrc=a=0.2:r=48000:c=pink",
    "tones": "sine=f=440:r=48000,aformat=channel_layouts=stereo",
}


def ffmpeg(args, cwd):
    subprocess.run(["ffmpeg", "-v", "error", "-nostdin", "-y"] + args, check=True, cwd=cwd,
                   stdout=subprocess.DEVNULL)


def stream_bytes(path, kind):
    out = subprocess.run(["ffprobe", "-v", "error", "-select_streams", kind, "-show_entries",
                          "packet=size", "-of", "json", path], check=True, capture_output=True,
                         text=True).stdout
    sizes = [int(p["size"]) for p in json.loads(out)["packets"]]
    return sum(sizes), len(sizes)


def two_pass(work, picture, seconds, bpp):
    bitrate = round(bpp * WIDTH * HEIGHT * FPS)
    tag = "%s-%d-%g" % (picture, seconds, bpp)
    source = ["-f", "lavfi", "-i", PICTURES[picture], "-t", str(seconds)]
    common = ["-c:v", "libx264", "-preset", "medium", "-threads", "2", "-b:v", str(bitrate),
              "-pix_fmt", "yuv420p", "-passlogfile", tag]
    ffmpeg(source + common + ["-pass", "1", "-an", "-f", "null", "-"], work)
    out = tag + ".mkv"
    ffmpeg(source + common + ["-pass", "2", out], work)
    size, frames = stream_bytes(os.path.join(work, out), "v")
    os.remove(os.path.join(work, out))
    real = size * 8 / (frames / FPS)
    return picture, seconds, bpp, bitrate, real / bitrate - 1


def aac(work, sound, kbps):
    out = "aac-%s-%d.mka" % (sound, kbps)
    ffmpeg(["-f", "lavfi", "-i", SOUNDS[sound], "-t", "60", "-c:a", "aac", "-b:a",
            "%dk" % kbps, out], work)
    size, packets = stream_bytes(os.path.join(work, out), "a")
    seconds = packets * 1024 / 48000
    return sound, kbps, size * 8 / seconds / (kbps * 1000) - 1


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--lengths", default="20,40,90,240,600")
    parser.add_argument("--bpp", default="0.02,0.05,0.1,0.2,0.5")
    options = parser.parse_args()
    lengths = [int(s) for s in options.lengths.split(",")]
    bpps = [float(b) for b in options.bpp.split(",")]
    runs = [(p, s, b) for s in sorted(lengths, reverse=True) for b in bpps for p in PICTURES]
    with tempfile.TemporaryDirectory(prefix="rate-control-") as work, \
            concurrent.futures.ThreadPoolExecutor(options.jobs) as pool:
        landings = list(pool.map(lambda r: two_pass(work, *r), runs))
        sounds = list(pool.map(lambda r: aac(work, *r),
                               [(s, k) for s in SOUNDS for k in (96, 128, 192)]))
    print("libx264 two-pass, %dx%d at %d frames a second: the real bitrate against -b:v" % (
        WIDTH, HEIGHT, FPS))
    print("%-6s %6s %6s %9s %9s" % ("picture", "s", "bpp", "-b:v", "landing"))
    for picture, seconds, bpp, bitrate, landing in sorted(landings, key=lambda r: r[1:3]):
        print("%-6s %6d %6g %9d %+8.3f%%" % (picture, seconds, bpp, bitrate, 100 * landing))
    print("\nthe worst of each length")
    for seconds in sorted(lengths):
        worst = max(landings, key=lambda r: r[4] if r[1] == seconds else -1)
        print("%6d s: %+.3f%% (%s at %g bits a pixel)" % (
            seconds, 100 * worst[4], worst[0], worst[2]))
    print("\nffmpeg's AAC encoder, a minute: the real bitrate against -b:a")
    for sound, kbps, above in sounds:
        print("%-6s %4dk %+7.3f%%" % (sound, kbps, 100 * above))
    return 0


if __name__ == "__main__":
    sys.exit(main())
