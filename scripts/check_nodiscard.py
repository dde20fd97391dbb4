#!/usr/bin/env python3
"""Checks that the program's result types cannot be dropped unread.

Each type or function below is compiled with its value used and with it thrown
away: the compiler must warn on every line that throws a value away and on no
other. A type or function that loses its [[nodiscard]] fails the check.

Usage: check_nodiscard.py --compiler CXX --src DIR [--qt-headers DIR;DIR... (or |)]
"""
import argparse
import os
import subprocess
import sys
import tempfile

# (header below src/, declaration of a function returning the result,
#  statement that uses it, statement that drops it)
CASES = [
    ("frame/stepresult.h", "StepResult f();", "return f() == StepResult::Done;", "f();"),
    ("frame/valuecheck.h", "CheckedValue f();", "return f().ok();", "f();"),
    ("frame/outputfiles.h", "ReservedName& f();", "return f().take(QString());", "f().take(QString());"),
    ("frame/outputfiles.h", "OutputFile& f();", "return f().commit();", "f().commit();"),
    ("frame/outputfiles.h", "OutputFile& f();", "return f().write(QByteArray());", "f().write(QByteArray());"),
    ("frame/outputfiles.h", "CheckedFile& f();", "return f().finish();", "f().finish();"),
    ("frame/outputfiles.h", "CheckedFile& f();", "return f().openNew();", "f().openNew();"),
    ("frame/outputfiles.h", "bool f();", "return appendToFile(QString(), QByteArray());",
     "appendToFile(QString(), QByteArray());"),
    ("frame/outputfiles.h", "bool f();", "return writeInPlace(QString(), QByteArray());",
     "writeInPlace(QString(), QByteArray());"),
    ("component_file/dosfile.h", "bool f();", "return writeFileDirect(QString(), QByteArray());",
     "writeFileDirect(QString(), QByteArray());"),
    ("frame/errptnr.h", "ErrPtnr::ProtocolWrite f();", "return f().fallback;", "f();"),
    # The durable file layer and the job file's rule: a rename, an exchange,
    # a file set aside, a round of the job file, what a start judged.
    ("frame/durablefile.h", "bool f();", "return exchangeRaw(QString(), QString());",
     "exchangeRaw(QString(), QString());"),
    ("frame/durablefile.h", "bool f();", "return renameNoReplaceRaw(QString(), QString());",
     "renameNoReplaceRaw(QString(), QString());"),
    ("frame/durablefile.h", "bool f();", "return keepVisibly(QString(), QString()).isEmpty();",
     "keepVisibly(QString(), QString());"),
    ("frame/durablefile.h", "bool f();", "return crashpoint::proceed();", "crashpoint::proceed();"),
    ("frame/outputfiles.h", "bool f();", "return probeNoReplaceRename(QString()).works;",
     "probeNoReplaceRename(QString());"),
    ("startup/jobfileswap.h", "bool f();",
     "return placeRound(QString(), RunTag(), 1, QByteArray(), CheckedJobFile(), 0).end == SwapEnd::Placed;",
     "placeRound(QString(), RunTag(), 1, QByteArray(), CheckedJobFile(), 0);"),
    ("startup/jobfileswap.h", "bool f();", "return tidyJobFileLeftovers(QString(), {}, QString()).kept.isEmpty();",
     "tidyJobFileLeftovers(QString(), {}, QString());"),
    ("startup/jobfile.h", "bool f();",
     "return keepJobLines(QString(), QByteArray(), {}, JobFileForm()).removed;",
     "keepJobLines(QString(), QByteArray(), {}, JobFileForm());"),
    ("startup/batchlock.h", "BatchLock& f();", "return f().claim(QString()).isEmpty();", "f().claim(QString());"),
    ("report/druckqslprog.h", "ReportResult f();", "return f() == ReportResult::Written;", "f();"),
    ("report/fehlpos.h", "ErrorListAnswer f();", "return f() == ErrorListAnswer::GoOn;", "f();"),
    ("prediction/execqsl.h", "PassesResult f();", "return f().mainPathDropped;", "f();"),
    ("printing/pageinterpreter.h", "PrintOutcome f();", "return f() == PrintOutcome::Printed;", "f();"),
    ("qlist/qldb.h", "SuchLnResult f();", "return f().found.isEmpty();", "f();"),
    ("dialogue/chapterfile.h", "ChapterStatus f();", "return f() == ChapterStatus::Found;", "f();"),
    ("component_file/btstore.h", "StoreOutcome f();", "return f().stored();", "f();"),
    # The parts of the editors: what an open found, whether a record was
    # stored, a key consumed, a save refused, the item or the line chosen.
    ("component_editor/btrecordsession.h", "BtRecordSession& f();", "return f().open(0, QString()).found;",
     "f().open(0, QString());"),
    ("component_editor/btrecordsession.h", "BtRecordSession& f();", "return f().openBlock(QString(), 0) > 0;",
     "f().openBlock(QString(), 0);"),
    ("component_editor/btrecordsession.h", "BtRecordSession& f();", "return f().back();", "f().back();"),
    ("component_editor/btrecordsession.h", "BtRecordSession& f();",
     "return f().store(QString(), QString()) == StoreResult::Stored;", "f().store(QString(), QString());"),
    ("component_editor/btrecordsession.h", "BtRecordSession& f();",
     "return f().storeAddedDesignation(QString()) == StoreResult::Stored;",
     "f().storeAddedDesignation(QString());"),
    ("component_editor/btresultlist.h", "const BtResultList& f();", "return f().searchReady({});",
     "f().searchReady({});"),
    ("component_editor/btresultlist.h", "BtResultList& f();", "return f().BEGrid_KeyDown(0, 0, {});",
     "f().BEGrid_KeyDown(0, 0, {});"),
    ("component_editor/btparampopup.h", "const BtParamPopup& f();",
     "return f().chosen(Answer()).command.isEmpty();", "f().chosen(Answer());"),
    ("qlist_ui/qsleditsession.h", "QslEditSession& f();", "return f().open(QString()).isEmpty();",
     "f().open(QString());"),
    ("qlist_ui/qsleditsession.h", "const QslEditSession& f(); QslEditGrid& g();",
     "return f().check(g()).has_value();", "f().check(g());"),
    ("qlist_ui/qslparampopup.h", "bool f();", "return QslParamPopup::open(QString(), 0, {}).has_value();",
     "QslParamPopup::open(QString(), 0, {});"),
    ("qlist_ui/qslparampopup.h", "const QslParamPopup& f();", "return f().lineWith(QString()).isEmpty();",
     "f().lineWith(QString());"),
]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--compiler", required=True)
    parser.add_argument("--src", required=True)
    parser.add_argument("--qt-headers", default="")
    args = parser.parse_args()

    # One file: every header, then per type a function that uses the result and
    # one that drops it. The compiler must warn on each dropping line and on no
    # other.
    lines = ['#include "%s"' % header for header, _, _, _ in CASES]
    drop_lines = {}
    for i, (header, decl, use, drop) in enumerate(CASES):
        lines.append("namespace c%d {" % i)
        lines.append(decl)
        lines.append("bool used() { %s }" % use)
        lines.append("void dropped() { %s }" % drop)
        drop_lines[len(lines)] = header
        lines.append("}")
    with tempfile.NamedTemporaryFile("w", suffix=".cpp", delete=False) as f:
        f.write("\n".join(lines) + "\n")
        path = f.name
    try:
        cmd = [args.compiler, "-std=c++20", "-fPIC", "-fsyntax-only", "-Wunused-result", "-I", args.src]
        for d in (args.qt_headers or "").replace("|", ";").split(";"):
            if d:
                cmd += ["-I", d]
        cmd.append(path)
        r = subprocess.run(cmd, capture_output=True, text=True)
    finally:
        os.unlink(path)
    if r.returncode != 0:
        print("the check does not compile:\n" + r.stderr)
        return 1
    warned = set()
    prefix = os.path.basename(path) + ":"
    for line in r.stderr.splitlines():
        name = os.path.basename(line.split(":", 1)[0]) + ":"
        if name == prefix and ("nodiscard" in line or "unused-result" in line or "ignoring return value" in line):
            warned.add(int(line.split(":")[1]))
    failures = ["%s: a dropped result is accepted" % h for n, h in sorted(drop_lines.items()) if n not in warned]
    failures += ["line %d: a used result is warned about" % n for n in sorted(warned - set(drop_lines))]
    for f in failures:
        print(f)
    print("%d result types checked, %d failures" % (len(CASES), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
