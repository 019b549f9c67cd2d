#!/usr/bin/env python3
"""Builds the release archive from a built Kestovar.gau and checks what a pilot unpacks: every
file in its place, every text file with CR LF line ends (and nothing else changed in it), and a
module that still exports exactly ImportTable and Linkage, carries its 280 bitmaps and 15
waves, has no debug sections and says the project's version. Then the designer's archive
beside it: its files, a gaugehost.exe without debug sections that imports only system
libraries, and, unpacked, starts under wine, says its version, draws a gauge with the
module and fonts beside it, flies the sample flight and serves the studio's page.

    check_package.py SOURCE_DIR MODULE.gau SCRATCH_DIR
"""
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import urllib.request
import zipfile

BITMAPS, WAVES = 280, 15
TEXT = (".txt", ".md", ".html", ".cfg", "LICENSE")


def fail(message):
    print("release archive: " + message)
    sys.exit(1)


class Pe:
    def __init__(self, data):
        self.data = data
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            fail("Kestovar.gau is not a PE file")
        sections, self.timestamp, symbols, symbol_count, optional_size = struct.unpack_from(
            "<HIIIH", data, pe + 6)
        strings = symbols + 18 * symbol_count  # long section names: "/N", at N in this table
        optional = pe + 24
        if struct.unpack_from("<H", data, optional)[0] != 0x10B:
            fail("Kestovar.gau is not a 32-bit module")
        self.directories = [struct.unpack_from("<II", data, optional + 96 + 8 * i)
                            for i in range(16)]
        self.sections = []
        table = optional + optional_size
        for i in range(sections):
            name, vsize, va, raw_size, raw = struct.unpack_from("<8sIIII", data, table + 40 * i)
            name = name.rstrip(b"\0").decode()
            if name.startswith("/") and symbols:
                at = strings + int(name[1:])
                name = data[at:data.index(b"\0", at)].decode()
            self.sections.append((name, va, max(vsize, raw_size), raw))

    def offset(self, rva):
        for _, va, size, raw in self.sections:
            if va <= rva < va + size:
                return rva - va + raw
        fail("address 0x%x lies in no section" % rva)

    def imports(self):
        """The names of the DLLs imported, upper case."""
        rva, _ = self.directories[1]
        at, out = self.offset(rva), []
        while True:
            name_rva = struct.unpack_from("<I", self.data, at + 12)[0]
            if name_rva == 0:
                return sorted(out)
            end = self.data.index(b"\0", self.offset(name_rva))
            out.append(self.data[self.offset(name_rva):end].decode().upper())
            at += 20

    def exports(self):
        rva, _ = self.directories[0]
        at = self.offset(rva)
        count, _, name_table = struct.unpack_from("<III", self.data, at + 24)
        out = []
        for i in range(count):
            name_rva = struct.unpack_from("<I", self.data, self.offset(name_table) + 4 * i)[0]
            end = self.data.index(b"\0", self.offset(name_rva))
            out.append(self.data[self.offset(name_rva):end].decode())
        return sorted(out)

    def resources(self):
        """{type: [(name, data)]}, types and names as numbers or strings."""
        rva, _ = self.directories[2]
        base = self.offset(rva)

        def entries(at):
            named, ids = struct.unpack_from("<12xHH", self.data, base + at)
            for i in range(named + ids):
                key, target = struct.unpack_from("<II", self.data, base + at + 16 + 8 * i)
                if key & 0x80000000:
                    length = struct.unpack_from("<H", self.data, base + (key & 0x7FFFFFFF))[0]
                    start = base + (key & 0x7FFFFFFF) + 2
                    key = self.data[start:start + 2 * length].decode("utf-16-le")
                yield key, target

        found = {}
        for kind, names in entries(0):
            for name, languages in entries(names & 0x7FFFFFFF):
                for _, leaf in entries(languages & 0x7FFFFFFF):
                    data_rva, size = struct.unpack_from("<II", self.data, base + leaf)
                    start = self.offset(data_rva)
                    found.setdefault(kind, []).append((name, self.data[start:start + size]))
        return found


def main():
    source, module, scratch = (os.path.abspath(a) for a in sys.argv[1:4])
    version = open(os.path.join(source, "VERSION")).readline().strip()
    shutil.rmtree(scratch, ignore_errors=True)
    archives = []
    for again in ["first", "second"]:
        out = os.path.join(scratch, again)
        run = subprocess.run([os.path.join(source, "tools", "package.sh"), module, out],
                             capture_output=True, text=True)
        if run.returncode != 0:
            fail("tools/package.sh failed: " + run.stdout + run.stderr)
        archives.append(os.path.join(out, "Kestovar-%s.zip" % version))
        if not os.path.isfile(archives[-1]):
            fail("no " + archives[-1])
    archive = archives[0]
    if open(archives[0], "rb").read() != open(archives[1], "rb").read():
        fail("two archives of the same module differ")

    top = "Kestovar-%s/" % version
    with zipfile.ZipFile(archive) as z:
        names = set(z.namelist())
        panel = sorted(n for n in os.listdir(os.path.join(source, "panel"))
                       if n == "panel.cfg" or n.endswith(".bmp"))
        pictures = sorted(os.listdir(os.path.join(source, "docs", "gauges")))
        wanted = {top + n for n in ["Kestovar.gau", "LICENSE", "README.txt", "CHANGES.txt",
                                    "docs/gauges.md", "docs/gauges.html", "docs/install.md"]}
        wanted |= {top + "panel/" + n for n in panel}
        wanted |= {top + "docs/gauges/" + n for n in pictures}
        if names != wanted:
            fail("contents differ: missing %s, unexpected %s"
                 % (sorted(wanted - names), sorted(names - wanted)))
        for n in sorted(names):
            if not n.endswith(TEXT):
                continue
            text = z.read(n)
            bare = text.replace(b"\r\n", b"")
            if b"\n" in bare or b"\r" in bare or not text.endswith(b"\r\n"):
                fail(n[len(top):] + " has a line without CR LF")
        for n in ["panel/panel.cfg", "docs/gauges.md", "docs/gauges.html", "docs/install.md",
                  "LICENSE", "CHANGES.txt"]:
            project = open(os.path.join(source, n), "rb").read()
            if z.read(top + n) != project.replace(b"\n", b"\r\n"):
                fail(n + " differs from the project's")
        if version not in z.read(top + "README.txt").decode():
            fail("README.txt does not name version " + version)
        if not z.read(top + "CHANGES.txt").decode().split("\r\n-----")[0].endswith(version):
            fail("CHANGES.txt does not begin with version " + version)
        pe = Pe(z.read(top + "Kestovar.gau"))

    debug = [s[0] for s in pe.sections if s[0].startswith(".debug") or s[0].startswith("/")]
    if len(pe.sections) < 5:
        fail("Kestovar.gau has only the sections %s" % [s[0] for s in pe.sections])
    if debug:
        fail("debug sections left in Kestovar.gau: %s" % debug)
    exports = pe.exports()
    if exports != ["ImportTable", "Linkage"]:
        fail("Kestovar.gau exports %s" % exports)
    resources = pe.resources()
    bitmaps, waves = resources.get(2, []), resources.get("WAVE", [])
    if len(bitmaps) != BITMAPS or len(waves) != WAVES:
        fail("%d bitmaps and %d waves, expected %d and %d"
             % (len(bitmaps), len(waves), BITMAPS, WAVES))
    if any(not data.startswith(b"RIFF") or data[8:12] != b"WAVE" for _, data in waves):
        fail("a wave resource is not a RIFF WAVE")
    if pe.timestamp != Pe(open(module, "rb").read()).timestamp:
        fail("the module's link time changed in the archive")
    versions = resources.get(16, [])
    text = versions[0][1].decode("utf-16-le", "replace") if versions else ""
    if "FileVersion\0" not in text or (version + ".0") not in text:
        fail("the version block does not say " + version)
    print("release archive: %s, %d files, exports %s, %d bitmaps, %d waves, version %s"
          % (os.path.basename(archive), len(names), " ".join(exports), len(bitmaps),
             len(waves), version))
    check_designer(source, scratch, version, archive, names, top)


SYSTEM_DLLS = {"ADVAPI32.DLL", "GDI32.DLL", "KERNEL32.DLL", "MSVCRT.DLL", "USER32.DLL",
               "WINMM.DLL", "MSIMG32.DLL", "OLE32.DLL", "SHELL32.DLL", "WS2_32.DLL"}
LICENCES = ["cairo-COPYING.txt", "cairo-COPYING-LGPL-2.1.txt", "cairo-COPYING-MPL-1.1.txt",
            "pixman-COPYING.txt", "libpng-LICENSE.txt", "zlib-copyright.txt",
            "cpp-httplib-LICENSE.txt", "nlohmann-json-copyright.txt",
            "mingw-w64-copyright.txt", "gcc-runtime-copyright.txt", "SOURCES.txt",
            "fonts-liberation-copyright.txt", "fonts-dseg-copyright.txt"]
FONTS = ["LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "DSEG7Classic-Regular.ttf",
         "DSEG7Classic-Bold.ttf", "DSEG14Classic-Regular.ttf", "DSEG14Classic-Bold.ttf"]


def check_designer(source, scratch, version, pilot_archive, pilot_names, pilot_top):
    name = "Kestovar-designer-%s" % version
    archives = [os.path.join(scratch, again, name + ".zip") for again in ["first", "second"]]
    for a in archives:
        if not os.path.isfile(a):
            fail("no " + a)
    if open(archives[0], "rb").read() != open(archives[1], "rb").read():
        fail("two designer's archives of the same build differ")
    top = name + "/"
    unpacked = os.path.join(scratch, "designer")
    with zipfile.ZipFile(archives[0]) as z, zipfile.ZipFile(pilot_archive) as pilot:
        names = set(z.namelist())
        # The pilot's files but their read-me, the same bytes, and gaugehost's own.
        shared = [n[len(pilot_top):] for n in pilot_names if n != pilot_top + "README.txt"]
        wanted = {top + n for n in shared}
        wanted |= {top + n for n in ["gaugehost.exe", "README.txt", "sample_flight.txt"]}
        wanted |= {top + "licences/" + n for n in LICENCES}
        wanted |= {top + "fonts/" + n for n in FONTS}
        wanted |= {top + "docs/studio.md"}
        wanted |= {top + "docs/studio/" + n for n in os.listdir(os.path.join(source, "docs", "studio"))}
        if names != wanted:
            fail("designer's archive: missing %s, unexpected %s"
                 % (sorted(wanted - names), sorted(names - wanted)))
        for n in shared:
            if z.read(top + n) != pilot.read(pilot_top + n):
                fail("designer's archive: " + n + " differs from the release's")
        flight = open(os.path.join(source, "panel", "sample_flight.txt"), "rb").read()
        if z.read(top + "sample_flight.txt") != flight.replace(b"\n", b"\r\n"):
            fail("designer's archive: sample_flight.txt differs from the project's")
        for n in sorted(names):
            text = z.read(n)
            if n.endswith((".txt", ".md")) and text.replace(b"\r\n", b"").count(b"\n"):
                fail("designer's archive: " + n[len(top):] + " has a line without CR LF")
        if version not in z.read(top + "README.txt").decode():
            fail("designer's README.txt does not name version " + version)
        z.extractall(unpacked)
    folder = os.path.join(unpacked, name)
    exe = Pe(open(os.path.join(folder, "gaugehost.exe"), "rb").read())
    debug = [s[0] for s in exe.sections if s[0].startswith(".debug") or s[0].startswith("/")]
    if debug:
        fail("debug sections left in gaugehost.exe: %s" % debug)
    foreign = sorted(set(exe.imports()) - SYSTEM_DLLS)
    if foreign:
        fail("gaugehost.exe needs DLLs that Windows lacks: %s" % foreign)
    said = subprocess.run(["wine", "gaugehost.exe", "--version"], cwd=folder,
                          capture_output=True, text=True)
    if said.returncode != 0 or said.stdout.strip() != "gaugehost " + version:
        fail("gaugehost.exe --version under wine: %r %r" % (said.stdout, said.stderr))
    # Unpacked as a designer would: the module and the fonts found beside the executable.
    drawn = subprocess.run(["wine", "gaugehost.exe", "render", "Turb_Temp", "turb.png"],
                           cwd=folder, capture_output=True, text=True)
    picture = os.path.join(folder, "turb.png")
    if drawn.returncode != 0 or not open(picture, "rb").read(8) == b"\x89PNG\r\n\x1a\n":
        fail("gaugehost.exe render under wine: %r" % drawn.stderr)
    # The flight a designer tries first, over the panel folder as unpacked (CR LF files).
    flown = subprocess.run(["wine", "gaugehost.exe", "run", "panel\\panel.cfg", "sample_flight.txt",
                            "--out", "out", "--quiet"], cwd=folder, capture_output=True, text=True)
    if flown.returncode != 0 or not os.path.isfile(os.path.join(folder, "out", "events.log")):
        fail("gaugehost.exe run of the sample flight under wine: %r" % flown.stderr)
    # The studio over the panel folder, as its read-me starts it, ended with Ctrl-C (wine hands
    # it SIGINT as one).
    studio = subprocess.Popen(["wine", "gaugehost.exe", "studio", "panel\\panel.cfg", "--port", "0",
                               "--quiet"], cwd=folder, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, text=True)
    try:
        address = re.search(r"http://127\.0\.0\.1:\d+/", studio.stdout.readline())
        page = urllib.request.urlopen(address.group(0), timeout=10).read() if address else b""
    finally:
        studio.send_signal(signal.SIGINT)
        served, errors = studio.communicate(timeout=20)
    if b"studio-token" not in page or studio.returncode != 0 or "Studio closed" not in served:
        fail("gaugehost.exe studio under wine: %r %r" % (served, errors[-500:]))
    print("designer's archive: %s, %d files, gaugehost.exe imports %s, says %s"
          % (os.path.basename(archives[0]), len(names), " ".join(exe.imports()),
             said.stdout.strip()))


if __name__ == "__main__":
    main()
