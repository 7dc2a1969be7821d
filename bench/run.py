#!/usr/bin/env python3
"""Benchmarks of the launcher's own stages beside the standard tools that do the same work.

Usage: bench/run.py BUILD_DIR [--runs N] [--keep] [ROW...]

BUILD_DIR is a release build (./dev bench makes build-release). The inputs are made in a
temporary folder that is removed at the end (--keep leaves it). Each row runs once unmeasured on
each side, then N times (5 by default; the start-up row, some 50 ms a run, at least 61 times)
alternating ours and theirs; the table shows the medians
of wall time, their ratio (ours / theirs) and whether the target is met. Peak memory is the
kernel's maximum resident set size of the finished process, from /usr/bin/time.
"""

import argparse
import contextlib
import datetime
import os
import random
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import zipfile
from dataclasses import dataclass, field
from typing import Callable, Optional

GIB = 1024 * 1024 * 1024
MB = 1000 * 1000


@dataclass
class Command:
    """One process to time. `reset` runs untimed before every run; `check` gets the process's
    exit status and standard output and returns a complaint, or None when the result is right."""

    args: list
    env: dict = field(default_factory=dict)
    reset: Optional[Callable[[], None]] = None
    check: Optional[Callable[[int, str], Optional[str]]] = None
    # The program times itself and prints the seconds as its first line (the window stopwatch).
    self_timed: bool = False
    # Timing ends when a line of the program's output contains this text; then the program and
    # everything it started are stopped. The peak memory is then the program's own so far.
    until: Optional[str] = None


@dataclass
class Run:
    seconds: float
    peak_kb: int
    output: str


@dataclass
class Row:
    key: str
    title: str
    target: str
    ratio_limit: float
    ours: Command
    # The standard tools that do the same work; the faster one's median is compared.
    theirs: dict
    memory_limit_mb: Optional[float] = None
    notes: list = field(default_factory=list)
    # Rows of a few milliseconds a run are run at least this often: their single runs vary by
    # a tenth or more on a shared machine.
    min_runs: int = 1


class BenchError(Exception):
    pass


def process_peak_kb(pid: int) -> int:
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def process_cpu_seconds(pid: int) -> float:
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def stop_group(process: subprocess.Popen, first_signal=signal.SIGINT):
    """Asks the program to stop as Ctrl-C would, then ends its whole process group."""
    try:
        os.killpg(process.pid, first_signal)
        process.wait(timeout=15)
    except (ProcessLookupError, subprocess.TimeoutExpired):
        pass
    try:
        os.killpg(process.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    process.wait()


def timed_until(command: Command, limit_seconds=600) -> Run:
    env = dict(os.environ, **command.env)
    start = time.perf_counter()
    process = subprocess.Popen(command.args, env=env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                               errors="replace", start_new_session=True)
    watchdog = threading.Timer(limit_seconds, lambda: os.killpg(process.pid, signal.SIGKILL))
    watchdog.start()
    output = []
    seconds = None
    peak_kb = 0
    try:
        for line in process.stdout:
            output.append(line)
            if command.until in line:
                seconds = time.perf_counter() - start
                peak_kb = process_peak_kb(process.pid)
                break
    finally:
        watchdog.cancel()
        stop_group(process)
        process.stdout.close()
    complaint = command.check(0, "".join(output)) if command.check and seconds else None
    if complaint:
        raise BenchError(f"{' '.join(map(str, command.args))}: {complaint}")
    if seconds is None:
        raise BenchError(f"{' '.join(map(str, command.args))}: ended (status "
                         f"{process.returncode}) before printing {command.until!r}\n"
                         + "".join(output)[-2000:])
    return Run(seconds, peak_kb, "".join(output))


def timed(command: Command) -> Run:
    if command.reset:
        command.reset()
    if command.until:
        return timed_until(command)
    with tempfile.NamedTemporaryFile("r", prefix="zindle-bench-time-") as usage:
        env = dict(os.environ, **command.env)
        start = time.perf_counter()
        done = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", usage.name] + command.args,
                              env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, text=True, errors="replace")
        seconds = time.perf_counter() - start
        lines = [line for line in usage.read().splitlines() if line.strip()]
    peak_kb = int(lines[-1]) if lines and lines[-1].isdigit() else 0
    complaint = command.check(done.returncode, done.stdout) if command.check else (
        None if done.returncode == 0 else f"exit status {done.returncode}")
    if complaint:
        raise BenchError(f"{' '.join(map(str, command.args))}: {complaint}\n{done.stderr[-2000:]}")
    if command.self_timed:
        seconds = float(done.stdout.split()[0])
    return Run(seconds, peak_kb, done.stdout)


def shell(script: str) -> list:
    return ["/bin/sh", "-c", script]


def expect_output(expected: str):
    def check(status, output):
        if status != 0:
            return f"exit status {status}"
        if output.split() != expected.split():
            return f"printed {output.strip()[:200]!r}, expected {expected.strip()[:200]!r}"
        return None
    return check


def remove(*paths):
    def reset():
        for path in paths:
            if os.path.isdir(path) and not os.path.islink(path):
                shutil.rmtree(path)
            elif os.path.lexists(path):
                os.remove(path)
    return reset


# ----------------------------------------------------------------------------------------------
# Inputs


def write_big_file(path: str, size: int):
    """Incompressible bytes: one random block of 16 MiB, each copy stamped with its index, so
    that no window of a compressor or a hash ever sees a repeat."""
    block = bytearray(os.urandom(16 * 1024 * 1024))
    with open(path, "wb") as out:
        written = 0
        index = 0
        while written < size:
            block[0:8] = index.to_bytes(8, "little")
            chunk = block[: min(len(block), size - written)]
            out.write(chunk)
            written += len(chunk)
            index += 1


def text_bytes(rng: random.Random, size: int) -> bytes:
    words = ["extends", "func", "var", "const", "signal", "onready", "return", "if", "else",
             "for", "in", "while", "match", "self", "Vector3", "delta", "speed", "car", "lap",
             "track", "wheel", "boost", "=", "+", "(", ")", ":", "\n", "\t"]
    out = []
    length = 0
    while length < size:
        word = rng.choice(words)
        out.append(word)
        length += len(word) + 1
    return " ".join(out).encode()[:size]


def make_unzip_input(work: str) -> str:
    """A zip like a game repository's archive: one 150 MB asset and 5,000 small text files in
    50 folders, all under one top folder, deflated."""
    rng = random.Random(12)
    source = os.path.join(work, "unzip-source")
    os.makedirs(source)
    big = os.path.join(source, "big.pck")
    write_big_file(big, 150 * MB)
    archive = os.path.join(work, "unpack.zip")
    with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED, compresslevel=6) as zf:
        zf.write(big, "grix-master/assets/big.pck")
        for folder in range(50):
            for n in range(100):
                name = f"grix-master/scripts/part{folder:02d}/file{n:03d}.gd"
                zf.writestr(name, text_bytes(rng, rng.randint(200, 8000)))
    shutil.rmtree(source)
    return archive


def make_import_tree(root: str, files: int):
    """A complete Godot 4 project of `files` files: a quarter assets, a quarter their import
    sidecars, half scripts and scenes, in two levels of folders; plus the engine's .godot."""
    os.makedirs(os.path.join(root, ".godot", "imported"))
    with open(os.path.join(root, "project.godot"), "w") as f:
        f.write("config_version=5\n")
    per_folder = 100
    made = 1
    folder = 0
    while made < files:
        path = os.path.join(root, f"area{folder // 20:02d}", f"part{folder % 20:02d}")
        os.makedirs(path)
        for n in range(min(per_folder // 4, (files - made) // 4 + 1)):
            for name in (f"tex{n:03d}.png", f"tex{n:03d}.png.import", f"node{n:03d}.gd",
                         f"node{n:03d}.tscn"):
                if made < files:
                    open(os.path.join(path, name), "w").close()
                    made += 1
        folder += 1
    # The asset files must come with their sidecars for the project to be complete.
    for dirpath, _, names in os.walk(root):
        for name in names:
            if name.endswith(".png") and name + ".import" not in names:
                open(os.path.join(dirpath, name + ".import"), "w").close()


# ----------------------------------------------------------------------------------------------
# Rows


@contextlib.contextmanager
def file_server(tools, root: str):
    """The loopback server over `root`, for as long as the block runs; yields its base URL."""
    server = subprocess.Popen([tools.server, root], stdout=subprocess.PIPE, text=True)
    try:
        port = int(server.stdout.readline())
        yield f"http://127.0.0.1:{port}"
    finally:
        server.terminate()
        server.wait()


def download_row(tools, work, server_url) -> Row:
    www = os.path.join(work, "www")
    served = os.path.join(www, "big.bin")
    if not os.path.exists(served):
        os.link(os.path.join(work, "big.bin"), served)
    url = f"{server_url}/big.bin"
    dest = os.path.join(work, "downloads")
    target = os.path.join(dest, "big.bin")

    def fresh():
        remove(dest)()
        os.makedirs(dest)

    def check(status, _output):
        if status != 0:
            return f"exit status {status}"
        size = os.path.getsize(target) if os.path.exists(target) else -1
        return None if size == GIB else f"wrote {size} bytes, not {GIB}"

    # The server's own speed, so that it is known not to be what the row measures.
    start = time.perf_counter()
    subprocess.run(["curl", "-sS", "-o", "/dev/null", url], check=True)
    server_speed = GIB / (time.perf_counter() - start) / MB
    return Row("download", "download 1 GiB over loopback",
               "ratio <= 1.1, peak memory < 100 MB", 1.1,
               Command([tools.bench, "download", url, dest, "big.bin"], reset=fresh, check=check),
               {"curl -o": Command(["curl", "-sS", "-o", target, url], reset=fresh, check=check)},
               memory_limit_mb=100,
               notes=[f"the loopback server gives curl {server_speed:.0f} MB/s into /dev/null"])


def sha512_row(tools, work) -> Row:
    big = os.path.join(work, "big.bin")
    digest = subprocess.run(["sha512sum", big], capture_output=True, text=True,
                            check=True).stdout.split()[0]

    def openssl_check(status, output):
        return None if status == 0 and output.strip().endswith(digest) else f"printed {output!r}"

    return Row("sha512", "SHA-512 of 1 GiB", "ratio <= 1.05", 1.05,
               Command([tools.bench, "sha512", big], check=expect_output(digest)),
               {"openssl dgst -sha512": Command(["openssl", "dgst", "-sha512", big],
                                                check=openssl_check),
                "sha512sum": Command(["sha512sum", big], check=expect_output(f"{digest} {big}"))})


def import_row(tools, work) -> Row:
    root = os.path.join(work, "import-tree")
    make_import_tree(root, 50_000)
    found = subprocess.run(shell(f"find '{root}' -type f | wc -l"), capture_output=True,
                           text=True, check=True).stdout.strip()
    sidecars = subprocess.run(shell(f"find '{root}' -name '*.import' | wc -l"),
                              capture_output=True, text=True, check=True).stdout.strip()
    return Row("import", "import check, 50,000-file complete project", "ratio <= 1.5", 1.5,
               Command([tools.bench, "import-check", root], check=expect_output("complete")),
               {"find -name '*.import' | wc -l": Command(
                   shell(f"find '{root}' -name '*.import' | wc -l"),
                   check=expect_output(sidecars))},
               notes=[f"the project holds {found} files, {sidecars} of them import sidecars"])


def tree_listing(root: str) -> dict:
    listing = {}
    for dirpath, _, names in os.walk(root):
        for name in names:
            path = os.path.join(dirpath, name)
            listing[os.path.relpath(path, root)] = os.path.getsize(path)
    return listing


def unzip_row(tools, work) -> Row:
    archive = make_unzip_input(work)
    with zipfile.ZipFile(archive) as zf:
        expected = {info.filename: info.file_size for info in zf.infolist() if not info.is_dir()}
    dest = os.path.join(work, "unpacked")

    def check(status, _output):
        if status != 0:
            return f"exit status {status}"
        found = tree_listing(dest)
        return None if found == expected else f"unpacked {len(found)} files, not the archive's"

    def fresh():
        remove(dest)()
        os.makedirs(dest)

    # bsdtar refuses absolute paths, ".." and writing through links by default, as the
    # launcher does, with the same library.
    return Row("unzip", "unpack one 150 MB file + 5,000 small files", "ratio <= 1.3", 1.3,
               Command([tools.bench, "unzip", archive, dest], reset=remove(dest), check=check),
               {"unzip -q": Command(["unzip", "-q", archive, "-d", dest], reset=fresh,
                                    check=check),
                "bsdtar -xf": Command(["bsdtar", "-xf", archive, "-C", dest], reset=fresh,
                                      check=check)},
               notes=[f"the archive is {os.path.getsize(archive) / MB:.0f} MB"])


GAME_PROJECT = """config_version=5

[application]

config/name="Grix Ridar 3D"
run/main_scene="res://scenes/main.tscn"
config/features=PackedStringArray("4.3", "Forward Plus")

[input]

accelerate={
"deadzone": 0.5,
"events": [Object(InputEventKey,"resource_local_to_scene":false,"keycode":0,"physical_keycode":87,"unicode":119)]
}
brake={
"deadzone": 0.5,
"events": [Object(InputEventKey,"resource_local_to_scene":false,"keycode":0,"physical_keycode":83,"unicode":115)]
}
"""


def zip_program(archive: str, name: str, program: str, padding: int):
    """A zip holding one executable, as an engine build is packed; `padding` random bytes after
    the program give it a real engine's size (the program still runs)."""
    info = zipfile.ZipInfo(name, date_time=(2024, 8, 15, 12, 0, 0))
    info.create_system = 3
    info.external_attr = (0o100755 << 16)
    info.compress_type = zipfile.ZIP_DEFLATED
    with open(program, "rb") as f:
        data = f.read() + os.urandom(padding)
    with zipfile.ZipFile(archive, "w") as zf:
        zf.writestr(info, data)


def make_game_archive(archive: str):
    """The game repository's archive: a Godot 4 project under "grix-master/" with 600 small
    assets to import, one 100 MB asset, 2,000 scripts and scenes, a README and a licence."""
    rng = random.Random(4)
    top = "grix-master/"
    big = os.path.join(os.path.dirname(archive), "track-source.glb")
    write_big_file(big, 100 * MB)
    with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED, compresslevel=6) as zf:
        zf.writestr(top + "project.godot", GAME_PROJECT)
        zf.writestr(top + "README.md", "# Grix Ridar 3D\n\nA racing game on ridges of ice.\n")
        zf.writestr(top + "LICENSE", "MIT License\n\nCopyright (c) the Grix authors\n")
        zf.write(big, top + "tracks/ridge.glb")
        for n in range(600):
            extension = "png" if n % 3 else "ogg"
            zf.writestr(f"{top}assets/set{n // 100}/item{n:03d}.{extension}",
                        os.urandom(rng.randint(2000, 40000)))
        for n in range(2000):
            extension = "gd" if n % 2 else "tscn"
            zf.writestr(f"{top}scripts/part{n // 100:02d}/node{n:04d}.{extension}",
                        text_bytes(rng, rng.randint(200, 6000)))
    os.remove(big)


def first_setup_script(path: str, engine_zip: str):
    """The same first setup with the standard tools: download, unpack and check the game,
    download and verify the engine, unpack it, import headless, and start the game."""
    with open(path, "w") as f:
        f.write(f"""#!/bin/sh
set -e
base="$XDG_DATA_HOME/Grix Ridar 3D"
releases="$ZINDLE_ENGINE_BASE_URL/godotengine/godot/releases/download/4.3-stable"
tmp=$(mktemp -d)
mkdir -p "$base"
curl -sS -o "$tmp/master.zip" "$ZINDLE_GAME_BASE_URL/pelorin/grix/archive/refs/heads/master.zip"
rm -rf "$base/GameStaging"
unzip -q "$tmp/master.zip" -d "$base/GameStaging"
test -f "$base/GameStaging/grix-master/project.godot"
mv "$base/GameStaging" "$base/Game"
root="$base/Game/grix-master"
curl -sS -o "$tmp/SHA512-SUMS.txt" "$releases/SHA512-SUMS.txt"
curl -sS -o "$tmp/{engine_zip}" "$releases/{engine_zip}"
(cd "$tmp" && grep "  {engine_zip}\$" SHA512-SUMS.txt | sha512sum -c --quiet -)
mkdir -p "$base/Engine"
unzip -q "$tmp/{engine_zip}" -d "$base/Engine/4.3-stable"
program="$base/Engine/4.3-stable/{engine_zip[:-4]}"
"$program" --headless --import --path "$root" --quit
touch "$base/imported.marker"
rm -rf "$tmp"
exec "$program" --path "$root" --windowed
""")
    os.chmod(path, 0o755)


def setup_row(tools, work, server_url) -> Row:
    fake = tools.require_fake_godot()
    www = os.path.join(work, "www")
    game = os.path.join(www, "pelorin/grix/archive/refs/heads/master.zip")
    os.makedirs(os.path.dirname(game))
    make_game_archive(game)
    engine_zip = "Godot_v4.3-stable_linux.x86_64.zip"
    releases = os.path.join(www, "godotengine/godot/releases/download/4.3-stable")
    os.makedirs(releases)
    zip_program(os.path.join(releases, engine_zip), engine_zip[:-4], fake, 60 * MB)
    digest = subprocess.run(["sha512sum", os.path.join(releases, engine_zip)],
                            capture_output=True, text=True, check=True).stdout.split()[0]
    with open(os.path.join(releases, "SHA512-SUMS.txt"), "w") as f:
        f.write(f"{'0' * 128}  Godot_v4.3-stable_win64.exe.zip\n{digest}  {engine_zip}\n")
    script = os.path.join(work, "first-setup.sh")
    first_setup_script(script, engine_zip)

    home = os.path.join(work, "setup-home")
    data = os.path.join(home, "data")
    env = {"HOME": home, "XDG_DATA_HOME": data, "XDG_CONFIG_HOME": os.path.join(home, "config"),
           "TMPDIR": os.path.join(home, "tmp"), "ZINDLE_GAME_BASE_URL": server_url,
           "ZINDLE_ENGINE_BASE_URL": server_url, "FAKE_GODOT_PLAY_MS": "600000"}

    def nothing_installed():
        remove(home)()
        os.makedirs(env["TMPDIR"])

    def check(_status, _output):
        marker = os.path.join(data, "Grix Ridar 3D", "imported.marker")
        return None if os.path.exists(marker) else "the game started without imported.marker"

    started = "fake godot playing"
    sizes = f"{os.path.getsize(game) / MB:.0f} MB game archive, " \
            f"{os.path.getsize(os.path.join(releases, engine_zip)) / MB:.0f} MB engine archive"
    return Row("setup", "first setup on loopback, Godot 4 project, stand-in engine",
               "ratio <= 1.2", 1.2,
               Command([tools.zindle, "play", "--verbose"], env=env, reset=nothing_installed,
                       check=check, until=started),
               {"curl, unzip, sha512sum script": Command(["/bin/sh", script], env=env,
                                                         reset=nothing_installed, check=check,
                                                         until=started)},
               notes=[f"{sizes}; timed from the start until the stand-in engine prints that "
                      "the game plays; the peak memory is the launcher's own until then"])


def install_game(data_home: str, files: int, engine_program: str):
    """The installed state on disk: the game project of `files` files, imported, and the
    engine build its config version needs, in the launcher's install folder under data_home."""
    base = os.path.join(data_home, "Grix Ridar 3D")
    root = os.path.join(base, "Game", "grix-master")
    make_import_tree(root, files - 2)
    with open(os.path.join(root, "project.godot"), "w") as f:
        f.write(GAME_PROJECT)
    with open(os.path.join(root, "README.md"), "w") as f:
        f.write("# Grix Ridar 3D\n\nA racing game on ridges of ice and rock.\n")
    with open(os.path.join(root, "LICENSE"), "w") as f:
        f.write("MIT License\n\nCopyright (c) the Grix authors\n")
    engine = os.path.join(base, "Engine", "4.3-stable")
    os.makedirs(engine)
    program = os.path.join(engine, "Godot_v4.3-stable_linux.x86_64")
    shutil.copy(engine_program, program)
    os.chmod(program, 0o755)
    open(os.path.join(base, "imported.marker"), "w").close()


def startup_row(tools, work) -> Row:
    if not tools.window_watch:
        raise BenchError("window_watch was not built (it needs libxcb-damage0-dev)")
    home = os.path.join(work, "startup-home")
    install_game(os.path.join(home, "data"), 10_000, tools.flood_writer)
    env = {"HOME": home, "XDG_DATA_HOME": os.path.join(home, "data"),
           "XDG_CONFIG_HOME": os.path.join(home, "config")}
    game = os.path.join(home, "data", "Grix Ridar 3D", "Game")
    found = sum(len(names) for _, _, names in os.walk(game))
    return Row("startup", "start-up with an installed 10,000-file game", "ratio <= 1.5", 1.5,
               Command([tools.window_watch, "60", tools.zindle], env=env, self_timed=True),
               {"empty Qt Widgets window": Command([tools.window_watch, "60",
                                                    tools.empty_window], env=env,
                                                   self_timed=True)},
               min_runs=61,
               notes=[f"the installed game holds {found} files; times run from the start of "
                      "the program to its first drawing into its window (X Damage, on Xvfb, "
                      "with a private session bus)"])


@dataclass
class IdleRow:
    """Not a race: the launcher's own cost while the game it started runs."""
    key: str
    title: str
    target: str
    command: Command
    seconds: float
    cpu_limit_percent: float
    memory_limit_mb: float
    notes: list = field(default_factory=list)


def idle_row(tools, work) -> IdleRow:
    fake = tools.require_fake_godot()
    home = os.path.join(work, "idle-home")
    install_game(os.path.join(home, "data"), 10_000, fake)
    env = {"HOME": home, "XDG_DATA_HOME": os.path.join(home, "data"),
           "XDG_CONFIG_HOME": os.path.join(home, "config"), "TMPDIR": os.path.join(home, "tmp"),
           "FAKE_GODOT_PLAY_MS": "600000"}
    os.makedirs(env["TMPDIR"])
    return IdleRow("idle", "idle while the game runs 30 s", "CPU < 1 % of a core, peak < 80 MB",
                   Command([tools.zindle, "play", "--verbose"], env=env,
                           until="fake godot playing"), 30.0, 1.0, 80.0,
                   notes=["the launcher is `zindle play` with the installed game; CPU is its own "
                          "user and system time over the 30 s, memory its own peak (VmHWM)"])


def measure_idle(row: IdleRow, runs: int) -> "Result":
    """Starts the game through the launcher, then reads the launcher's own CPU time across
    `row.seconds` of play and its peak memory at the end."""
    samples = []
    for _ in range(max(1, runs // 2)):
        env = dict(os.environ, **row.command.env)
        process = subprocess.Popen(row.command.args, env=env, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                   errors="replace", start_new_session=True)
        try:
            output = []
            for line in process.stdout:
                output.append(line)
                if row.command.until in line:
                    break
            else:
                return Result(row, [], {}, "the game never started:\n" + "".join(output)[-2000:])
            # The rest of the output is drained so that the launcher never blocks on it.
            drain = threading.Thread(target=process.stdout.read, daemon=True)
            drain.start()
            before = process_cpu_seconds(process.pid)
            time.sleep(row.seconds)
            after = process_cpu_seconds(process.pid)
            samples.append((100 * (after - before) / row.seconds,
                            process_peak_kb(process.pid) * 1024 / MB))
        finally:
            stop_group(process)
    return Result(row, [], {}, idle=samples)


def flood_row(tools, work) -> Row:
    lines = 2_000_000
    row = Row("flood", "output flood, 2,000,000 lines of 60 bytes",
              "in order, <= 3000 kept, ratio <= 3", 3.0,
              Command([tools.bench, "flood", tools.flood_writer, str(lines)]),
              {"flood_writer | wc -l": Command(shell(f"'{tools.flood_writer}' {lines} | wc -l"),
                                               check=expect_output(str(lines)))})
    return row


def output_shapes_row(tools, work) -> Row:
    # One 1 GB line without a line feed, then 3000 lines of 500 KB.
    script = ("head -c 1000000000 /dev/zero | tr '\\0' x; echo; "
              "i=0; line=$(head -c 500000 /dev/zero | tr '\\0' y); "
              "while [ $i -lt 3000 ]; do printf '%s\\n' \"$line\"; i=$((i+1)); done")
    return Row("output-shapes", "output of any shape: a 1 GB line, then 3000 lines of 500 KB",
               "entries <= 64 KiB, log <= 16 MiB, peak < 100 MB, ratio <= 3", 3.0,
               Command([tools.bench, "output-shapes", script]),
               {"sh | wc -c": Command(["/bin/sh", "-c", f"({script}) | wc -c"])},
               memory_limit_mb=100)


ROWS = {
    "setup": setup_row,
    "download": download_row,
    "sha512": sha512_row,
    "unzip": unzip_row,
    "import": import_row,
    "flood": flood_row,
    "output-shapes": output_shapes_row,
    "startup": startup_row,
    "idle": idle_row,
}
# Rows whose inputs come from the loopback server.
SERVED_ROWS = {"download", "setup"}


# ----------------------------------------------------------------------------------------------
# Measuring and the table


@dataclass
class Result:
    row: object
    ours: list
    theirs: dict
    error: Optional[str] = None
    # For the idle row: (CPU percent of a core, peak MB) of each run.
    idle: Optional[list] = None


def measure(row: Row, runs: int) -> Result:
    sides = [("ours", row.ours)] + list(row.theirs.items())
    results = {name: [] for name, _ in sides}
    try:
        for _, command in sides:
            timed(command)
        for _ in range(runs):
            for name, command in sides:
                results[name].append(timed(command))
    except BenchError as error:
        return Result(row, [], {}, str(error))
    ours = results.pop("ours")
    return Result(row, ours, results)


def seconds_text(seconds: float) -> str:
    return f"{seconds * 1000:.0f} ms" if seconds < 10 else f"{seconds:.1f} s"


def median_seconds(runs) -> float:
    return statistics.median(run.seconds for run in runs)


def cell(text: str) -> str:
    """Text for a Markdown table cell: a bare "|" would end the cell."""
    return text.replace("|", "\\|")


def table_lines(results) -> list:
    lines = ["| row | ours | theirs (faster tool) | ratio | target | met | our peak memory |",
             "| --- | --- | --- | --- | --- | --- | --- |"]
    notes = []
    for result in results:
        row = result.row
        if result.error:
            lines.append(f"| {row.title} | failed | | | {row.target} | no | |")
            notes.append(f"{row.key}: {result.error.strip()}")
            continue
        if result.idle is not None:
            cpu = statistics.median(sample[0] for sample in result.idle)
            peak = max(sample[1] for sample in result.idle)
            met = cpu < row.cpu_limit_percent and peak < row.memory_limit_mb
            lines.append(f"| {row.title} | {cpu:.2f} % of a core | none | | {row.target} "
                         f"| {'yes' if met else 'NO'} | {peak:.0f} MB |")
            notes.extend(f"{row.key}: {note}" for note in row.notes)
            continue
        ours = median_seconds(result.ours)
        tool, their = min(((name, median_seconds(runs)) for name, runs in result.theirs.items()),
                          key=lambda item: item[1])
        ratio = ours / their
        peak_mb = max(run.peak_kb for run in result.ours) * 1024 / MB
        met = ratio <= row.ratio_limit and (row.memory_limit_mb is None
                                            or peak_mb < row.memory_limit_mb)
        lines.append(f"| {row.title} | {seconds_text(ours)} | {seconds_text(their)} ({cell(tool)}) "
                     f"| {ratio:.2f} | {row.target} | {'yes' if met else 'NO'} "
                     f"| {peak_mb:.0f} MB |")
        for name, runs in result.theirs.items():
            if name != tool:
                notes.append(f"{row.key}: {name} took {seconds_text(median_seconds(runs))}")
        outputs = {run.output.strip() for run in result.ours if run.output.strip()}
        if row.key in ("flood", "output-shapes"):
            notes.extend(f"{row.key}: {output}" for output in outputs)
        notes.extend(f"{row.key}: {note}" for note in row.notes)
    return lines + [""] + [f"- {note}" for note in notes]


def machine_line() -> str:
    model = "unknown CPU"
    with open("/proc/cpuinfo") as info:
        for line in info:
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    return (f"Machine: {os.cpu_count()} cores (nproc {len(os.sched_getaffinity(0))}), {model}, "
            f"{datetime.date.today().isoformat()}")


def started_with_socket(server: subprocess.Popen, socket: str) -> bool:
    """Waits up to 5 s for a server to make its socket; whether it is still running."""
    for _ in range(50):
        if os.path.exists(socket) or server.poll() is not None:
            break
        time.sleep(0.1)
    return server.poll() is None


@contextlib.contextmanager
def private_display(work: str):
    """A private Xvfb on a free display number, as DISPLAY for everything started meanwhile."""
    runtime = os.path.join(work, "runtime")
    os.makedirs(runtime, mode=0o700)
    os.environ["XDG_RUNTIME_DIR"] = runtime
    for number in range(90, 140):
        if os.path.exists(f"/tmp/.X{number}-lock") or os.path.exists(f"/tmp/.X11-unix/X{number}"):
            continue
        server = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", "1280x1024x24",
                                   "-nolisten", "tcp"], stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
        if started_with_socket(server, f"/tmp/.X11-unix/X{number}"):
            os.environ["DISPLAY"] = f":{number}"
            os.environ.pop("WAYLAND_DISPLAY", None)
            try:
                yield
            finally:
                server.terminate()
                server.wait()
            return
    raise SystemExit("bench/run.py: could not start Xvfb")


@contextlib.contextmanager
def private_session_bus():
    """A private D-Bus session bus, as a desktop session has one. Without it, Qt's
    accessibility set-up in every window makes libdbus try to start a bus by forking, which
    costs in proportion to the process's size and is not what a user's session does."""
    daemon = shutil.which("dbus-daemon")
    if not daemon:
        print("bench: dbus-daemon is missing; the windows run without a session bus", flush=True)
        yield
        return
    address = "unix:path=" + os.path.join(os.environ["XDG_RUNTIME_DIR"], "bus")
    bus = subprocess.Popen([daemon, "--session", "--nofork", "--nopidfile", "--address", address],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if not started_with_socket(bus, address.split("=", 1)[1]):
        print("bench: dbus-daemon did not start; the windows run without a session bus",
              flush=True)
        yield
        return
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
    try:
        yield
    finally:
        os.environ.pop("DBUS_SESSION_BUS_ADDRESS", None)
        bus.terminate()
        bus.wait()


class Tools:
    def __init__(self, build: str):
        self.build = build
        self.bench = os.path.join(build, "bench", "zindle_bench")
        self.server = os.path.join(build, "bench", "bench_server")
        self.flood_writer = os.path.join(build, "bench", "flood_writer")
        self.empty_window = os.path.join(build, "bench", "empty_window")
        self.zindle = os.path.join(build, "zindle")
        watch = os.path.join(build, "bench", "window_watch")
        self.window_watch = watch if os.access(watch, os.X_OK) else None
        self.fake_godot = os.path.join(build, "test-programs", "fake_godot")
        for program in (self.bench, self.server, self.flood_writer, self.empty_window,
                        self.zindle):
            if not os.access(program, os.X_OK):
                raise SystemExit(f"bench/run.py: {program} is missing; build {build} first")

    def require_fake_godot(self) -> str:
        if not os.access(self.fake_godot, os.X_OK):
            raise BenchError(f"{self.fake_godot} is missing")
        return self.fake_godot


def main():
    parser = argparse.ArgumentParser(description="Benchmarks beside the standard tools.")
    parser.add_argument("build", help="a release build folder")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--keep", action="store_true", help="keep the inputs folder")
    parser.add_argument("rows", nargs="*", metavar="ROW",
                        help=f"rows to run (all by default): {', '.join(ROWS)}")
    args = parser.parse_intermixed_args()
    unknown = [key for key in args.rows if key not in ROWS]
    if unknown:
        parser.error(f"unknown row {', '.join(unknown)}; the rows are {', '.join(ROWS)}")
    tools = Tools(os.path.abspath(args.build))
    chosen = args.rows or list(ROWS)

    work = tempfile.mkdtemp(prefix="zindle-bench-")
    try:
        print(f"bench: making inputs in {work}", flush=True)
        if {"sha512", "download"} & set(chosen):
            write_big_file(os.path.join(work, "big.bin"), GIB)
        results = []
        www = os.path.join(work, "www")
        os.makedirs(www)
        with contextlib.ExitStack() as services:
            server_url = services.enter_context(file_server(tools, www))
            if {"startup"} & set(chosen):
                services.enter_context(private_display(work))
                services.enter_context(private_session_bus())
            for key in chosen:
                try:
                    row = (ROWS[key](tools, work, server_url) if key in SERVED_ROWS
                           else ROWS[key](tools, work))
                except BenchError as error:
                    results.append(Result(Row(key, key, "", 0, Command([]), {}), [], {},
                                          str(error)))
                    continue
                print(f"bench: {row.title}", flush=True)
                # The row's inputs, and the previous row's output, are written back to disk
                # before the clock starts instead of while it runs.
                os.sync()
                results.append(measure_idle(row, args.runs) if isinstance(row, IdleRow)
                               else measure(row, max(args.runs, row.min_runs)))
        print()
        print(machine_line())
        print()
        print("\n".join(table_lines(results)))
    finally:
        if args.keep:
            print(f"bench: inputs kept in {work}")
        else:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
