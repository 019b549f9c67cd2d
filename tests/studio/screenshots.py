#!/usr/bin/env python3
"""The pictures of docs/studio.md, taken of the real page (not a test):

    tests/studio/screenshots.py [BUILD_DIR] [OUT_DIR]     (docs/studio by default)
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import studio_test  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402

out = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else os.path.join(studio_test.ROOT, "docs/studio"))
os.makedirs(out, exist_ok=True)
studio = studio_test.Studio()
driver = studio_test.browser()
driver.set_window_size(1680, 1050)


def post(path, body):
    status, answer = studio.request("POST", path, body)
    assert status == 200, answer


def gauge(name):
    return next(g for g in studio.state()["gauges"] if g["name"] == name)


def shot(name):
    time.sleep(0.8)
    driver.save_screenshot(os.path.join(out, name + ".png"))


try:
    driver.get(studio.url)
    time.sleep(1.5)
    for w in studio.state()["windows"]:
        if w["number"] in (1, 2) and not w["open"]:
            post("/api/window", {"number": w["number"]})
    post("/api/view", {"scale": 0.75})
    time.sleep(0.5)
    # Live: COM1 switched on, the pointer on its MHz knob.
    com1 = gauge("Kestovar_COM1")
    s = studio.state()
    v, w = s["view"], next(w for w in s["windows"] if w["number"] == com1["window"])

    def at(g, x, y):
        win = next(w for w in s["windows"] if w["number"] == g["window"])
        return (v["left"] + (win["x"] + g["x"] + x) * v["scale"],
                v["top"] + (win["y"] + v["titleHeight"] + g["y"] + y) * v["scale"])

    for t in ("down", "up"):
        x, y = at(com1, 34, 88)
        post("/api/pointer", {"type": t, "x": x, "y": y})
    x, y = at(com1, 64, 40)
    post("/api/pointer", {"type": "move", "x": x, "y": y})
    post("/api/view", {"outlines": True})
    shot("live")
    # Zoomed into the radio stack with the inspector on COM1.
    post("/api/view", {"outlines": False, "zoom": w["slot"], "scale": 0.75})
    s = studio.state()
    v = s["view"]
    x, y = at(com1, 64, 40)
    post("/api/pointer", {"type": "move", "x": x, "y": y})
    shot("radio-stack")
    post("/api/view", {"zoom": -1, "scale": 0.75})
    # Edit: Airspeed moved over the ADI (marked), the catalogue searched.
    driver.find_element(By.ID, "mode").click()
    a = gauge("Airspeed")
    post("/api/edit", {"op": "move", "line": a["line"], "x": 60, "y": 40, "width": 180, "height": 180})
    time.sleep(0.5)
    box = driver.find_element(By.CSS_SELECTOR, f'.box[data-line="{a["line"]}"]')
    ActionChains(driver).move_to_element(box).click().perform()
    driver.find_element(By.ID, "search").send_keys("switch")
    shot("edit")
    # A broken edit on disk: the error and the last good panel.
    with open(studio.cfg, "ab") as f:
        f.write(b"gauge99=Kestovar!No_Such_Gauge, 1, 1\n")
    shot("problem")
    # A scenario playing, its step beside the clock, the sound on, the slider of a dial.
    studio.close()
    studio = studio_test.Studio(["--scenario", "sample_flight.txt"])
    driver.get(studio.url)
    time.sleep(1)
    post("/api/view", {"scale": 0.75})
    driver.find_element(By.ID, "sound").click()
    driver.find_element(By.ID, "mode").click()
    box = driver.find_element(By.CSS_SELECTOR, f'.box[data-line="{gauge("Vertical_Speed")["line"]}"]')
    ActionChains(driver).move_to_element(box).click().perform()
    time.sleep(2.5)
    shot("scenario")
finally:
    driver.quit()
    studio.close()
print("pictures in", out)
