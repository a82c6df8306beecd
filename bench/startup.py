#!/usr/bin/env python3
"""Start-up benchmark of the Zanpo window under Xvfb.

Measures, in one run of the script and alternating between the two:
  - the time from process start to the first painted window, for Zanpo and
    for a minimal Qt Widgets window of the same size (bench/minimal_window);
  - whether a web engine process existed before Zanpo's first paint;
  - how many times the whole window was painted and whether its X window was
    replaced (a second, different paint of the whole window);
  - peak memory (PSS and RSS, summed over the program and its
    QtWebEngineProcess descendants) after start-up and after opening every
    page with the navigation buttons.

The program runs from a temporary directory, with its web engine plugin
beside it and its own settings file that
names a local web server serving small stand-in pages, so that nothing goes
to the internet.

  bench/startup.py --build build --display 94 --runs 5 [--shots DIR] [--scale 2 --screen 1920x1440x24]
"""
import argparse
import datetime
import functools
import http.server
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

NAV_BUTTONS = ["首页", "统计器", "分析预测", "开奖直播", "备忘录", "开奖记录", "号码属性", "软件设置", "帮助"]
PAGES = {
    "index.html": "home",
    "soft/soft.htm": "software",
    "soft/kaijiangriqi.htm": "draw dates",
    "soft/FenXiYuCe.htm": "analysis",
    "soft/HeZuoHuoBan.htm": "partners",
    "soft/help.html": "help",
}
FIRST_PAINT = re.compile(r"^(\d\d:\d\d:\d\d\.\d\d\d)\|Flushing top level QRegion\(0,0 850x670\)")
WHOLE_PAINT = re.compile(r"Drawing QRegion\(0,0 850x670\) of \S*(MainWindow|QWidget)\(")


def serve_site(root):
    for path, title in PAGES.items():
        os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
        with open(os.path.join(root, path), "w", encoding="utf-8") as f:
            f.write(f"<!DOCTYPE html><html><head><meta charset='utf-8'><title>{title}</title></head>"
                    f"<body style='font-family:sans-serif'><h2>{title}</h2><p>stand-in page</p></body></html>")

    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=root))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def descendants(pid):
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                ppid = int(f.read().rsplit(")", 1)[1].split()[1])
        except (OSError, IndexError, ValueError):
            continue
        children.setdefault(ppid, []).append(int(entry))
    out, todo = [], [pid]
    while todo:
        p = todo.pop()
        out.append(p)
        todo.extend(children.get(p, []))
    return out


def memory_kb(pids):
    pss = rss = 0
    for p in pids:
        try:
            with open(f"/proc/{p}/smaps_rollup") as f:
                for line in f:
                    if line.startswith("Pss:"):
                        pss += int(line.split()[1])
                    elif line.startswith("Rss:"):
                        rss += int(line.split()[1])
        except OSError:
            pass
    return pss, rss


def is_web_engine(pid):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            return b"QtWebEngineProcess" in f.read()
    except OSError:
        return False


class Run:
    """One program started under the display; its log and process tree watched."""

    def __init__(self, command, cwd, env):
        self.start = time.time()
        self.proc = subprocess.Popen(command, cwd=cwd, env=env, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.PIPE, text=True, errors="replace")
        self.lines = []
        self.first_paint = None
        self.first_engine = None
        self.peak = (0, 0)
        self.done = False
        threading.Thread(target=self._read, daemon=True).start()
        threading.Thread(target=self._watch, daemon=True).start()

    def _read(self):
        for line in self.proc.stderr:
            now = time.time()
            self.lines.append(line)
            m = FIRST_PAINT.match(line)
            if m and self.first_paint is None:
                stamp = datetime.datetime.combine(datetime.date.fromtimestamp(now),
                                                  datetime.time.fromisoformat(m.group(1))).timestamp()
                if stamp > now + 1:  # the line was written before midnight
                    stamp -= 86400
                self.first_paint = stamp

    def _watch(self):
        while not self.done and self.proc.poll() is None:
            pids = descendants(self.proc.pid)
            if self.first_engine is None and any(is_web_engine(p) for p in pids[1:]):
                self.first_engine = time.time()
            pss, rss = memory_kb(pids)
            self.peak = (max(self.peak[0], pss), max(self.peak[1], rss))
            time.sleep(0.005 if self.first_engine is None else 0.05)

    def wait_painted(self, limit=30):
        deadline = time.time() + limit
        while self.first_paint is None and time.time() < deadline:
            time.sleep(0.01)
        if self.first_paint is None:
            raise RuntimeError("the window was never painted")
        return self.first_paint - self.start

    def take_peak(self):
        peak, self.peak = self.peak, (0, 0)
        return peak

    def whole_paints(self):
        return sum(1 for line in self.lines if WHOLE_PAINT.search(line))

    def stop(self):
        self.done = True
        self.proc.terminate()
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()


def xdotool(display, *args):
    return subprocess.run(["xdotool", *args], env=dict(os.environ, DISPLAY=display),
                          capture_output=True, text=True).stdout.split()


def window_id(display):
    ids = xdotool(display, "search", "--sync", "--onlyvisible", "--name", "砚溪挑码助手2015")
    return ids[0] if ids else None


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build")
    parser.add_argument("--display", default="94")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--settle", type=float, default=6.0, help="seconds after the first paint before measuring")
    parser.add_argument("--page-wait", type=float, default=2.5, help="seconds on each page")
    parser.add_argument("--shots", help="directory for screenshots of every page (last run)")
    parser.add_argument("--scale", default=None, help="QT_SCALE_FACTOR for the program")
    parser.add_argument("--screen", default="1280x800x24", help="Xvfb screen, e.g. 1920x1440x24 with --scale 2")
    args = parser.parse_args()

    program = os.path.abspath(os.path.join(args.build, "bin", "Zanpo"))
    plugin = os.path.abspath(os.path.join(args.build, "bin", "libzanpo_web_engine.so"))
    minimal = os.path.abspath(os.path.join(args.build, "bin", "minimal_window"))
    display = ":" + args.display
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", args.screen, "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    work = tempfile.mkdtemp(prefix="zanpo-startup-")
    try:
        socket = f"/tmp/.X11-unix/X{args.display}"
        for _ in range(100):
            if os.path.exists(socket):
                break
            time.sleep(0.05)
        site = serve_site(os.path.join(work, "site"))
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb",
                   QT_LOGGING_RULES="qt.widgets.painting=true",
                   QT_MESSAGE_PATTERN="%{time HH:mm:ss.zzz}|%{message}")
        if args.scale:
            env["QT_SCALE_FACTOR"] = args.scale
        if os.geteuid() == 0:
            env["QTWEBENGINE_DISABLE_SANDBOX"] = "1"

        results = {"minimal": [], "zanpo": []}
        for run in range(args.runs):
            m = Run([minimal], work, env)
            results["minimal"].append(m.wait_painted())
            m.stop()

            home = os.path.join(work, f"run{run}")
            os.makedirs(home)
            shutil.copy(program, home)
            shutil.copy(plugin, home)
            with open(os.path.join(home, "Zanpo.ini"), "w", encoding="gb18030", newline="") as f:
                f.write(f"[软件设置参数]\r\n服务器=http://127.0.0.1:{site.server_address[1]}\r\n"
                        "置顶=假\r\n风格=蓝色\r\n排列=号码\r\n显示=假\r\n")
            z = Run([os.path.join(home, "Zanpo")], home, env)
            painted = z.wait_painted()
            results["zanpo"].append(painted)
            engine_before_paint = z.first_engine is not None and z.first_engine < z.first_paint
            first_window = window_id(display)
            time.sleep(args.settle)
            after_start = z.take_peak()
            window = window_id(display)
            same_window = window == first_window
            whole_paints = z.whole_paints()
            for k, name in enumerate(NAV_BUTTONS, start=1):
                scale = float(args.scale or 1)
                x, y = int((10 + 49 * (k - 1) + 24) * scale), int((34 + 24) * scale)
                xdotool(display, "mousemove", "--window", window, str(x), str(y), "click", "1")
                time.sleep(args.page_wait)
                if args.shots and run == args.runs - 1:
                    os.makedirs(args.shots, exist_ok=True)
                    suffix = f"-x{args.scale}" if args.scale else ""
                    subprocess.run(["import", "-window", "root",
                                    os.path.join(args.shots, f"page{k}-{name}{suffix}.png")],
                                   env=dict(os.environ, DISPLAY=display), check=False)
            after_pages = z.take_peak()
            z.stop()
            print(f"run {run + 1}: minimal {results['minimal'][-1]:.3f} s, zanpo {painted:.3f} s; "
                  f"web engine before first paint: {'YES' if engine_before_paint else 'no'}; "
                  f"whole-window paints before any page: {whole_paints}; "
                  f"X window kept: {'yes' if same_window else 'NO (recreated)'}; "
                  f"peak PSS/RSS after start-up {after_start[0] / 1024:.0f}/{after_start[1] / 1024:.0f} MB, "
                  f"after every page {after_pages[0] / 1024:.0f}/{after_pages[1] / 1024:.0f} MB", flush=True)

        mini, zan = statistics.median(results["minimal"]), statistics.median(results["zanpo"])
        print(f"median first paint: minimal window {mini:.3f} s, Zanpo {zan:.3f} s, ratio {zan / mini:.2f}")
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
