#!/usr/bin/python3
"""Two builds of the program on random command lines.

The software core's program against the x87 core's: the same --results,
messages and exit codes every time; the same PNG and SVG; --table lines
differing only where fsin, fcos or f2xm1 round their last bit otherwise
(counted: a few in a thousand).

With --same, two builds of one core (the software core on x86 and on
ARM64): every output the same, --table and --sound included.

    core_compare.py [--same] PROGRAM OTHER-PROGRAM [COMMAND-LINES]

A program may be a command ("qemu-aarch64 -L / build-arm64/app/grafici").
"""
import os
import random
import shlex
import subprocess
import sys
import tempfile

arguments = sys.argv[1:]
same = arguments[:1] == ["--same"]
if same:
    arguments = arguments[1:]
x87, software = shlex.split(arguments[0]), shlex.split(arguments[1])
count = int(arguments[2]) if len(arguments) > 2 else 1000
rnd = random.Random(20270103)
env = dict(os.environ, LC_ALL="C.UTF-8", QT_QPA_PLATFORM="offscreen")


def number():
    k = rnd.random()
    if k < 0.5:
        return f"{rnd.uniform(-10, 10):.{rnd.randint(0, 6)}f}"
    if k < 0.8:
        return f"{rnd.uniform(-1, 1):.3f}E{rnd.randint(-30, 30)}"
    if k < 0.95:
        return str(rnd.randint(-100, 100))
    return rnd.choice(["", "x", "1e5000", "-0", "1,5", "3E-4940"])


def run(program, args):
    done = subprocess.run(program + args, capture_output=True, env=env, timeout=120)
    return done.returncode, done.stdout, done.stderr


results_differing = table_lines = table_differing = images = images_differing = 0
shown = 0
with tempfile.TemporaryDirectory() as folder:
    for i in range(count):
        args = ["--curve", str(rnd.randint(1, 4)), "--a", number(), "--b", number()]
        for c in "pqrwLM":
            if rnd.random() < 0.7:
                args += [f"--{c}", number()]
        a, b = run(x87, ["--results"] + args), run(software, ["--results"] + args)
        if a != b:
            results_differing += 1
            if shown < 5:
                shown += 1
                print("--results differ:", args, a, b)
        if i % 5 == 0:
            ta = run(x87, ["--table", "-"] + args)[1].splitlines()
            tb = run(software, ["--table", "-"] + args)[1].splitlines()
            table_lines += max(len(ta), len(tb))
            table_differing += sum(1 for p, q in zip(ta, tb) if p != q) + abs(len(ta) - len(tb))
        if same and i % 25 == 0 and a[0] == 0:
            sa = run(x87, ["--sound", "-", "--sound-seconds", "1.5"] + args)
            sb = run(software, ["--sound", "-", "--sound-seconds", "1.5"] + args)
            images += 1
            if sa != sb:
                images_differing += 1
                print("--sound differs:", args)
        if i % 25 == 0 and a[0] == 0:
            for suffix in ("png", "svg"):
                pa, pb = os.path.join(folder, "a." + suffix), os.path.join(folder, "b." + suffix)
                run(x87, ["--export", pa] + args)
                run(software, ["--export", pb] + args)
                images += 1
                with open(pa, "rb") as fa, open(pb, "rb") as fb:
                    if fa.read() != fb.read():
                        images_differing += 1
                        if shown < 5:
                            shown += 1
                            print(f"--export .{suffix} differs:", args)

print(f"{count} command lines: --results differ in {results_differing}; "
      f"--table lines differ in {table_differing} of {table_lines}; "
      f"{'images and sounds' if same else 'images'} differ in {images_differing} of {images}")
allowed = 0 if same else table_lines // 100
ok = results_differing == 0 and images_differing == 0 and table_differing <= allowed
print(f"{count - results_differing} passed, {results_differing + (0 if ok else 1)} failed")
sys.exit(0 if ok else 1)
