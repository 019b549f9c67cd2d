#!/usr/bin/env python3
"""Print the data sections of a built module (ELF Kestovar.so or PE Kestovar.gau) as text that
two builds can be diffed by: each symbol's bytes under its name, a pointer word as the symbol it
points at or the string it points to (so code that moves does not show as a change), a large
block without pointers (the bitmaps and waves) as its SHA-256. The compiler's own constants and
strings between the symbols of the read-only sections belong to the code and are left out.
Used by tools/compare-sections.sh."""

import bisect
import hashlib
import re
import subprocess
import sys

ELF_SECTIONS = [".rodata", ".data.rel.ro", ".data"]
PE_SECTIONS = [".data", ".rdata", ".rsrc"]
HASHED_BLOCK = 4096
LINE = 32


def run(*args):
    return subprocess.run(args, check=True, capture_output=True, text=True).stdout


def section_table(listing, pattern, address, offset, size):
    """name: (address, file offset, size) of every section a listing's lines match; the numbers
    are the pattern's groups given."""
    sections = {}
    for line in listing.splitlines():
        m = re.match(pattern, line)
        if m:
            sections[m.group(1)] = tuple(int(m.group(g), 16) for g in (address, offset, size))
    return sections


def elf_sections(path):
    return section_table(run("readelf", "-SW", path),
                         r"\s*\[\s*\d+\]\s+(\S+)\s+\S+\s+([0-9a-f]+)\s+([0-9a-f]+)\s+([0-9a-f]+)", 2, 3, 4)


def pe_sections(path):
    return section_table(run("objdump", "-h", path),
                         r"\s*\d+\s+(\S+)\s+([0-9a-f]+)\s+([0-9a-f]+)\s+[0-9a-f]+\s+([0-9a-f]+)", 3, 4, 2)


def elf_pointer_sites(path):
    sites = set()
    for line in run("readelf", "-rW", path).splitlines():
        fields = line.split()
        if len(fields) >= 3 and fields[2] in ("R_386_RELATIVE", "R_386_32"):
            sites.add(int(fields[0], 16))
    return sites


def pe_pointer_sites(path, data, sections):
    base = int(re.search(r"ImageBase\s+([0-9a-f]+)", run("objdump", "-p", path)).group(1), 16)
    address, offset, size = sections[".reloc"]
    block = data[offset:offset + size]
    sites = set()
    at = 0
    while at + 8 <= len(block):
        page = int.from_bytes(block[at:at + 4], "little")
        length = int.from_bytes(block[at + 4:at + 8], "little")
        if length < 8:
            break
        for i in range(at + 8, at + length, 2):
            entry = int.from_bytes(block[i:i + 2], "little")
            if entry >> 12 == 3:  # a 32-bit absolute address
                sites.add(base + page + (entry & 0xFFF))
        at += length
    return sites


def symbols(path):
    found = []
    for line in run("nm", "-n", "-S", path).splitlines():
        fields = line.split()
        if len(fields) == 4 and fields[2] not in "NUwvaA":
            found.append((int(fields[0], 16), fields[3], int(fields[1], 16)))
        elif len(fields) == 3 and fields[1] not in "NUwvaA":
            found.append((int(fields[0], 16), fields[2], None))
    return found


def strings_in(chunk):
    """The NUL-terminated printable strings of a block."""
    return [m.group(1).decode() for m in re.finditer(rb"([\x20-\x7e]{2,})\x00", chunk)]


def main():
    path = sys.argv[1]
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] == b"\x7fELF":
        sections = elf_sections(path)
        names = ELF_SECTIONS
        sites = elf_pointer_sites(path)
    else:
        sections = pe_sections(path)
        names = PE_SECTIONS
        sites = pe_pointer_sites(path, data, sections)
    syms = symbols(path)
    starts = [a for a, _, _ in syms]
    sizes = {a: size for a, _, size in syms if size}
    read_only = {".rodata", ".rdata"}
    # The embedded resources carry no symbol sizes; their table gives each one's after its address.
    table = next(((a, size) for a, name, size in syms if name == "KestovarResources"), None)
    if table:
        file_at = lambda a: next(off + a - addr for addr, off, size in sections.values()
                                 if addr <= a < addr + size)
        for site in sorted(x for x in sites if table[0] <= x < table[0] + table[1]):
            word = lambda a: int.from_bytes(data[file_at(a):file_at(a) + 4], "little")
            target = word(site)
            if target in starts and target not in sizes:
                sizes[target] = word(site + 4)
    offset_of = {name: off for name, (_, off, _) in sections.items()}
    spans = sorted((a, a + size, name) for name, (a, _, size) in sections.items() if a and size)

    def name_of(target):
        # The nearest symbol at or below the target within its own section, else the section.
        section = next((s for s in spans if s[0] <= target < s[1]), None)
        i = bisect.bisect_right(starts, target) - 1
        if section is None:
            return "0x%x" % target
        if i < 0 or starts[i] < section[0]:
            return "%s+0x%x" % (section[2], target - section[0])
        if section[2] in read_only:
            at = offset_of[section[2]] + target - section[0]
            text = strings_in(data[at:at + 256])
            if text and data[at:at + len(text[0]) + 1] == text[0].encode() + b"\0":
                return '"%s"' % text[0]
        address, name, _ = syms[i]
        return name if target == address else "%s+0x%x" % (name, target - address)

    for section in names:
        address, offset, size = sections[section]
        end = address + size
        # A symbol's bytes run to its size where nm knows it; what lies between symbols is
        # anonymous: in read-only sections the compiler's strings and constants.
        cuts = {address} | {a for a in starts if address < a < end}
        cuts |= {a + sizes[a] for a in cuts if a in sizes and a + sizes[a] < end}
        cuts = sorted(cuts)
        print("section %s" % section if section in read_only else "section %s size %d" % (section, size))
        for i, start in enumerate(cuts):
            stop = cuts[i + 1] if i + 1 < len(cuts) else end
            named = start in starts
            label = name_of(start) if named else section
            chunk = data[offset + start - address:offset + stop - address]
            if not named and section in read_only:
                # The compiler's constants, which move with the code that uses them, and its
                # strings, which the records show where they point at them.
                continue
            pointers = [s for s in range(start, stop) if s in sites]
            if len(chunk) > HASHED_BLOCK and not pointers:
                print("%s: %d bytes sha256 %s" % (label, len(chunk), hashlib.sha256(chunk).hexdigest()))
                continue
            at = start
            while at < stop:
                words = []
                line_end = min(at + LINE, stop)
                while at < line_end:
                    if at in sites:
                        value = int.from_bytes(data[offset + at - address:offset + at - address + 4], "little")
                        words.append("<%s>" % name_of(value))
                        at += 4
                    else:
                        words.append(data[offset + at - address:offset + at - address + 1].hex())
                        at += 1
                print("%s: %s" % (label, " ".join(words)))


if __name__ == "__main__":
    main()
