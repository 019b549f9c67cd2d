#!/usr/bin/env python3
"""Writes the fuzz targets' seed inputs into tests/fuzz/seeds/<target>/: a few inputs for every
gauge and every option key, the shipped panel and flight, and the module's own waves. Takes the
gauges from the built module (build/linux-i686: build it first)."""
import pathlib
import shutil
import struct
import subprocess

here = pathlib.Path(__file__).resolve().parent
root = here.parent.parent
seeds = here / "seeds"


def catalogue():
    """The gauges in the module's catalogue order, as the reference host lists the built module."""
    build = root / "build" / "linux-i686"
    listing = subprocess.run([build / "gaugehost", "list", build / "Kestovar.so"], check=True,
                             capture_output=True, text=True).stdout
    rows = [line.split() for line in listing.splitlines()]
    return [row[1] for row in rows if row and row[0].isdigit()]


gauges = catalogue()
# The window toggles: the parameter text's options are theirs.
toggles = ["Invisible_Toggle", "Radios_Toggle", "GPS_Toggle", "Throttle_Toggle", "Compass_Toggle",
           "Close_Subpanel", "Show_Yoke", "Overhead_Toggle", "Pedestal_Toggle"]
engines = ["Turb_Temp", "LP_Turbine_RPM", "Torque", "Oil_Press_Temp", "Fuel_Flow"]

# Option texts by the gauges that read them.
options = {
    **{g: ["1", "2", "3", "4", "12", "9"] for g in engines},
    **{g: ["b2000", "b2080", "b2005", "hTOGGLE_FUEL_WINDOW", "h43900", "h12436", "aMAIN_PANEL",
           "o50", "cRADIO_STACK_PANEL", "t75", "t-3", "p3", "p-2", "p99999999", "t75 # c250",
           "/o50", "oIFR_MAIN_PANEL c2147483647 t99999999999"] for g in toggles},
    "Registration": ["tN123", "tKESTOVAR fArial r255 g0 b10", "t r300 g-1", "tX fQuartz",
                     "t" + "W" * 300],
    "Machmeter": ["MMO_0.82", "MMO_1e300", "MMO_nan", "MMO_-1", "MMO_"],
    "Radio_Altimeter": ["s1", "s2", "s", "s-1 # s1"],
}


def write(target, name, data):
    folder = seeds / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data if isinstance(data, bytes) else data.encode())


def f64(value):
    return struct.pack("<d", value)


# Steps of the token target: kind byte, then its operands.
def set_token(pick, value):
    return bytes([0]) + struct.pack("<H", pick) + f64(value)


def click_area(area, flag):
    return bytes([1, area, flag])


def frame():
    return bytes([3, 4])


# Steps of the sequence target: action << 1 | placement.
INSTALL, KILL, PRE_UPDATE, UPDATE, CLICK, SERVICE = range(6)


def step(action, placement, *operands):
    return bytes([action << 1 | placement, *operands])


def main():
    if seeds.exists():
        shutil.rmtree(seeds)
    for i, g in enumerate(gauges):
        write("params", f"{g}", f"{g}\n")
        for j, text in enumerate(options.get(g, [])):
            write("params", f"{g}-{j}", f"{g}\n{text}")

        clicks = b"".join(click_area(a, f) for a in range(6) for f in (0, 1))
        write("tokens", f"{g}-clicks", bytes([1, i]) + clicks + frame())
        extremes = b"".join(set_token(k, v) + frame() + click_area(k, 0)
                            for k, v in enumerate([float("nan"), float("inf"), -float("inf"),
                                                   2.0**31, -2.0**31, 1e300]))
        write("tokens", f"{g}-extremes", bytes([0, i]) + extremes)

        cycle = (step(INSTALL, 0) + step(INSTALL, 1) + step(PRE_UPDATE, 0) + step(UPDATE, 1) +
                 step(CLICK, 0, 0, 0) + step(CLICK, 1, 1, 1) + step(SERVICE, 1, 22) +
                 step(KILL, 0) + step(INSTALL, 0) + step(KILL, 1) + step(KILL, 0))
        write("sequences", f"{g}-twice", bytes([i, i, 1]) + cycle)
    # Sound failing at each point, under the radio altimeter's call-outs and a switch.
    altimeter, switch = gauges.index("Radio_Altimeter"), gauges.index("Panel_Lights_Switch")
    cycle = (step(INSTALL, 1) + step(INSTALL, 0) + step(CLICK, 0, 0, 0) + step(PRE_UPDATE, 1) +
             step(KILL, 1) + step(KILL, 0)) * 3
    for failure in range(0, 256, 16):
        write("sequences", f"failure-{failure}", bytes([switch, altimeter, failure]) + cycle)

    for wave in sorted((root / "assets" / "waves").glob("*.wav"))[:3]:
        data = wave.read_bytes()
        write("riff", wave.name, data[:2000])
        write("riff", f"cut-{wave.name}", data[:44])
    write("riff", "list-chunk", b"RIFF\x30\x00\x00\x00WAVELIST\x04\x00\x00\x00abcdfmt "
          b"\x10\x00\x00\x00\x01\x00\x01\x00\x22\x56\x00\x00\x44\xac\x00\x00\x02\x00\x10\x00"
          b"data\x04\x00\x00\x00\x01\x02\x03\x04")

    # A few gauges' trees as laid out (mode 0, the gauge's place), one with a patch pointing a
    # child list back at the header; the module file's headers whole and cut (mode 1, length).
    for place in [0, 13, 14, 15, 22, 70, 71]:
        write("module_definitions", f"tree-{place}", bytes([0, place]))
    write("module_definitions", "tree-patched", bytes([0, 14, 1]) + struct.pack("<HI", 20, 0))
    write("module_definitions", "file-whole", bytes([1]) + struct.pack("<HB", 0xFFFF, 0))
    write("module_definitions", "file-cut", bytes([1]) + struct.pack("<HB", 600, 0))
    write("panel_config", "panel.cfg", (root / "panel" / "panel.cfg").read_bytes())
    write("panel_config", "small.cfg",
          "[Window Titles]\nWindow00=Main\n\n[Window00]\nsize_mm=400,200\nident=MAIN_PANEL\n"
          "visible=1\ngauge00=Kestovar!HSI, 0, 0, 120, 120, s1\n"
          "gauge01=Kestovar!Registration, 10,10,0,0,tN123 fArial\n")
    write("panel_config", "bad.cfg", "[Window01]\ngauge00=Kestovar!, x, -5, 1e99\nident=75\n")

    write("scenario", "sample_flight.txt", (root / "panel" / "sample_flight.txt").read_bytes())
    write("scenario", "every-action.txt",
          "# every action\n0 set 61 120\n0.5 ramp 61 200 3\n1 click HSI 40 260\n"
          "1 rightclick HSI#2 20 260\n1.5 drag Throttle_Quadrant 10 50\n2 open MAIN_PANEL\n"
          "2 close 75\n2 toggle RADIO_STACK_PANEL\n3 snapshot cruise\n4 end\n")
    write("scenario", "odd-times.txt", "nan set 61 1\ninf end\n-1 set 61 2\n1e308 ramp 61 1 1e308\n")


if __name__ == "__main__":
    main()
