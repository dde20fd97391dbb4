#!/usr/bin/env python3
"""Checks that every file the program writes goes through its checked writers.

The program writes files through a few writers of frame/ that check every
write, the flush to the disk and the close, and say the system's reason on a
failure (frame/outputfiles.cpp: OutputFile, CheckedFile, appendToFile,
replaceFile, writeInPlace; frame/durablefile.cpp: the raw layer under them and
the crash points). Anything else in src/ that opens a file for writing, writes
to a descriptor or makes a file by another library is a raw write: a full disk
there would pass unseen.

Fails (exit 1) when
  - a file of src/ outside those writers holds a construct of a raw write
    (RAW below: the open modes of QIODevice and of the system for writing,
    write calls of the system and of C, C++ streams, QSaveFile, file copies),
  - an exemption below no longer matches its file, so the list stays honest.

Comments and string literals are not looked at.

Usage: check_raw_writes.py [--src DIR] | --self-test
"""
import argparse
import os
import re
import sys
import tempfile

# The checked writers: only these files may hold the constructs below.
WRITERS = {"frame/outputfiles.cpp", "frame/durablefile.cpp"}

# Constructs of a raw write, each with what it is.
RAW = [
    (re.compile(r"\b(?:QIODevice|QFile|QFileDevice)::(?:WriteOnly|ReadWrite|Append)\b"),
     "a file opened for writing by Qt"),
    (re.compile(r"\bO_(?:WRONLY|RDWR|CREAT|TRUNC|APPEND)\b"), "a file opened for writing by the system"),
    # A call of the system's function, not a member function of an object: the
    # program calls the system's write and truncate as ::write, ::truncate.
    (re.compile(r"(?<![\w>:])::(?:write|truncate)\s*\("), "a write call of the system"),
    (re.compile(r"(?<![\w.>:])(?:::)?(?:pwrite|pwrite64|writev|pwritev|ftruncate)\s*\("),
     "a write call of the system"),
    (re.compile(r"(?<![\w.>])(?:::|std::)?(?:fopen|freopen|fwrite|fputs|fputc)\s*\("), "a C stream"),
    (re.compile(r"\bstd::(?:o?fstream|filesystem::copy(?:_file)?)\b"), "a C++ stream or file copy"),
    (re.compile(r"\bQSaveFile\b"), "QSaveFile"),
    (re.compile(r"\bQFile::copy\s*\("), "a file copy by Qt"),
    (re.compile(r"\bQPdfWriter\b"), "a PDF writer"),
]

# Raw constructs that stay, each with why: (file below src/, the text of the
# construct) -> reason. Each entry must still match.
EXEMPT = {
    ("frame/instancelock.cpp", "O_RDWR"): "the lock file of a running copy: only locked, nothing written",
    ("frame/instancelock.cpp", "O_CREAT"): "the lock file of a running copy: only locked, nothing written",
    ("startup/batchrun.cpp", "O_RDWR"): "the lock file of a batch run: only locked, nothing written",
    ("startup/batchrun.cpp", "O_CREAT"): "the lock file of a batch run: only locked, nothing written",
    ("component_file/dosfile.cpp", "O_WRONLY"):
        "the access modes of the component file's opens, which lock and read; its writes go through the writers",
    ("component_file/dosfile.cpp", "O_RDWR"):
        "the access modes of the component file's opens, which lock and read; its writes go through the writers",
    ("component_file/dosfile.cpp", "O_CREAT"): "FCreate makes an empty file and writes nothing into it",
    ("workbook/xlsxwriter.cpp", "QIODevice::WriteOnly"):
        "the parts of a workbook written into a package in memory, which replaceFile then writes",
    ("printing/printdevice.cpp", "QPdfWriter"): "the PDF writer writes into a CheckedFile, never by a file name",
    ("printing/printdevice.h", "QPdfWriter"): "the declaration of the device's PDF writer",
}


def strip_comments_and_strings(text):
    """The text with comments and string and character literals blanked, line
    breaks kept, so that line numbers stay."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c == 'R' and text.startswith('R"', i):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if not m:
                out.append(c)
                i += 1
                continue
            end = ")" + m.group(1) + '"'
            j = text.find(end, i + m.end())
            j = n if j < 0 else j + len(end)
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            out.append(" " * (j - i))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def check(src):
    """The offences and the stale exemptions of the tree at src."""
    offences = []
    used = set()
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            if rel in WRITERS:
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                code = strip_comments_and_strings(f.read())
            for number, line in enumerate(code.splitlines(), 1):
                for pattern, what in RAW:
                    for m in pattern.finditer(line):
                        construct = m.group(0).rstrip("( \t").lstrip(":")
                        key = (rel, construct)
                        if key in EXEMPT:
                            used.add(key)
                            continue
                        offences.append("%s:%d: %s (%s) outside the checked writers" % (rel, number, construct, what))
    stale = ["exemption %s: %s no longer matches" % key for key in sorted(set(EXEMPT) - used)]
    return offences, stale


def self_test():
    """Plants raw writes and harmless look-alikes and checks what is found."""
    planted = {
        "report/raw.cpp": 'QFile f("x"); f.open(QIODevice::WriteOnly);\n'
                          "int fd = ::open(name, O_WRONLY | O_CREAT, 0666);\n"
                          "::write(fd, data, size);\n"
                          "std::ofstream out(path);\n",
        "qlist/fine.cpp": "// f.open(QIODevice::WriteOnly) in a comment\n"
                          'const char* s = "O_WRONLY ::write(";\n'
                          "out.writeLine(text); file.openNew(); rewrite(x); f.write(b); p->write(b);\n"
                          "text.truncate(3); void write(const QString& t); QFile::write(x);\n",
        "frame/outputfiles.cpp": "::write(fd, data, size);\n",
    }
    with tempfile.TemporaryDirectory() as d:
        for rel, text in planted.items():
            os.makedirs(os.path.dirname(os.path.join(d, rel)), exist_ok=True)
            with open(os.path.join(d, rel), "w") as f:
                f.write(text)
        offences, stale = check(d)
    found = sorted(o.split(" (")[0] for o in offences)
    wanted = sorted([
        "report/raw.cpp:1: QIODevice::WriteOnly",
        "report/raw.cpp:2: O_WRONLY",
        "report/raw.cpp:2: O_CREAT",
        "report/raw.cpp:3: write",
        "report/raw.cpp:4: std::ofstream",
    ])
    failures = []
    if found != wanted:
        failures.append("found %s, wanted %s" % (found, wanted))
    if len(stale) != len(EXEMPT):
        failures.append("every exemption should be stale in the planted tree, %d are" % len(stale))
    for f in failures:
        print(f)
    print("self-test: %s" % ("failed" if failures else "passed"))
    return 1 if failures else 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--src", default=os.path.join(os.path.dirname(__file__), "..", "src"))
    parser.add_argument("--self-test", action="store_true")
    args = parser.parse_args()
    if args.self_test:
        return self_test()
    offences, stale = check(args.src)
    for line in offences + stale:
        print(line)
    print("%d raw writes outside the checked writers, %d stale exemptions" % (len(offences), len(stale)))
    return 1 if offences or stale else 0


if __name__ == "__main__":
    sys.exit(main())
