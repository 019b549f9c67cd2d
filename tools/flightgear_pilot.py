#!/usr/bin/env python3
"""The pilot and the recorder of tools/record-flightgear.sh: flies the ILS approach over
FlightGear's input port and writes what fgfs sends on the panel's protocol.

    flightgear_pilot.py WORKDIR SECONDS XVFB_RUN_PID

Writes WORKDIR/feed.csv (a header of the protocol's column names, then every line received),
WORKDIR/track.csv (position and controls) and WORKDIR/figures.txt (start-up time, rate, CPU and
memory of fgfs), then ends fgfs by its process id.
"""
import os
import re
import signal
import socket
import sys
import time

PROTOCOL = os.path.join(os.path.dirname(__file__), "..", "panel", "flightgear", "Protocol")
FEED_PORT, TRACK_PORT, PILOT_PORT = 5500, 5501, 5502
FIRST_PACKET_TIMEOUT = 240
# The first seconds of FlightGear's clock are its start-up (the c172p's in-air start sets the
# parking brake, flaps and altimeter, the vertical speed winds up): left out of the recording.
SETTLE_SECONDS = 8

# The approach: 08L's magnetic course; flaps and the gear handle at these seconds into the
# recording.
COURSE = 80.5
CHANGES = [(12, "flaps", 0.333), (30, "gear_down", 0), (50, "gear_down", 1), (70, "flaps", 0.667),
           (110, "flaps", 1.0)]


def columns(name):
    with open(os.path.join(PROTOCOL, name)) as f:
        return re.findall(r"<name>([^<]+)</name>", f.read())


def clamp(value, low, high):
    return max(low, min(high, value))


def wrap180(angle):
    return (angle + 180) % 360 - 180


def descendants(root):
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as f:
                    fields = f.read().rsplit(")", 1)[1].split()
                children.setdefault(int(fields[1]), []).append(int(entry))
            except OSError:
                pass
    found, todo = [], [root]
    while todo:
        pid = todo.pop()
        for child in children.get(pid, []):
            found.append(child)
            todo.append(child)
    return found


def find_fgfs(root):
    for pid in descendants(root):
        try:
            with open(f"/proc/{pid}/comm") as f:
                if f.read().strip() == "fgfs":
                    return pid
        except OSError:
            pass
    return None


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def resident_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0


def settled(names, line):
    fields = line.split(",")
    return len(fields) == len(names) and float(fields[names.index("time")]) >= SETTLE_SECONDS


def stop(fgfs):
    """Ends fgfs by its process id: xvfb-run and the D-Bus session then end by themselves."""
    if not fgfs:
        return
    os.kill(fgfs, signal.SIGTERM)
    for _ in range(100):
        if not os.path.exists(f"/proc/{fgfs}"):
            return
        time.sleep(0.1)
    os.kill(fgfs, signal.SIGKILL)


class Pilot:
    """Holds the localizer by heading and bank, the glide slope by vertical speed and pitch, and
    the approach speed with the throttle: proportional steps with a slow trim term."""

    def __init__(self):
        self.flaps, self.gear_down = 0.0, 1
        self.pitch_trim, self.throttle = 0.0, 0.55

    def controls(self, v, dt):
        loc = v["nav1_deflection"] if v["nav1_in_range"] else 0.0
        heading = COURSE + clamp(40 * loc, -30, 30)
        bank = clamp(1.5 * wrap180(heading - v["heading_magnetic_deg"]), -20, 20)
        aileron = clamp(0.04 * (bank - v["roll_deg"]), -0.4, 0.4)
        gs = v["nav1_gs_deflection"] if v["nav1_gs_in_range"] else -1.0
        climb = clamp(-450 + 700 * gs, -900, 300)
        error = climb - v["vertical_speed_fpm"]
        self.pitch_trim = clamp(self.pitch_trim + 0.0004 * error * dt, -6, 8)
        pitch = clamp(self.pitch_trim + 0.004 * error, -8, 10)
        elevator = clamp(-0.05 * (pitch - v["pitch_deg"]), -0.5, 0.5)  # positive: nose down
        speed = 85 if self.flaps < 0.5 else 75
        self.throttle = clamp(self.throttle + 0.01 * (speed - v["airspeed_kt"]) * dt, 0.1, 1.0)
        return (f"{aileron:.4f},{elevator:.4f},{self.throttle:.3f},{self.flaps:.3f},"
                f"{self.gear_down}\n")


def main():
    work, seconds, xvfb = sys.argv[1], float(sys.argv[2]), int(sys.argv[3])
    names = columns("kestovar-out.xml")
    feed = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    feed.bind(("127.0.0.1", FEED_PORT))
    track = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    track.bind(("127.0.0.1", TRACK_PORT))
    track.setblocking(False)
    pilot_out = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    feed.settimeout(FIRST_PACKET_TIMEOUT)
    launched = time.monotonic()
    try:
        packet = feed.recv(65536)
    except socket.timeout:
        stop(find_fgfs(xvfb))
        sys.exit(f"flightgear_pilot: no packet from fgfs in {FIRST_PACKET_TIMEOUT} s")
    first = time.monotonic()
    fgfs = find_fgfs(xvfb)
    feed.settimeout(2)
    pilot, changes = Pilot(), list(CHANGES)
    arrivals, lines, tracks, samples = [first], [packet.decode().strip()], [], []
    last_sample, cpu_start = first, cpu_seconds(fgfs) if fgfs else 0
    last_time = None
    while time.monotonic() - first < seconds:
        try:
            packet = feed.recv(65536)
        except socket.timeout:
            continue
        now = time.monotonic()
        arrivals.append(now)
        line = packet.decode().strip()
        lines.append(line)
        try:
            while True:
                tracks.append(track.recv(65536).decode().strip())
        except BlockingIOError:
            pass
        fields = line.split(",")
        if len(fields) != len(names):
            continue
        v = dict(zip(names, map(float, fields)))
        dt = 0.05 if last_time is None else clamp(v["time"] - last_time, 0.0, 0.5)
        last_time = v["time"]
        while changes and now - first >= changes[0][0]:
            _, what, value = changes.pop(0)
            setattr(pilot, what, value)
        pilot_out.sendto(pilot.controls(v, dt).encode(), ("127.0.0.1", PILOT_PORT))
        if fgfs and now - last_sample >= 1:
            samples.append(resident_mb(fgfs))
            last_sample = now
    cpu = (cpu_seconds(fgfs) - cpu_start) if fgfs else 0
    wall = arrivals[-1] - first
    stop(fgfs)
    while lines and not settled(names, lines[0]):
        lines.pop(0)
    with open(os.path.join(work, "feed.csv"), "w") as f:
        f.write(",".join(names) + "\n")
        f.writelines(line + "\n" for line in lines)
    with open(os.path.join(work, "track.csv"), "w") as f:
        f.write(",".join(columns("kestovar-track.xml")) + "\n")
        f.writelines(line + "\n" for line in tracks)
    gaps = sorted(b - a for a, b in zip(arrivals, arrivals[1:]))
    with open(os.path.join(work, "figures.txt"), "w") as f:
        f.write(f"first packet {first - launched:.1f} s after fgfs was started\n")
        f.write(f"{len(lines)} lines in {wall:.1f} s: {(len(lines) - 1) / wall:.1f} a second, "
                f"interval p50 {gaps[len(gaps) // 2] * 1000:.0f} ms, "
                f"p99 {gaps[int(len(gaps) * 0.99)] * 1000:.0f} ms, "
                f"longest {gaps[-1] * 1000:.0f} ms\n")
        if fgfs:
            f.write(f"fgfs CPU {cpu / wall:.2f} of a core; resident memory "
                    f"{min(samples):.0f} to {max(samples):.0f} MB\n")


if __name__ == "__main__":
    main()
