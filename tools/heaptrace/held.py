#!/usr/bin/env python3
"""Names the call stacks whose heap blocks pile up over a soak traced with HEAP_TRACE_DIR.

Reads the tracer's folder (tools/heaptrace/HeapTrace.cpp): one <reading>.blocks file a heap
sample, each line a live block made after the first sample (<generation> <stack> <bytes>), and the
stacks file. A block made in round g and still alive at the last sample is held; a stack that
keeps blocks from many rounds is what makes the heap grow. For each such stack it prints the bytes
it held at every sample and its frames, our own code's with file and line.

Usage: tools/heaptrace/held.py <folder> [--from <seconds>] [--top <n>] [--all-sizes]
  --from: only blocks made after the sample taken at or after that time (default 60, the soak's
          settling time)
"""
import argparse
import collections
import os
import re
import subprocess
import sys


def readings(folder):
    names = [f[: -len(".blocks")] for f in os.listdir(folder) if f.endswith(".blocks")]
    return sorted(names, key=lambda n: float(n) if re.fullmatch(r"[0-9.]+", n) else 0.0)


def read_blocks(path):
    out = []
    with open(path) as f:
        for line in f:
            g, s, b = line.split()
            out.append((int(g), int(s), int(b)))
    return out


def read_stacks(path):
    stacks = {}
    with open(path) as f:
        for line in f:
            parts = line.split()
            frames = []
            for p in parts[1:]:
                file, offset, symbol = p.rsplit(":", 2)
                frames.append((file, int(offset, 16), symbol))
            stacks[int(parts[0])] = frames
    return stacks


def where(file, offset, cache={}):
    """file:line and function of an offset in one of our own binaries (the system's carry no
    line tables), or None."""
    key = (file, offset)
    if key in cache:
        return cache[key]
    text = None
    if not file.startswith(("/lib", "/usr")) and os.path.exists(file):
        try:
            lines = subprocess.run(
                ["addr2line", "-f", "-C", "-e", file, hex(offset)],
                capture_output=True, text=True, check=False).stdout.splitlines()
            if len(lines) >= 2 and not lines[0].startswith("??"):
                text = "%s  %s" % (lines[0][:100], os.path.relpath(lines[1]) if lines[1][0] == "/" else lines[1])
        except OSError:
            pass
    cache[key] = text
    return text


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--from", dest="start", type=float, default=60.0)
    parser.add_argument("--top", type=int, default=8)
    parser.add_argument("--all-sizes", action="store_true",
                        help="count large blocks too (by default only those under 128 kB, the "
                             "small blocks the soak judges)")
    args = parser.parse_args()

    names = readings(args.folder)
    if len(names) < 3:
        sys.exit("held: fewer than three readings in %s" % args.folder)
    stacks = read_stacks(os.path.join(args.folder, "stacks"))
    # generation g: made after reading g-1 (reading 0 is the first)
    first = next((i for i, n in enumerate(names) if float(n) >= args.start), len(names) - 2)
    per_reading = []
    for n in names:
        held = collections.defaultdict(lambda: [0, 0, set()])
        for g, s, b in read_blocks(os.path.join(args.folder, n + ".blocks")):
            if g > first and (args.all_sizes or b < 131072):
                h = held[s]
                h[0] += b
                h[1] += 1
                h[2].add(g)
        per_reading.append(held)

    # A block is held when it outlived the two readings after the one it was made before: a
    # buffer replaced every round is not, a block kept for good is.
    survivors = collections.defaultdict(lambda: [0, 0, set()])
    for g, s, b in read_blocks(os.path.join(args.folder, names[-1] + ".blocks")):
        if first < g <= len(names) - 3 and (args.all_sizes or b < 131072):
            h = survivors[s]
            h[0] += b
            h[1] += 1
            h[2].add(g)
    judged = len(names) - 3 - first
    print("held: %d readings, %s s to %s s; blocks made after reading %d (%s s), at least two "
          "readings before the last, and still alive at it: %d bytes in %d blocks from %d stacks"
          % (len(names), names[0], names[-1], first, names[first],
             sum(h[0] for h in survivors.values()), sum(h[1] for h in survivors.values()),
             len(survivors)))
    print("  bytes made after reading %d and alive, at each reading: " % first + " ".join(
        "%s:%d" % (names[i], sum(h[0] for h in per_reading[i].values()))
        for i in range(first, len(names))))
    # what piles up first: blocks from the most rounds, then the most bytes
    ranked = sorted(survivors.items(), key=lambda kv: (-len(kv[1][2]), -kv[1][0]))
    for s, (bytes_, count, gens) in ranked[: args.top]:
        print()
        print("stack %d: %d bytes in %d blocks, made in %d of the %d rounds that could leave one"
              % (s, bytes_, count, len(gens), judged))
        print("  bytes of the stack made after reading %d and alive, at each reading: " % first +
              " ".join("%s:%d" % (names[i], per_reading[i][s][0] if s in per_reading[i] else 0)
                       for i in range(first, len(names))))
        for file, offset, symbol in stacks.get(s, []):
            ours = where(file, offset)
            print("    " + (ours if ours else "%s %s+0x%x" % (symbol, os.path.basename(file), offset)))


if __name__ == "__main__":
    main()
