#!/usr/bin/env python3
"""gaugehost studio driven as a designer drives it: the real page in headless Chromium, its
pictures read back from the page's canvas and panel.cfg read back from the disk.

    tests/studio/studio_test.py BUILD_DIR [--panel-path windows|unix] [--jobs N] [TEST ...]

tools/test.sh runs every case over build/linux-i686, in --jobs processes side by side (each
with its own studios and its own browser); the windows-i686 suite runs some over
gaugehost.exe under wine (tests/CMakeLists.txt), which is given the panel by a Windows path
(Z:\...) or a Linux one (/...).
"""
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.error
import urllib.request

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.common.exceptions import StaleElementReferenceException

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build/linux-i686"))
WINE = os.path.isfile(os.path.join(BUILD, "gaugehost.exe"))
GAUGEHOST = ["wine", os.path.join(BUILD, "gaugehost.exe")] if WINE else [os.path.join(BUILD, "gaugehost")]
MODULE = os.path.join(BUILD, "Kestovar.gau" if WINE else "Kestovar.so")
PANEL_PATH = sys.argv[sys.argv.index("--panel-path") + 1] if "--panel-path" in sys.argv else None
JOBS = int(sys.argv[sys.argv.index("--jobs") + 1]) if "--jobs" in sys.argv else 1
SHOTS = os.path.join(BUILD, "studio-screenshots")


class Studio:
    """A studio over a fresh copy of the shipped panel."""

    def __init__(self, extra=()):
        self.dir = tempfile.mkdtemp(prefix="studio-test-")
        for name in os.listdir(os.path.join(ROOT, "panel")):
            if os.path.isfile(os.path.join(ROOT, "panel", name)):
                shutil.copy(os.path.join(ROOT, "panel", name), self.dir)
        self.cfg = os.path.join(self.dir, "panel.cfg")
        with open(self.cfg, "rb") as f:
            self.original = f.read()
        env = dict(os.environ, ALSOFT_DRIVERS="null")
        if os.path.exists(os.path.join(ROOT, "tests/lsan_suppressions.txt")):
            env.setdefault("LSAN_OPTIONS", "suppressions=" + os.path.join(ROOT, "tests/lsan_suppressions.txt"))
        self.errors = open(os.path.join(self.dir, "studio-errors.txt"), "w+")
        # wine's drive Z: is the root of the Linux file system.
        panel = {"windows": "Z:" + self.cfg.replace("/", "\\"), "unix": self.cfg}.get(PANEL_PATH, "panel.cfg")
        self.process = subprocess.Popen(
            [*GAUGEHOST, "studio", panel, "--module", MODULE, "--port", "0", "--quiet",
             "--snapshots", os.path.join(self.dir, "shots"), *extra],
            cwd=self.dir, stdout=subprocess.PIPE, stderr=self.errors, env=env, text=True)
        line = self.process.stdout.readline()
        found = re.search(r"http://127\.0\.0\.1:(\d+)/", line)
        if not found:
            raise RuntimeError("the studio did not start: " + line)
        self.port = int(found.group(1))
        self.url = found.group(0)
        page = urllib.request.urlopen(self.url).read().decode()
        self.token = re.search(r'name="studio-token" content="([0-9a-f]+)"', page).group(1)

    def close(self):
        """Ends the studio as Ctrl-C does; what it said on its error output if it did not end
        well (a sanitizer's report, say), else None."""
        # wine hands SIGINT to a Windows program as Ctrl-C; SIGTERM ends it without a word.
        self.process.send_signal(signal.SIGINT if WINE else signal.SIGTERM)
        status = self.process.wait(timeout=20)
        self.process.stdout.close()
        self.errors.seek(0)
        said = self.errors.read()
        self.errors.close()
        shutil.rmtree(self.dir, ignore_errors=True)
        bad = status != 0 or "ERROR:" in said or "runtime error" in said
        return said[-3000:] if bad else None

    def request(self, method, path, body=None, headers=None, raw=None):
        """(status, answer) of a request; the page's own headers unless others are given."""
        h = {"Content-Type": "application/json", "Origin": self.url.rstrip("/"),
             "X-Studio-Token": self.token}
        h.update(headers or {})
        h = {k: v for k, v in h.items() if v is not None}
        data = raw if raw is not None else (json.dumps(body).encode() if body is not None else None)
        r = urllib.request.Request(self.url.rstrip("/") + path, data=data, method=method, headers=h)
        try:
            with urllib.request.urlopen(r, timeout=10) as answer:
                return answer.status, answer.read()
        except urllib.error.HTTPError as e:
            return e.code, e.read()

    def state(self):
        return json.loads(self.request("GET", "/api/state")[1])

    def text(self):
        with open(self.cfg, "rb") as f:
            return f.read()

    def changed_lines(self):
        """The lines of panel.cfg that differ from the original's, as (number, old, new)."""
        old, new = self.original.split(b"\n"), self.text().split(b"\n")
        return [(i + 1, a, b) for i, (a, b) in enumerate(zip(old, new)) if a != b], len(new) - len(old)


def browser():
    o = Options()
    for flag in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--window-size=2000,1900"):
        o.add_argument(flag)
    o.add_argument("--user-data-dir=" + tempfile.mkdtemp(prefix="studio-chromium-"))
    if os.geteuid() == 0:  # Chromium's sandbox refuses to run as root
        o.add_argument("--no-sandbox")
    o.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    return webdriver.Chrome(service=Service(shutil.which("chromedriver") or "/usr/bin/chromedriver"),
                            options=o)


# The canvas's pixels: a digest per gauge box, to tell which gauges a change reached.
BOX_DIGESTS = """
const c = document.getElementById('panel'), g = c.getContext('2d'), s = window.studio.state;
const out = {};
for (const q of s.gauges) {
  const w = s.windows.find((w) => w.number === q.window);
  if (!w.open) continue;
  const v = s.view, x = Math.floor(v.left + (w.x + q.x) * v.scale), y = Math.floor(v.top + (w.y + v.titleHeight + q.y) * v.scale);
  const d = g.getImageData(x, y, Math.max(1, Math.floor(q.width * v.scale)), Math.max(1, Math.floor(q.height * v.scale))).data;
  let h = 0;
  for (let i = 0; i < d.length; i += 4) h = (h * 31 + d[i] * 7 + d[i + 1] * 3 + d[i + 2]) | 0;
  out[q.line] = h;
}
return out;
"""


class StudioTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        os.makedirs(SHOTS, exist_ok=True)
        cls.driver = browser()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()

    def setUp(self):
        self.studio = Studio()
        self.driver.get(self.studio.url)
        self.wait(lambda: self.js("return window.studio.frames") > 3, "frames drawn")

    def tearDown(self):
        said = self.studio.close()
        self.assertIsNone(said, "the studio did not end well")

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def wait(self, condition, what, seconds=5.0):
        end = time.time() + seconds
        while time.time() < end:
            if condition():
                return time.time()
            time.sleep(0.05)
        self.fail("timed out waiting for " + what)

    def gauge(self, name):
        return next(g for g in self.js("return window.studio.state").get("gauges") if g["name"] == name)

    def point(self, name, x, y):
        """The viewport point of gauge pixel (x, y), scrolled into view first."""
        s = self.js("return window.studio.state")
        g = next(q for q in s["gauges"] if q["name"] == name)
        w = next(w for w in s["windows"] if w["number"] == g["window"])
        v = s["view"]
        px = v["left"] + (w["x"] + g["x"] + x * g["width"] / g["nativeWidth"]) * v["scale"]
        py = v["top"] + (w["y"] + v["titleHeight"] + g["y"] + y * g["height"] / g["nativeHeight"]) * v["scale"]
        return self.js("""
            const wrap = document.getElementById('stage-wrap'), c = document.getElementById('panel');
            wrap.scrollTop = Math.max(0, arguments[1] - wrap.clientHeight / 2);
            wrap.scrollLeft = Math.max(0, arguments[0] - wrap.clientWidth / 2);
            const r = c.getBoundingClientRect();
            return [Math.round(r.left + arguments[0]), Math.round(r.top + arguments[1])];""", px, py)

    def pointer_to(self, name, x, y):
        vx, vy = self.point(name, x, y)
        actions = ActionBuilder(self.driver)
        actions.pointer_action.move_to_location(vx, vy)
        actions.perform()

    def click_gauge(self, name, x, y):
        self.pointer_to(name, x, y)
        ActionChains(self.driver).click().perform()

    def digests(self):
        time.sleep(0.3)  # a few frames
        return self.js(BOX_DIGESTS)

    def changed_gauges(self, before, after):
        names = {g["line"]: g["name"] for g in self.js("return window.studio.state")["gauges"]}
        return sorted({names[int(k)] for k in after if before.get(k) != after[k]})

    def edit_mode(self, snap=False):
        self.driver.find_element(By.ID, "mode").click()
        box = self.driver.find_element(By.ID, "snap")
        if box.is_selected() != snap:
            box.click()

    def box(self, name):
        line = self.gauge(name)["line"]
        return self.driver.find_element(By.CSS_SELECTOR, f'.box[data-line="{line}"]')

    def click_box(self, name):
        """Clicks a gauge's box; the page lays its boxes out again on every state it is sent, so
        a box found a moment before may be gone: found again then."""
        for _ in range(10):
            try:
                return self.box(name).click()
            except StaleElementReferenceException:
                time.sleep(0.05)
        self.fail("the box of " + name + " kept changing")

    def save(self):
        self.driver.find_element(By.ID, "save").click()
        self.wait(lambda: not self.js("return window.studio.state.dirty"), "the save")

    def shot(self, name):
        self.driver.save_screenshot(os.path.join(SHOTS, name + ".png"))

    # ---- the cases ----

    def open_window(self, number):
        if not next(w for w in self.js("return window.studio.state.windows") if w["number"] == number)["open"]:
            self.driver.find_element(By.CSS_SELECTOR, f'#windows button[data-window="{number}"]').click()
        self.wait(lambda: next(w for w in self.js("return window.studio.state.windows")
                               if w["number"] == number)["open"], "the window open")

    def case_com1_on_lights_the_head_and_its_knob_is_logged(self):
        self.open_window(1)  # the radio stack
        before = self.digests()
        self.click_gauge("Kestovar_COM1", 34, 88)  # its ON push area
        after = self.digests()
        self.assertIn("Kestovar_COM1", self.changed_gauges(before, after), "the head lit")
        canvas = self.driver.find_element(By.ID, "panel")
        self.pointer_to("Kestovar_COM1", 64, 40)  # the MHz knob's upper half
        self.wait(lambda: canvas.value_of_css_property("cursor") == "n-resize", "the area's cursor")
        ActionChains(self.driver).click().perform()
        self.wait(lambda: any("65637" in l and "COM1 whole MHz up" in l for l in self.js("return window.studio.log")),
                  "the key event in the log with its meaning")
        self.assertIn("COM1 whole MHz up", self.driver.find_element(By.ID, "log").text)
        # The inspector on the gauge under the pointer: the variable its callbacks look up.
        variables = self.driver.find_element(By.ID, "i-vars")
        self.wait(lambda: "com1_frequency" in variables.text, "COM1's variable in the inspector")
        self.shot("com1-on")

    def case_drag_airspeed_and_save_changes_that_line_only(self):
        self.edit_mode()
        scale = self.js("return window.studio.state.view.scale")
        box = self.box("Airspeed")
        ActionChains(self.driver).move_to_element(box).click_and_hold().move_by_offset(
            round(17 * scale), round(-5 * scale)).release().perform()
        self.wait(lambda: self.gauge("Airspeed")["x"] == 37, "the move")
        self.shot("drag-airspeed")
        self.save()
        changed, added = self.studio.changed_lines()
        self.assertEqual(added, 0)
        line = self.studio.original.split(b"\n").index(b"gauge00=Kestovar!Airspeed, 20, 40, 180, 180") + 1
        self.assertEqual([(n, b) for n, a, b in changed], [(line, b"gauge00=Kestovar!Airspeed, 37, 35, 180, 180")])

    def case_resize_keeps_the_aspect(self):
        self.edit_mode()
        self.click_box("Airspeed")
        handle = self.driver.find_element(By.CSS_SELECTOR, ".box.sel .handle.se")
        ActionChains(self.driver).click_and_hold(handle).move_by_offset(36, 10).release().perform()
        self.wait(lambda: self.gauge("Airspeed")["width"] == 216, "the resize")
        self.assertEqual(self.gauge("Airspeed")["height"], 216, "the aspect kept")
        self.save()
        changed, _ = self.studio.changed_lines()
        self.assertEqual([b for n, a, b in changed], [b"gauge00=Kestovar!Airspeed, 20, 40, 216, 216"])

    def case_arrow_keys_in_a_burst_each_move_and_undo_steps_back(self):
        # A held arrow key repeats faster than the host answers: every press counts all the same.
        self.edit_mode()
        self.click_box("Airspeed")
        keys = ActionChains(self.driver)
        for _ in range(5):
            keys.send_keys(Keys.ARROW_RIGHT)
        keys.key_down(Keys.SHIFT).send_keys(Keys.ARROW_DOWN).key_up(Keys.SHIFT).perform()
        self.wait(lambda: (self.gauge("Airspeed")["x"], self.gauge("Airspeed")["y"]) == (25, 50),
                  "five right and ten down")
        time.sleep(0.3)  # nothing still on its way moves it further
        self.assertEqual((self.gauge("Airspeed")["x"], self.gauge("Airspeed")["y"]), (25, 50))
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys("z").key_up(Keys.CONTROL).perform()
        self.wait(lambda: self.gauge("Airspeed")["y"] < 50, "the undo")
        g = self.gauge("Airspeed")
        self.assertTrue(20 < g["x"] <= 25 and 40 <= g["y"] < 50, "one step back, not to the start")
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys("s").key_up(Keys.CONTROL).perform()
        self.wait(lambda: not self.js("return window.studio.state.dirty"), "the save")
        changed, _ = self.studio.changed_lines()
        self.assertEqual([b for n, a, b in changed],
                         [b"gauge00=Kestovar!Airspeed, %d, %d, 180, 180" % (g["x"], g["y"])])

    def case_a_gauge_added_takes_the_next_gaugeNN_of_its_window(self):
        self.edit_mode()
        self.driver.find_element(By.CSS_SELECTOR, '#add-window option[value="1"]').click()
        self.driver.find_element(By.ID, "search").send_keys("altimeter")
        items = [li for li in self.driver.find_elements(By.CSS_SELECTOR, "#gauges li") if li.is_displayed()]
        self.assertEqual([li.text for li in items], ["Altimeter", "Radio_Altimeter"])
        items[0].click()
        self.wait(lambda: self.js("return window.studio.state.dirty"), "the added gauge")
        self.save()
        text = self.studio.text().decode()
        radio = text[text.index("[Window01]"):text.index("[Window02]")]
        numbers = [int(n) for n in re.findall(r"^gauge(\d\d)=", radio, re.M)]
        self.assertIn(f"gauge{max(numbers):02d}=Kestovar!Altimeter, 10, 10", radio)
        self.assertEqual(max(numbers), len(numbers) - 1, "the next free number")
        self.assertEqual(self.studio.changed_lines()[1], 1, "one line more")
        self.shot("added-gauge")

    def case_an_external_edit_shows_within_a_second(self):
        before = self.digests()
        text = self.studio.text().replace(b"gauge00=Kestovar!Airspeed, 20, 40, 180, 180",
                                          b"gauge00=Kestovar!Airspeed, 20, 40, 120, 120")
        start = time.time()
        with open(self.studio.cfg, "wb") as f:
            f.write(text)
        shown = self.wait(lambda: self.gauge("Airspeed")["width"] == 120, "the reload", 3)
        self.assertLess(shown - start, 1.0, "shown within a second")
        self.assertIn("Airspeed", self.changed_gauges(before, self.digests()))

    def case_a_broken_edit_shows_file_and_line_and_keeps_the_panel(self):
        before = self.digests()
        with open(self.studio.cfg, "ab") as f:
            f.write(b"gauge99=Kestovar!No_Such_Gauge, 1, 1\n")
        problem = self.driver.find_element(By.ID, "problem")
        self.wait(lambda: problem.is_displayed(), "the error shown", 2)
        lines = self.studio.text().count(b"\n")
        self.assertRegex(problem.text, rf"panel\.cfg:{lines}:")
        self.shot("broken-edit")
        after = self.digests()
        self.assertEqual(len(after), len(before), "the last good panel stays")
        self.assertIn(self.gauge("Airspeed")["line"], [g["line"] for g in self.js("return window.studio.state.gauges")])

    def case_airspeed_set_in_the_inspector_moves_its_needle_only(self):
        # What changes by itself over the same time (the clock, say) is not the setting's.
        first = self.digests()
        idle = self.changed_gauges(first, self.digests())
        before = self.digests()
        self.driver.find_element(By.ID, "set-name").send_keys("airspeed")
        self.driver.find_element(By.ID, "set-value").send_keys("180")
        self.driver.find_element(By.ID, "set").click()
        changed = set(self.changed_gauges(before, self.digests())) - set(idle)
        self.assertEqual(changed, {"Airspeed"})
        self.assertNotIn("Airspeed", idle)

    def case_undo_delete_and_another_window_each_change_only_their_lines(self):
        self.edit_mode()
        body = self.driver.find_element(By.TAG_NAME, "body")
        self.click_box("Airspeed")
        line = self.gauge("Airspeed")["line"]
        self.wait(lambda: self.js("return window.studio.selected") == line, "the selection")
        ActionChains(self.driver).send_keys("\ue014").perform()  # the right arrow: 1 unit
        self.wait(lambda: self.gauge("Airspeed")["x"] == 21, "the nudge")
        ActionChains(self.driver).key_down("\ue009").send_keys("z").key_up("\ue009").perform()
        self.wait(lambda: self.gauge("Airspeed")["x"] == 20, "the undo")
        self.assertFalse(self.js("return window.studio.state.dirty"), "back to the file")
        self.click_box("Machmeter")
        body.send_keys("\ue017")  # Delete
        self.wait(lambda: "Machmeter" not in [g["name"] for g in self.js("return window.studio.state.gauges")],
                  "the delete")
        self.click_box("Accelerometer")
        name = self.driver.find_element(By.ID, "i-name")
        self.wait(lambda: name.text.startswith("Accelerometer"), "the inspector on it")
        self.driver.find_element(By.CSS_SELECTOR, '#i-window option[value="1"]').click()
        self.wait(lambda: self.gauge("Accelerometer")["window"] == 1, "the move to the radio stack")
        self.save()
        old = self.studio.original.decode().split("\n")
        new = self.studio.text().decode().split("\n")
        moved = next(l for l in new if "Kestovar!Accelerometer," in l)
        self.assertIn(moved, new[new.index("[Window01]"):new.index("[Window02]")], "in the radio stack")
        self.assertEqual([l for l in new if l != moved],
                         [l for l in old if "Machmeter" not in l and "Accelerometer" not in l],
                         "every other line as it was, in its order")

    def case_a_scenario_plays_pauses_restarts_and_snapshots_go_to_their_folder(self):
        self.assertIsNone(self.studio.close())
        self.studio = Studio(["--scenario", "sample_flight.txt"])
        self.driver.get(self.studio.url)
        clock = self.driver.find_element(By.ID, "clock")
        seconds = lambda: float((clock.get_attribute("textContent").split() or ["0"])[0])
        self.wait(lambda: seconds() > 1.0, "the scenario's clock running")
        self.driver.find_element(By.ID, "pause").click()
        self.wait(lambda: "paused" in clock.get_attribute("textContent"), "the pause")
        held = seconds()
        time.sleep(0.5)
        self.assertEqual(seconds(), held, "paused")
        self.driver.find_element(By.ID, "restart").click()
        self.wait(lambda: seconds() < held and "paused" not in clock.get_attribute("textContent"),
                  "the restart")
        self.driver.find_element(By.ID, "snapname").send_keys("cockpit-1")
        self.driver.find_element(By.ID, "snapshot").click()
        folder = os.path.join(self.studio.dir, "shots")
        self.wait(lambda: os.path.exists(os.path.join(folder, "cockpit-1-night.png")), "the snapshot")
        self.assertTrue(os.path.exists(os.path.join(folder, "cockpit-1-day.png")))
        for name in ("../escaped", "/tmp/escaped", "a.b", ""):
            status, _ = self.studio.request("POST", "/api/snapshot", {"name": name})
            self.assertEqual(status, 400, name)
        self.assertFalse(os.path.exists(os.path.join(self.studio.dir, "escaped-day.png")))

    def case_a_recorded_feed_flies_the_panel_and_outlives_a_reload(self):
        self.assertIsNone(self.studio.close())
        recording = os.path.join(ROOT, "panel", "flightgear", "approach.csv.gz")
        self.studio = Studio(["--feed", recording])
        self.driver.get(self.studio.url)
        line = lambda: self.gauge("Airspeed")["line"]
        self.wait(lambda: self.js("return window.studio.frames") > 3, "frames drawn")

        def airspeed():
            status, body = self.studio.request("GET", f"/api/inspect?line={line()}")
            self.assertEqual(status, 200, body)
            return next(v["value"] for v in json.loads(body)["variables"] if v.get("name") == "airspeed")

        # Parked, our model reads 0: the recording's approach is flown at 70-100 kt.
        self.wait(lambda: airspeed() > 0, "the recording's airspeed")
        revision = self.studio.state()["revision"]
        with open(self.studio.cfg, "ab") as f:
            f.write(b"// an edit that rebuilds the panel\n")
        self.wait(lambda: self.studio.state()["revision"] > revision, "the reload", 3)
        first = airspeed()
        self.wait(lambda: airspeed() not in (0, first), "the feed flying on after the reload")

    def variable(self, gauge, name):
        status, body = self.studio.request("GET", f"/api/inspect?line={self.gauge(gauge)['line']}")
        self.assertEqual(status, 200, body)
        return next(v["value"] for v in json.loads(body)["variables"] if v.get("name") == name)

    def case_sound_is_off_until_turned_on_then_a_switch_click_is_heard(self):
        self.open_window(2)  # the overhead panel
        sound = lambda: self.js("return window.studio.sound")
        time.sleep(0.5)
        self.assertEqual(sound()["blocks"], 0, "nothing sent while off")
        self.assertEqual(self.studio.state()["sound"]["listeners"], 0)
        button = self.driver.find_element(By.ID, "sound")
        button.click()
        self.wait(lambda: sound()["blocks"] >= 9, "half a second of samples")
        self.assertLess(sound()["peak"], 100, "a quiet panel before the click")
        self.click_gauge("Panel_Lights_Switch", 25, 25)  # the switch plays its click
        self.wait(lambda: sound()["peak"] > 3000, "the click in the samples")
        self.wait(lambda: sound()["played"] > 3000, "the click through the page's audio output")
        button.click()
        self.wait(lambda: self.studio.state()["sound"]["listeners"] == 0, "the stream let go", 3)
        blocks = sound()["blocks"]
        time.sleep(0.5)
        self.assertEqual(sound()["blocks"], blocks, "nothing sent once off again")

    def case_a_slider_sets_a_variable_over_the_range_its_dial_reads(self):
        self.edit_mode()
        self.click_box("Airspeed")
        sliders = lambda: self.driver.find_elements(By.CSS_SELECTOR, "#i-vars input[type=range]")
        self.wait(lambda: len(sliders()) == 1, "Airspeed's slider")
        slider = sliders()[0]
        # The needle's table between its stops, 0 and 440 kt.
        self.assertEqual((slider.get_attribute("data-token"), slider.get_attribute("min"),
                          slider.get_attribute("max")), ("airspeed", "0", "440"))
        before = self.digests()
        ActionChains(self.driver).click(slider).perform()  # its middle
        self.wait(lambda: 200 <= self.variable("Airspeed", "airspeed") <= 240, "about 220 kt set")
        self.assertIn("Airspeed", self.changed_gauges(before, self.digests()))
        # The altimeter's pointer turns on past its table, its drums through a callback: no range
        # is known for altitude or the setting, so no slider.
        self.click_box("Altimeter")
        variables = self.driver.find_element(By.ID, "i-vars")
        self.wait(lambda: "altitude" in variables.text, "the Altimeter's variables")
        self.assertEqual(sliders(), [])

    def case_a_scenario_shows_its_current_step_beside_the_clock(self):
        self.assertIsNone(self.studio.close())
        self.studio = Studio(["--scenario", "sample_flight.txt"])
        self.driver.get(self.studio.url)
        step = self.driver.find_element(By.ID, "step")
        self.wait(lambda: "Starter_Button" in step.text, "the start switch's step", 8)
        self.driver.find_element(By.ID, "pause").click()
        clock = self.driver.find_element(By.ID, "clock")
        self.wait(lambda: "paused" in clock.text, "the pause")
        time.sleep(0.2)
        now = float(clock.text.split()[0])
        with open(os.path.join(self.studio.dir, "sample_flight.txt")) as f:
            lines = [(n + 1, l.split()) for n, l in enumerate(f) if re.match(r"\s*\d", l)]
        done = [(n, words) for n, words in lines if float(words[0]) <= now + 0.05]
        number, text = re.match(r"step (\d+)/\d+: (.*)", step.text).groups()
        self.assertEqual(int(number), len(done))
        self.assertEqual(text, " ".join(done[-1][1]), "the last step carried out, as written")
        self.assertEqual(step.get_attribute("title"), f"sample_flight.txt:{done[-1][0]}")

    def drag_box(self, name, dx, dy, handle=None, shift=False):
        """Drags a gauge's box (or one of the selected box's handles) by (dx, dy) units."""
        scale = self.js("return window.studio.state.view.scale")
        target = None if handle else self.box(name)
        if handle:
            self.click_box(name)
            target = self.driver.find_element(By.CSS_SELECTOR, f".box.sel .handle.{handle}")
        chain = ActionChains(self.driver).click_and_hold(target)
        if shift:
            chain = chain.key_down("\ue008")
        chain = chain.move_by_offset(round(dx * scale), round(dy * scale)).release()
        if shift:
            chain = chain.key_up("\ue008")
        chain.perform()

    def case_snapping_takes_every_edge_of_the_other_gauges(self):
        self.edit_mode(snap=True)
        grid = self.driver.find_element(By.ID, "grid")
        grid.clear()
        grid.send_keys("1")
        # Airspeed (20, 40, 180 x 180) by (7, 17): its right edge comes 3 from the ADI's left
        # (210), its bottom 3 from the Turn_Coordinator's top (240); both snap.
        self.drag_box("Airspeed", 7, 17)
        self.wait(lambda: self.gauge("Airspeed")["y"] != 40, "the move")
        self.assertEqual((self.gauge("Airspeed")["x"], self.gauge("Airspeed")["y"]), (30, 60))
        # A handle's edge snaps too: the east edge dragged to 3 short of the ADI.
        self.driver.find_element(By.ID, "undo").click()
        self.wait(lambda: self.gauge("Airspeed")["y"] == 40, "the undo")
        self.drag_box("Airspeed", 7, 0, handle="e", shift=True)
        self.wait(lambda: self.gauge("Airspeed")["width"] != 180, "the resize")
        self.assertEqual((self.gauge("Airspeed")["width"], self.gauge("Airspeed")["height"]), (190, 180))

    def case_edge_handles_resize_keeping_the_aspect_unless_shift_is_held(self):
        self.edit_mode()
        cases = [  # handle, (dx, dy), Shift, the box after
            ("e", (36, 0), False, (20, 40, 216, 216)),
            ("n", (0, -20), False, (20, 20, 236, 236)),
            ("w", (-10, 0), True, (10, 20, 246, 236)),
            ("s", (0, 14), True, (10, 20, 246, 250)),
        ]
        for handle, (dx, dy), shift, box in cases:
            self.drag_box("Airspeed", dx, dy, handle, shift)
            got = lambda: tuple(self.gauge("Airspeed")[k] for k in ("x", "y", "width", "height"))
            self.wait(lambda: got() == box, f"{handle} to {box} (now {got()})")
        self.save()
        changed, _ = self.studio.changed_lines()
        self.assertEqual([b for n, a, b in changed], [b"gauge00=Kestovar!Airspeed, 10, 20, 246, 250"])

    def named_digests(self):
        names = {g["line"]: g["name"] for g in self.js("return window.studio.state")["gauges"]}
        return {names[int(line)]: d for line, d in self.digests().items()}

    def case_edits_keep_the_running_gauges_and_variables_as_they_were(self):
        self.open_window(1)
        self.click_gauge("Kestovar_COM1", 34, 88)  # ON: the head lit
        status, _ = self.studio.request("POST", "/api/set", {"token": "airspeed", "value": 180})
        self.assertEqual(status, 200)
        self.wait(lambda: self.variable("Airspeed", "airspeed") == 180, "180 kt set")
        before = self.named_digests()
        self.edit_mode()
        self.click_box("Machmeter")
        self.driver.find_element(By.TAG_NAME, "body").send_keys("\ue017")  # Delete
        self.wait(lambda: "Machmeter" not in [g["name"] for g in self.js("return window.studio.state.gauges")],
                  "the delete")
        self.driver.find_element(By.ID, "undo").click()
        self.wait(lambda: "Machmeter" in [g["name"] for g in self.js("return window.studio.state.gauges")],
                  "the undo")
        revision = self.studio.state()["revision"]
        with open(self.studio.cfg, "ab") as f:
            f.write(b"// an edit on disk\n")
        self.wait(lambda: self.studio.state()["revision"] > revision, "the reload", 3)
        after = self.named_digests()
        for name in ("Kestovar_COM1", "Airspeed"):
            self.assertEqual(after[name], before[name], name + " as it was")
        self.assertEqual(self.variable("Airspeed", "airspeed"), 180)

    def case_a_foreign_origin_is_refused_and_changes_nothing(self):
        move = {"op": "move", "line": self.gauge("Airspeed")["line"], "x": 1, "y": 1, "width": 10, "height": 10}
        refused = [
            ("another site's Origin", {"Origin": "http://evil.example"}, None, 403),
            ("a rebound DNS name", {"Host": "evil.example:%d" % self.studio.port}, None, 403),
            ("no token", {"X-Studio-Token": None}, None, 403),
            ("a wrong token", {"X-Studio-Token": "0" * 32}, None, 403),
            ("no Origin", {"Origin": None}, None, 403),
            ("a body too large", {}, b"{" + b" " * 70000 + b"}", 413),
            ("not JSON", {}, b"{nope", 400),
        ]
        for what, headers, raw, status in refused:
            got, body = self.studio.request("POST", "/api/edit", move, headers, raw)
            self.assertEqual(got, status, what)
            self.assertIn(b"error", body, what)
        got, _ = self.studio.request("POST", "/api/save", {}, {"Origin": "http://evil.example"})
        self.assertEqual(got, 403)
        self.assertEqual(self.studio.text(), self.studio.original, "nothing written")
        self.assertEqual(self.studio.state()["gauges"][0]["x"], 20, "nothing moved")
        self.assertFalse(self.studio.state()["dirty"])


CASES = [name for name in dir(StudioTest) if name.startswith("case_")]
for case in CASES:
    setattr(StudioTest, "test_" + case[5:], getattr(StudioTest, case))


def side_by_side(tests, jobs):
    """Runs the cases in jobs processes of this script; their reports one after another, and
    whether every one passed."""
    names = tests or sorted("StudioTest.test_" + case[5:] for case in CASES)
    options = ["--panel-path", PANEL_PATH] if PANEL_PATH else []
    runs = [subprocess.Popen([sys.executable, os.path.abspath(__file__), BUILD, *options,
                              *names[i::jobs]],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            for i in range(min(jobs, len(names)))]
    passed = True
    for run in runs:
        print(run.communicate()[0], end="", flush=True)
        passed = passed and run.returncode == 0
    return passed


if __name__ == "__main__":
    options = {"--panel-path": PANEL_PATH, "--jobs": str(JOBS)}
    args = sys.argv[2:]
    tests = [a for i, a in enumerate(args)
             if a not in options and not (i > 0 and args[i - 1] in options)]
    if JOBS > 1:
        sys.exit(0 if side_by_side(tests, JOBS) else 1)
    unittest.main(argv=[sys.argv[0], "-v", *tests])
