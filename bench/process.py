#!/usr/bin/env python3
"""Whole-process measurements of KORVELIN, and the results table of bench/run.

  bench/process.py [--only runner|print|window|window-print] [--web PAGE_JSON]
                   BUILD_DIR [BENCH_JSON ...]

BUILD_DIR holds korvelin-script and korvelin (a Release build). Measured here:

  * start-up to the plot window in the scripted runner, from process start to
    its exit right after the plot window is up (median of runs), taken in
    turn with a static hello-world (bench/hello_static.cpp), the floor of a
    process start on the same machine at the same moment;
  * bench/long.kvs end to end in the runner (median of runs) and the peak
    resident memory of the runner over it (its own ru_maxrss, started through
    the small peak-memory wrapper so that none of this interpreter's memory
    is counted);
  * the window under Xvfb: CPU over 10 s in the plot window start-up opens
    (its clock display ticking once a second) and over 10 s at the PLOTTER
    menu (all its threads' run time from /proc/PID/task/*/schedstat, exact
    to the nanosecond, else utime + stime), and its peak resident memory
    there (VmHWM). Keys are sent with xdotool. Skipped, with a note, when
    Xvfb or xdotool is missing;
  * two printouts to a file (KORVELIN_PRINTER), in the window under Xvfb and
    in the runner: the whole-catalogue listing of the bundled catalogue and
    the printed map of its view narrowed to 60 x 60 degrees (the widest view
    the map prints; the default 90 x 80 is refused). The window's figure is
    the real time from the key that starts the printout to its last byte in
    the file; the runner's is its whole process, start-up included (median
    of runs).

The BENCH_JSON files are Google Benchmark outputs (--benchmark_format=json);
their figures join the table, and PAGE_JSON, the figures of the web page
(tools/web-test --figures), too. Prints one markdown table on standard output,
progress on standard error. Standard library only.
"""

import contextlib
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

STARTUP_RUNS = 101
LONG_RUNS = 7
WINDOW_SECONDS = 10

STARTUP_SCRIPT = """clock 2025-01-15 21:00:00
until [PRESS E TO EXPLAIN] 30
quit
"""


PRINT_RUNS = 7

# From the plot window start-up opens to the FILER menu, then PRINT with the
# answers: sure, no map, not only the window's objects / sure, the map.
PRINT_KEYS = {
    "listing": ["Escape", "Escape", "F3", "F5", "Return", "n", "Return", "n", "Return"],
    "map": ["Escape", "Escape", "F3", "F5", "Return", "y", "Return"],
}
PRINT_SCRIPTS = {
    "listing": "{ENTER}N{ENTER}N{ENTER}",
    "map": "{ENTER}Y{ENTER}",
}
# The X and Y limits of the header: the map prints views up to 60 degrees.
MAP_VIEW = ('135,225,', '150,210,'), ('0,80,', '10,70,')


def note(text):
    print(text, file=sys.stderr, flush=True)


def run_child(argv, cwd):
    """Runs argv to its end; returns (seconds, exit status, rusage)."""
    start = time.perf_counter()
    child = subprocess.Popen(argv, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(child.pid, 0)
    seconds = time.perf_counter() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    err = child.stderr.read().decode(errors="replace")
    child.stderr.close()
    if child.returncode != 0:
        raise SystemExit(f"process.py: {' '.join(argv)} ended with {child.returncode}: {err.strip()}")
    return seconds, usage


def scratch_directory():
    # The runner looks for ASTRO.DAT in its directory first; the long script
    # also RECALLs it by that name and SAVEs LONG.DAT beside it.
    d = tempfile.mkdtemp(prefix="korvelin-bench-")
    shutil.copy(os.path.join(ROOT, "data", "ASTRO.DAT"), d)
    return d


def scratch_for(kind):
    d = scratch_directory()
    if kind == "map":
        path = os.path.join(d, "ASTRO.DAT")
        with open(path, "rb") as f:
            lines = f.read().split(b"\r\n")
        for i, (old, new) in enumerate(MAP_VIEW, start=1):
            if not lines[i].startswith(old.encode()):
                raise SystemExit(f"process.py: unexpected view line {lines[i]!r} in ASTRO.DAT")
            lines[i] = new.encode() + lines[i][len(old):]
        with open(path, "wb") as f:
            f.write(b"\r\n".join(lines))
    return d


def printed_complete(path):
    """A printout ends with a form feed line and then stops growing."""
    try:
        with open(path, "rb") as f:
            f.seek(0, os.SEEK_END)
            size = f.tell()
            f.seek(max(0, size - 3))
            return size, size > 3 and f.read() == b"\f\r\n"
    except FileNotFoundError:
        return 0, False


def runner_print_measurements(build, results):
    runner = os.path.join(build, "korvelin-script")
    for kind in ("listing", "map"):
        work = scratch_for(kind)
        try:
            script = os.path.join(work, "print.kvs")
            with open(script, "w") as f:
                f.write(STARTUP_SCRIPT.replace("quit\n", "") +
                        "keys {ESC}{ESC}{F3}\nuntil P R I N T [F5] 10\n"
                        f"keys {{F5}}{PRINT_SCRIPTS[kind]}\nuntil P R I N T [F5] 120\nquit\n")
            out = os.path.join(work, "PRINTER.OUT")
            note(f"process.py: the {kind} to a file in the runner, {PRINT_RUNS} runs")
            times = []
            old = os.environ.get("KORVELIN_PRINTER")
            os.environ["KORVELIN_PRINTER"] = out
            try:
                for _ in range(PRINT_RUNS):
                    if os.path.exists(out):
                        os.remove(out)
                    times.append(run_child([runner, script], work)[0])
                    if not printed_complete(out)[1] or os.path.getsize(out) < 1000:
                        raise SystemExit(f"process.py: the runner printed no {kind}")
            finally:
                if old is None:
                    os.environ.pop("KORVELIN_PRINTER")
                else:
                    os.environ["KORVELIN_PRINTER"] = old
            results[f"runner_{kind}_ms"] = statistics.median(times) * 1000
        finally:
            shutil.rmtree(work, ignore_errors=True)


def runner_measurements(build, results):
    runner = os.path.join(build, "korvelin-script")
    work = scratch_directory()
    try:
        startup = os.path.join(work, "startup.kvs")
        with open(startup, "w") as f:
            f.write(STARTUP_SCRIPT)
        note(f"process.py: start-up to the plot window and a static hello-world, {STARTUP_RUNS} runs each")
        # Both programs are started from copies made here: how fast a file
        # maps depends on how it was written (a linker's many small writes
        # leave it in small pieces in the page cache, a copy or a package's
        # install in large ones), so the two are timed as installed files.
        # Taken in turn, so that a change in the machine's load moves both.
        hello = shutil.copy(os.path.join(build, "hello-static"), os.path.join(work, "hello-static"))
        quick = shutil.copy(runner, os.path.join(work, "korvelin-script"))
        times, floor = [], []
        for _ in range(STARTUP_RUNS):
            times.append(run_child([quick, startup], work)[0])
            floor.append(run_child([hello], work)[0])
        results["startup_ms"] = statistics.median(times) * 1000
        results["hello_ms"] = statistics.median(floor) * 1000

        note(f"process.py: bench/long.kvs, {LONG_RUNS} runs")
        long_script = os.path.join(HERE, "long.kvs")
        times, peaks = [], []
        # The runner's own peak, through a small exec wrapper: ru_maxrss of a
        # child forked from this interpreter would count the interpreter's.
        wrapper = os.path.join(build, "peak-memory")
        peak_file = os.path.join(work, "peak.kb")
        # The times are taken without the wrapper, whose own start would
        # count in them; the peaks in runs of their own.
        for through_wrapper in [False] * LONG_RUNS + [True] * LONG_RUNS:
            if through_wrapper:
                run_child([wrapper, peak_file, runner, long_script], work)
                with open(peak_file) as f:
                    peaks.append(int(f.read()))  # kilobytes on Linux
            else:
                times.append(run_child([runner, long_script], work)[0])
            if not os.path.exists(os.path.join(work, "LONG.DAT")):
                raise SystemExit("process.py: the long script did not save LONG.DAT")
            os.remove(os.path.join(work, "LONG.DAT"))
        results["long_ms"] = statistics.median(times) * 1000
        results["runner_peak_mb"] = max(peaks) / 1024
    finally:
        shutil.rmtree(work, ignore_errors=True)


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime


def cpu_seconds(pid):
    """CPU time of all the process's threads: the scheduler's nanoseconds
    where the kernel keeps them, else utime + stime in clock ticks (which
    over 10 s resolve only 0.1 % of a core)."""
    try:
        total = 0
        for task in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        return total / 1e9
    except (OSError, ValueError, IndexError):
        return cpu_ticks(pid) / os.sysconf("SC_CLK_TCK")


def cpu_percent_over(pid, seconds):
    t0, c0 = time.perf_counter(), cpu_seconds(pid)
    time.sleep(seconds)
    t1, c1 = time.perf_counter(), cpu_seconds(pid)
    return 100.0 * (c1 - c0) / (t1 - t0)


def peak_rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return None


def start_xvfb():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
        pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    deadline = time.monotonic() + 20
    while not number.endswith(b"\n") and time.monotonic() < deadline:
        chunk = os.read(read_end, 16)
        if not chunk:
            break
        number += chunk
    os.close(read_end)
    if not number.strip().isdigit():
        server.kill()
        raise SystemExit("process.py: Xvfb did not start")
    return server, ":" + number.decode().strip()


@contextlib.contextmanager
def open_window(build, display, work, **extra_env):
    """Starts the window program on the X display in `work`, focused and past
    its title screen, and yields (process, xdotool); the window is killed on
    the way out if the caller has not ended it (set process to None)."""
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", **extra_env)
    env.pop("WAYLAND_DISPLAY", None)
    env.pop("SDL_VIDEODRIVER", None)

    def xdotool(*args):
        return subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True,
                              timeout=30).stdout

    window = subprocess.Popen([os.path.join(build, "korvelin")], cwd=work, env=env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    handle = {"process": window}
    try:
        ids = xdotool("search", "--sync", "--pid", str(window.pid)).split()
        if not ids:
            raise SystemExit("process.py: the window did not appear")
        xdotool("windowfocus", "--sync", ids[-1])
        # The title screen passes in well under a second; start-up then opens
        # the plot window, whose clock display ticks once a second.
        time.sleep(3)
        yield handle, xdotool
    finally:
        if handle["process"] is not None:
            window.kill()
            window.wait()


def window_measurements(build, results):
    missing = [tool for tool in ("Xvfb", "xdotool") if shutil.which(tool) is None]
    if missing:
        note(f"process.py: no {' and '.join(missing)}; the window is not measured")
        return
    server, display = start_xvfb()
    work = scratch_directory()
    try:
        with open_window(build, display, work) as (handle, xdotool):
            window = handle["process"]
            note(f"process.py: the window in the plot window, {WINDOW_SECONDS} s")
            results["window_plot_cpu"] = cpu_percent_over(window.pid, WINDOW_SECONDS)
            xdotool("key", "Escape")  # to the PLOTTER menu
            time.sleep(1)
            note(f"process.py: the window at the PLOTTER menu, {WINDOW_SECONDS} s")
            results["window_menu_cpu"] = cpu_percent_over(window.pid, WINDOW_SECONDS)
            results["window_peak_mb"] = peak_rss_mb(window.pid)
            xdotool("key", "Escape")  # the main menu, then QUIT
            time.sleep(0.5)
            xdotool("key", "F9")
            try:
                window.wait(timeout=10)
            except subprocess.TimeoutExpired:
                raise SystemExit("process.py: the window did not quit on F9 (were the keys delivered?)")
            handle["process"] = None
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)


def window_print_measurements(build, results):
    if any(shutil.which(tool) is None for tool in ("Xvfb", "xdotool")):
        return
    server, display = start_xvfb()
    try:
        for kind in ("listing", "map"):
            work = scratch_for(kind)
            out = os.path.join(work, "PRINTER.OUT")
            try:
                note(f"process.py: the {kind} to a file in the window")
                with open_window(build, display, work, KORVELIN_PRINTER=out) as (handle, xdotool):
                    keys = PRINT_KEYS[kind]
                    for k in keys[:-1]:
                        xdotool("key", k)
                        time.sleep(0.3)
                    start = time.perf_counter()
                    xdotool("key", keys[-1])
                    last_size, last_growth = 0, start
                    while time.perf_counter() - start < 120:
                        size, done = printed_complete(out)
                        now = time.perf_counter()
                        if size != last_size:
                            last_size, last_growth = size, now
                        elif done and now - last_growth > 0.5:
                            break
                        time.sleep(0.002)
                    else:
                        raise SystemExit(f"process.py: the window did not finish the {kind} in 120 s")
                    results[f"window_{kind}_ms"] = (last_growth - start) * 1000
                    handle["process"].terminate()
                    handle["process"].wait(timeout=10)
                    handle["process"] = None
            finally:
                shutil.rmtree(work, ignore_errors=True)
    finally:
        server.terminate()
        server.wait()


def load_benchmarks(paths):
    """Benchmark name -> real time in milliseconds."""
    figures = {}
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1000.0}
    for path in paths:
        with open(path) as f:
            data = json.load(f)
        for b in data.get("benchmarks", []):
            if b.get("run_type", "iteration") != "iteration" or b.get("error_occurred"):
                continue
            figures[b["name"]] = b["real_time"] * scale[b.get("time_unit", "ns")]
    return figures


def ms(value):
    return "—" if value is None else (f"{value:.3f} ms" if value < 1 else f"{value:.2f} ms" if value < 10 else f"{value:.1f} ms")


def verdict(value, limit):
    if value is None:
        return "not measured"
    return "yes" if value < limit else "**no**"


def table(results, bench, page):
    def find(pattern):
        for name, value in bench.items():
            if re.search(pattern, name, re.IGNORECASE):
                return value
        return None

    rows = []

    def row(measure, figure, aim, met):
        rows.append(f"| {measure} | {figure} | {aim} | {met} |")

    v = results.get("startup_ms")
    floor = results.get("hello_ms")
    figure, met = ms(v), verdict(v, 2)
    if v is not None and floor is not None:
        figure += f" ({v / floor:.2f} x the hello-world)"
        met = "yes" if v < 2 and v <= 2.5 * floor else "**no**"
    row(f"Start-up to the plot window, scripted runner, whole process (median of {STARTUP_RUNS})",
        figure, "under 2 ms and at most 2.5 x a static hello-world", met)
    row(f"Start-up of a static hello-world, timed the same way in turn with the runner (median of {STARTUP_RUNS})",
        ms(floor), "—", "—")
    v = results.get("long_ms")
    row(f"Long session `bench/long.kvs`, scripted runner, whole process (median of {LONG_RUNS})",
        ms(v), "—", "—")
    v = results.get("runner_peak_mb")
    row("Peak memory (RSS) of the runner over the long session", "—" if v is None else f"{v:.1f} MB",
        "under 32 MB", verdict(v, 32))

    for pattern, label in ((r"^BM_PlotWindowRealtimeStep", "Real-time step of the plot window, 5000 objects"),
                           (r"^BM_AtlasRealtimeStep", "Real-time step of the atlas, 5000 objects")):
        v = find(pattern)
        row(label, ms(v) if v is not None else "no benchmark", "under 1.5 ms",
            verdict(v, 1.5) if v is not None else "not measured")
    v = find(r"^BM_LoadCatalogue5001$")
    row("Loading a 5001-record catalogue file (in memory)", ms(v), "under 10 ms", verdict(v, 10))
    v = find(r"^BM_SaveCatalogue5001$")
    row("Saving a 5001-record catalogue file (in memory)", ms(v), "under 3 ms", verdict(v, 3))

    plain = find(r"^BM_ConversionPass/without_counter$")
    libnova = find(r"^BM_LibnovaBaseline$")
    figure = ms(plain)
    if plain is not None and libnova is not None:
        # Both in the same run, so the ratio holds however busy the machine is.
        figure += f" ({plain / libnova:.2f} of libnova)"
        aim = f"at most 0.6 of libnova ({ms(libnova)})"
        met = "yes" if plain <= libnova * 0.6 else "**no**"
    else:
        aim, met = "at most 0.6 of libnova", "not measured"
    row("Whole-catalogue conversion, 5000 objects, without counter", figure, aim, met)
    v = find(r"^BM_ConversionPass/with_counter$")
    row("Whole-catalogue conversion, 5000 objects, with counter", ms(v), "under 1.5 ms", verdict(v, 1.5))
    v = find(r"^BM_AllBodies$")
    row("All bodies (Sun, Moon, planets)", ms(v), "—", "—")
    for name, label in (("BM_BuildPlotList5000", "Plot list with its marks, 5000 objects"),
                        ("BM_Slew5000", "One slew in the plot window, 5000 objects"),
                        ("BM_FullRedraw5000", "Full plot window redraw, 5000 objects")):
        v = find(f"^{name}$")
        if v is not None:
            row(label, ms(v), "—", "—")
    v = find(r"^BM_AtlasRedraw$")
    if v is not None:
        row("Atlas redraw, 5000 objects", ms(v), "—", "—")

    def pct(key):
        v = results.get(key)
        return "not measured" if v is None else f"{v:.2f} % of one core"

    v = results.get("window_menu_cpu")
    row(f"CPU of the window at the PLOTTER menu (Xvfb, {WINDOW_SECONDS} s)", pct("window_menu_cpu"),
        "under 0.05 % of one core", verdict(v, 0.05))
    v = results.get("window_plot_cpu")
    row(f"CPU of the window in the plot window, clock ticking (Xvfb, {WINDOW_SECONDS} s)",
        pct("window_plot_cpu"), "under 0.15 % of one core", verdict(v, 0.15))
    for kind, label, aim in (("listing", "Whole-catalogue listing to a file", 2000),
                             ("map", "Printed map to a file, view narrowed to 60 x 60 degrees", None)):
        runner = results.get(f"runner_{kind}_ms")
        row(f"{label}, scripted runner, whole process (median of {PRINT_RUNS})", ms(runner), "—", "—")
        v = results.get(f"window_{kind}_ms")
        limit = None if runner is None else 2 * runner + 500
        if aim is not None:
            limit = aim if limit is None else min(limit, aim)
        aim_text = "within 2 x the runner + 0.5 s" + (" and under 2 s" if aim is not None else "")
        row(f"{label}, the window under Xvfb, key to last byte", ms(v), aim_text,
            verdict(v, limit) if limit is not None else "not measured")
    v = results.get("window_peak_mb")
    row("Peak memory (VmHWM) of the window at the PLOTTER menu", "—" if v is None else f"{v:.1f} MB",
        "under 40 MB", verdict(v, 40))

    # The page, from tools/web-test --figures: headless Chromium, a server
    # on 127.0.0.1.
    v, window = page.get("listing_ms"), results.get("window_listing_ms")
    limit = None if window is None else 3 * window
    row("The page: whole-catalogue listing, key to its bytes in the page (median of 5)", ms(v),
        "within 3 x the window's listing" + ("" if window is None else f" ({ms(limit)})"),
        verdict(v, limit) if v is not None and limit is not None else "not measured")
    v = page.get("first_frame_ms")
    figure = ms(v)
    if v is not None and "first_frame_bare_canvas_ms" in page and "first_frame_bare_wasm_ms" in page:
        figure += (f" (a bare canvas page {ms(page['first_frame_bare_canvas_ms'])}, one that fetches and"
                   f" compiles the same wasm {ms(page['first_frame_bare_wasm_ms'])})")
    row("The page: first frame after opening it (median of 5)", figure, "under 50 ms", verdict(v, 50))
    v = page.get("download_bytes")
    row("The page: download at start, every file uncompressed, the name index not among them",
        "—" if v is None else f"{v / 1e6:.2f} MB ({v:,} bytes)", "under 1.5 MB",
        verdict(None if v is None else v / 1e6, 1.5))
    v = page.get("transfer_bytes")
    served = page.get("transfer_served_bytes")
    figure = "—" if v is None else f"{v / 1e3:.0f} KB as gzip"
    if v is not None and served is not None:
        figure += f", {served / 1e3:.0f} KB as sent by tools/serve-web (brotli)"
    row("The page: transfer at start with the precompressed copies", figure, "under 400 KB",
        verdict(None if v is None else v / 1e3, 400))
    v = page.get("menu_cpu_percent_page")
    figure = "not measured" if v is None else f"{v:.1f} % of one core"
    if v is not None and "menu_main_thread_percent" in page:
        figure += f" (its main thread busy {page['menu_main_thread_percent']:.2f} % of the time)"
    row("The page: CPU of its process at the main menu (10 s)", figure, "under 2 % of one core", verdict(v, 2))

    # How the cost grows: the figure at each size, and the cost per unit
    # (object or year) at the largest size against the smallest. Fixed costs
    # make small sizes dearer per unit and a shared machine moves single runs
    # by a tenth or two, so a ratio up to 1.5 counts as linear; a cost
    # growing with the square of the work would show x10 (x100 for years).
    for name, label, sizes, unit in (
            ("BM_ConversionAt", "conversion without counter", (500, 1000, 2500, 5000), "object"),
            ("BM_PlotWindowRealtimeStepAt", "real-time step of the plot window", (500, 1000, 2500, 5000), "object"),
            ("BM_LoadCatalogueAt", "loading a catalogue file", (500, 1000, 2500, 5000), "object"),
            ("BM_SaveCatalogueAt", "saving a catalogue file", (500, 1000, 2500, 5000), "object"),
            ("BM_EclipseSearchYears", "eclipse search", (1, 10, 100), "year")):
        figures = [find(f"^{name}/{n}$") for n in sizes]
        units = "objects" if unit == "object" else "years"
        measure = f"Growth: {label}, {' / '.join(str(n) for n in sizes)} {units}"
        if any(v is None for v in figures):
            row(measure, "no benchmark", "linear", "not measured")
            continue
        per = [v / n for v, n in zip(figures, sizes)]
        ratio = per[-1] / per[0]
        per_text = " / ".join(f"{p * 1000:.3g}" for p in per)
        per_unit = "µs per object" if unit == "object" else "ms per year"
        if unit == "year":
            per_text = " / ".join(f"{p:.3g}" for p in per)
        met = "yes" if ratio <= 1.5 else "**no**"
        row(measure, " / ".join(ms(v) for v in figures), "linear",
            f"{met}: {per_text} {per_unit}, x{ratio:.2f} from the least to the most")

    header = ["| Measure | Figure | Aim | Met? |", "|---|---|---|---|"]
    return "\n".join(header + rows)


def main():
    args = sys.argv[1:]
    # --only GROUP (runner, print, window, window-print): just those
    # measurements, for a quick look while changing one of them.
    only, page = None, {}
    while len(args) >= 2 and args[0] in ("--only", "--web"):
        if args[0] == "--only":
            only = args[1]
        else:
            with open(args[1]) as f:
                page = json.load(f)
        args = args[2:]
    if not args:
        raise SystemExit(__doc__)
    build = os.path.abspath(args[0])
    results = {}
    for group, measure in (("runner", runner_measurements), ("print", runner_print_measurements),
                           ("window", window_measurements), ("window-print", window_print_measurements)):
        if only is None or only == group:
            measure(build, results)
    bench = load_benchmarks(args[1:])
    print(f"Machine: {os.cpu_count()} cores ({os.uname().machine}, Linux {os.uname().release}); "
          f"Release build; Google Benchmark real time.\n")
    print(table(results, bench, page))


if __name__ == "__main__":
    main()
