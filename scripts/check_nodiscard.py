#!/usr/bin/env python3
"""Checks that the program's results cannot be dropped unread.

Found by reading the declarations of the headers of src/, not from a list:

- A result or status type is a class, struct or enum defined in a header whose
  name says that it reports how something went: it ends in one of RESULT_WORDS
  ("Result", "Outcome", "Status", "Check", "Refusal", "Found", "End",
  "Answer", "Write") after a word of its own (StoreOutcome, SwapEnd,
  ErrorListAnswer), or is one of those words alone nested in the class whose
  result it is (BtRecordSession::Found), or it tells by its member ok()
  whether what it holds may be used (CheckedValue). Each carries [[nodiscard]] itself, so that every function
  that returns it, now or later, carries it too.
- A function that returns such a type inside std::optional (the refusal a
  check may find) carries [[nodiscard]].
- Every function of the durable file layer and of the job-file code
  (DURABLE_HEADERS) that returns a value (not a reference or a pointer)
  carries [[nodiscard]]: there a false is a file that was not renamed, removed
  or written, a text the reason a job file is refused or a file set aside, and
  a caller that drops it goes on as if nothing had happened; the rest are
  names and sums worked out, which nobody asks for to drop.
- Every function of the program's writer headers (WRITER_HEADERS: the checked
  writers of frame/outputfiles.h, the component file's whole-file writes of
  component_file/dosfile.h) that returns bool carries [[nodiscard]]: there a
  false is a name not taken, a file not opened, written, flushed or committed,
  and the caller that goes on writes into nothing or leaves a cut file. The
  removals (a name beginning with "delete" or "remove") are left out: they are
  true when nothing stands under the name afterwards, and their callers clear
  away the program's own scratch and part files, whose staying behind changes
  no result; a caller for whom it matters tests it.
- A function returning bool whose comment right above its declaration says
  what its false or true means ("false when it cannot be read", "False stops
  the run", "Returns true when the key was consumed": MEANING) carries
  [[nodiscard]]: such a bool tells whether something was done, refused or
  must be acted on, and the caller that drops it goes on as if it had been
  done. A bool that only answers a question ("Whether ...") is not taken:
  dropping it loses nothing.

No caller drops one: the build turns a dropped result into an error
(-Werror=unused-result, CMakeLists.txt); a result dropped on purpose is cast
to void where it is dropped, which a reader sees.

Usage: check_nodiscard.py --src DIR | --self-test
"""
import argparse
import fnmatch
import os
import re
import sys

# Comments and string literals are blanked as the raw-write check blanks them.
from check_raw_writes import strip_comments_and_strings as blank

RESULT_WORDS = ("Result", "Outcome", "Status", "Check", "Refusal", "Found", "End", "Answer", "Write")
# The headers (below src/) whose functions returning a value all carry [[nodiscard]].
DURABLE_HEADERS = ("frame/durablefile.h", "startup/jobfile*.h", "startup/batchlock.h")
# The headers whose functions returning bool all carry [[nodiscard]], but for
# the removals (REMOVAL).
WRITER_HEADERS = ("frame/outputfiles.h", "component_file/dosfile.h")
REMOVAL = re.compile(r"(?:\w+::)*(?:delete|remove)[A-Z]")
# What a comment says that a false or a true means: "false when ...", "false
# (the user was told) if ...", "true once ...", "False stops ...", "Returns
# true ...".
MEANING = re.compile(r"\b(?:[Ff]alse|[Tt]rue)\b(?:\s*\([^)]*\))?,?\s+"
                     r"(?:when|if|once|while|on|after|only|unless|below|for|stops|refuses)\b"
                     r"|\b[Rr]eturns\s+(?:true|false)\b")

NODISCARD = r"\[\[\s*nodiscard\s*(?:\([^)]*\))?\s*\]\]"
TYPE_DEFINITION = re.compile(r"(?m)^(?P<indent>[ \t]*)(?:template\s*<[^;{}]*>\s*)?"
                             r"(?P<kind>enum\s+class|enum\s+struct|enum|struct|class)\s+"
                             r"(?P<attribute>" + NODISCARD + r"\s*)?(?P<name>\w+)\s*(?::[^;{}()]*)?\{")
# A function's declaration beginning on its line: attributes and specifiers,
# the return type, the name and "(".
FUNCTION = re.compile(r"(?m)^[ \t]*(?P<attributes>(?:" + NODISCARD + r"\s*)*)"
                      r"(?:(?:static|virtual|inline|constexpr|friend|explicit)\s+)*"
                      r"(?P<attributes2>(?:" + NODISCARD + r"\s*)*)"
                      r"(?P<type>(?:const\s+)?[\w:]+(?:\s*<[^;(){}]*>)?(?:\s*[&*])?)\s+[&*]?\s*"
                      r"(?P<name>[~\w:]+)\s*\(")


# The member by which a type tells whether what it holds may be used.
REFUSING_MEMBERS = re.compile(r"\bbool\s+ok\s*\(\s*\)\s*const\b")


def body_of(code, brace):
    depth = 0
    for i in range(brace, len(code)):
        depth += {"{": 1, "}": -1}.get(code[i], 0)
        if depth == 0:
            return code[brace:i]
    return code[brace:]


def is_result_type(name, nested, body=""):
    if REFUSING_MEMBERS.search(body):
        return True
    for word in RESULT_WORDS:
        if name.endswith(word) and (len(name) > len(word) or nested):
            return True
    return False


def result_types(files):
    """{name: (file, line, has nodiscard)} of the result and status types."""
    types = {}
    for rel, code in files.items():
        for m in TYPE_DEFINITION.finditer(code):
            if is_result_type(m.group("name"), bool(m.group("indent")), body_of(code, m.end() - 1)):
                line = code.count("\n", 0, m.start()) + 1
                types[m.group("name")] = (rel, line, bool(m.group("attribute")))
    return types


def returns_value(kind, name):
    """Whether a declaration read as "kind name(" returns a value: not void,
    not a reference or a pointer, not a constructor or destructor."""
    if kind in ("void", "virtual", "explicit", "inline", "static", "constexpr") or kind.endswith(":"):
        return False
    return not name.startswith("~") and not kind.endswith(("&", "*"))


def carries_nodiscard(code, m):
    """Whether the function declared at m carries [[nodiscard]]: among its
    attributes, or alone on the line before."""
    if re.search(NODISCARD, m.group("attributes") + m.group("attributes2")):
        return True
    before = code[:m.start()].rstrip().rsplit("\n", 1)[-1]
    return bool(re.fullmatch(r"\s*" + NODISCARD + r"\s*", before))


def comment_above(text, start):
    """The // comment lines right above the line that begins at start, as one text."""
    lines = text[:start].split("\n")[:-1]
    comment = []
    while lines and lines[-1].strip().startswith("//"):
        comment.insert(0, lines.pop().strip()[2:].strip())
    return " ".join(comment)


def offences_of(texts):
    """The offences of the headers: {rel: text}."""
    files = {rel: blank(text) for rel, text in texts.items()}
    offences = []
    types = result_types(files)
    for name, (rel, line, attributed) in sorted(types.items()):
        if not attributed:
            offences.append("%s:%d: the result type %s is not [[nodiscard]]" % (rel, line, name))
    durable = [rel for rel in files if any(fnmatch.fnmatch(rel, pattern) for pattern in DURABLE_HEADERS)]
    writers = [rel for rel in files if rel in WRITER_HEADERS]
    for rel, code in sorted(files.items()):
        for m in FUNCTION.finditer(code):
            kind = re.sub(r"\s+", "", m.group("type"))
            line = code.count("\n", 0, m.start()) + 1
            if m.group("name") in ("operator", "return") or carries_nodiscard(code, m):
                continue
            optional = re.fullmatch(r"(?:const)?(?:std::)?optional<(?:const)?(?:\w+::)*(\w+)>", kind)
            if optional and optional.group(1) in types:
                offences.append("%s:%d: %s returns a result (%s) without [[nodiscard]]"
                                % (rel, line, m.group("name"), m.group("type").strip()))
            elif rel in durable and returns_value(kind, m.group("name")):
                offences.append("%s:%d: %s returns a value (%s) without [[nodiscard]]"
                                % (rel, line, m.group("name"), m.group("type").strip()))
            elif kind != "bool" or (rel in writers and REMOVAL.match(m.group("name"))):
                continue
            elif rel in writers:
                offences.append("%s:%d: %s of a writer returns bool without [[nodiscard]]"
                                % (rel, line, m.group("name")))
            elif MEANING.search(comment_above(texts[rel], m.start())):
                offences.append("%s:%d: %s returns a bool whose false or true means something, without [[nodiscard]]"
                                % (rel, line, m.group("name")))
    return offences


def headers(src):
    files = {}
    for root, _, names in os.walk(src):
        for name in sorted(names):
            if name.endswith(".h"):
                path = os.path.join(root, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    files[os.path.relpath(path, src).replace(os.sep, "/")] = f.read()
    return files


# The self-test: (what, file, text, the offences wanted in that file).
PLANTED = [
    ("a result struct", "frame/a.h", "struct SaveResult {\n    bool ok = false;\n};\n",
     ["frame/a.h:1: the result type SaveResult is not [[nodiscard]]"]),
    ("a status enum", "frame/a.h", "enum class LoadStatus { Done, Failed };\n",
     ["frame/a.h:1: the result type LoadStatus is not [[nodiscard]]"]),
    ("an outcome with a base", "frame/a.h", "struct MoveOutcome : Base {\n};\n",
     ["frame/a.h:1: the result type MoveOutcome is not [[nodiscard]]"]),
    ("a value that tells its refusal", "frame/a.h",
     "struct CheckedRate {\n    double value;\n    QString refusal;\n    bool ok() const { return true; }\n};\n",
     ["frame/a.h:1: the result type CheckedRate is not [[nodiscard]]"]),
    ("the end of a swap", "startup/x.h", "enum class SwapEnd { Placed, Failed };\n",
     ["startup/x.h:1: the result type SwapEnd is not [[nodiscard]]"]),
    ("a nested found", "editor/s.h", "class Session {\n    struct Found {\n        int result = 0;\n    };\n};\n",
     ["editor/s.h:2: the result type Found is not [[nodiscard]]"]),
    ("a result in an optional", "editor/s.h",
     "struct [[nodiscard]] Refusal2Refusal {};\nstd::optional<Refusal2Refusal> check(int row) const;\n",
     ["editor/s.h:2: check returns a result (std::optional<Refusal2Refusal>) without [[nodiscard]]"]),
    ("a bool of the durable layer", "frame/durablefile.h", "bool renameRaw(const QString& a, const QString& b);\n",
     ["frame/durablefile.h:1: renameRaw returns a value (bool) without [[nodiscard]]"]),
    ("a virtual bool of the durable layer", "frame/durablefile.h",
     "class DiskFlush {\n    virtual bool flushFile(int fd) = 0;\n};\n",
     ["frame/durablefile.h:2: flushFile returns a value (bool) without [[nodiscard]]"]),
    ("a bool of the job-file code", "startup/jobfileswap.h",
     "bool addLateLines(const QString& f, QString* error);\n",
     ["startup/jobfileswap.h:1: addLateLines returns a value (bool) without [[nodiscard]]"]),
    ("the reason a job file is refused", "startup/jobfile.h",
     "QString jobFileProblem(const QString& f, int fd);\n",
     ["startup/jobfile.h:1: jobFileProblem returns a value (QString) without [[nodiscard]]"]),
    ("a file set aside", "startup/jobfilestate.h", "KeptFile setAside(const QString& f);\n",
     ["startup/jobfilestate.h:1: setAside returns a value (KeptFile) without [[nodiscard]]"]),
    ("what a lock claim says", "startup/batchlock.h", "class BatchLock {\npublic:\n    QString claim(const QString& s);\n};\n",
     ["startup/batchlock.h:3: claim returns a value (QString) without [[nodiscard]]"]),
    ("a bool of a writer", "frame/outputfiles.h", "bool appendToFile(const QString& f, const QByteArray& b);\n",
     ["frame/outputfiles.h:1: appendToFile of a writer returns bool without [[nodiscard]]"]),
    ("the bools of a writer's class", "component_file/dosfile.h",
     "class CheckedFile {\npublic:\n    bool openNew() { return open(); }\n    bool failed() const;\n"
     "private:\n    bool open(OpenMode mode) override;\n};\n",
     ["component_file/dosfile.h:3: openNew of a writer returns bool without [[nodiscard]]",
      "component_file/dosfile.h:4: failed of a writer returns bool without [[nodiscard]]",
      "component_file/dosfile.h:6: open of a writer returns bool without [[nodiscard]]"]),
    ("bools whose false or true means something", "frame/a.h",
     "// Reads the file; false when it cannot be read.\nbool readAll(const QString& f);\n"
     "class Grid {\n    // Returns true when the key was consumed.\n    virtual bool keyDown(int key);\n"
     "    // Loads the settings. False (the user was told which file)\n    // if the top page is damaged.\n"
     "    static bool load();\n    // One record. False stops the run.\n    bool step() const;\n};\n",
     ["frame/a.h:2: readAll returns a bool whose false or true means something, without [[nodiscard]]",
      "frame/a.h:5: keyDown returns a bool whose false or true means something, without [[nodiscard]]",
      "frame/a.h:8: load returns a bool whose false or true means something, without [[nodiscard]]",
      "frame/a.h:10: step returns a bool whose false or true means something, without [[nodiscard]]"]),
    # Look-alikes: each passes.
    ("bools that answer a question or say nothing of their false", "frame/a.h",
     "// Whether the row is marked deleted.\nbool deleted() const;\n// Reads the file; false when it cannot be read.\n"
     "\nbool readLater(const QString& f);\n// The ini value \"True\" or a number is on.\nbool resbs2proOn();\n"
     "// False when nothing was written.\n[[nodiscard]] bool save();\n"
     "// False when nothing was written.\nint countWritten();\n", []),
    ("the removals and the values of a writer", "frame/outputfiles.h",
     "bool deleteFile(const QString& f);\nbool removeFile(const QString& f);\nQString systemError(int code);\n"
     "qint64 fileSize(const QString& f);\nvoid closeWorkFile(CheckedFile& file);\n"
     "[[nodiscard]] bool writeInPlace(const QString& f, const QByteArray& b);\n", []),
    ("attributed", "frame/durablefile.h",
     "[[nodiscard]] bool removeRaw(const QString& f);\n[[nodiscard]]\nbool flushFolderRaw(const QString& f);\n"
     "struct [[nodiscard]] SaveResult {};\nenum class [[nodiscard]] LoadStatus { Done };\n"
     "[[nodiscard]] std::optional<SaveResult> find();\nclass Flush {\n    [[nodiscard]] virtual bool flushFile(int) = 0;\n"
     "    [[nodiscard]] bool flushFileSystem(const QString&) override { return true; }\n};\n", []),
    ("fields, and bools elsewhere", "startup/jobfile.h",
     "struct JobFileForm {\n    bool utf8 = false;\n    bool bom;\n};\n", []),
    ("references, pointers, constructors and void", "frame/durablefile.h",
     "DiskFlush& diskFlush();\nDiskFlush* setDiskFlush(DiskFlush* p);\nclass WriterMark {\npublic:\n"
     "    WriterMark() = default;\n    ~WriterMark() { release(); }\n    void release();\n"
     "    const QString& heldSwitch() const;\n};\n", []),
    ("a bool of another header", "frame/paths.h", "bool exists(const QString& f);\n", []),
    ("the answer of a question", "frame/interaction.h", "struct Answer {\n    bool cancelled = false;\n};\n", []),
    ("a type that reports nothing", "frame/a.h",
     "struct RunValues {};\nclass Endpoint {};\nclass CheckedFile {\n    bool open();\n};\n"
     "struct ZeroRateRow {\n    QString refusal;\n};\n", []),
    ("a declaration without a body", "frame/a.h", "struct SaveResult;\n", []),
]


def self_test():
    failures = []
    for what, rel, text, wanted in PLANTED:
        got = offences_of({rel: text})
        if got != wanted:
            failures.append("%s: found %s, wanted %s" % (what, got, wanted))
    # A comment names no type.
    if offences_of({"frame/a.h": "// struct SaveResult {\n"}):
        failures.append("a comment was read as a declaration")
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
    files = headers(args.src)
    offences = offences_of(files)
    for line in offences:
        print(line)
    types = result_types({rel: blank(text) for rel, text in files.items()})
    print("%d result types found (%s), %d offences" % (len(types), ", ".join(sorted(types)), len(offences)))
    return 1 if offences else 0


if __name__ == "__main__":
    sys.exit(main())
