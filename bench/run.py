#!/usr/bin/env python3
"""Benchmarks of the launcher's own stages beside the standard tools that do the same work.

Usage: bench/run.py BUILD_DIR [--runs N] [--cores LIST] [--keep] [ROW... | scaling]

BUILD_DIR is a release build (./dev bench makes build-release). The inputs are made in a
temporary folder that is removed at the end (--keep leaves it), before any clock starts; what a
run leaves behind is removed, and written back to disk, before the next run's clock starts.
Each row runs once unmeasured on each side, then N rounds (9 by default; the start-up row, some
50 ms a run, at least 61; the scaling rows 3), the sides taking turns and the first side
changing from round to round, so that load from elsewhere on the machine falls on both.
The table shows the medians of wall time, their ratio (ours / theirs) against each yardstick,
the spread of that ratio (the lowest and highest of the rounds' own ratios) and whether each
target is met. Peak memory is the kernel's maximum resident set size of the finished process,
from /usr/bin/time (for a pipeline: its largest process).

Every process has its cores (--cores, the processor's own by default, taken in order): both
timed sides run on the first two, the loopback server on the third, Xvfb and the session bus on
the fourth, and this script with its checks on the rest, so that no helper competes with what
is timed; the table's first line names them. Every run has a time limit; a run past it, or one
that fails, is reported as such in the table and in the notes.

`scaling` runs the rows that show how each cost grows with the work (several minutes).
"""

import argparse
import contextlib
import datetime
import hashlib
import os
import random
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request
import zipfile
import zlib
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
    # With `until`: timing starts when a line contains this text instead of at the start.
    since: Optional[str] = None
    # A run still going after this many seconds is stopped, with everything it started, and
    # fails its row.
    timeout: float = 300


@dataclass
class Run:
    seconds: float
    peak_kb: int
    output: str


@dataclass
class Target:
    """A bound on the ratio of our median to one yardstick's; with no bound, the yardstick only
    gets a line of its own in the table."""
    tool: str
    ratio_limit: Optional[float]
    # Whose target it is, when a row has more than one against the same tool.
    label: str = ""


@dataclass
class Row:
    key: str
    title: str
    ours: Command
    # The standard tools that do the same work, by name. Those that no target names are shown
    # beside the others as the yardsticks used before.
    theirs: dict
    targets: list = field(default_factory=list)
    memory_limit_mb: Optional[float] = None
    # What else the row's checks hold ours to (order, bounds), for the target column.
    also: str = ""
    notes: list = field(default_factory=list)
    # Rows of a few milliseconds a run are run at least this often: their single runs vary by
    # a tenth or more on a shared machine.
    min_runs: int = 1
    # Rows of minutes a run are measured this often, with no unmeasured run first.
    rounds: Optional[int] = None
    # How much work one run does, and the unit it is counted in, for the time per unit.
    work: float = 0
    unit: str = ""
    # Removes the row's inputs once it is measured (the scaling rows' inputs are large).
    cleanup: Optional[Callable[[], None]] = None


class BenchError(Exception):
    pass


def cores_text(cores) -> str:
    """{0, 1, 2, 5} as "0-2,5"."""
    ordered = sorted(cores)
    spans = []
    for core in ordered:
        if spans and core == spans[-1][1] + 1:
            spans[-1][1] = core
        else:
            spans.append([core, core])
    return ",".join(f"{a}" if a == b else f"{a}-{b}" for a, b in spans)


def parse_cores(text: str) -> list:
    """"0-2,5" as [0, 1, 2, 5], in the order given."""
    cores = []
    for part in text.split(","):
        first, _, last = part.partition("-")
        cores.extend(range(int(first), int(last or first) + 1))
    return list(dict.fromkeys(cores))


@dataclass
class Places:
    """The cores each kind of process runs on: the timed sides, the loopback server, the X
    server with the session bus, and this script with its checks and inputs."""
    timed: set
    server: set
    display: set
    script: set

    @staticmethod
    def plan(cores: list) -> "Places":
        if len(cores) < 4:
            # Too few to keep apart: all share, and the table's first line says so.
            every = set(cores)
            return Places(every, every, every, every)
        return Places(set(cores[:2]), {cores[2]}, {cores[3]}, set(cores[4:]) or {cores[3]})

    def text(self) -> str:
        if self.timed == self.server:
            return f"cores: everything shares {cores_text(self.timed)} (fewer than 4 given)"
        return (f"cores: the timed sides on {cores_text(self.timed)}, the loopback server on "
                f"{cores_text(self.server)}, Xvfb and the session bus on "
                f"{cores_text(self.display)}, this script and its checks on "
                f"{cores_text(self.script)}")


# Set by main() before any process starts.
PLACES = Places(set(), set(), set(), set())


def pinned(cores: set):
    """For Popen's preexec_fn: the child, and all it starts, runs only on `cores`."""
    return lambda: os.sched_setaffinity(0, cores)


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


def command_text(command: Command) -> str:
    return " ".join(map(str, command.args))


def timed_until(command: Command) -> Run:
    env = dict(os.environ, **command.env)
    start = time.perf_counter()
    process = subprocess.Popen(command.args, env=env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                               errors="replace", start_new_session=True,
                               preexec_fn=pinned(PLACES.timed))
    expired = threading.Event()

    def expire():
        expired.set()
        os.killpg(process.pid, signal.SIGKILL)

    watchdog = threading.Timer(command.timeout, expire)
    watchdog.start()
    output = []
    seconds = None
    peak_kb = 0
    begun = command.since is None
    try:
        for line in process.stdout:
            output.append(line)
            if not begun and command.since in line:
                begun = True
                start = time.perf_counter()
            if begun and command.until in line:
                seconds = time.perf_counter() - start
                peak_kb = process_peak_kb(process.pid)
                break
    finally:
        watchdog.cancel()
        stop_group(process)
        process.stdout.close()
    complaint = command.check(0, "".join(output)) if command.check and seconds else None
    if complaint:
        raise BenchError(f"{command_text(command)}: {complaint}")
    if seconds is None and expired.is_set():
        raise BenchError(f"{command_text(command)}: timed out after {command.timeout:.0f} s "
                         f"before printing {command.until!r}\n" + "".join(output)[-2000:])
    if seconds is None:
        raise BenchError(f"{command_text(command)}: ended (status "
                         f"{process.returncode}) before printing {command.until!r}\n"
                         + "".join(output)[-2000:])
    return Run(seconds, peak_kb, "".join(output))


def timed(command: Command) -> Run:
    if command.reset:
        command.reset()
        # What the previous run wrote reaches the disk now, not while this run is timed.
        os.sync()
    if command.until:
        return timed_until(command)
    with tempfile.NamedTemporaryFile("r", prefix="zindle-bench-time-") as usage:
        env = dict(os.environ, **command.env)
        start = time.perf_counter()
        process = subprocess.Popen(["/usr/bin/time", "-f", "%M", "-o", usage.name]
                                   + command.args, env=env, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                   errors="replace", start_new_session=True,
                                   preexec_fn=pinned(PLACES.timed))
        try:
            stdout, stderr = process.communicate(timeout=command.timeout)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            _, stderr = process.communicate()
            raise BenchError(f"{command_text(command)}: timed out after "
                             f"{command.timeout:.0f} s\n{stderr[-2000:]}")
        seconds = time.perf_counter() - start
        lines = [line for line in usage.read().splitlines() if line.strip()]
    # Whatever the program left running in its group goes with it.
    with contextlib.suppress(ProcessLookupError):
        os.killpg(process.pid, signal.SIGKILL)
    status = process.returncode
    peak_kb = int(lines[-1]) if lines and lines[-1].isdigit() else 0
    complaint = command.check(status, stdout) if command.check else (
        None if status == 0 else f"exit status {status}")
    if complaint:
        raise BenchError(f"{command_text(command)}: {complaint}\n{stderr[-2000:]}")
    if command.self_timed:
        seconds = float(stdout.split()[0])
    return Run(seconds, peak_kb, stdout)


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


def fresh_folder(path: str):
    """A reset that leaves `path` as an empty folder (the standard tools write into one)."""
    def reset():
        remove(path)()
        os.makedirs(path)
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


def make_zip(archive: str, big_files: int = 0, big_size: int = 0, small_files: int = 0,
             empty_files: int = 0):
    """A zip like a game repository's archive, deflated, under one top folder: `big_files`
    incompressible assets of `big_size` bytes, `small_files` text files of 200 to 8000 bytes
    in folders of 100, and `empty_files` empty files in folders of 1000."""
    rng = random.Random(12)
    big = archive + ".asset"
    with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED, compresslevel=6) as zf:
        for n in range(big_files):
            write_big_file(big, big_size)
            zf.write(big, f"grix-master/assets/big{n}.pck")
            os.remove(big)
        for n in range(small_files):
            name = f"grix-master/scripts/part{n // 100:04d}/file{n % 100:03d}.gd"
            zf.writestr(name, text_bytes(rng, rng.randint(200, 8000)))
        for n in range(empty_files):
            zf.writestr(f"grix-master/empty/d{n // 1000:04d}/e{n % 1000:03d}", b"")


def write_godot4_import(root: str, relative: str):
    """The files Godot 4 writes when it imports the asset at `relative`: the sidecar beside it,
    naming the imported file, and in .godot/imported that file and the record of the source."""
    name = os.path.basename(relative)
    base = f".godot/imported/{name}-{hashlib.md5(f'res://{relative}'.encode()).hexdigest()}"
    with open(os.path.join(root, relative), "rb") as f:
        source_md5 = hashlib.md5(f.read()).hexdigest()
    with open(os.path.join(root, relative + ".import"), "w") as f:
        f.write(f'[remap]\n\nimporter="texture"\ntype="CompressedTexture2D"\n'
                f'path="res://{base}.ctex"\n\n[deps]\n\nsource_file="res://{relative}"\n'
                f'dest_files=["res://{base}.ctex"]\n\n[params]\n\ncompress/mode=0\n')
    with open(os.path.join(root, base + ".ctex"), "w") as f:
        f.write("GST2")
    with open(os.path.join(root, base + ".md5"), "w") as f:
        f.write(f'source_md5="{source_md5}"\ndest_md5="{hashlib.md5(b"GST2").hexdigest()}"\n\n')


def make_import_tree(root: str, files: int):
    """A complete Godot 4 project of `files` files: a quarter assets, a quarter their import
    sidecars, half scripts and scenes, in two levels of folders; plus the engine's .godot with
    the imported files and the records of their sources."""
    os.makedirs(os.path.join(root, ".godot", "imported"))
    with open(os.path.join(root, "project.godot"), "w") as f:
        f.write("config_version=5\n")
    per_folder = 100
    made = 1
    folder = 0
    while made < files:
        path = os.path.join(root, f"area{folder // 20:03d}", f"part{folder % 20:02d}")
        os.makedirs(path)
        for n in range(min(per_folder // 4, (files - made) // 4 + 1)):
            for name in (f"tex{n:03d}.png", f"tex{n:03d}.png.import", f"node{n:03d}.gd",
                         f"node{n:03d}.tscn"):
                if made < files and not name.endswith(".import"):
                    with open(os.path.join(path, name), "w") as f:
                        f.write(name)
                made += 1
        folder += 1
    # Every asset comes with its import for the project to be complete.
    for dirpath, _, names in os.walk(root):
        if os.path.basename(dirpath).startswith(".") or "/.godot" in dirpath:
            continue
        for name in names:
            if name.endswith(".png"):
                write_godot4_import(root, os.path.relpath(os.path.join(dirpath, name), root))


def count_text(n: float) -> str:
    """1000 as "1,000", 2_000_000 as "2 million"."""
    if n >= 1_000_000 and n % 1_000_000 == 0:
        return f"{n // 1_000_000:.0f} million"
    return f"{n:,.0f}"


def size_text(size: int) -> str:
    mib = 1024 * 1024
    return f"{size // GIB} GiB" if size % GIB == 0 else f"{size // mib} MiB"
# ----------------------------------------------------------------------------------------------
# Rows


@contextlib.contextmanager
def file_server(tools, root: str):
    """The loopback server over `root`, for as long as the block runs; yields its base URL."""
    server = subprocess.Popen([tools.server, root], stdout=subprocess.PIPE, text=True,
                              preexec_fn=pinned(PLACES.server))
    try:
        port = int(server.stdout.readline())
        yield f"http://127.0.0.1:{port}"
    finally:
        server.terminate()
        server.wait()


def served_big_file(work: str, size: int):
    """An incompressible file of `size` bytes and its link in the served folder, made once for
    every row that needs them: its name, its path and the link's path."""
    name = f"big-{size}.bin"
    source = os.path.join(work, name)
    if not os.path.exists(source):
        write_big_file(source, size)
    served = os.path.join(work, "www", name)
    if not os.path.exists(served):
        os.link(source, served)
    return name, source, served


def download_row(tools, work, server_url, size=GIB, key="download") -> Row:
    """Our downloader against curl into a pipe to dd with 1 MiB writes: two processes, one
    receiving and one writing, as ours has two threads. curl alone writes in 16 KB pieces."""
    name, source, served = served_big_file(work, size)
    url = f"{server_url}/{name}"
    dest = os.path.join(work, "downloads")
    target = os.path.join(dest, name)

    def check(status, _output):
        if status != 0:
            return f"exit status {status}"
        written = os.path.getsize(target) if os.path.exists(target) else -1
        return None if written == size else f"wrote {written} bytes, not {size}"

    # The server's own speed, so that it is known not to be what the row measures.
    start = time.perf_counter()
    subprocess.run(["curl", "-sS", "-o", "/dev/null", url], check=True)
    server_speed = size / (time.perf_counter() - start) / MB
    fresh = fresh_folder(dest)
    yardstick = "curl -s | dd bs=1M"
    return Row(key, f"download {size_text(size)} over loopback",
               Command(tools.bench("download", url, dest, name), reset=fresh, check=check),
               {yardstick: Command(shell(f"curl -sS '{url}' | dd of='{target}' bs=1M status=none"),
                                   reset=fresh, check=check),
                "curl -o": Command(["curl", "-sS", "-o", target, url], reset=fresh, check=check)},
               [Target(yardstick, 1.0)], memory_limit_mb=100, work=size / GIB, unit="GiB",
               notes=[f"the loopback server gives curl {server_speed:.0f} MB/s into /dev/null"],
               cleanup=remove(dest, served, source) if size != GIB else remove(dest))


def sha512_row(tools, work) -> Row:
    big = os.path.join(work, f"big-{GIB}.bin")
    if not os.path.exists(big):
        write_big_file(big, GIB)
    digest = subprocess.run(["sha512sum", big], capture_output=True, text=True,
                            check=True).stdout.split()[0]

    def openssl_check(status, output):
        return None if status == 0 and output.strip().endswith(digest) else f"printed {output!r}"

    return Row("sha512", "SHA-512 of 1 GiB, the downloads' digest",
               Command(tools.bench("sha512", big), check=expect_output(digest)),
               {"openssl dgst -sha512": Command(["openssl", "dgst", "-sha512", big],
                                                check=openssl_check),
                "sha512sum": Command(["sha512sum", big], check=expect_output(f"{digest} {big}"))},
               [Target("openssl dgst -sha512", 1.05)])


# The line the hashed download runs over, in MB/s (2 Gbit/s): unpaced, loopback outruns any
# SHA-512 (some 700 MB/s on one core here), and the row would time the hashing alone.
HASHED_LINE_MB_S = 250


def hashed_download_row(tools, work, server_url) -> Row:
    """The engine's check as the pipeline makes it, its SHA-512 computed from the bytes as they
    arrive, against the same download without it, over a line of HASHED_LINE_MB_S: the added
    cost of the check."""
    name, source, _served = served_big_file(work, GIB)
    digest = subprocess.run(["sha512sum", source], capture_output=True, text=True,
                            check=True).stdout.split()[0]
    url = f"{server_url}/.bench/paced/{HASHED_LINE_MB_S}/{name}"
    dest = os.path.join(work, "downloads")
    target = os.path.join(dest, name)

    def whole(check=None):
        def checked(status, output):
            written = os.path.getsize(target) if os.path.exists(target) else -1
            if written != GIB:
                return f"wrote {written} bytes, not {GIB}"
            return check(status, output) if check else (
                None if status == 0 else f"exit status {status}")
        return checked

    fresh = fresh_folder(dest)
    plain = "the same download, not hashed"
    return Row("sha512-download", f"download 1 GiB over {HASHED_LINE_MB_S} MB/s with its SHA-512 "
               "as it arrives",
               Command(tools.bench("download-sha512", url, dest, name), reset=fresh,
                       check=whole(expect_output(digest))),
               {plain: Command(tools.bench("download", url, dest, name), reset=fresh,
                               check=whole())},
               [Target(plain, 1.1)], memory_limit_mb=100, cleanup=remove(dest))


def import_row(tools, work, files=50_000, key="import") -> Row:
    """The check at the launcher's start and before Play that every asset is imported, against
    the marker of the last whole check as the launcher makes it, against a bare walk of the same
    tree that prints nothing: `ls -f` neither sorts nor looks at the files, only lists names."""
    root = os.path.join(work, f"import-tree-{files}")
    make_import_tree(root, files)
    # Written after the whole check that follows an import, never in the same millisecond as
    # the files it proves.
    time.sleep(0.01)
    marker = os.path.join(work, f"import-tree-{files}.marker")
    open(marker, "w").close()
    found = sum(len(names) for _, _, names in os.walk(root))
    sidecars = subprocess.run(shell(f"find '{root}' -name '*.import' | wc -l"),
                              capture_output=True, text=True, check=True).stdout.strip()
    return Row(key, f"import check, {count_text(files)}-file complete project",
               Command(tools.bench("import-check", root, marker), check=expect_output("complete")),
               {"ls -fR": Command(shell(f"ls -fR '{root}' > /dev/null")),
                "find -name '*.import' | wc -l": Command(
                    shell(f"find '{root}' -name '*.import' | wc -l"),
                    check=expect_output(sidecars))},
               [Target("ls -fR", 1.2)], work=files / 100_000, unit="100,000 files",
               notes=[f"the project holds {found} files, {sidecars} of them import sidecars"],
               cleanup=remove(root) if key != "import" else None)


def make_installed_game(root: str, files: int, total: int):
    """An installed game of `files` files holding `total` bytes in folders of 100: sizes spread
    from a few bytes to 16 MiB (half of them under 25 kB), as scripts, scenes and assets are,
    and four large packs holding the rest, some 40 % of the bytes."""
    rng = random.Random(39)
    packs = 4
    block = os.urandom(16 * 1024 * 1024)
    weights = [rng.paretovariate(1.2) for _ in range(files - packs)]
    scale = (total * 2 // 3) / sum(weights)
    sizes = [min(max(int(weight * scale), 1), len(block)) for weight in weights]
    # The packs hold the rest, so that the whole is `total` to the byte.
    os.makedirs(os.path.join(root, "packs"))
    rest = total - sum(sizes)
    for n in range(packs):
        write_big_file(os.path.join(root, "packs", f"pack{n}.pck"),
                       rest // packs + (rest % packs if n == 0 else 0))
    for n, size in enumerate(sizes):
        folder = os.path.join(root, f"part{n // 100:03d}")
        os.makedirs(folder, exist_ok=True)
        start = rng.randrange(0, len(block) - size + 1)
        with open(os.path.join(folder, f"file{n % 100:02d}.bin"), "wb") as out:
            # Stamped with its number, so that no two files are alike.
            out.write((n.to_bytes(8, "little") + block[start:start + size])[:size])


def verify_row(tools, work, key: str) -> Row:
    """Proving an installation against its manifest (every file's SHA-256), read from the page
    cache as after the launcher's own install, against sha256sum over the same files: for many
    files on every core at once, for the engine's one large file alone."""
    game = key == "verify"
    root = os.path.join(work, "verify-game" if game else "verify-engine")
    manifest = root + ".manifest"
    if not os.path.exists(manifest):
        shutil.rmtree(root, ignore_errors=True)
        if game:
            make_installed_game(root, 10_000, 1_000_000_000)
        else:
            os.makedirs(root)
            write_big_file(os.path.join(root, "Godot_v4.3-stable_linux.x86_64"), 150 * MB)
        subprocess.run(tools.bench("record", root, manifest), check=True)
    files = sum(len(names) for _, _, names in os.walk(root))
    size = sum(os.path.getsize(os.path.join(d, n)) for d, _, ns in os.walk(root) for n in ns)
    ours = Command(tools.bench("verify", root, manifest),
                   check=expect_output(f"intact {files} files"))
    if game:
        cores = os.cpu_count() or 1
        theirs = {
            f"find -print0 | xargs -0 -P{cores} -n 64 sha256sum": Command(shell(
                f"find '{root}' -type f -print0 | xargs -0 -P{cores} -n 64 sha256sum > /dev/null")),
            f"find -print0 | xargs -0 -P{cores} sha256sum": Command(shell(
                f"find '{root}' -type f -print0 | xargs -0 -P{cores} sha256sum > /dev/null")),
        }
        return Row(key, f"verify a {size / 1e9:.0f} GB installation of {count_text(files)} files",
                   ours, theirs,
                   [Target(f"find -print0 | xargs -0 -P{cores} -n 64 sha256sum", 1.0)],
                   memory_limit_mb=100,
                   notes=["xargs alone hands the names to as few sha256sum as its argument "
                          "limit allows; with -n 64 every core surely gets work"])
    program = os.path.join(root, "Godot_v4.3-stable_linux.x86_64")
    return Row(key, f"verify the {size // MB} MB engine, one file", ours,
               {"sha256sum": Command(["sha256sum", program]),
                "openssl dgst -sha256": Command(["openssl", "dgst", "-sha256", program])},
               [Target("sha256sum", 1.05)],
               notes=["sha256sum (coreutils) has its own SHA-256; openssl dgst uses the same "
                      "library as ours, with the processor's SHA instructions"])


def tree_listing(root: str) -> dict:
    listing = {}
    for dirpath, _, names in os.walk(root):
        for name in names:
            path = os.path.join(dirpath, name)
            listing[os.path.relpath(path, root)] = os.path.getsize(path)
    return listing


def unzip_row(tools, work, key="unzip", title="unpack one 150 MB file + 5,000 small files",
              contents=None, work_done=0, unit="", memory_limit_mb=100, first_target=True,
              rounds=None):
    """Our unpacking against bsdtar with the same library and the same work: both refuse
    absolute paths, ".." and writing through links (bsdtar does by default), neither restores
    owners (--no-same-owner: as root bsdtar otherwise would)."""
    contents = contents or {"big_files": 1, "big_size": 150 * MB, "small_files": 5000}
    archive = os.path.join(work, f"{key}.zip")
    make_zip(archive, **contents)
    with zipfile.ZipFile(archive) as zf:
        expected = {info.filename: info.file_size for info in zf.infolist() if not info.is_dir()}
    dest = os.path.join(work, "unpacked")

    def check(status, _output):
        if status != 0:
            return f"exit status {status}"
        found = tree_listing(dest)
        return None if found == expected else f"unpacked {len(found)} files, not the archive's"

    yardstick = "bsdtar -xf --no-same-owner"
    # The first target (1.3) was set before the work was equal; the row shows both.
    targets = [Target(yardstick, 1.0, "equal work")] + (
        [Target(yardstick, 1.3, "first target")] if first_target else [])
    return Row(key, title,
               Command(tools.bench("unzip", archive, dest), reset=remove(dest), check=check),
               {yardstick: Command(["bsdtar", "-xf", archive, "--no-same-owner", "-C", dest],
                                   reset=fresh_folder(dest), check=check)},
               targets, memory_limit_mb=memory_limit_mb, work=work_done, unit=unit,
               rounds=rounds, notes=[f"the archive is {os.path.getsize(archive) / MB:.0f} MB, "
                      f"{len(expected):,} files"],
               cleanup=remove(dest, archive))


def many_entries_row(tools, work, entries: int, key: str, rounds=None) -> Row:
    """What an archive of many empty entries costs in memory: ours against bsdtar's on the
    same archive. libarchive reads a zip's whole central directory first, for either side."""
    return unzip_row(tools, work, key, f"unpack {count_text(entries)} empty files",
                     {"empty_files": entries}, entries / 100_000, "100,000 files",
                     first_target=False, rounds=rounds)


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
    # The launcher writes its marker once its whole check of the import has read every asset,
    # never in the millisecond the engine wrote its last file.
    time.sleep(0.01)
    open(os.path.join(base, "imported.marker"), "w").close()




def setup_scripts(work: str, engine_zip: str) -> dict:
    """The same first setup with standard tools, by name: download, unpack and check the game,
    download and verify the engine, unpack it, import headless, and start the game. The best
    sequential script uses the fastest tools (curl, bsdtar, openssl); the streamed one unpacks
    the game as it arrives and hashes the engine as it arrives, while both download at once;
    the first one, with unzip and sha512sum, is the yardstick used before."""
    head = f"""set -e
base="$XDG_DATA_HOME/Grix Ridar 3D"
releases="$ZINDLE_ENGINE_BASE_URL/godotengine/godot/releases/download/4.3-stable"
game="$ZINDLE_GAME_BASE_URL/pelorin/grix/archive/refs/heads/master.zip"
engine="{engine_zip}"
program="$base/Engine/4.3-stable/{engine_zip[:-4]}"
root="$base/Game/grix-master"
tmp=$(mktemp -d)
mkdir -p "$base"
"""
    tail = """"$program" --headless --import --path "$root" --quit
touch "$base/imported.marker"
rm -rf "$tmp"
exec "$program" --path "$root" --windowed
"""
    expected = """expected=$(grep "  $engine\\$" "$tmp/SHA512-SUMS.txt" | cut -d' ' -f1)
"""
    scripts = {
        "curl, bsdtar, openssl script": ("/bin/sh", head + """curl -sS -o "$tmp/master.zip" "$game"
rm -rf "$base/GameStaging"
mkdir -p "$base/GameStaging"
bsdtar -xf "$tmp/master.zip" --no-same-owner -C "$base/GameStaging"
test -f "$base/GameStaging/grix-master/project.godot"
mv "$base/GameStaging" "$base/Game"
curl -sS -o "$tmp/SHA512-SUMS.txt" "$releases/SHA512-SUMS.txt"
curl -sS -o "$tmp/$engine" "$releases/$engine"
""" + expected + """actual=$(openssl dgst -sha512 -r "$tmp/$engine" | cut -d' ' -f1)
test -n "$expected" && test "$actual" = "$expected"
mkdir -p "$base/Engine/4.3-stable"
bsdtar -xf "$tmp/$engine" --no-same-owner -C "$base/Engine/4.3-stable"
""" + tail),
        # bash for pipefail: a cut download must fail the pipeline, not only its last process.
        "streamed, parallel script": ("/bin/bash", "set -o pipefail\n" + head + """rm -rf "$base/GameStaging"
mkdir -p "$base/GameStaging"
(
    curl -sS "$game" | bsdtar -xf - --no-same-owner -C "$base/GameStaging"
    test -f "$base/GameStaging/grix-master/project.godot"
    mv "$base/GameStaging" "$base/Game"
) &
unpacking=$!
curl -sS -o "$tmp/SHA512-SUMS.txt" "$releases/SHA512-SUMS.txt"
curl -sS "$releases/$engine" | tee "$tmp/$engine" | openssl dgst -sha512 -r > "$tmp/digest"
""" + expected + """read -r actual _ < "$tmp/digest"
test -n "$expected" && test "$actual" = "$expected"
mkdir -p "$base/Engine/4.3-stable"
bsdtar -xf "$tmp/$engine" --no-same-owner -C "$base/Engine/4.3-stable"
wait "$unpacking"
""" + tail),
        "curl, unzip, sha512sum script": ("/bin/sh", head + """curl -sS -o "$tmp/master.zip" "$game"
rm -rf "$base/GameStaging"
unzip -q "$tmp/master.zip" -d "$base/GameStaging"
test -f "$base/GameStaging/grix-master/project.godot"
mv "$base/GameStaging" "$base/Game"
curl -sS -o "$tmp/SHA512-SUMS.txt" "$releases/SHA512-SUMS.txt"
curl -sS -o "$tmp/$engine" "$releases/$engine"
(cd "$tmp" && grep "  $engine\\$" SHA512-SUMS.txt | sha512sum -c --quiet -)
mkdir -p "$base/Engine"
unzip -q "$tmp/$engine" -d "$base/Engine/4.3-stable"
""" + tail),
    }
    commands = {}
    for n, (name, (interpreter, body)) in enumerate(scripts.items()):
        path = os.path.join(work, f"first-setup-{n}.sh")
        with open(path, "w") as f:
            f.write(f"#!{interpreter}\n{body}")
        commands[name] = [interpreter, path]
    return commands


def setup_row(tools, work, server_url) -> Row:
    fake = tools.require_fake_godot()
    www = os.path.join(work, "www")
    game = os.path.join(www, "pelorin/grix/archive/refs/heads/master.zip")
    engine_zip = "Godot_v4.3-stable_linux.x86_64.zip"
    releases = os.path.join(www, "godotengine/godot/releases/download/4.3-stable")
    # The cut setup row takes the same inputs; whichever row comes first makes them.
    if not os.path.exists(game):
        os.makedirs(os.path.dirname(game))
        make_game_archive(game)
        os.makedirs(releases)
        zip_program(os.path.join(releases, engine_zip), engine_zip[:-4], fake, 60 * MB)
    digest = subprocess.run(["sha512sum", os.path.join(releases, engine_zip)],
                            capture_output=True, text=True, check=True).stdout.split()[0]
    with open(os.path.join(releases, "SHA512-SUMS.txt"), "w") as f:
        f.write(f"{'0' * 128}  Godot_v4.3-stable_win64.exe.zip\n{digest}  {engine_zip}\n")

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
    theirs = {name: Command(args, env=env, reset=nothing_installed, check=check, until=started)
              for name, args in setup_scripts(work, engine_zip).items()}
    return Row("setup", "first setup on loopback, Godot 4 project, stand-in engine",
               Command([tools.zindle, "play", "--verbose"], env=env, reset=nothing_installed,
                       check=check, until=started),
               theirs,
               [Target("curl, bsdtar, openssl script", 0.9),
                Target("streamed, parallel script", 1.0)],
               notes=[f"{sizes}; timed from the start until the stand-in engine prints that "
                      "the game plays; the peak memory is the launcher's own until then"])


GODOT3 = "/usr/bin/godot3"


def png_bytes(rng: random.Random, size: int) -> bytes:
    """A size x size RGB picture of noise, as PNG: an asset the engine really imports."""
    def chunk(kind: bytes, data: bytes) -> bytes:
        return (len(data).to_bytes(4, "big") + kind + data
                + zlib.crc32(kind + data).to_bytes(4, "big"))
    rows = b"".join(b"\0" + rng.randbytes(size * 3) for _ in range(size))
    header = size.to_bytes(4, "big") * 2 + bytes([8, 2, 0, 0, 0])
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 6))
            + chunk(b"IEND", b""))


def make_asset_game(archive: str, assets: int, changed: int):
    """A Godot 3 project of `assets` pictures; the first `changed` of them differ from the
    version with none changed."""
    rng = random.Random(7)
    other = random.Random(8)
    with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED) as zf:
        zf.writestr("grix-master/project.godot",
                    'config_version=4\n\n[application]\n\nconfig/name="Grix Assets"\n')
        for n in range(assets):
            picture = png_bytes(rng, 128)
            if n < changed:
                picture = png_bytes(other, 128)
            zf.writestr(f"grix-master/textures/set{n // 100}/tex{n:03d}.png", picture)


def update_import_row(tools, work) -> Row:
    """The real Godot 3 editor importing an update of a 500-picture game in which 10 pictures
    changed, with the old game's import kept, against its first import of the same game."""
    if not os.access(GODOT3, os.X_OK):
        raise BenchError(f"{GODOT3} is missing (Debian's godot3)")
    assets, changed = 500, 10
    top = os.path.join(work, "update-import")
    www = os.path.join(top, "www")
    game = os.path.join(www, "pelorin/grix/archive/refs/heads/master.zip")
    os.makedirs(os.path.dirname(game))
    first = os.path.join(top, "first.zip")
    make_asset_game(first, assets, 0)
    make_asset_game(game, assets, changed)
    # The game's address is fixed, and other rows serve their own game there.
    server = subprocess.Popen([tools.server, www], stdout=subprocess.PIPE, text=True,
                              preexec_fn=pinned(PLACES.server))
    url = f"http://127.0.0.1:{int(server.stdout.readline())}"

    def stop_server():
        server.terminate()
        server.wait()
        remove(top)()

    def environment(home):
        return {"HOME": home, "XDG_DATA_HOME": os.path.join(home, "data"),
                "XDG_CONFIG_HOME": os.path.join(home, "config"),
                "XDG_CACHE_HOME": os.path.join(home, "cache"), "TMPDIR": os.path.join(home, "tmp"),
                "ZINDLE_GAME_BASE_URL": url, "ZINDLE_ENGINE_BASE_URL": url}

    def install(home, archive):
        base = os.path.join(home, "data", "Grix Ridar 3D")
        remove(os.path.join(base, "Game"))()
        with zipfile.ZipFile(archive) as zf:
            zf.extractall(os.path.join(base, "Game"))
        engine = os.path.join(base, "Engine", "3.5.3-stable")
        os.makedirs(engine, exist_ok=True)
        program = os.path.join(engine, "godot")
        with open(program, "w") as f:
            f.write(f'#!/bin/sh\nexec {GODOT3} "$@"\n')
        os.chmod(program, 0o755)
        os.makedirs(os.path.join(home, "tmp"), exist_ok=True)
        return base

    importing = "Godot 3 prepares the game in its editor"
    launching = "Starting: "
    # The old game, imported once by the editor, with the editor's own settings in the home.
    imported = os.path.join(top, "imported-home")
    try:
        install(imported, first)
        timed_until(Command([tools.zindle, "play", "--verbose"], env=environment(imported),
                            until=launching, timeout=900))
        # The same home with the changed game unpacked and nothing of it imported.
        fresh = os.path.join(top, "fresh-home")
        shutil.copytree(imported, fresh, symlinks=True)
        os.remove(install(fresh, game) + "/imported.marker")
    except BaseException:
        stop_server()
        raise

    def copy_of(template, home):
        def reset():
            remove(home)()
            shutil.copytree(template, home, symlinks=True)
        return reset

    ours_home = os.path.join(top, "ours-home")
    theirs_home = os.path.join(top, "theirs-home")
    first_import = "the first import of the same game"
    return Row("update-import", f"update of a {assets}-picture game, {changed} changed, real "
               "Godot 3 editor",
               Command([tools.zindle, "update", "--verbose"], env=environment(ours_home),
                       reset=copy_of(imported, ours_home), since=importing, until=launching,
                       timeout=900),
               {first_import: Command([tools.zindle, "play", "--verbose"],
                                      env=environment(theirs_home),
                                      reset=copy_of(fresh, theirs_home), since=importing,
                                      until=launching, timeout=900)},
               [Target(first_import, 0.2)],
               notes=["both timed from the launcher's line that the editor prepares the game to "
                      "its line starting the game: the editor's start, its scan, its imports "
                      "and the launcher's wait for the editor's cache folder to stop changing "
                      "(a quarter-second poll without a change, then the check) before it "
                      "closes the editor"],
               cleanup=stop_server)


def bench_server_says(server_url: str, request: str) -> str:
    """The answer of one of the loopback server's own requests (/.bench/...)."""
    with urllib.request.urlopen(f"{server_url}/.bench/{request}") as answer:
        return answer.read().decode().strip()


class BytesSent:
    """The bytes the loopback server sent in each run of each side, noted by the runs' checks;
    as text, the note that compares the sides' medians (read when the table is made)."""

    def __init__(self, server_url: str, ours: str, theirs: str):
        self.server_url = server_url
        self.names = (ours, theirs)
        self.runs = {ours: [], theirs: []}

    def noting(self, name: str, check):
        def noted(status, output):
            self.runs[name].append(int(bench_server_says(self.server_url, "bytes-sent")))
            return check(status, output)
        return noted

    def __str__(self):
        ours, theirs = (statistics.median(self.runs[name]) for name in self.names)
        return (f"bytes transferred: {ours / MB:.0f} MB ({self.names[0]}), {theirs / MB:.0f} MB "
                f"({self.names[1]}), ratio {ours / theirs:.2f}")


# The line the cut setup runs over, in MB/s (400 Mbit/s): on loopback, fetching an archive
# again costs less than the launcher's first wait before it asks for the rest.
CUT_LINE_MB_S = 50


def cut_setup_row(tools, work, server_url) -> Row:
    """The first setup over a line of CUT_LINE_MB_S with the connection cut once at 80 % of each
    archive: ours asks for the rest of each (after its first wait of 1 s), the best sequential
    script starts each over, its curl run again until it gets the whole file."""
    setup = setup_row(tools, work, server_url)
    line = {"ZINDLE_GAME_BASE_URL": f"{server_url}/.bench/paced/{CUT_LINE_MB_S}",
            "ZINDLE_ENGINE_BASE_URL": f"{server_url}/.bench/paced/{CUT_LINE_MB_S}"}
    sequential = "curl, bsdtar, openssl script"
    interpreter, script = setup.theirs[sequential].args
    with open(script) as f:
        lines = f.read().split("\n", 1)
    restarting = os.path.join(work, "first-setup-restarting.sh")
    with open(restarting, "w") as f:
        f.write(lines[0] + "\n" + """curl() {
    tries=0
    until command curl "$@"; do
        tries=$((tries + 1))
        test "$tries" -lt 4 || return 1
    done
}
""" + lines[1])
    yardstick = "the same script, starting over"
    sent = BytesSent(server_url, "ours", yardstick)

    def cut_once(reset):
        def armed():
            reset()
            bench_server_says(server_url, "cut-each-archive-once")
        return armed

    ours = setup.ours
    theirs = setup.theirs[sequential]
    # The partial downloads go with the rest of the run's home folder.
    ours_env = dict(ours.env, XDG_CACHE_HOME=os.path.join(ours.env["HOME"], "cache"), **line)
    return Row("setup-cut", f"the same first setup over {CUT_LINE_MB_S} MB/s, cut once at 80 % "
               "of each archive",
               Command(ours.args, env=ours_env, reset=cut_once(ours.reset),
                       check=sent.noting("ours", ours.check), until=ours.until),
               {yardstick: Command([interpreter, restarting], env=dict(theirs.env, **line),
                                   reset=cut_once(theirs.reset),
                                   check=sent.noting(yardstick, theirs.check),
                                   until=theirs.until)},
               [Target(yardstick, 1.0)],
               notes=[sent, "each archive's first request is cut after 80 % of its bytes; "
                      "ours waits 1 s before it asks for the rest, as after any lost connection"])


# The real link of the paced setup row: one line shared by every connection, in MB/s, and its
# round trip, in ms.
LINK_MB_S = 50
LINK_ROUND_TRIP_MS = 20


def link_setup_row(tools, work, server_url) -> Row:
    """The first setup over one line of LINK_MB_S that every request shares, with round trips
    of LINK_ROUND_TRIP_MS, against curl fetching both archives back to back over the same line:
    the archives' bytes through the line, which nothing can beat."""
    setup = setup_row(tools, work, server_url)
    line = f"{server_url}/.bench/link/{LINK_MB_S}/{LINK_ROUND_TRIP_MS}"
    env = dict(setup.ours.env, ZINDLE_GAME_BASE_URL=line, ZINDLE_ENGINE_BASE_URL=line)
    game = f"{line}/pelorin/grix/archive/refs/heads/master.zip"
    engine = (f"{line}/godotengine/godot/releases/download/4.3-stable/"
              "Godot_v4.3-stable_linux.x86_64.zip")
    limit = "curl, both archives back to back"
    ours = setup.ours
    return Row("setup-link", f"the same first setup over one {LINK_MB_S} MB/s line, "
               f"{LINK_ROUND_TRIP_MS} ms round trips",
               Command(ours.args, env=env, reset=ours.reset, check=ours.check, until=ours.until),
               {limit: Command(["curl", "-sS", "-o", "/dev/null", "-o", "/dev/null", game,
                                engine])},
               [Target(limit, 1.05)],
               notes=["the loopback server carries every response on one line: each starts two "
                      "round trips after its request (the connection's handshake, then the "
                      "request) and its bytes take turns with the others' in 64 KiB pieces; "
                      "TCP's slow start is not modelled (no netem on this machine)"])


def startup_row(tools, work) -> Row:
    if not tools.window_watch:
        raise BenchError("window_watch was not built (it needs libxcb-damage0-dev)")
    home = os.path.join(work, "startup-home")
    install_game(os.path.join(home, "data"), 10_000, tools.flood_writer)
    env = {"HOME": home, "XDG_DATA_HOME": os.path.join(home, "data"),
           "XDG_CONFIG_HOME": os.path.join(home, "config")}
    game = os.path.join(home, "data", "Grix Ridar 3D", "Game")
    found = sum(len(names) for _, _, names in os.walk(game))
    yardstick = "empty Qt Widgets window, same libraries"
    labelled = "one-label window in the launcher's fonts, same libraries"
    return Row("startup", "start-up with an installed 10,000-file game",
               Command([tools.window_watch, "60", tools.zindle], env=env, self_timed=True),
               {yardstick: Command([tools.window_watch, "60", tools.empty_window], env=env,
                                   self_timed=True),
                labelled: Command([tools.window_watch, "60", tools.empty_window, "label"],
                                  env=env, self_timed=True)},
               [Target(yardstick, 1.8), Target(labelled, None)], min_runs=61,
               notes=[f"the installed game holds {found} files; times run from the start of "
                      "the program to its first drawing into its window (X Damage, on Xvfb, "
                      "with a private session bus); both yardsticks link Qt Widgets, Qt "
                      "Network, libarchive and libcrypto, as the launcher does, and the second "
                      "draws one label in the launcher's title style (the desktop's font at "
                      "2.3 times its size, bold): the text's cost that any window with text "
                      "pays"])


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
    # With no `until` line to wait for (the window prints nothing), the sampling starts this
    # long after the start.
    settle_seconds: float = 0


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


def idle_window_row(tools, work, server_url) -> IdleRow:
    home = os.path.join(work, "idle-window-home")
    install_game(os.path.join(home, "data"), 10_000, tools.require_fake_godot())
    env = {"HOME": home, "XDG_DATA_HOME": os.path.join(home, "data"),
           "XDG_CONFIG_HOME": os.path.join(home, "config"), "TMPDIR": os.path.join(home, "tmp"),
           "ZINDLE_GAME_BASE_URL": server_url, "ZINDLE_ENGINE_BASE_URL": server_url}
    os.makedirs(env["TMPDIR"])
    return IdleRow("idle-window", "the window idle for 30 s, installed 10,000-file game",
                   "CPU < 1 % of a core, peak < 80 MB",
                   Command([tools.zindle], env=env), 30.0, 1.0, 80.0, settle_seconds=5.0,
                   notes=["the launcher's window on Xvfb with a private session bus, measured "
                          "from 5 s after its start (its first question to the loopback host "
                          "comes 2 s after it is shown); CPU is its own user and system time "
                          "over the 30 s, memory its own peak (VmHWM)"])


def measure_idle(row: IdleRow, runs: int) -> "Result":
    """Starts the launcher (and through it the game), then reads the launcher's own CPU time
    across `row.seconds` and its peak memory at the end."""
    samples = []
    for _ in range(max(1, runs // 2)):
        env = dict(os.environ, **row.command.env)
        process = subprocess.Popen(row.command.args, env=env, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                   errors="replace", start_new_session=True,
                                   preexec_fn=pinned(PLACES.timed))
        expired = threading.Event()

        def expire(process=process):
            expired.set()
            os.killpg(process.pid, signal.SIGKILL)

        watchdog = threading.Timer(row.command.timeout, expire)
        watchdog.start()
        try:
            output = []
            if row.command.until:
                for line in process.stdout:
                    output.append(line)
                    if row.command.until in line:
                        break
                else:
                    why = (f"timed out after {row.command.timeout:.0f} s"
                           if expired.is_set() else "ended")
                    return Result(row, [], {}, f"the game never started ({why}):\n"
                                  + "".join(output)[-2000:])
            # The output is drained so that the launcher never blocks on it.
            drain = threading.Thread(target=process.stdout.read, daemon=True)
            drain.start()
            time.sleep(row.settle_seconds)
            if process.poll() is not None:
                return Result(row, [], {}, f"the launcher ended (status {process.returncode}) "
                              "before it was measured")
            before = process_cpu_seconds(process.pid)
            time.sleep(row.seconds)
            after = process_cpu_seconds(process.pid)
            samples.append((100 * (after - before) / row.seconds,
                            process_peak_kb(process.pid) * 1024 / MB))
        finally:
            watchdog.cancel()
            stop_group(process)
    return Result(row, [], {}, idle=samples)


def flood_row(tools, work, lines=2_000_000, key="flood") -> Row:
    """The launcher's log of a flood of output against the tool that keeps the last lines of
    it: both read every line and keep the last 3000."""
    def tail_check(status, output):
        if status != 0:
            return f"exit status {status}"
        kept = output.splitlines()
        if len(kept) != min(lines, 3000) or not kept[-1].startswith(f"{lines:08d} "):
            return f"kept {len(kept)} lines, the last {kept[-1][:8] if kept else None!r}"
        return None

    writer = tools.flood_writer
    # The last run's log, written as it grows, as the launcher writes it.
    log_file = os.path.join(work, f"{key}-last-run.log")
    return Row(key, f"output flood, {count_text(lines)} lines of 60 bytes, into last-run.log too",
               Command(tools.bench("flood", writer, str(lines), log_file),
                       reset=remove(log_file)),
               {"tail -n 3000": Command(shell(f"'{writer}' {lines} | tail -n 3000"),
                                        check=tail_check),
                "wc -l": Command(shell(f"'{writer}' {lines} | wc -l"),
                                 check=expect_output(str(lines)))},
               [Target("tail -n 3000", 1.5)], also="in order, <= 3000 kept",
               work=lines / 1_000_000, unit="million lines")


def stop_unzip_row(tools, work, server_url, entries=1_000_000) -> Row:
    """Ctrl-C one second into the unpacking of a game archive of `entries` empty files: the time
    from the signal to the end of `zindle play`, against the bound of two seconds itself and
    beside bsdtar stopped the same way on the same archive."""
    www = os.path.join(work, "www")
    base = os.path.join(www, "stop-unzip")
    archive = os.path.join(base, "pelorin/grix/archive/refs/heads/master.zip")
    if not os.path.exists(archive):
        os.makedirs(os.path.dirname(archive))
        make_zip(archive, empty_files=entries)
    home = os.path.join(work, "stop-unzip-home")
    env = {"HOME": home, "XDG_DATA_HOME": os.path.join(home, "data"),
           "XDG_CONFIG_HOME": os.path.join(home, "config"), "TMPDIR": os.path.join(home, "tmp"),
           "ZINDLE_GAME_BASE_URL": server_url + "/stop-unzip",
           "ZINDLE_ENGINE_BASE_URL": server_url + "/stop-unzip"}

    def nothing_installed():
        remove(home)()
        os.makedirs(env["TMPDIR"])

    # Both print the seconds from the signal to the program's end, and fail unless the signal
    # ended it (status 130) while it was still unpacking. The shell starts a program in the
    # background with SIGINT ignored; `env --default-signal` gives it back, as a terminal would.
    interrupted = """
sleep 1
start=$(date +%s.%N)
kill -INT "$pid"
wait "$pid"
status=$?
end=$(date +%s.%N)
if [ "$status" -ne 130 ]; then echo "exit status $status" >&2; exit 1; fi
awk "BEGIN { print $end - $start }"
"""
    ours = os.path.join(work, "stop-unzip-ours.sh")
    with open(ours, "w") as f:
        f.write('#!/bin/sh\nout="$HOME/play.out"\nenv --default-signal=INT "$1" play --verbose > "$out" 2>&1 &\npid=$!\n'
                'until grep -q "^Setting up: unpacking the game" "$out"; do\n'
                '    kill -0 "$pid" 2>/dev/null || { cat "$out" >&2; exit 1; }\n'
                '    sleep 0.01\ndone' + interrupted)
    dest = os.path.join(work, "stop-unzip-dest")
    theirs = os.path.join(work, "stop-unzip-bsdtar.sh")
    with open(theirs, "w") as f:
        f.write('#!/bin/sh\nenv --default-signal=INT bsdtar -xf "$1" --no-same-owner -C "$2" &\npid=$!' + interrupted)
    bound = "the bound itself (sleep 2)"
    return Row("stop-unzip", f"Ctrl-C 1 s into unpacking {count_text(entries)} files, to the end",
               Command(["/bin/sh", ours, tools.zindle], env=env, reset=nothing_installed,
                       self_timed=True),
               {bound: Command(["sleep", "2"]),
                "bsdtar, the same signal": Command(["/bin/sh", theirs, archive, dest],
                                                   reset=fresh_folder(dest), self_timed=True)},
               [Target(bound, 1.0)], rounds=3,
               notes=[f"the game archive is {os.path.getsize(archive) / MB:.0f} MB of "
                      f"{entries:,} empty files, served on loopback; timed from the signal "
                      "to the launcher's end"],
               cleanup=remove(dest, home))


def output_shapes_row(tools, work) -> Row:
    # One 1 GB line without a line feed, then 3000 lines of 500 KB.
    script = ("head -c 1000000000 /dev/zero | tr '\\0' x; echo; "
              "i=0; line=$(head -c 500000 /dev/zero | tr '\\0' y); "
              "while [ $i -lt 3000 ]; do printf '%s\\n' \"$line\"; i=$((i+1)); done")
    return Row("output-shapes", "output of any shape: a 1 GB line, then 3000 lines of 500 KB",
               Command(tools.bench("output-shapes", script)),
               {"sh | wc -c": Command(["/bin/sh", "-c", f"({script}) | wc -c"])},
               [Target("sh | wc -c", 3.0)], memory_limit_mb=100,
               also="entries <= 64 KiB, log <= 16 MiB")


def window_output_row(tools, work) -> Row:
    """The window playing a game that prints 3000 lines of 500 KB: the window's whole process
    against its memory bound, beside the same output counted by wc."""
    script = ("line=$(head -c 500000 /dev/zero | tr '\\0' y); i=0; "
              "while [ $i -lt 3000 ]; do printf '%s\\n' \"$line\"; i=$((i+1)); done")
    engine = os.path.join(work, "window-output-engine.sh")
    with open(engine, "w") as f:
        f.write("#!/bin/sh\n" + script + "\n")
    os.chmod(engine, 0o755)
    home = os.path.join(work, "window-output-home")
    install_game(os.path.join(home, "data"), 100, engine)
    env = {"HOME": home, "XDG_DATA_HOME": os.path.join(home, "data"),
           "XDG_CONFIG_HOME": os.path.join(home, "config"), "TMPDIR": os.path.join(home, "tmp"),
           "XDG_STATE_HOME": os.path.join(home, "state")}
    os.makedirs(env["TMPDIR"])
    return Row("window-output", "the window playing a game that prints 3000 lines of 500 KB",
               Command([tools.window_play], env=env),
               {"sh | wc -c": Command(["/bin/sh", "-c", f"({script}) | wc -c"])},
               [Target("sh | wc -c", None)], memory_limit_mb=100,
               notes=["the launcher's window on Xvfb, Play pressed as it is shown, ended when "
                      "the run has; the peak memory is the window's whole process"])


def scaling_rows() -> dict:
    """The rows that show how each cost grows with the work, by key."""
    rows = {}
    for size in (64 * 1024 * 1024, GIB, 4 * GIB):
        key = "download-" + size_text(size).replace(" ", "")
        rows[key] = lambda tools, work, url, size=size, key=key: download_row(
            tools, work, url, size, key)
    for files in (1000, 50_000, 300_000):
        key = f"unzip-{files}"
        rows[key] = lambda tools, work, files=files, key=key: unzip_row(
            tools, work, key, f"unpack {count_text(files)} small files", {"small_files": files},
            files / 1000, "1,000 files", first_target=False)
    rows["unzip-2GB"] = lambda tools, work: unzip_row(
        tools, work, "unzip-2GB", "unpack one 2 GB file", {"big_files": 1, "big_size": 2000 * MB},
        2, "GB", first_target=False)
    rows["unzip-empty"] = lambda tools, work: many_entries_row(tools, work, 200_000,
                                                               "unzip-empty")
    # A million files take minutes to create on each side: one run each.
    rows["unzip-million"] = lambda tools, work: many_entries_row(tools, work, 1_000_000,
                                                                 "unzip-million", rounds=1)
    for files in (10_000, 100_000, 500_000):
        rows[f"import-{files}"] = lambda tools, work, files=files: import_row(
            tools, work, files, f"import-{files}")
    for lines in (1_000_000, 10_000_000, 50_000_000):
        rows[f"flood-{lines // 1_000_000}M"] = lambda tools, work, lines=lines: flood_row(
            tools, work, lines, f"flood-{lines // 1_000_000}M")
    return rows


ROWS = {
    "setup": setup_row,
    "setup-cut": cut_setup_row,
    "setup-link": link_setup_row,
    "download": download_row,
    "sha512": sha512_row,
    "sha512-download": hashed_download_row,
    "unzip": unzip_row,
    "import": import_row,
    "verify": lambda tools, work: verify_row(tools, work, "verify"),
    "verify-engine": lambda tools, work: verify_row(tools, work, "verify-engine"),
    "flood": flood_row,
    "output-shapes": output_shapes_row,
    "stop-unzip": stop_unzip_row,
    "window-output": window_output_row,
    "startup": startup_row,
    "idle": idle_row,
    "idle-window": idle_window_row,
    "update-import": update_import_row,
}
SCALING = scaling_rows()
# Rows that open windows, on a private X server.
WINDOW_ROWS = {"startup", "idle-window", "update-import", "window-output"}
# Rows whose inputs come from the loopback server.
SERVED_ROWS = {"setup", "setup-cut", "setup-link", "download", "sha512-download", "idle-window",
               "stop-unzip"} | {key for key in SCALING if key.startswith("download")}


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
    # The 1-minute load average of the machine when the row began.
    load: float = 0.0


def measure(row: Row, runs: int) -> Result:
    """Each side once unmeasured, then `runs` rounds of every side; each round starts with the
    next side, so that neither always runs first (after a cold cache or another side's
    write-back). A row of fixed rounds has no unmeasured run."""
    sides = [("ours", row.ours)] + list(row.theirs.items())
    results = {name: [] for name, _ in sides}
    when = "the unmeasured run"
    side = "ours"
    try:
        if row.rounds is None:
            for side, command in sides:
                timed(command)
        for round_number in range(row.rounds or runs):
            when = f"round {round_number + 1}"
            first = round_number % len(sides)
            for side, command in sides[first:] + sides[:first]:
                results[side].append(timed(command))
    except BenchError as error:
        return Result(row, [], {}, f"{when}, {side}: {error}")
    ours = results.pop("ours")
    return Result(row, ours, results)


def seconds_text(seconds: float) -> str:
    return f"{seconds * 1000:.0f} ms" if seconds < 10 else f"{seconds:.1f} s"


def median_seconds(runs) -> float:
    return statistics.median(run.seconds for run in runs)


def peak_mb(runs) -> float:
    return max(run.peak_kb for run in runs) * 1024 / MB


def cell(text: str) -> str:
    """Text for a Markdown table cell: a bare "|" would end the cell."""
    return text.replace("|", "\\|")


def per_unit(row: Row, seconds: float) -> str:
    """The time per unit of work, for the scaling rows."""
    if not row.unit or row.key not in SCALING:
        return ""
    return f" ({seconds_text(seconds / row.work)} per {row.unit})"


def yes(met: bool) -> str:
    return "yes" if met else "NO"


def spread_text(ours: list, theirs: list) -> str:
    """The lowest and highest of the rounds' own ratios (the sides' runs of one round paired)."""
    ratios = [mine.seconds / their.seconds for mine, their in zip(ours, theirs)]
    return f"{min(ratios):.2f}-{max(ratios):.2f}"


TABLE_HEAD = ["| row | ours | yardstick | ratio | spread | target | met | our peak memory "
              "| yardstick's peak memory | earlier yardstick |",
              "| --- | --- | --- | --- | --- | --- | --- | --- | --- | --- |"]


def row_lines(result: Result) -> list:
    """The table's lines for one row: one for each yardstick that a target names."""
    row = result.row
    if result.error:
        return [f"| {row.title} | failed | | | | | NO | | | |"]
    if result.idle is not None:
        cpu = statistics.median(sample[0] for sample in result.idle)
        peak = max(sample[1] for sample in result.idle)
        low = min(sample[0] for sample in result.idle)
        high = max(sample[0] for sample in result.idle)
        met = cpu < row.cpu_limit_percent and peak < row.memory_limit_mb
        return [f"| {row.title} | {cpu:.2f} % of a core | none | | {low:.2f}-{high:.2f} % "
                f"| {row.target} | {yes(met)} | {peak:.0f} MB | | |"]
    ours = median_seconds(result.ours)
    ours_peak = peak_mb(result.ours)
    named = list(dict.fromkeys(target.tool for target in row.targets))
    earlier = "; ".join(
        f"{seconds_text(median_seconds(runs))} ({name}), ratio "
        f"{ours / median_seconds(runs):.2f}"
        for name, runs in result.theirs.items() if name not in named)
    lines = []
    for tool in named:
        their = median_seconds(result.theirs[tool])
        ratio = ours / their
        targets = [target for target in row.targets
                   if target.tool == tool and target.ratio_limit is not None]
        wanted = [f"ratio <= {target.ratio_limit}" + (f" ({target.label})" if target.label
                                                      else "") for target in targets]
        met = [yes(ratio <= target.ratio_limit) for target in targets]
        if not targets:
            wanted.append("none (a second yardstick)")
        if row.memory_limit_mb is not None:
            wanted.append(f"peak < {row.memory_limit_mb:.0f} MB")
            met.append(yes(ours_peak < row.memory_limit_mb))
        if row.also:
            wanted.append(row.also)
        lines.append(f"| {row.title} | {seconds_text(ours)}{per_unit(row, ours)} "
                     f"| {seconds_text(their)}{per_unit(row, their)} ({cell(tool)}) "
                     f"| {ratio:.2f} | {spread_text(result.ours, result.theirs[tool])} "
                     f"| {cell('; '.join(wanted))} | {'; '.join(met)} "
                     f"| {ours_peak:.0f} MB | {peak_mb(result.theirs[tool]):.0f} MB "
                     f"| {cell(earlier if not lines else '')} |")
    return lines


def row_notes(result: Result) -> list:
    row = result.row
    if result.error:
        return [f"{row.key}: {result.error.strip()}"]
    notes = [f"{row.key}: {note}" for note in row.notes]
    if result.idle is None and row.key.startswith(("flood", "output-shapes")):
        outputs = {run.output.strip() for run in result.ours if run.output.strip()}
        notes.extend(f"{row.key}: {output}" for output in sorted(outputs))
    return notes


def table_lines(results) -> list:
    lines = list(TABLE_HEAD)
    notes = []
    for result in results:
        lines.extend(row_lines(result))
        notes.extend(row_notes(result))
    notes.append("load average (1 min) when each row began: " + ", ".join(
        f"{result.row.key} {result.load:.1f}" for result in results))
    return lines + [""] + [f"- {note}" for note in notes]


def load_text() -> str:
    return " ".join(f"{load:.1f}" for load in os.getloadavg())


def machine_line(started: datetime.datetime, load_at_start: str, usable: int) -> str:
    model = "unknown CPU"
    with open("/proc/cpuinfo") as info:
        for line in info:
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    ended = datetime.datetime.now(datetime.timezone.utc)
    return (f"Machine: {os.cpu_count()} cores (nproc {usable}), {model}; "
            f"run {started:%Y-%m-%d %H:%M} to {ended:%H:%M} UTC; load average (1, 5, 15 min) "
            f"{load_at_start} at the start, {load_text()} at the end")


def started_with_socket(server: subprocess.Popen, socket: str) -> bool:
    """Waits up to 5 s for a server to make its socket; whether it is still running."""
    for _ in range(50):
        if os.path.exists(socket) or server.poll() is not None:
            break
        time.sleep(0.1)
    return server.poll() is None


def read_display_number(pipe: int, server: subprocess.Popen) -> Optional[int]:
    """What an X server started with -displayfd writes once it accepts connections: the
    number it chose, then a line feed. None when it ends or stays silent for 10 s."""
    text = b""
    deadline = time.monotonic() + 10
    while not text.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([pipe], [], [], left)[0]:
            return None
        chunk = os.read(pipe, 64)
        if not chunk:
            return None
        text += chunk
    return int(text) if server.poll() is None else None


@contextlib.contextmanager
def private_display(work: str):
    """A private Xvfb as DISPLAY for everything started meanwhile. The server picks its own
    display number (-displayfd): it claims a free one with its lock file, so a server started
    by someone else at the same moment can never take the same number from under it."""
    runtime = os.path.join(work, "runtime")
    os.makedirs(runtime, mode=0o700)
    os.environ["XDG_RUNTIME_DIR"] = runtime
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                               "1280x1024x24", "-nolisten", "tcp"], pass_fds=(write_end,),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              preexec_fn=pinned(PLACES.display))
    os.close(write_end)
    try:
        number = read_display_number(read_end, server)
    finally:
        os.close(read_end)
    if number is None:
        server.kill()
        server.wait()
        raise SystemExit("bench/run.py: could not start Xvfb")
    os.environ["DISPLAY"] = f":{number}"
    os.environ.pop("WAYLAND_DISPLAY", None)
    try:
        yield
    finally:
        server.terminate()
        server.wait()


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
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                           preexec_fn=pinned(PLACES.display))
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
        self.server = os.path.join(build, "bench", "bench_server")
        self.flood_writer = os.path.join(build, "bench", "flood_writer")
        self.empty_window = os.path.join(build, "bench", "empty_window")
        self.window_play = os.path.join(build, "bench", "zindle_bench_window_play")
        self.zindle = os.path.join(build, "zindle")
        watch = os.path.join(build, "bench", "window_watch")
        self.window_watch = watch if os.access(watch, os.X_OK) else None
        self.fake_godot = os.path.join(build, "test-programs", "fake_godot")
        drivers = {os.path.join(build, "bench", f"zindle_bench_{name}")
                   for name in self.DRIVERS.values()}
        for program in (*sorted(drivers), self.server, self.flood_writer, self.empty_window,
                        self.window_play, self.zindle):
            if not os.access(program, os.X_OK):
                raise SystemExit(f"bench/run.py: {program} is missing; build {build} first")

    # The driver program of each of the launcher's stages (bench/CMakeLists.txt).
    DRIVERS = {"download": "download", "download-sha512": "download", "sha512": "sha512",
               "import-check": "import", "unzip": "unzip", "flood": "log",
               "output-shapes": "log", "record": "verify", "verify": "verify"}

    def bench(self, row: str, *args: str) -> list:
        """The command that runs one of the launcher's stages on the given inputs."""
        program = os.path.join(self.build, "bench", f"zindle_bench_{self.DRIVERS[row]}")
        return [program, row, *args]

    def require_fake_godot(self) -> str:
        if not os.access(self.fake_godot, os.X_OK):
            raise BenchError(f"{self.fake_godot} is missing")
        return self.fake_godot


def chosen_rows(parser, names: list) -> list:
    """The row keys to run: all default rows when none is named; `scaling` stands for every
    scaling row."""
    keys = []
    for name in names or list(ROWS):
        if name == "scaling":
            keys.extend(SCALING)
        elif name in ROWS or name in SCALING:
            keys.append(name)
        else:
            parser.error(f"unknown row {name}; the rows are {', '.join(ROWS)}, scaling "
                         f"({', '.join(SCALING)})")
    return list(dict.fromkeys(keys))


# The scaling rows' runs take minutes (a million files on each side), the others seconds.
SCALING_TIMEOUT_SECONDS = 3600


def make_row(tools, work: str, server_url: str, key: str):
    make = ROWS.get(key) or SCALING[key]
    row = make(tools, work, server_url) if key in SERVED_ROWS else make(tools, work)
    if key in SCALING:
        for command in [row.ours, *row.theirs.values()]:
            command.timeout = SCALING_TIMEOUT_SECONDS
    return row


def main():
    parser = argparse.ArgumentParser(description="Benchmarks beside the standard tools.")
    parser.add_argument("build", help="a release build folder")
    parser.add_argument("--runs", type=int,
                        help="measured rounds of each row (9; the scaling rows 3)")
    parser.add_argument("--cores", help="the cores to use, in order: the timed sides' two, the "
                        "server's, the X server's, then this script's (all by default), "
                        "as in 2-5,8")
    parser.add_argument("--keep", action="store_true", help="keep the inputs folder")
    parser.add_argument("rows", nargs="*", metavar="ROW",
                        help=f"rows to run (all but the scaling ones by default): "
                             f"{', '.join(ROWS)}, scaling, or one of {', '.join(SCALING)}")
    args = parser.parse_intermixed_args()
    chosen = chosen_rows(parser, args.rows)
    tools = Tools(os.path.abspath(args.build))
    global PLACES
    available = sorted(os.sched_getaffinity(0))
    PLACES = Places.plan(parse_cores(args.cores) if args.cores else available)
    # The inputs, the checks and the reading of the timed programs' output stay off the cores
    # of what is timed.
    os.sched_setaffinity(0, PLACES.script)
    print(f"bench: {PLACES.text()}", flush=True)
    started = datetime.datetime.now(datetime.timezone.utc)
    load_at_start = load_text()

    work = tempfile.mkdtemp(prefix="zindle-bench-")
    try:
        print(f"bench: making inputs in {work}", flush=True)
        results = []
        www = os.path.join(work, "www")
        os.makedirs(www)
        with contextlib.ExitStack() as services:
            server_url = services.enter_context(file_server(tools, www))
            if WINDOW_ROWS & set(chosen):
                services.enter_context(private_display(work))
                services.enter_context(private_session_bus())
            for key in chosen:
                try:
                    row = make_row(tools, work, server_url, key)
                except BenchError as error:
                    results.append(Result(Row(key, key, Command([]), {}), [], {}, str(error)))
                    continue
                print(f"bench: {row.title}", flush=True)
                # The row's inputs, and the previous row's output, are written back to disk
                # before the clock starts instead of while it runs.
                os.sync()
                load = os.getloadavg()[0]
                runs = args.runs or (3 if key in SCALING else 9)
                result = (measure_idle(row, runs) if isinstance(row, IdleRow)
                          else measure(row, max(runs, row.min_runs)))
                result.load = load
                results.append(result)
                print("\n".join(row_lines(result)), flush=True)
                if getattr(row, "cleanup", None):
                    row.cleanup()
        print()
        print(machine_line(started, load_at_start, len(available)))
        print(PLACES.text())
        print()
        print("\n".join(table_lines(results)))
    finally:
        if args.keep:
            print(f"bench: inputs kept in {work}")
        else:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
