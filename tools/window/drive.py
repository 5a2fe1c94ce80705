#!/usr/bin/env python3
"""Plays stage 1 in a real game window on an X display with a scripted mouse (xdotool):
home -> Play -> the first line of the shipped stage-1 solution -> the clear panel.

usage: drive.py BINARY WIDTHxHEIGHT WORKDIR   (DISPLAY must name a running X server)
The click points come from a headless run of the same size (the report's "view"), the line
from assets/solutions/stage001.json in world units, converted through the stage's camera.
Exit 0 when the windowed run's report shows stage 1 cleared with its clear panel up."""
import json
import os
import subprocess
import sys
import time

binary, size, work = sys.argv[1], sys.argv[2], sys.argv[3]
root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
w, h = (int(v) for v in size.split("x"))


def headless_view(*args):
    out = subprocess.run([binary, "--headless", "--size", size, "--data-dir", os.path.join(work, "probe")] + list(args) +
                         ["--report", "-"], check=True, capture_output=True, text=True, timeout=60).stdout
    return json.loads(out)["view"]


def xdo(*args):
    subprocess.run(["xdotool"] + [str(a) for a in args], check=True, timeout=10)


home = headless_view("--frames", "30")
stage = headless_view("--stage", "1", "--frames", "2")
play = home["buttons"]["PlayButton"]
cam, scr = stage["camera"], stage["screen"]
ppu = scr["h"] / (2 * cam["orthographicSize"])


def to_window(p):
    return (round(scr["x"] + scr["w"] / 2 + (p["x"] - cam["x"]) * ppu),
            round(scr["y"] + scr["h"] / 2 - (p["y"] - cam["y"]) * ppu))


solution = json.load(open(os.path.join(root, "assets", "solutions", "stage001.json")))
drag = next(i for i in solution["inputs"] if "drag" in i)
start, end = to_window(drag["drag"]["from"]), to_window(drag["drag"]["to"])

report = os.path.join(work, "report.json")
shot = os.path.join(work, "window.png")
game = subprocess.Popen([binary, "--size", size, "--data-dir", os.path.join(work, "data"), "--seconds", "14",
                         "--report", report])
try:
    window = subprocess.run(["xdotool", "search", "--sync", "--name", "^Inkfuse$"], capture_output=True, text=True,
                            timeout=20).stdout.split()[0]
    subprocess.run(["xdotool", "windowmove", window, "0", "0"], timeout=10)
    time.sleep(1.5)  # the boot scene hands over to home
    xdo("mousemove", *play)
    xdo("click", 1)
    # The stage's clock starts with its scene and play starts when the "Ready" cue goes (1.2 s
    # in); the solution's drag comes that long after. Watching the cue keeps a slow machine in
    # step with the game's time.
    cue = (scr["x"] + scr["w"] // 2, scr["y"] + round(282 * scr["w"] / 1080))

    def cue_shown():
        out = subprocess.run(["import", "-window", "root", "-crop", f"1x1+{cue[0]}+{cue[1]}", "txt:-"],
                             capture_output=True, text=True, timeout=20).stdout
        rgb = out.strip().splitlines()[-1].split("(")[1].split(")")[0].split(",")[:3]
        r, g, b = (float(v) for v in rgb)
        scale = 255.0 / 65535.0 if max(r, g, b) > 255 else 1.0
        return r * scale > 230 and g * scale > 215 and b * scale > 180

    deadline = time.time() + 15
    while not cue_shown() and time.time() < deadline:
        time.sleep(0.05)
    while cue_shown() and time.time() < deadline:
        time.sleep(0.05)
    time.sleep(max(0.0, drag["t"] - 1.2))
    xdo("mousemove", *start)
    xdo("mousedown", 1)
    steps = 12
    for k in range(1, steps + 1):
        f = k / steps
        xdo("mousemove", round(start[0] + (end[0] - start[0]) * f), round(start[1] + (end[1] - start[1]) * f))
        time.sleep(drag["drag"].get("duration", 0.5) / steps)
    xdo("mouseup", 1)
    time.sleep(6.0)  # the bomb's fall, the clear and the panel a second later
    subprocess.run(["import", "-window", "root", shot], check=True, timeout=30)
    game.wait(timeout=60)
except Exception:
    game.kill()
    raise
r = json.load(open(report))
st = r.get("stage", {})
ok = r.get("scene") == "main" and st.get("number") == 1 and st.get("cleared") and st.get("panels", {}).get("clear")
print(f"window {size}: scene {r.get('scene')}, stage {st.get('number')}, cleared {st.get('cleared')}, "
      f"clear panel {st.get('panels', {}).get('clear')}, {r.get('frames')} frames")
sys.exit(0 if ok else 1)
