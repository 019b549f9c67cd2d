#!/usr/bin/env python3
"""The studio's cost, measured (not a test): gaugehost's CPU at 18 frames a second over the
sample flight with a page open, and how long a frame takes to reach the page's canvas.

    tests/studio/benchmark.py [BUILD_DIR] [SECONDS]
"""
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import studio_test  # noqa: E402

seconds = int(sys.argv[2]) if len(sys.argv) > 2 else 30
studio = studio_test.Studio(["--scenario", "sample_flight.txt"])
driver = studio_test.browser()
try:
    driver.get(studio.url)
    time.sleep(2)
    ticks = os.sysconf("SC_CLK_TCK")

    def cpu():
        with open(f"/proc/{studio.process.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / ticks

    def measure(n):
        """gaugehost's share of a core each second for n seconds, and the page's latencies."""
        shares, latencies = [], []
        last, t0 = cpu(), time.time()
        for _ in range(n):
            time.sleep(1)
            now, t1 = cpu(), time.time()
            shares.append(100 * (now - last) / (t1 - t0))
            latencies.append(driver.execute_script("return window.studio.latency"))
            last, t0 = now, t1
        return shares, latencies

    frames0 = driver.execute_script("return window.studio.frames")
    shares, latencies = measure(seconds)
    frames = driver.execute_script("return window.studio.frames") - frames0
    # What the page's sound costs: the flight paused (so that its phases weigh nothing), a
    # stretch muted, then one with the samples encoded and streamed.
    button = lambda name: driver.find_element(studio_test.By.ID, name).click()
    button("pause")
    time.sleep(1)
    stretch = max(5, seconds // 3)
    muted, _ = measure(stretch)
    button("sound")
    time.sleep(1)
    sounding, _ = measure(stretch)
    blocks = driver.execute_script("return window.studio.sound.blocks")
    button("sound")
    button("play")

    # A variable set from the page: how long until a box over Airspeed is on its canvas.
    changes = []
    for value in (250, 120, 300, 90, 200):
        changes.append(driver.execute_async_script("""
            const done = arguments[arguments.length - 1], s = window.studio.state;
            const g = s.gauges.find((q) => q.name === 'Airspeed'), w = s.windows.find((w) => w.number === g.window);
            const v = s.view, x = v.left + (w.x + g.x) * v.scale, y = v.top + (w.y + v.titleHeight + g.y) * v.scale;
            const start = performance.now();
            window.studio.onDrawn = (p) => {
              if (p.boxes.some((b) => b.x < x + g.width * v.scale && x < b.x + b.w && b.y < y + g.height * v.scale && y < b.y + b.h)) {
                window.studio.onDrawn = null;
                done(performance.now() - start);
              }
            };
            fetch('/api/set', {method: 'POST', headers: {'Content-Type': 'application/json',
              'X-Studio-Token': document.querySelector('meta[name=studio-token]').content},
              body: JSON.stringify({token: 'airspeed', value: arguments[0]})});""", value))
        time.sleep(0.5)
    shown = statistics.median(changes) / 1000
    frame = 1000 / 18
    print(f"gaugehost CPU over {seconds} s at 18 frames a second with the sample flight: "
          f"median {statistics.median(shares):.1f} % of a core (max {max(shares):.1f} %)")
    print(f"the flight paused, {stretch} s each: muted median {statistics.median(muted):.1f} % "
          f"(max {max(muted):.1f} %), the page's sound on {statistics.median(sounding):.1f} % "
          f"(max {max(sounding):.1f} %; {blocks} blocks of samples received)")
    print(f"frames drawn by the page: {frames / seconds:.1f} a second")
    print(f"packet to canvas: median {statistics.median(latencies):.1f} ms "
          f"({statistics.median(latencies) / frame:.2f} frames), max {max(latencies):.1f} ms")
    print(f"airspeed set from the page to its box redrawn on the canvas: median {shown * 1000:.0f} ms "
          f"({shown * 1000 / frame:.1f} frames) of {len(changes)}, max {max(changes):.0f} ms")
finally:
    driver.quit()
    studio.close()
