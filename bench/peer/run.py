#!/usr/bin/env python3
"""Our Gameplay frame against Godot 3 drawing the same level, side by side.

Builds scene_export and frame_bench, writes the frame benchmark's level (meshes, instances, camera,
light, HUD) to a temporary folder, makes a Godot 3 project there that builds the scene from it
(scene_builder.gd), then in each sitting times our frame (frame_bench's BM_GameplayFrame at 1280x720)
and every setting of the peer in turn, all under Xvfb with Mesa's software GL on the same cores.
The peer's best setting is the one with the lowest median over the sittings; the figure is its frame
over ours, sitting by sitting.

Godot 3 is an optional, bench-only dependency (Debian's package godot3); nothing else needs it:
    apt-get update && apt-get install -y godot3        (or: tools/setup.sh --bench-peer)

Usage: bench/peer/run.py [--build build-release] [--cores 2,3] [--sittings 5] [--keep DIR]
       bench/peer/run.py --settings GLES2/multimesh/own,GLES3/mesh/vertex --sittings 3
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
TARGET = 5.0  # the peer's frame over ours, at least

DRIVERS = ["GLES2", "GLES3"]
INSTANCING = ["multimesh", "mesh"]
LIGHTING = ["vertex", "pixel", "own"]

# Everything Godot offers that this scene does not need, off; lighting per vertex is a material
# setting each run chooses (the shaders' render mode), so the project's is left alone.
PROJECT = """config_version=4

[application]
config/name="Forest Hunt peer"
run/low_processor_mode=false

[audio]
driver="Dummy"

[debug]
settings/fps/force_fps=0
settings/stdout/print_fps=false

[display]
window/size/width=1280
window/size/height=720
window/size/resizable=false
window/vsync/use_vsync=false

[rendering]
quality/driver/fallback_to_gles2=false
quality/filters/msaa=0
quality/depth/hdr=false
quality/depth_prepass/enable={prepass}
quality/shadows/filter_mode=0
quality/directional_shadow/size=256
quality/shadow_atlas/size=256
quality/reflections/texture_array_reflections=false
quality/reflections/high_quality_ggx=false
quality/shading/force_lambert_over_burley=true
quality/shading/force_blinn_over_ggx=true
environment/default_environment=""
"""


def run(cmd, cores, env=None, timeout=600):
    full = ["taskset", "-c", cores, "xvfb-run", "-a", "-s", "-screen 0 1280x720x24"] + cmd
    return subprocess.run(full, env=env, capture_output=True, text=True, timeout=timeout)


def spread(values):
    v = sorted(values)
    return statistics.median(v), v[0], v[-1]


def ours(build, cores):
    """Our BM_GameplayFrame at 1280x720: the frame's mean milliseconds over the benchmark's run."""
    r = run([os.path.join(build, "bench", "frame_bench"), "--benchmark_filter=^BM_GameplayFrame/1280/720/",
             "--benchmark_format=json"], cores)
    if r.returncode != 0:
        sys.exit("frame_bench failed:\n" + r.stderr[-2000:])
    runs = json.loads(r.stdout)["benchmarks"]
    return runs[0]["frame_ms"]


def peer(project, setting, cores, frames, warmup, shot=None):
    driver, instancing, lighting = setting.split("/")
    env = dict(os.environ, PEER_SCENE=os.path.join(project, "scene.json"), PEER_INSTANCES=instancing,
               PEER_LIGHTING=lighting, PEER_FRAMES=str(frames), PEER_WARMUP=str(warmup))
    if shot:
        env["PEER_SHOT"] = shot
    r = run(["godot3", "--path", project, "--video-driver", driver, "--resolution", "1280x720",
             "--audio-driver", "Dummy", "-s", "res://scene_builder.gd"], cores, env)
    for line in r.stdout.splitlines():
        if line.startswith("peer_frame_ms"):
            f = line.split()
            return {"ms": float(f[1]), "mean": float(f[5]), "draw_calls": int(f[7]), "objects": int(f[9]),
                    "vertices": int(f[11])}
    sys.exit(f"godot3 ({setting}) gave no frame time:\n{r.stdout[-1500:]}\n{r.stderr[-3000:]}")


def make_project(out, prepass):
    with open(os.path.join(out, "project.godot"), "w") as f:
        f.write(PROJECT.format(prepass="true" if prepass else "false"))
    shutil.copy(os.path.join(HERE, "scene_builder.gd"), out)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default=os.path.join(ROOT, "build-release"))
    ap.add_argument("--cores", default=os.environ.get("CORES", "2,3"))
    ap.add_argument("--sittings", type=int, default=5)
    ap.add_argument("--frames", type=int, default=300, help="the peer's timed frames a run")
    ap.add_argument("--warmup", type=int, default=60, help="the peer's frames before timing")
    ap.add_argument("--settings", help="DRIVER/INSTANCING/LIGHTING,... (default: every one)")
    ap.add_argument("--prepass", action="store_true", help="the peer's depth prepass on (GLES3; off by default)")
    ap.add_argument("--keep", help="write the export, the project and the pictures here and keep them")
    args = ap.parse_args()

    if not shutil.which("godot3"):
        sys.exit("godot3 is not installed. This benchmark is optional and needs Debian's Godot 3 engine:\n"
                 "    apt-get update && apt-get install -y godot3        (or: tools/setup.sh --bench-peer)")
    for tool in ("xvfb-run", "taskset"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is not installed (tools/setup.sh installs it)")
    settings = args.settings.split(",") if args.settings else [
        f"{d}/{i}/{l}" for d in DRIVERS for i in INSTANCING for l in LIGHTING]

    build = os.path.abspath(args.build)
    subprocess.run(["cmake", "--build", build, "--target", "scene_export", "frame_bench"], check=True,
                   stdout=subprocess.DEVNULL)
    out = args.keep or tempfile.mkdtemp(prefix="fh-peer-")
    os.makedirs(out, exist_ok=True)
    try:
        r = run([os.path.join(build, "bench", "scene_export"), out], args.cores)
        if r.returncode != 0:
            sys.exit("scene_export failed:\n" + r.stderr[-2000:])
        make_project(out, args.prepass)
        with open(os.path.join(out, "scene.json")) as f:
            scene = json.load(f)
        print(f"content: {len(scene['instances'])} instances of {len(scene['meshes'])} meshes, "
              f"{sum(len(m['indices']) // 3 for m in scene['meshes'])} triangles in the meshes, "
              f"{len(scene['hud'])} HUD items; our frame: {scene['ours']['drawCalls']} draw calls")
        if args.keep:  # a picture of each setting's first timed frame, beside ours.png
            for s in settings:
                peer(out, s, args.cores, 5, 10, os.path.join(out, s.replace("/", "_") + ".png"))
        our_ms, peer_ms, peer_mean, info = [], {s: [] for s in settings}, {s: [] for s in settings}, {}
        for sitting in range(args.sittings):
            our_ms.append(ours(build, args.cores))
            line = [f"sitting {sitting + 1}: ours {our_ms[-1]:.2f} ms"]
            for s in settings:
                p = peer(out, s, args.cores, args.frames, args.warmup)
                peer_ms[s].append(p["ms"])
                peer_mean[s].append(p["mean"])
                info[s] = p
                line.append(f"{s} {p['ms']:.2f}")
            print(", ".join(line), flush=True)
    finally:
        if not args.keep:
            shutil.rmtree(out, ignore_errors=True)

    m, lo, hi = spread(our_ms)
    print(f"\nours (frame_bench BM_GameplayFrame/1280/720, mean frame): {m:.2f} ms ({lo:.2f}-{hi:.2f})")
    print("peer (Godot 3.2, median frame of each run; medians over the sittings, then the mean frame's):")
    for s in sorted(settings, key=lambda s: statistics.median(peer_ms[s])):
        m, lo, hi = spread(peer_ms[s])
        i = info[s]
        print(f"  {s:24s} {m:7.2f} ms ({lo:.2f}-{hi:.2f}), mean {statistics.median(peer_mean[s]):.2f}  "
              f"draw calls {i['draw_calls']}, "
              f"objects {i['objects']}, vertices {i['vertices']}")
    best = min(settings, key=lambda s: statistics.median(peer_ms[s]))
    ratios = [p / o for p, o in zip(peer_ms[best], our_ms)]
    m, lo, hi = spread(ratios)
    verdict = "MET" if m >= TARGET else "NOT MET"
    # `own` draws with our frame's lighting in a Godot shader; the best of Godot's own lighting beside it.
    godot_lit = [s for s in settings if not s.endswith("/own")]
    if best.endswith("/own") and godot_lit:
        lit = min(godot_lit, key=lambda s: statistics.median(peer_ms[s]))
        lm, llo, lhi = spread([p / o for p, o in zip(peer_ms[lit], our_ms)])
        print(f"  the best with Godot's own lighting ({lit}) / ours: {lm:.2f}x ({llo:.2f}x-{lhi:.2f}x)")
    # The same frames timed as ours are (their mean), beside it: a busy machine's stalls weigh in it.
    mm, mlo, mhi = spread([p / o for p, o in zip(peer_mean[best], our_ms)])
    print(f"  {best} mean frame / ours: {mm:.2f}x ({mlo:.2f}x-{mhi:.2f}x)")
    print(f"peer's best setting ({best}) / ours at 1280x720: {m:.2f}x ({lo:.2f}x-{hi:.2f}x) over "
          f"{args.sittings} sittings  target >= {TARGET:.0f}x: {verdict}")


if __name__ == "__main__":
    main()
