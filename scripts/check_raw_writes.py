#!/usr/bin/env python3
"""Checks that every file the program writes goes through its checked writers.

The program writes files through a few writers of frame/ that check every
write, the flush to the disk and the close, and say the system's reason on a
failure (frame/outputfiles.h and .cpp: OutputFile, CheckedFile, appendToFile,
replaceFile, writeInPlace; frame/durablefile.cpp: the raw layer under them and
the crash points). Anything else in src/ that opens a file for writing, writes
to a descriptor or makes a file by another library is a raw write: a full disk
there would pass unseen.

Fails (exit 1) when a file of src/ other than those writers holds one of the
constructs of RAW below, on a line without an exemption marker, or when a
marker stands on a line that holds none (so that no marker outlives its
write), or a marker gives no reason. A marker is a comment on the line where
the construct begins:

    fd = ::open(name, O_RDWR | O_CREAT, 0666); // raw write: the lock file, only locked

and exempts that line only: a second raw write in the same file fails.

How the constructs are found: the code is read with its comments and string
literals blanked (the SQL of RAW_SQL is looked for in the literals), include
lines and forward declarations of a class are passed over, and each pattern of
RAW is matched against the whole text, so that a call spread over lines is
seen; some need a look at the call's arguments (ARGUMENT_RULES below).

Usage: check_raw_writes.py [--src DIR] | --self-test
"""
import argparse
import os
import re
import sys
import tempfile

# The checked writers: raw writes are their work.
WRITERS = {"frame/outputfiles.h", "frame/outputfiles.cpp", "frame/durablefile.cpp"}

MARKER = re.compile(r"//\s*raw write:(.*)$")

# Not followed as a call of the system or of C: a member (x.f, x->f) or a
# function of a class or namespace other than the global one and std.
FREE = r"(?<![\w.>:])(?:::|std::)?"
QT_FILE_TYPES = r"(?:QFile|QFileDevice|QSaveFile|QTemporaryFile|CheckedFile)"

# Constructs of a raw write: (name, pattern, what it is). A name listed in
# ARGUMENT_RULES is a raw write only when its rule says so.
RAW = [
    # Qt's open modes that write, however spelled: QIODevice::WriteOnly,
    # QIODeviceBase::WriteOnly, QFile::ReadWrite, OpenModeFlag::NewOnly, or bare
    # inside a class of Qt's devices; Append and Truncate qualified (bare, in
    # an open call: see "open call").
    ("qt mode", re.compile(r"\b(?:\w+::)*(?:WriteOnly|ReadWrite|NewOnly)\b"), "a file opened for writing by Qt"),
    ("qt mode", re.compile(r"\b(?:QIODevice|QIODeviceBase|QFile|QFileDevice|OpenModeFlag)::(?:Append|Truncate)\b"),
     "a file opened for writing by Qt"),
    # An open mode made from a number: OpenMode(2), OpenModeFlag{2},
    # OpenMode::fromInt(2), static_cast<...OpenModeFlag>(2), QFlag(2).
    ("qt mode", re.compile(r"\bOpenMode(?:Flag)?\s*(?:::\s*fromInt\s*)?[({]\s*[^\s)}]"),
     "an open mode made from a number"),
    ("qt mode", re.compile(r"\bOpenMode(?:Flag)?\s*>\s*[({]"), "an open mode made from a number"),
    ("qt mode", re.compile(r"\bQFlag\s*[({]"), "an open mode made from a number"),
    ("open call", re.compile(r"(?<![\w:])open\s*\("), "a file opened for writing by Qt"),
    # The system's open flags that write, and its calls that make or write a file.
    ("system flag", re.compile(r"\bO_(?:WRONLY|RDWR|CREAT|TRUNC|APPEND|TMPFILE)\b"),
     "a file opened for writing by the system"),
    ("system open", re.compile(FREE + r"(?:open|open64|openat|openat64)\s*\("),
     "a file opened by the system with a numeric mode"),
    ("system call", re.compile(FREE + r"(?:creat|creat64|pwrite|pwrite64|writev|pwritev|pwritev2|ftruncate|ftruncate64"
                               r"|truncate64|fallocate|posix_fallocate|copy_file_range|sendfile|splice|mmap|mmap64"
                               r"|msync|dprintf|vdprintf|mkstemp|mkostemp|mkstemps|mkostemps)\s*\("),
     "a write call of the system"),
    ("bare write", re.compile(FREE + r"(?:write|truncate)\s*\("), "a write call of the system"),
    # C streams: an opened stream, and the writes into one other than stdout
    # and stderr (fprintf(f, ...) after fdopen, fputs(s, f), ...).
    ("c open", re.compile(FREE + r"(?:fopen|fopen64|freopen|fdopen|tmpfile)\s*\("), "a C stream"),
    ("c write", re.compile(FREE + r"(?:fwrite|fputs|fputc|putc|fputws|fputwc|fprintf|vfprintf|fwprintf)\s*\("),
     "a write into a C stream"),
    # C++ streams and the file copies of the standard library.
    ("c++", re.compile(r"\b(?:std::)?(?:basic_)?w?(?:o?fstream|filebuf)\b"), "a C++ file stream"),
    ("c++", re.compile(r"\b(?:copy_file|resize_file|copy_symlink)\s*\(|\bfilesystem::copy\b"),
     "a file copy of the standard library"),
    # Qt's classes that write files of their own.
    ("qt class", re.compile(r"\b(?:QSaveFile|QTemporaryFile|QSettings|QTextDocumentWriter|QImageWriter|QPdfWriter)\b"),
     "a file written by a Qt class"),
    # A file copied or cut by Qt: QFile::copy(a, b), QFile::resize(name, n),
    # and the members on a file object of this file (f.copy(b), f->resize(n)).
    ("qt copy", re.compile(r"\b" + QT_FILE_TYPES + r"\s*::\s*(?:copy|resize)\s*\("), "a file copied or cut by Qt"),
    ("qt copy", re.compile(r"\b" + QT_FILE_TYPES + r"\s*\([^;{}]*?\)\s*\.\s*(?:copy|resize)\s*\("),
     "a file copied or cut by Qt"),
    # An image, picture or document saved by name: save with an argument
    # (QPainter::save() has none), or QImage::save spelled out.
    ("save", re.compile(r"(?:\.|->)\s*save\s*\((?=\s*[^\s)])|\bQ(?:Image|Pixmap|Picture)::save\b"),
     "an image or document saved to a file"),
    ("printer file", re.compile(r"\b(?:setOutputFileName|setStandardOutputFile|setStandardErrorFile)\s*\("),
     "a file written by a printer or a process"),
]

# SQL that writes a file, looked for in the string literals.
RAW_SQL = [
    (re.compile(r"\bVACUUM\b(?:\s|\"|\\n)*\bINTO\b", re.IGNORECASE), "a database copied into a file by SQL"),
]


def strip_comments_and_strings(text, keep_strings=False):
    """The text with comments (and string and character literals, unless
    keep_strings) blanked, line breaks kept, so that positions stay."""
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
        elif c == 'R' and text.startswith('R"', i) and not (i > 0 and (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if not m:
                out.append(c)
                i += 1
                continue
            end = ")" + m.group(1) + '"'
            j = text.find(end, i + m.end())
            j = n if j < 0 else j + len(end)
            out.append(text[i:j] if keep_strings else re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c in "\"'":
            # A quote between two digits separates digits (1'000'000).
            if c == "'" and i > 0 and text[i - 1].isdigit() and i + 1 < n and text[i + 1].isalnum():
                out.append(" ")
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            out.append(text[i:j] if keep_strings else " " * (j - i))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def blank_declarations(code):
    """Include lines and forward declarations of a class blanked: they name a
    writer's class without writing."""
    blank = lambda m: re.sub(r"[^\n]", " ", m.group())
    code = re.sub(r"(?m)^[ \t]*#[ \t]*include\b[^\n]*", blank, code)
    return re.sub(r"\b(?:class|struct)\s+\w+\s*;", blank, code)


def call_arguments(code, start):
    """The top-level arguments of the call whose "(" is at or after start."""
    i = code.index("(", start) + 1
    depth, args, current = 0, [], []
    while i < len(code):
        c = code[i]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            if depth == 0:
                break
            depth -= 1
        if c == "," and depth == 0:
            args.append("".join(current).strip())
            current = []
        else:
            current.append(c)
        i += 1
    last = "".join(current).strip()
    return args + [last] if last or args else args


STANDARD_STREAMS = re.compile(r"^(?:::|std::)?(?:stdout|stderr)$")
NUMERIC_FLAGS = re.compile(r"^[\s\d|xXa-fA-F()]*[1-9a-fA-F][\s\d|xXa-fA-F()]*$")


def is_declaration(code, start):
    """Whether the name at start is declared or defined there (a type stands
    before it) rather than called."""
    before = re.search(r"([\w&*>]+)\s*$", code[max(0, start - 80):start])
    return bool(before) and before.group(1) not in ("return", "else", "do", "co_return", "throw")


def open_call_writes(args):
    """Qt's bare Append or Truncate among an open call's arguments, as inside
    a device class."""
    return any(re.search(r"(?<![\w:])(?:Append|Truncate)\b", a) for a in args)


def system_open_writes(name, args):
    flags = args[2] if name.startswith("openat") and len(args) > 2 else args[1] if len(args) > 1 else ""
    return "O_" not in flags and bool(NUMERIC_FLAGS.match(flags))


def c_write_is_raw(name, args):
    stream = args[0] if name in ("fprintf", "vfprintf", "fwprintf") else args[-1] if args else ""
    return not STANDARD_STREAMS.match(stream)


def bare_write_is_raw(name, args, prefixed):
    # The system's write(fd, buffer, count) and truncate(path, length); the
    # one-argument write(text) and truncate(n) of a class are members.
    return prefixed or len(args) == (3 if name == "write" else 2)


# The constructs that are raw writes only by their call's arguments.
ARGUMENT_RULES = {
    "open call": lambda name, args, prefixed: open_call_writes(args),
    "system open": lambda name, args, prefixed: system_open_writes(name, args),
    "c write": lambda name, args, prefixed: c_write_is_raw(name, args),
    "bare write": bare_write_is_raw,
}


def file_objects(code):
    """The names of this file's variables and members of Qt's file types."""
    return set(re.findall(r"\b" + QT_FILE_TYPES + r"\b\s*(?:[*&>]\s*)*(\w+)\s*[({;=,)]", code))


def found_in(code, strings):
    """(offset, construct, what) of every raw write in a file's code."""
    found = []
    for kind, pattern, what in RAW:
        for m in pattern.finditer(code):
            rule = ARGUMENT_RULES.get(kind)
            text = m.group(0)
            if rule:
                name = re.sub(r"[\s(]|^(?:::|std::)", "", text)
                if is_declaration(code, m.start()) and not text.startswith("::"):
                    continue
                if not rule(name, call_arguments(code, m.start()), text.startswith("::")):
                    continue
            found.append((m.start(), text.rstrip("( \t").strip(), what))
    names = file_objects(code)
    if names:
        member = re.compile(r"\b(?:" + "|".join(map(re.escape, sorted(names))) + r")\s*(?:\.|->)\s*(?:copy|resize)\s*\(")
        found += [(m.start(), m.group(0).rstrip("( \t"), "a file copied or cut by Qt") for m in member.finditer(code)]
    for pattern, what in RAW_SQL:
        found += [(m.start(), " ".join(m.group(0).replace('"', " ").split()), what) for m in pattern.finditer(strings)]
    return sorted(found)


def check_file(rel, text):
    """The offences of one file: raw writes on unmarked lines, and markers on
    lines without one or without a reason."""
    code = blank_declarations(strip_comments_and_strings(text))
    strings = blank_declarations(strip_comments_and_strings(text, keep_strings=True))
    lines = text.splitlines()
    markers = {}
    for number, line in enumerate(lines, 1):
        m = MARKER.search(line)
        if m:
            markers[number] = m.group(1).strip()
    offences, marked = [], set()
    for offset, construct, what in found_in(code, strings):
        number = code.count("\n", 0, offset) + 1
        if number in markers:
            marked.add(number)
            continue
        offences.append("%s:%d: %s (%s) outside the checked writers" % (rel, number, construct, what))
    for number, reason in sorted(markers.items()):
        if number not in marked:
            offences.append("%s:%d: the raw-write marker stands on a line without a raw write" % (rel, number))
        elif len(reason.split()) < 2:
            offences.append("%s:%d: the raw-write marker gives no reason" % (rel, number))
    return offences


def check(src):
    """The offences of the tree at src."""
    offences = []
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            if rel in WRITERS:
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                offences += check_file(rel, f.read())
    return sorted(offences)


# The self-test: each spelling of a raw write, planted on a line of its own,
# must be found; the look-alikes must not.
PLANTED = [
    ("QIODevice::WriteOnly", 'QFile f("x"); f.open(QIODevice::WriteOnly);'),
    ("QIODeviceBase::WriteOnly", "f.open(QIODeviceBase::WriteOnly);"),
    ("OpenModeFlag::WriteOnly", "f.open(QIODeviceBase::OpenModeFlag::WriteOnly);"),
    ("QFile::ReadWrite", "f.open(QFile::ReadWrite);"),
    ("QIODevice::Append", "g.open(QIODevice::Append);"),
    ("NewOnly", "f.open(QIODevice::ReadOnly | NewOnly);"),
    ("OpenMode(2", "f.open(QIODevice::OpenMode(2));"),
    ("OpenModeFlag>", "f.open(static_cast<QIODevice::OpenModeFlag>(2));"),
    ("OpenMode::fromInt(2", "f.open(QIODevice::OpenMode::fromInt(2));"),
    ("QFlag", "f.open(QIODevice::OpenMode(QFlag(6)));"),
    ("open", "bool CheckedLike::reopen() { return open(ReadOnly | Append); }"),
    ("O_WRONLY", "int fd = ::open(name, O_WRONLY, 0666);"),
    ("open", "int fd2 = open(name, 01101, 0666);"),
    ("::openat", "int fd3 = ::openat(dir, name, 1);"),
    ("creat", "int fd4 = creat(name, 0666);"),
    ("::write", "::write(fd, data, size);"),
    ("write", "if (write(fd, data, size) < 0) return;"),
    ("truncate", "truncate(path, 0);"),
    ("::truncate", "::truncate(path, 0);"),
    ("ftruncate", "ftruncate(fd, 0);"),
    ("pwrite", "pwrite(fd, data, size, 0);"),
    ("copy_file_range", "copy_file_range(in, nullptr, out, nullptr, n, 0);"),
    ("sendfile", "sendfile(out, in, nullptr, n);"),
    ("mmap", "void* p = mmap(nullptr, n, PROT_WRITE, MAP_SHARED, fd, 0);"),
    ("dprintf", "dprintf(fd, \"%d\", 3);"),
    ("mkstemp", "int t = mkstemp(name);"),
    ("fdopen", "FILE* c = fdopen(fd, \"w\");"),
    ("fprintf", "fprintf(c, \"%d\", 3);"),
    ("std::fputs", "std::fputs(\"x\", c);"),
    ("fwrite", "fwrite(data, 1, size,\n    c);"),
    ("std::fopen", "FILE* o = std::fopen(name, \"w\");"),
    ("std::ofstream", "std::ofstream out(path);"),
    ("filesystem::copy", "std::filesystem::copy(a, b);"),
    ("copy_file", "std::filesystem::copy_file(a, b);"),
    ("QSaveFile", "QSaveFile save(path);"),
    ("QTemporaryFile", "QTemporaryFile temp;"),
    ("QSettings", "QSettings settings(path, QSettings::IniFormat);"),
    ("QTextDocumentWriter", "QTextDocumentWriter writer(path);"),
    ("QImageWriter", "QImageWriter iw(path);"),
    ("QPdfWriter", "auto pdf = std::make_unique<QPdfWriter>(path);"),
    ("QFile::copy", "QFile::copy(a, b);"),
    ("QFile::resize", "QFile::resize(path, 0);"),
    ("f.copy", "QFile f(a); f.copy(b);"),
    ("file->resize", "std::unique_ptr<QFile> file; file->resize(0);"),
    ("QFile(a).copy", "QFile(a).copy(b);"),
    (".save", "image.save(path, \"PNG\");"),
    ("QImage::save", "auto saver = &QImage::save;"),
    ("VACUUM INTO", "db.exec(QStringLiteral(\"VACUUM INTO '%1'\").arg(path));"),
    ("vacuum into", "db.exec(\"vacuum \"\n        \"into 'x.db'\");"),
    ("setOutputFileName", "printer.setOutputFileName(path);"),
]

CLEAN = (
    "#include <QSaveFile>\n"
    "class QPdfWriter;\n"
    "// f.open(QIODevice::WriteOnly) in a comment; QSettings too\n"
    'const char* s = "O_WRONLY ::write( QTemporaryFile";\n'
    "out.writeLine(text); file.openNew(); rewrite(x); f.write(b); p->write(b);\n"
    "text.truncate(3); void write(const QString& t); QFile::write(x); list.resize(4);\n"
    "bool write(const QByteArray& bytes) { return write(bytes, 0) && truncate(2); }\n"
    "f.open(QIODevice::ReadOnly); int fd = ::open(name, O_RDONLY | O_CLOEXEC); open(path);\n"
    "std::fprintf(stderr, \"%s\", x); fputs(\"x\\n\", stdout); painter.save(); ini.save();\n"
    "image.copy(rect); std::copy(a, b, c); QString vacuum = \"VACUUM\"; db.exec(\"SELECT 1\");\n"
    "std::ifstream in(path); Entries::Append; mode.testFlag(QIODevice::ReadOnly);\n"
    "qint64 write(const char* data, qint64 size, qint64 at); bool truncate(const QString& p, qint64 n) const;\n"
)

MARKED = (
    "int fd = ::open(name, O_RDWR | O_CREAT, 0666); // raw write: the lock file, only locked\n"  # 1
    "int fd2 = ::open(name, O_RDWR | O_CREAT, 0666);\n"                                          # 2
    "int x = 0; // raw write: nothing here\n"                                                     # 3
    "QTemporaryFile probe; // raw write:\n"                                                       # 4
)


def self_test():
    """Plants raw writes, look-alikes and markers, and checks what is found."""
    failures = []
    for expected, line in PLANTED:
        offences = check_file("report/raw.cpp", line + "\n")
        # Found on the line where it begins, a call spread over lines too.
        on_line = [o for o in offences if o.startswith("report/raw.cpp:1: ")]
        if not on_line or len(on_line) != len(offences) or not any(expected in o for o in on_line):
            failures.append("planted %r: found %s, wanted %r on line 1" % (line, offences, expected))
    clean = check_file("qlist/fine.cpp", CLEAN)
    if clean:
        failures.append("look-alikes found: %s" % clean)
    marked = check_file("frame/lock.cpp", MARKED)
    wanted = [
        "frame/lock.cpp:2: O_RDWR (a file opened for writing by the system) outside the checked writers",
        "frame/lock.cpp:2: O_CREAT (a file opened for writing by the system) outside the checked writers",
        "frame/lock.cpp:3: the raw-write marker stands on a line without a raw write",
        "frame/lock.cpp:4: the raw-write marker gives no reason",
    ]
    if sorted(marked) != sorted(wanted):
        failures.append("markers: found %s, wanted %s" % (marked, wanted))
    # The writers are passed over; the tree is walked.
    with tempfile.TemporaryDirectory() as d:
        for rel, text in (("frame/outputfiles.cpp", "::write(fd, data, size);\n"), ("report/raw.cpp", MARKED)):
            os.makedirs(os.path.dirname(os.path.join(d, rel)), exist_ok=True)
            with open(os.path.join(d, rel), "w") as f:
                f.write(text)
        in_tree = check(d)
    if len(in_tree) != 4 or not all(o.startswith("report/raw.cpp:") for o in in_tree):
        failures.append("tree: found %s" % in_tree)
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
    offences = check(args.src)
    for line in offences:
        print(line)
    print("%d raw writes or markers at fault outside the checked writers" % len(offences))
    return 1 if offences else 0


if __name__ == "__main__":
    sys.exit(main())
