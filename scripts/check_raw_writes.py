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
seen; some need a look at the call's arguments (ARGUMENT_RULES below). A name
that a file gives to a raw write (an alias, a typedef, a macro, a constant)
cannot be marked there, and a name a writer's header gives is a raw write
wherever it is used. In the writers themselves, every QSaveFile is committed
on each way out of the function that makes it (find_commits).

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
# The functions of std::filesystem that write, rename, link or remove a file.
FS_WRITES_NAMES = (r"(?:copy|copy_file|copy_symlink|resize_file|rename|create_symlink|create_directory_symlink"
                   r"|create_hard_link|remove|remove_all|permissions)")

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
                               r"|msync|dprintf|vdprintf|mkstemp|mkostemp|mkstemps|mkostemps|syscall)\s*\("),
     "a write call of the system"),
    ("bare write", re.compile(FREE + r"(?:write|truncate)\s*\("), "a write call of the system"),
    # C streams: an opened stream, and the writes into one other than stdout
    # and stderr (fprintf(f, ...) after fdopen, fputs(s, f), ...).
    ("c open", re.compile(FREE + r"(?:fopen|fopen64|freopen|fdopen|tmpfile)\s*\("), "a C stream"),
    ("c write", re.compile(FREE + r"(?:fwrite|fputs|fputc|putc|fputws|fputwc|fprintf|vfprintf|fwprintf)\s*\("),
     "a write into a C stream"),
    # C++ streams and the file copies of the standard library.
    ("c++", re.compile(r"\b(?:std::)?(?:basic_)?w?(?:o?fstream|filebuf)\b"), "a C++ file stream"),
    ("c++", re.compile(r"\b(?:copy_file|resize_file|copy_symlink|create_hard_link|create_symlink"
                       r"|create_directory_symlink)\s*\("), "a file copied or linked by the standard library"),
    # std::filesystem's functions that write, rename, link or remove, named
    # with their namespace however it is spelled (std::filesystem::rename,
    # ::std :: filesystem::remove, filesystem::rename after "using namespace
    # std", std::experimental::filesystem), called or taken by their address.
    ("c++", re.compile(r"\bfilesystem\s*::\s*(?:__cxx11\s*::\s*)?" + FS_WRITES_NAMES + r"\b"),
     "a file written, renamed, linked or removed by the standard library"),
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
    # A file renamed: Qt's rename copies the file when the system's rename
    # fails, and every rename puts a file under a final name.
    ("rename", re.compile(r"\b(?:QFile|QDir|QFileDevice|QSaveFile|QTemporaryFile)\s*::\s*rename\s*\("
                          r"|(?:\.|->)\s*rename\s*\("), "a file renamed"),
    ("free rename", re.compile(FREE + r"(?:rename|renameat|renameat2)\s*\("), "a file renamed"),
    # A file removed or linked: by Qt (QFile::remove, QFile::link, a folder
    # removed with what it holds, a file moved to the trash; on a file or
    # folder object of this file, see file_objects), by the system (unlink,
    # link, symlink, rmdir) and by C and the standard library called without
    # their namespace (remove(path), which a path's namespace also finds, and
    # copy(from, to) of two paths).
    ("qt remove", re.compile(r"\b(?:QFile|QFileDevice|QSaveFile|QTemporaryFile|QDir)\s*::\s*"
                             r"(?:remove|link|moveToTrash|removeRecursively|rmdir|rmpath)\s*\("),
     "a file removed or linked by Qt"),
    ("qt remove", re.compile(r"\b(?:removeRecursively|moveToTrash)\s*\("), "a file removed by Qt"),
    ("qt remove", re.compile(r"\b(?:QFile|QFileDevice|QDir)\s*\([^;{}]*?\)\s*\.\s*(?:remove|link|rmdir|rmpath)\s*\("),
     "a file removed or linked by Qt"),
    ("free remove", re.compile(FREE + r"(?:unlink|unlinkat|linkat|symlink|symlinkat|rmdir|remove_all)\s*\("),
     "a file removed or linked by the system"),
    ("bare link", re.compile(FREE + r"(?:link|remove|copy|permissions)\s*\("), "a file removed or linked by the system"),
    # Qt's and SQLite's files of their own: a lock file, a zip package made
    # or changed, a database opened to be written or made.
    ("qt class", re.compile(r"\bQLockFile\b"), "a lock file written by Qt"),
    ("zip mode", re.compile(r"\b(?:\w+::)*md(?:Create|Append|Add)\b"), "a zip package made or changed"),
    ("sqlite mode", re.compile(r"\bSQLITE_OPEN_(?:CREATE|READWRITE)\b"), "a database opened to be written"),
    ("sqlite open", re.compile(FREE + r"(?:sqlite3_open|sqlite3_open16)\s*\("),
     "a database opened to be written or made"),
    # A command of the shell or another program, which may write anything.
    ("command", re.compile(FREE + r"(?:system|popen|execl|execlp|execle|execv|execvp|execvpe|posix_spawn"
                           r"|posix_spawnp)\s*\("), "a command started that may write files"),
]

# Modes that write only as arguments of the call that opens: the marker stands
# on that call. Such a mode anywhere else (kept in a variable, handed to a
# helper) cannot be marked, so that no marker exempts a variable's later uses.
MODES = {"qt mode", "system flag", "zip mode", "sqlite mode"}
OPENING_CALL = re.compile(r"(?:open|open64|openat|openat64|sqlite3_open_v2)\s*$")

# The system's and C's functions that write, make or rename a file, or start a
# command: taken by their address (&::write, a pointer set to ::write), they
# are called where the check cannot see them.
WRITING_FUNCTIONS = (r"(?:write|pwrite|pwrite64|writev|pwritev|pwritev2|open|open64|openat|openat64|creat|creat64"
                     r"|truncate|ftruncate|rename|renameat|renameat2|fopen|fdopen|freopen|fwrite|fputs|fprintf"
                     r"|mmap|sendfile|copy_file_range|splice|system|popen|execv|execvp)")
ADDRESS = [
    re.compile(r"(?<![\w.>:&])&\s*(?:::|std::)?" + WRITING_FUNCTIONS + r"\b(?!\s*\()"),
    re.compile(r"(?<![\w.>:&\s])(?<![\w.>:])\s*(?:::|std::)" + WRITING_FUNCTIONS + r"\b(?!\s*[(\w])"),
]

# std::filesystem under another name: an alias's file functions are seen; a
# using-directive or using-declaration would hide them among other functions
# of the same names, so it cannot be marked.
FS_ALIAS = re.compile(r"\bnamespace\s+(\w+)\s*=\s*((?:::)?\s*\w+(?:\s*::\s*\w+)*)\s*;")
FS_NAMESPACE = re.compile(r"^(?:::)?\s*std\s*::\s*(?:experimental\s*::\s*)?filesystem$")


def fs_aliases(code, known=()):
    """The names this code gives to std::filesystem, also through a name given
    to it before (here, or in known: the names a writer's header gives)."""
    aliases = set(known)
    for _ in range(3):
        for alias, target in FS_ALIAS.findall(code):
            target = re.sub(r"\s+", "", target)
            if FS_NAMESPACE.match(target) or target.lstrip(":") in aliases:
                aliases.add(alias)
    return aliases
FS_USING = re.compile(r"\busing\s+(?:namespace\s+)?(?:::)?std\s*::\s*filesystem\b")
FS_WRITES = FS_WRITES_NAMES

# SQL that writes a file, looked for in the string literals: every VACUUM
# rewrites a database (INTO into a new file, whatever pieces the statement is
# built from), and ATTACH makes the database it names when it is not there.
RAW_SQL = [
    (re.compile(r"\bVACUUM\b", re.IGNORECASE), "a database rewritten or copied into a file by SQL"),
    (re.compile(r"\bATTACH\b", re.IGNORECASE), "a database file attached (and made when missing) by SQL"),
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


def bare_file_call_is_raw(name, args, prefixed):
    # link(from, to); remove(path) of C or remove(path, error) of a path's
    # namespace (std::remove of the algorithms takes three); copy(from, to) of
    # two paths (std::copy takes three); permissions(path, perms, ...). A
    # class's own remove(x) or copy(x) called inside it takes one argument.
    if name == "copy":
        return len(args) == 2
    if name == "remove":
        return len(args) == 2 or (len(args) == 1 and prefixed)
    return len(args) >= 2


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
    "bare link": bare_file_call_is_raw,
}


def file_objects(code, types=QT_FILE_TYPES):
    """The names of this file's variables and members of Qt's file types."""
    return set(re.findall(r"\b" + types + r"\b\s*(?:[*&>]\s*)*(\w+)\s*[({;=,)]", code))


# What a member call on a file or a folder object of this file does to a file.
OBJECT_CALLS = [
    (QT_FILE_TYPES, r"(?:copy|resize)", "a file copied or cut by Qt"),
    (QT_FILE_TYPES, r"(?:remove|link)", "a file removed or linked by Qt"),
    (r"QDir", r"(?:remove|rmdir|rmpath)", "a file removed by Qt"),
]


def opening_call(code, offset):
    """The offset of the name of the opening call whose arguments hold the
    text at offset, or None: the mode stands elsewhere."""
    depth = 0
    for i in range(offset - 1, -1, -1):
        c = code[i]
        if c == ")":
            depth += 1
        elif c == "(":
            if depth:
                depth -= 1
                continue
            m = OPENING_CALL.search(code, max(0, i - 40), i)
            if m:
                return m.start()
        elif c in ";{}" and depth == 0:
            return None
    return None


def holds_nothing(code, m):
    """Whether a Qt writer class is only named as the type of a pointer, a
    reference or an empty holder (std::unique_ptr<QPdfWriter> mWriter;): the
    object is made, and seen, where it is constructed."""
    after = code[m.end():m.end() + 80]
    return bool(re.match(r"\s*(?:[*&]|>\s*\w+\s*(?:;|\{\s*\}))", after)) and m.group(0) != "QLockFile"


def found_in(code, strings, known_fs=()):
    """(offset, anchor, construct, what, markable) of every raw write in a
    file's code: the anchor is the offset of the call its marker stands on
    (the call itself, or the opening call whose argument a mode is); a mode
    outside any opening call, a write function taken by its address and
    std::filesystem brought in without its name cannot be marked."""
    found = []
    for kind, pattern, what in RAW:
        for m in pattern.finditer(code):
            rule = ARGUMENT_RULES.get(kind)
            text = m.group(0)
            if kind in ("free rename", "free remove", "command", "sqlite open") or rule:
                name = re.sub(r"[\s(]|^(?:::|std::)", "", text)
                if is_declaration(code, m.start()) and not text.startswith("::"):
                    continue
                if rule and not rule(name, call_arguments(code, m.start()), text.startswith(("::", "std::"))):
                    continue
            if kind == "qt class" and holds_nothing(code, m):
                continue
            anchor = opening_call(code, m.start()) if kind in MODES else m.start()
            if anchor is None:
                found.append((m.start(), m.start(), text.strip(), what + ", kept apart from the call that opens", False))
                continue
            found.append((m.start(), anchor, text.rstrip("( \t").strip(), what, True))
    for types, calls, what in OBJECT_CALLS:
        names = file_objects(code, types)
        if names:
            member = re.compile(r"\b(?:" + "|".join(map(re.escape, sorted(names))) + r")\s*(?:\.|->)\s*" + calls
                                + r"\s*\(")
            found += [(m.start(), m.start(), m.group(0).rstrip("( \t"), what, True) for m in member.finditer(code)]
    for alias in sorted(fs_aliases(code, known_fs)):
        call = re.compile(r"(?<![\w.>:])" + re.escape(alias) + r"\s*::\s*" + FS_WRITES + r"\s*\(")
        found += [(m.start(), m.start(), m.group(0).rstrip("( \t"), "a file copied or renamed by the standard library",
                   True) for m in call.finditer(code)]
    found += [(m.start(), m.start(), m.group(0), "std::filesystem's file functions without their name", False)
              for m in FS_USING.finditer(code)]
    for pattern in ADDRESS:
        found += [(m.start(), m.start(), m.group(0).strip(), "a write function taken by its address", False)
                  for m in pattern.finditer(code)]
    for pattern, what in RAW_SQL:
        for m in pattern.finditer(strings):
            if code[m.start():m.end()].strip():
                continue  # not inside a literal
            found.append((m.start(), m.start(), m.group(0), what, True))
    return sorted(found)


# A name given to something: a type alias, a typedef, a macro, or a
# constant, variable or reference set once (a mode, a function's address).
# Group "name" is the name, group "what" what it stands for.
NAME_DECLARATIONS = [
    re.compile(r"\busing\s+(?P<name>\w+)\s*=(?P<what>[^;]+);"),
    re.compile(r"\btypedef\b(?P<what>[^;]*?)\(?\s*[*&]*\s*(?P<name>\w+)\s*\)?\s*(?:\([^;]*\))?\s*;"),
    re.compile(r"(?m)^[ \t]*#[ \t]*define[ \t]+(?P<name>\w+)(?:\([^)\n]*\))?(?P<what>(?:[^\n\\]|\\\n|\\)*)"),
    re.compile(r"(?m)^[ \t]*(?:(?:inline|static|constexpr|const|extern|thread_local)\s+)*(?:auto|[\w:<>]+)\s*[*&]*\s*"
               r"(?P<name>\w+)\s*=(?P<what>[^;{}]+);"),
]


# Every raw write holds one of these words: a declaration without any is
# passed over without its full reading.
MAY_BE_RAW = re.compile(r"(?i)write|open|O_|append|trunc|stream|filebuf|copy|resize|rename|remove|link|rmdir|save"
                        r"|temporary|settings|lock|md(?:create|add)|sqlite|system|popen|exec|spawn|filesystem|mmap"
                        r"|creat|alloc|sendfile|splice|sync|printf|puts|putc|mkstemp|syscall|tmpfile|flag|permission"
                        r"|trash|vacuum|attach")


def raw_names_declared(code, known=None, apart=True):
    """The names that a file gives to a raw write (a stream type, a mode, a
    write function's address, std::filesystem under a name of its own):
    {name: (construct, offset of the declaration, its end)}. A name given to
    a name already known is one too. apart: with the modes kept in a
    variable, which the file that keeps them cannot mark anyway. code: the
    file's text with its comments and literals blanked (blank_declarations)."""
    known = dict(known or {})
    names = {}
    for _ in range(3):  # a name given to a name given to a raw write
        before = len(names)
        for pattern in NAME_DECLARATIONS:
            for m in pattern.finditer(code):
                name, what = m.group("name"), m.group("what")
                # A variable set by a call holds what the call gave back (a
                # descriptor, a result), not the write: the call is seen.
                if name in names or (pattern is NAME_DECLARATIONS[-1] and "(" in what):
                    continue
                found = found_in(what, what) if MAY_BE_RAW.search(what) else []
                # A mode kept in a variable of the file itself cannot be
                # marked already (it stands apart from the call that opens).
                if not apart and any(not f[4] for f in found):
                    continue
                inner = [f[2] for f in found]
                inner += [k for k in list(known) + list(names) if k != name and re.search(r"\b%s\b" % k, what)]
                if inner:
                    names[name] = (inner[0], m.start(), m.end())
        if len(names) == before:
            break
    return names


def name_uses(code, names, own):
    """(offset, name, construct, declared in) of every use of a name given to
    a raw write, its own declaration passed over."""
    uses = []
    for name, (construct, declared_in) in names.items():
        spans = [(start, end) for n, (_, start, end) in own.items() if n == name]
        for m in re.finditer(r"(?<![\w.>])(?<!->)%s\b" % re.escape(name), code):
            if any(start <= m.start() < end for start, end in spans):
                continue
            uses.append((m.start(), name, construct, declared_in))
    return uses


def check_file(rel, text, exported=None, exported_fs=()):
    """The offences of one file: raw writes on unmarked lines, writes that
    cannot be marked (a raw write given a name here among them: its uses
    would pass), uses of a name that a file gives to a raw write, and markers
    on lines without one raw write (none, or several) or without a reason.
    exported: {name: (construct, declaring file)} of the writers' headers;
    exported_fs: the names they give to std::filesystem."""
    code = blank_declarations(strip_comments_and_strings(text))
    strings = blank_declarations(strip_comments_and_strings(text, keep_strings=True))
    own = raw_names_declared(code, exported, apart=False)
    names = dict(exported or {})
    names.update({n: (c, rel) for n, (c, _, _) in own.items()})
    lines = text.splitlines()
    markers = {}
    for number, line in enumerate(lines, 1):
        m = MARKER.search(line)
        if m:
            markers[number] = m.group(1).strip()
    offences, calls = [], {}
    raw = found_in(code, strings, exported_fs)
    raw += [(offset, offset, name, "a raw write under a name %s gives to %s" % (declared_in, construct), True)
            for offset, name, construct, declared_in in name_uses(code, names, own)]
    for name, (construct, start, end) in own.items():
        offences.append("%s:%d: %s (%s given a name) cannot be marked: its uses would pass"
                        % (rel, code.count("\n", 0, start) + 1, name, construct))
        raw = [r for r in raw if not start <= r[0] < end]
    for offset, anchor, construct, what, markable in sorted(raw):
        number = code.count("\n", 0, anchor) + 1
        if not markable:
            offences.append("%s:%d: %s (%s) cannot be marked: write it where the check sees it"
                            % (rel, code.count("\n", 0, offset) + 1, construct, what))
        elif number in markers:
            calls.setdefault(number, set()).add(anchor)
        else:
            offences.append("%s:%d: %s (%s) outside the checked writers" % (rel, number, construct, what))
    for number, reason in sorted(markers.items()):
        if number not in calls:
            offences.append("%s:%d: the raw-write marker stands on a line without a raw write" % (rel, number))
        elif len(calls[number]) > 1:
            offences.append("%s:%d: the raw-write marker stands on %d raw writes; one call a marker"
                            % (rel, number, len(calls[number])))
        elif len(reason.split()) < 2:
            offences.append("%s:%d: the raw-write marker gives no reason" % (rel, number))
    return offences


def find_commits(rel, text):
    """The offences of a writer's file: a QSaveFile that is not committed on
    every way out of the function that makes it. A commit is the one step
    that puts its file under the final name; a way out before it (a return
    other than of a failure, the end of the function) drops the file without
    saying so."""
    code = strip_comments_and_strings(text)
    offences = []
    for m in re.finditer(r"\bQSaveFile\s+(\w+)\s*[({;]", code):
        name = m.group(1)
        opening = code.rfind("{", 0, m.start())
        depth, end = 0, len(code)
        for i in range(opening, len(code)):
            depth += {"{": 1, "}": -1}.get(code[i], 0)
            if depth == 0:
                end = i
                break
        body = code[m.end():end]
        commit = re.compile(r"\b%s\s*(?:\.|->)\s*commit\s*\(" % re.escape(name))
        first = commit.search(body)
        line = code.count("\n", 0, m.start()) + 1
        if not first:
            offences.append("%s:%d: QSaveFile %s is never committed" % (rel, line, name))
            continue
        for r in re.finditer(r"\breturn\b([^;]*);", body[:first.start()]):
            if not re.fullmatch(r"\s*(?:false|std::nullopt|nullptr|-1|\{\s*\})?\s*", r.group(1)) \
                    and not commit.search(r.group(1)):
                offences.append("%s:%d: QSaveFile %s: a way out before its commit (%s)"
                                % (rel, code.count("\n", 0, m.end() + r.start()) + 1, name, r.group(0).strip()))
    return offences


def sources_of(src):
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if name.endswith((".cpp", ".h")):
                path = os.path.join(root, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    yield os.path.relpath(path, src).replace(os.sep, "/"), f.read()


def check(src):
    """The offences of the tree at src: the names the writers give to raw
    writes are found first, then every other file is read."""
    files = dict(sources_of(src))
    exported, exported_fs = {}, set()
    for rel in sorted(r for r in WRITERS & set(files) if r.endswith(".h")):
        code = blank_declarations(strip_comments_and_strings(files[rel]))
        exported.update({n: (c, rel) for n, (c, _, _) in raw_names_declared(code).items()})
        exported_fs |= fs_aliases(code)
    offences = []
    for rel, text in sorted(files.items()):
        offences += find_commits(rel, text) if rel in WRITERS else check_file(rel, text, exported, exported_fs)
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
    ("VACUUM", "db.exec(QStringLiteral(\"VACUUM INTO '%1'\").arg(path));"),
    ("vacuum", "db.exec(\"vacuum \"\n        \"into 'x.db'\");"),
    ("VACUUM", "const QString sql = QStringLiteral(\"VACUUM\") + QStringLiteral(\" INTO '\") + path + \"'\";"),
    ("VACUUM", "QString vacuum = \"VACUUM\";"),
    ("ATTACH", "db.exec(QStringLiteral(\"ATTACH DATABASE '%1' AS x\").arg(path));"),
    ("attach", "q.prepare(\"attach ? as copy\");"),
    ("setOutputFileName", "printer.setOutputFileName(path);"),
    ("QFile::rename", "QFile::rename(a, b);"),
    ("QDir::rename", "bool moved = QDir::rename(a, b);"),
    (".rename", "QDir here(folder); here.rename(a, b);"),
    ("->rename", "std::unique_ptr<QFile> file; file->rename(b);"),
    ("::rename", "if (::rename(a, b) != 0) return;"),
    ("std::rename", "std::rename(a, b);"),
    ("renameat2", "renameat2(AT_FDCWD, a, AT_FDCWD, b, 0);"),
    ("QLockFile", "QLockFile lock(path + QStringLiteral(\".lck\"));"),
    ("QuaZip::mdCreate", "QuaZip zip(path); zip.open(QuaZip::mdCreate);"),
    ("mdAppend", "zip.open(QuaZip::Mode::mdAppend);"),
    ("SQLITE_OPEN_CREATE", "sqlite3_open_v2(name, &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_CREATE, nullptr);"),
    ("SQLITE_OPEN_READWRITE", "int rc = sqlite3_open_v2(name, &db,\n    SQLITE_OPEN_READWRITE, nullptr);"),
    ("sqlite3_open", "sqlite3_open(name, &db);"),
    ("fs::copy", "namespace fs = std::filesystem; void f() { fs::copy(a, b); }"),
    ("disk::rename", "namespace disk = ::std::filesystem; void g() { disk::rename(a, b); }"),
    ("using namespace std::filesystem", "using namespace std::filesystem;"),
    ("using std::filesystem", "using std::filesystem::copy_file;"),
    ("&::write", "auto put = &::write;"),
    ("&write", "ssize_t (*put)(int, const void*, size_t) = &write;"),
    ("::write", "ssize_t (*put)(int, const void*, size_t) = ::write;"),
    ("std::system", "std::system(command);"),
    ("system", "int rc = system(command.constData());"),
    ("popen", "FILE* p = popen(command, \"r\");"),
    ("syscall", "syscall(SYS_write, fd, data, size);"),
    # std::filesystem's writes, renames, links and removes however spelled.
    ("filesystem::rename", "std::filesystem::rename(a, b);"),
    ("filesystem::rename", "std::filesystem::rename(a, b, error);"),
    ("filesystem::create_hard_link", "std::filesystem::create_hard_link(a, b);"),
    ("filesystem :: create_symlink", "::std :: filesystem :: create_symlink(a, b);"),
    ("filesystem::remove", "std::filesystem::remove(p);"),
    ("filesystem::remove_all", "std::filesystem::remove_all(folder, error);"),
    ("filesystem::copy", "std::experimental::filesystem::copy(a, b);"),
    ("filesystem::permissions", "std::filesystem::permissions(p, perms::owner_all);"),
    ("filesystem::rename", "auto move = &std::filesystem::rename;"),
    ("filesystem::rename", "using namespace std; void g() { filesystem::rename(a, b); }"),
    ("disk::rename", "namespace fs = std::filesystem; namespace disk = fs; void h() { disk::rename(a, b); }"),
    ("rename", "rename(std::filesystem::path(a), std::filesystem::path(b));"),
    ("copy", "copy(from, to);"),
    ("remove", "remove(p, error);"),
    ("std::remove", "std::remove(name);"),
    ("create_hard_link", "create_hard_link(a, b);"),
    # Qt's and the system's removes and links.
    ("QFile::remove", "QFile::remove(path);"),
    ("QFile::link", "QFile::link(a, b);"),
    ("f.remove", "QFile f(a); f.remove();"),
    ("probe->remove", "QTemporaryFile* probe; probe->remove();"),
    ("QFile(a).remove", "QFile(a).remove();"),
    ("removeRecursively", "QDir(folder).removeRecursively();"),
    ("moveToTrash", "QFile::moveToTrash(path);"),
    ("here.rmdir", "QDir here(folder); here.rmdir(name);"),
    ("here.remove", "QDir here(folder); here.remove(name);"),
    ("::unlink", "::unlink(name);"),
    ("unlinkat", "unlinkat(dir, name, 0);"),
    ("symlink", "symlink(a, b);"),
    ("link", "if (link(a, b) != 0) return;"),
    ("rmdir", "rmdir(name);"),
    # A raw write given a name in a file that is not a writer cannot be
    # marked: its uses would pass.
    ("Stream", "using Stream = std::ofstream;"),
    ("Stream", "typedef std::basic_ofstream<char> Stream;"),
    ("PUT", "#define PUT(fd, b, n) ::write(fd, b, n)"),
    ("Stream", "using Stream = std::ofstream; using Out = Stream;"),
    ("Mover", "inline constexpr auto Mover = &std::filesystem::rename;"),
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
    "image.copy(rect); std::copy(a, b, c); QString vacuuming = \"VACUUMING\"; db.exec(\"SELECT 1\");\n"
    "std::ifstream in(path); Entries::Append; mode.testFlag(QIODevice::ReadOnly);\n"
    "qint64 write(const char* data, qint64 size, qint64 at); bool truncate(const QString& p, qint64 n) const;\n"
    "namespace fs = std::filesystem; bool there = fs::exists(p); fs::path q = fs::current_path();\n"
    "std::filesystem::exists(p); list.remove(3); text.remove(0, 1); keys.remove(key); std::remove(a, b, c);\n"
    "std::copy(a, b, out); std::ranges::copy(r, out); remove(key); links<ComponentEditorLink>(); QDir().mkpath(p);\n"
    "using Lines = QStringList; typedef int Count; constexpr int Limit = 3; int fd = ::open(name, O_RDONLY);\n"
)

MARKED = (
    "int fd = ::open(name, O_RDWR | O_CREAT, 0666); // raw write: the lock file, only locked\n"  # 1
    "int fd2 = ::open(name, O_RDWR | O_CREAT, 0666);\n"                                          # 2
    "int x = 0; // raw write: nothing here\n"                                                     # 3
    "QTemporaryFile probe; // raw write:\n"                                                       # 4
    "const int flags = O_RDWR | O_CREAT; // raw write: a mode kept in a variable\n"              # 5
    "int fd3 = ::open(name, flags, 0666);\n"                                                      # 6
    "fd = ::open(a, O_WRONLY); ::write(fd, b, n); // raw write: two calls, one marker\n"          # 7
    "int fd4 = ::open(name,\n"                                                                    # 8
    "    O_RDWR | O_CREAT, 0666); // raw write: the marker belongs on the call's line\n"         # 9
    "f.open(QIODevice::WriteOnly | QIODevice::Truncate); // raw write: one call, two modes\n"    # 10
)


WRITER_TREE = {
    "frame/outputfiles.h": (
        "namespace disk = std::filesystem;\n"
        "using RawStream = std::ofstream;\n"
        "inline constexpr auto WriteMode = QIODevice::WriteOnly;\n"
        "#define RAW_PUT ::write\n"
        "using Lines = QStringList;\n"
        "bool appendToFile(const QString& f, const QByteArray& b);\n"),
    "frame/outputfiles.cpp": (
        "bool never(const QString& p) { QSaveFile s(p); s.open(QIODevice::WriteOnly); return s.write(b) > 0; }\n"
        "bool early(const QString& p) {\n"
        "    QSaveFile s(p);\n"
        "    if (!s.open(QIODevice::WriteOnly)) return false;\n"
        "    if (b.isEmpty()) return true;\n"
        "    return s.commit();\n"
        "}\n"
        "bool fine(const QString& p) { QSaveFile s(p); if (!s.open(QIODevice::WriteOnly)) return false;\n"
        "    s.write(b); if (!s.commit()) return false; return true; }\n"),
    "report/use.cpp": (
        "#include \"frame/outputfiles.h\"\n"
        "void a() { RawStream out(path); }\n"
        "void b() { f.open(WriteMode); }\n"
        "void c() { disk::rename(x, y); }\n"
        "void d() { RAW_PUT(fd, b, n); }\n"
        "void e() { Lines l; appendToFile(p, b); bool there = disk::exists(p); }\n"),
}
WRITER_TREE_FOUND = [
    "frame/outputfiles.cpp:1: QSaveFile s is never committed",
    "frame/outputfiles.cpp:5: QSaveFile s: a way out before its commit (return true;)",
    "report/use.cpp:2: RawStream (a raw write under a name frame/outputfiles.h gives to std::ofstream) outside the "
    "checked writers",
    "report/use.cpp:3: WriteMode (a raw write under a name frame/outputfiles.h gives to QIODevice::WriteOnly) outside "
    "the checked writers",
    "report/use.cpp:4: disk::rename (a file copied or renamed by the standard library) outside the checked writers",
    "report/use.cpp:5: RAW_PUT (a raw write under a name frame/outputfiles.h gives to ::write) outside the checked "
    "writers",
]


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
    kept_apart = ("(a file opened for writing by the system, kept apart from the call that opens) cannot be marked:"
                  " write it where the check sees it")
    wanted = [
        "frame/lock.cpp:2: O_RDWR (a file opened for writing by the system) outside the checked writers",
        "frame/lock.cpp:2: O_CREAT (a file opened for writing by the system) outside the checked writers",
        "frame/lock.cpp:3: the raw-write marker stands on a line without a raw write",
        "frame/lock.cpp:4: the raw-write marker gives no reason",
        "frame/lock.cpp:5: O_RDWR " + kept_apart,
        "frame/lock.cpp:5: O_CREAT " + kept_apart,
        "frame/lock.cpp:5: the raw-write marker stands on a line without a raw write",
        "frame/lock.cpp:7: the raw-write marker stands on 2 raw writes; one call a marker",
        "frame/lock.cpp:8: O_RDWR (a file opened for writing by the system) outside the checked writers",
        "frame/lock.cpp:8: O_CREAT (a file opened for writing by the system) outside the checked writers",
        "frame/lock.cpp:9: the raw-write marker stands on a line without a raw write",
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
    if len(in_tree) != len(wanted) or not all(o.startswith("report/raw.cpp:") for o in in_tree):
        failures.append("tree: found %s" % in_tree)
    # What a writer's header gives a name is a raw write wherever it is used;
    # inside the writers, a QSaveFile is committed on every way out.
    with tempfile.TemporaryDirectory() as d:
        for rel, text in WRITER_TREE.items():
            os.makedirs(os.path.dirname(os.path.join(d, rel)), exist_ok=True)
            with open(os.path.join(d, rel), "w") as f:
                f.write(text)
        in_tree = check(d)
    if in_tree != WRITER_TREE_FOUND:
        failures.append("writers: found %s, wanted %s" % (in_tree, WRITER_TREE_FOUND))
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
