#!/usr/bin/env python3
"""gaugehost.exe under wine against gaugehost on Linux, as a designer on Windows meets it: the
sample flight gives the same key events and the same clicks, doc the same gauge reference, and
paths, modules and failures are taken the Windows way.

    GAUGEHOST_EXE=... GAUGEHOST_LINUX=... LINUX_MODULE=... KESTOVAR_SOURCE=... SCRATCH=... \\
        gaugehost_exe_test.py [TestCase.test_name ...]

Run by the windows-i686 suite (tests/CMakeLists.txt); gaugehost for Linux is the linux-i686
build's, which tools/test.sh builds first.
"""
import array
import json
import os
import re
import shutil
import signal
import struct
import subprocess
import time
import unittest
import urllib.request

EXE = os.environ.get("GAUGEHOST_EXE", "")
LINUX = os.environ.get("GAUGEHOST_LINUX", "")
LINUX_MODULE = os.environ.get("LINUX_MODULE", "")
SOURCE = os.environ.get("KESTOVAR_SOURCE", "")
SCRATCH = os.environ.get("SCRATCH", "")
RATE = 22050  # sound.wav's
# OpenAL Soft's loopback mixer starts each sound 22 samples (1 ms) after the frame that played
# it; the host's DirectSound starts it at the frame. One shift for every click, at most this.
MIXER_DELAY = 32


def wine(*arguments, cwd=None):
    return subprocess.run(["wine", EXE, *arguments], capture_output=True, text=True, cwd=cwd)


def linux(*arguments):
    env = dict(os.environ, ALSOFT_DRIVERS="null")
    return subprocess.run([LINUX, *arguments], capture_output=True, text=True, env=env)


def samples(path):
    data = open(path, "rb").read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise AssertionError(path + " is not a wave file")
    at = 12
    while at + 8 <= len(data):
        chunk, size = data[at:at + 4], struct.unpack_from("<I", data, at + 4)[0]
        if chunk == b"data":
            values = array.array("h")
            values.frombytes(data[at + 8:at + 8 + size])
            return values
        at += 8 + size + (size & 1)
    raise AssertionError(path + " has no data chunk")


def onsets(values, level=300, silence=RATE // 50):
    """Where each click starts: the first sample above the level after 20 ms below it."""
    found, quiet = [], silence
    for i, v in enumerate(values):
        if abs(v) > level:
            if quiet >= silence:
                found.append(i)
            quiet = 0
        else:
            quiet += 1
    return found


class Flight:
    """The sample flight with its sound, flown once by each host."""
    done = None

    @classmethod
    def fly(cls):
        if cls.done is None:
            panel = os.path.join(SOURCE, "panel", "panel.cfg")
            flight = os.path.join(SOURCE, "panel", "sample_flight.txt")
            out = {}
            for name, host in (("linux", linux), ("windows", wine)):
                folder = os.path.join(SCRATCH, "flight-" + name)
                shutil.rmtree(folder, ignore_errors=True)
                result = host("run", panel, flight, "--out", folder, "--sound", "--quiet")
                if result.returncode != 0:
                    raise AssertionError("%s run failed: %s" % (name, result.stderr))
                out[name] = folder
            cls.done = out
        return cls.done


def studio_click(folder, env):
    """gaugehost.exe studio over the one-switch panel in FOLDER, its switch clicked once through
    the page's own requests: (exit status, standard output, error output)."""
    studio = subprocess.Popen(["wine", EXE, "studio", "panel.cfg", "--port", "0"], cwd=folder,
                              env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    try:
        url = re.search(r"http://127\.0\.0\.1:\d+/", studio.stdout.readline()).group(0)
        page = urllib.request.urlopen(url, timeout=10).read().decode()
        token = re.search(r'name="studio-token" content="([0-9a-f]+)"', page).group(1)
        state = json.loads(urllib.request.urlopen(url + "api/state", timeout=10).read())
        view, window = state["view"], state["windows"][0]
        time.sleep(1)  # what the gauges play at the start, if anything, is over

        def pointer(kind):
            # The switch's middle, in the page's picture pixels.
            x = view["left"] + (window["x"] + 20) * view["scale"]
            y = view["top"] + (window["y"] + view["titleHeight"] + 30) * view["scale"]
            body = json.dumps({"type": kind, "x": x, "y": y, "button": 1}).encode()
            urllib.request.urlopen(urllib.request.Request(
                url + "api/pointer", data=body, method="POST", headers={
                    "Content-Type": "application/json", "Origin": url.rstrip("/"),
                    "X-Studio-Token": token}), timeout=10).read()

        pointer("down")
        pointer("up")
        time.sleep(1.5)
    finally:
        studio.send_signal(signal.SIGINT)  # wine's Ctrl-C
        out, err = studio.communicate(timeout=20)
    return studio.returncode, out, err


class GaugehostExe(unittest.TestCase):
    def setUp(self):
        for what, path in (("gaugehost.exe", EXE), ("gaugehost for Linux (build the linux-i686 "
                                                    "preset first)", LINUX)):
            self.assertTrue(os.path.isfile(path), "no %s at %r" % (what, path))
        os.makedirs(SCRATCH, exist_ok=True)

    def test_run_gives_the_linux_event_log_byte_for_byte(self):
        out = Flight.fly()
        logs = [open(os.path.join(out[n], "events.log"), "rb").read()
                for n in ("linux", "windows")]
        self.assertGreater(len(logs[0]), 0)
        self.assertEqual(logs[0], logs[1])

    def test_run_records_the_same_clicks_at_the_same_samples(self):
        out = Flight.fly()
        sound = {n: samples(os.path.join(out[n], "sound.wav")) for n in out}
        self.assertEqual(len(sound["linux"]), len(sound["windows"]))
        starts = {n: onsets(sound[n]) for n in sound}
        self.assertGreater(len(starts["linux"]), 10, "the flight's clicks are missing")
        self.assertEqual(len(starts["linux"]), len(starts["windows"]), starts)
        shifts = {a - b for a, b in zip(starts["linux"], starts["windows"])}
        self.assertEqual(len(shifts), 1, "clicks moved against each other: %s" % sorted(shifts))
        self.assertLessEqual(abs(shifts.pop()), MIXER_DELAY)
        # The clicks themselves: each one's loudest sample, within rounding.
        for a, b in zip(starts["linux"], starts["windows"]):
            la = max(abs(v) for v in sound["linux"][a:a + 200])
            lb = max(abs(v) for v in sound["windows"][b:b + 200])
            self.assertLessEqual(abs(la - lb), 2, "click at sample %d" % a)

    def test_doc_writes_the_linux_gauge_reference(self):
        texts = []
        for name, host in (("linux", linux), ("windows", wine)):
            folder = os.path.join(SCRATCH, "doc-" + name)
            shutil.rmtree(folder, ignore_errors=True)
            result = host("doc", folder)
            self.assertEqual(result.returncode, 0, result.stderr)
            texts.append(open(os.path.join(folder, "gauges.md"), "rb").read())
        self.assertEqual(texts[0], texts[1])

    def test_check_gives_the_linux_findings(self):
        folder = os.path.join(SCRATCH, "check")
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        shutil.copy(os.path.join(SOURCE, "panel", "panel.cfg"), os.path.join(folder, "shipped.cfg"))
        panels = {
            "overlaps.cfg": "[Window00]\nsize_mm=200,200\ngauge00=Kestovar!Airspeed, 0, 0\n"
                            "gauge01=Kestovar!Airspeed, 10, 10\n",
            "faults.cfg": "[Window00]\nsize_mm=400,400\ngauge00=Kestovar!No_Such_Gauge, 0, 0\n"
                          "gauge00=Kestovar!Airspeed, 0, 0\ngauge02=Kestovar!Turb_Temp, 0, 300\n",
        }
        for name, text in panels.items():
            with open(os.path.join(folder, name), "w") as f:
                f.write(text)
        codes = set()
        for name in ["shipped.cfg", *panels]:
            with self.subTest(panel=name):
                env = dict(os.environ, ALSOFT_DRIVERS="null")
                on_linux = subprocess.run([LINUX, "check", name], capture_output=True, text=True,
                                          cwd=folder, env=env)
                on_windows = wine("check", name, cwd=folder)
                self.assertEqual(on_windows.returncode, on_linux.returncode)
                codes.add(on_linux.returncode)
                # The console's line ends are the platform's.
                for linux_text, windows_text in ((on_linux.stdout, on_windows.stdout),
                                                 (on_linux.stderr, on_windows.stderr)):
                    self.assertEqual(windows_text.replace("\r\n", "\n"), linux_text)
        self.assertEqual(codes, {0, 1}, "the table holds clean panels and one with errors")

    def test_the_gauges_get_no_sound_device_but_in_run_sound_and_the_studio(self):
        # ALSA without a configuration of ours: wine's DirectSound, were it opened, would print
        # its errors for every gauge that plays.
        folder = os.path.join(SCRATCH, "silent")
        os.makedirs(folder, exist_ok=True)
        env = dict(os.environ, XDG_CONFIG_HOME=folder)
        for arguments in (["render", "Radio_Altimeter", "ra.png", "--param", "s1"],
                          ["show", "Panel_Lights_Switch", "--click", "10,10"]):
            result = subprocess.run(["wine", EXE, *arguments], capture_output=True, text=True,
                                    cwd=folder, env=env)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual(result.stderr, "", arguments)

    def test_the_studio_plays_the_gauges_through_the_systems_directsound(self):
        folder = os.path.join(SCRATCH, "studio-sound")
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(os.path.join(folder, "alsa"))
        with open(os.path.join(folder, "panel.cfg"), "w") as f:
            f.write("[Window00]\nsize_mm=60,80\ngauge00=Kestovar!Landing_Lights_Switch, 0, 0, 39, 60\n")
        # wine's DirectSound plays into ALSA's file device: what reached the speakers.
        played = os.path.join(folder, "played.raw")
        with open(os.path.join(folder, "alsa", "asoundrc"), "w") as f:
            f.write('pcm.!default { type file slave.pcm "null" file "%s" format "raw" }\n'
                    'ctl.!default { type hw card 0 }\n' % played)
        # Machines without a sound card: ALSA's configuration names none.
        nothing = os.path.join(folder, "no-card")
        os.makedirs(os.path.join(nothing, "alsa"))
        with open(os.path.join(nothing, "alsa", "asoundrc"), "w") as f:
            f.write("pcm.!default { type hw card 99 }\n")
        for what, config in (("speakers", folder), ("no sound card", nothing)):
            with self.subTest(what):
                status, out, err = studio_click(folder, dict(os.environ, XDG_CONFIG_HOME=config))
                self.assertEqual(status, 0, err)
                self.assertIn("Studio closed", out, err)
                self.assertIn("65751", out, "the click reached the switch")
        with open(played, "rb") as f:
            data = f.read()
        self.assertGreater(len(data), 0, "nothing was played")
        self.assertTrue(any(data), "the click was not heard")

    def test_studio_open_hands_its_address_to_the_desktops_browser(self):
        # The desktop's browser is xdg-open on Linux; wine's shell hands an address to it too.
        folder = os.path.join(SCRATCH, "studio-open")
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(os.path.join(folder, "bin"))
        browser = os.path.join(folder, "bin", "xdg-open")
        with open(browser, "w") as f:
            f.write('#!/bin/sh\necho "$1" >>"%s/opened.txt"\n' % folder)
        os.chmod(browser, 0o755)
        with open(os.path.join(folder, "panel.cfg"), "w") as f:
            f.write("[Window00]\nsize_mm=60,80\ngauge00=Kestovar!Landing_Lights_Switch, 0, 0\n")
        env = dict(os.environ, PATH=os.path.dirname(browser) + ":" + os.environ["PATH"],
                   ALSOFT_DRIVERS="null")
        for name, command in (("linux", [LINUX]), ("windows", ["wine", EXE])):
            with self.subTest(name):
                opened = os.path.join(folder, "opened.txt")
                if os.path.exists(opened):
                    os.remove(opened)
                studio = subprocess.Popen([*command, "studio", "panel.cfg", "--port", "0", "--open"],
                                          cwd=folder, env=env, stdout=subprocess.PIPE,
                                          stderr=subprocess.PIPE, text=True)
                try:
                    url = re.search(r"http://127\.0\.0\.1:\d+/", studio.stdout.readline())
                    end = time.time() + 10
                    while not os.path.exists(opened) and time.time() < end:
                        time.sleep(0.1)
                    time.sleep(0.2)  # the line written whole
                finally:
                    studio.send_signal(signal.SIGINT)
                    _, err = studio.communicate(timeout=20)
                self.assertIsNotNone(url, err)
                self.assertTrue(os.path.exists(opened), "no browser started: " + err[-500:])
                with open(opened) as f:
                    self.assertEqual(f.read().split(), [url.group(0)])

    def test_paths_are_taken_with_either_slash_and_a_drive_letter(self):
        folder = os.path.join(SCRATCH, "paths")
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        # wine's drive Z: is the root of the Linux file system.
        windows = "Z:" + folder.replace("/", "\\")
        for out, file in ((folder + "/slash.png", "slash.png"),
                          (windows + "\\backslash.png", "backslash.png"),
                          ("Z:" + folder + "/drive.png", "drive.png")):
            result = wine("render", "Airspeed", out)
            self.assertEqual(result.returncode, 0, "%s: %s" % (out, result.stderr))
            self.assertTrue(os.path.isfile(os.path.join(folder, file)), out)
        # A relative path from the current folder, with a backslash.
        result = wine("render", "Airspeed", "sub\\relative.png", cwd=folder)
        self.assertNotEqual(result.returncode, 0, "no folder sub: the write must fail")
        os.makedirs(os.path.join(folder, "sub"))
        result = wine("render", "Airspeed", "sub\\relative.png", cwd=folder)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(os.path.isfile(os.path.join(folder, "sub", "relative.png")))

    def test_module_failures_are_said_in_words(self):
        bad = os.path.join(SCRATCH, "not-a-module.gau")
        with open(bad, "w") as f:
            f.write("panel\n")
        cases = [
            (LINUX_MODULE, "this is a Linux module: use gaugehost on Linux"),
            (os.path.join(SCRATCH, "missing.gau"), "cannot open"),
            (bad, ""),
        ]
        for module, words in cases:
            with self.subTest(module=module):
                result = wine("list", module)
                self.assertEqual(result.returncode, 1, result.stderr)
                line = result.stderr.strip()
                self.assertTrue(line.startswith("gaugehost: cannot load module " + module), line)
                self.assertIn(words, line)
                # Words before any number the system gave, never the number alone.
                said = line[len("gaugehost: cannot load module " + module):]
                self.assertRegex(said, r"^:? ?[A-Za-z]{3,}", line)
                self.assertNotRegex(said, r"^\W*\(?error \d+\)?$", line)

if __name__ == "__main__":
    unittest.main()
