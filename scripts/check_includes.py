#!/usr/bin/env python3
"""Checks the include graph of src/ against the program's layering.

Fails (exit 1) when
  - a file includes a header of a folder that its own folder may not use
    (ALLOWED below; every folder may use frame/, app/ may use everything),
  - a logic file (not frm*/qt*, not app/) includes a widget or print-support
    header, either Qt's own (<QWidget>, <QtWidgets/...>, <QPrinter>, ...) or one
    of the program's windows (a frm*/qt* header),
  - the modules include each other in a circle: a module is x.h with x.cpp
    and with every other .cpp that defines what x.h declares (a member of a
    class that x.h defines, "X::f(...) {", or a function that x.h declares and
    the .cpp includes x.h for, as a .cpp without a header of its own does);
    module x uses module y when one of its files includes y.h (a file that
    defines the declarations of both x.h and y.h includes each to define it:
    that makes no arrow between them); no module may reach itself that way,
    directly (a pair) or through others,
  - an exemption below no longer matches any include or circle, so the lists
    stay honest.

Every include of a header of src/ counts, wherever it stands among the
others, however it is written: quoted or in angle brackets (the build finds
src/ headers both ways), with "./" or "../" in its path, or without its folder
(found beside the including file, as the compiler finds it). Each must be
written as the program writes all of them, quoted with its folder
("report/sylk.h"), or the check fails and names the spelling to use; a name
without its folder that no file beside the including one has, but another
folder does, fails too (it names a header the check cannot place). An include
through a macro (#include HEADER) fails: the check cannot follow it. The
definitions are read from the code with comments, literals and preprocessor
lines blanked: a function body at namespace scope, outside an anonymous
namespace and not static, is a definition another file can reach.

Usage: check_includes.py [--src DIR] [--qt-headers DIR] | --self-test
"""
import argparse
import os
import posixpath
import re
import sys
import tempfile

from check_raw_writes import strip_comments_and_strings

# Who may include whom: the folders below src/ and the folders each may use
# besides itself and frame/.
ALLOWED = {
    "frame": set(),
    "workbook": set(),
    "position_line": set(),
    "listing": set(),
    "dialogue": {"listing"},
    "calculation": set(),
    "component_file": set(),
    "printing": set(),
    "resources": set(),
    "qlist": {"component_file", "dialogue", "printing", "workbook", "position_line"},
    "report": {"qlist", "calculation", "printing", "position_line", "listing"},
    "component_entry": {"dialogue", "calculation", "component_file", "position_line", "listing"},
    "prediction": {"calculation", "qlist", "component_file", "report", "printing", "dialogue", "component_entry",
                   "workbook", "position_line", "listing"},
    "component_editor": {"component_file", "component_entry", "prediction", "dialogue", "printing", "workbook"},
    "qlist_ui": {"qlist", "prediction", "component_entry", "dialogue", "printing", "position_line"},
    "main_window": set(),
    # The start-up and the batch runner: they reach the folders above through
    # the program's links (StartProcedures).
    "startup": set(),
}
ROOT = "app"  # the composition root uses every folder
FOLDERS = set(ALLOWED) | {ROOT}

# Arrows against the layering that stay for now: (including file below src/,
# included folder) -> why. Each entry must still match an include.
EXEMPT = {
}

# Circles of modules that stay for now: the set of modules of the circle (as
# the check finds it: every module that reaches the others and is reached by
# them) -> why. Each entry must still be a circle, with exactly these modules.
CYCLE_EXEMPT = {
}

# Qt's widget and print-support modules: a logic file includes none of their
# headers. Used when the Qt header directory is not at hand.
QT_WINDOW_MODULES = ("QtWidgets", "QtPrintSupport")
QT_WINDOW_FALLBACK = {
    "QWidget", "QDialog", "QMainWindow", "QMessageBox", "QFileDialog", "QApplication",
    "QPrinter", "QPrintDialog", "QPrintPreviewWidget", "QPrintPreviewDialog", "QPageSetupDialog",
    "QLabel", "QPushButton", "QLineEdit", "QComboBox", "QListWidget", "QTableWidget", "QTreeWidget",
    "QLayout", "QVBoxLayout", "QHBoxLayout", "QGridLayout", "QMenu", "QMenuBar", "QAction",
    "QStatusBar", "QScrollArea", "QTextEdit", "QPlainTextEdit", "QSpinBox", "QCheckBox",
    "QRadioButton", "QGroupBox", "QProgressBar", "QSplitter", "QStackedWidget", "QTabWidget",
    "QToolBar", "QPrinterInfo",
}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
# An include whose header a macro names: #include HEADER, #include PATH(x).
MACRO_INCLUDE = re.compile(r'^\s*#\s*include\s*(?![<"\s])(\S.*?)\s*(?://.*|/\*.*)?$')


# What a file defines and declares, read from its code with comments, literals
# and preprocessor lines blanked.
PREPROCESSOR = re.compile(r"(?m)^[ \t]*#(?:[^\n]*\\\n)*[^\n]*")
CLASS_HEAD = re.compile(r"\b(?:class|struct|union)\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)\s*(?:final\s*)?(?::[^;{}()]*)?$")
NAMED_NAMESPACE = re.compile(r"\bnamespace\s+[\w:]+\s*$")
# The qualified name of a function in its head: "A::B::f(", "A::~A(", "A::operator==(".
FUNCTION_NAME = re.compile(r"((?:\w+\s*::\s*)*)(~?\w+|operator\s*(?:\(\)|[^\s(]+))\s*\(")


def code_of(text):
    code = strip_comments_and_strings(text)
    return PREPROCESSOR.sub(lambda m: re.sub(r"[^\n]", " ", m.group()), code)


def function_name(statement):
    """(qualifiers, name) of the function whose head the statement is, or None."""
    m = FUNCTION_NAME.search(statement)
    if not m or "=" in statement[:m.start()]:
        return None  # no call at all, or a variable with its initialiser
    return [q.strip() for q in m.group(1).split("::") if q.strip()], m.group(2)


def outline(text):
    """What a file's code holds: the classes it defines (at any depth), the
    functions it declares and those it defines at namespace scope, outside
    an anonymous namespace and not static (what another file can reach)."""
    code = code_of(text)
    classes, declared, defined = set(), set(), []
    scopes = []  # "namespace", "hidden" (anonymous), "class" or "block"
    start = 0
    for i, c in enumerate(code):
        if c not in "{};":
            continue
        statement = code[start:i]
        start = i + 1
        reachable = all(k == "namespace" for k in scopes)
        if c == "}":
            if scopes:
                scopes.pop()
            continue
        function = function_name(statement) if reachable and not re.search(r"\bstatic\b", statement) else None
        if c == ";":
            if function:
                declared.add(function[1])
            continue
        if re.search(r"\bnamespace\b", statement):
            scopes.append("namespace" if NAMED_NAMESPACE.search(statement) else "hidden")
        elif re.search(r"\bextern\s*$", statement):
            scopes.append("namespace")
        elif CLASS_HEAD.search(statement) and not re.search(r"\benum\b", statement):
            classes.add(CLASS_HEAD.search(statement).group(1))
            scopes.append("class")
        else:
            if function:
                defined.append(function)
            scopes.append("block")
    return classes, declared, defined


def owners_of(rel, defined, own_classes, includes, outlines):
    """The headers besides its own whose declarations the source file rel
    defines: members of their classes, or functions they declare."""
    own = module_of(rel) + ".h"
    found = set()
    for qualifiers, name in defined:
        known = lambda q: q in own_classes or any(q in classes for classes, _, _ in outlines.values())
        klass = next((q for q in qualifiers if known(q)), None)
        if klass in own_classes:
            continue
        if klass is not None:
            headers = {h for h, (classes, _, _) in outlines.items() if klass in classes}
        else:
            headers = {h for h in includes if h in outlines and name in outlines[h][1]}
        if own in headers:
            continue
        # A class that several headers define: the ones the file includes.
        found |= (headers & includes) or headers
    return found


def is_window_file(name):
    base = os.path.basename(name)
    return base.startswith("frm") or base.startswith("qt")


def qt_window_headers(qt_dirs):
    names = set()
    for qt_dir, module in ((d, m) for d in (qt_dirs or "").split(";") if d for m in QT_WINDOW_MODULES):
        path = os.path.join(qt_dir, module)
        if os.path.isdir(path):
            names.update(n for n in os.listdir(path) if n.startswith("Q") and "." not in n)
    # QAction moved to QtGui in Qt 6: a logic file may use it.
    names.discard("QAction")
    return names or (QT_WINDOW_FALLBACK - {"QAction"})


def module_of(rel):
    """The module of a file below src/: its path without the extension."""
    return os.path.splitext(rel)[0]


def strongly_connected(modules, edges):
    """The strongly connected components of the graph with more than one
    module, each a sorted list, in the order of their first module."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = 0
    for root in sorted(modules):
        if root in index:
            continue
        # Tarjan's algorithm without recursion: (module, its successors left).
        work = [(root, iter(sorted(edges.get(root, ()))))]
        index[root] = low[root] = counter
        counter += 1
        stack.append(root)
        on_stack.add(root)
        while work:
            v, successors = work[-1]
            advanced = False
            for w in successors:
                if w not in index:
                    index[w] = low[w] = counter
                    counter += 1
                    stack.append(w)
                    on_stack.add(w)
                    work.append((w, iter(sorted(edges.get(w, ())))))
                    advanced = True
                    break
                if w in on_stack:
                    low[v] = min(low[v], index[w])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[v])
            if low[v] == index[v]:
                component = []
                while True:
                    w = stack.pop()
                    on_stack.discard(w)
                    component.append(w)
                    if w == v:
                        break
                if len(component) > 1:
                    found.append(sorted(component))
    return sorted(found)


def circle_through(start, members, edges):
    """The shortest path of includes from start back to start within members."""
    previous = {}
    queue = [start]
    for v in queue:
        for w in sorted(edges.get(v, ())):
            if w not in members:
                continue
            if w == start:
                path = [v]
                while path[-1] != start:
                    path.append(previous[path[-1]])
                return list(reversed(path)) + [start]
            if w not in previous:
                previous[w] = v
                queue.append(w)
    return [start]


def cycle_violations(modules, edges, arrow_at, cycle_exempt):
    """Returns (violations, the cycle exemptions that matched)."""
    violations = []
    used = set()
    for component in strongly_connected(modules, edges):
        key = frozenset(component)
        if key in cycle_exempt:
            used.add(key)
            continue
        path = circle_through(component[0], key, edges)
        arrows = ", ".join(f"{a} -> {b} ({arrow_at[(a, b)]})" for a, b in zip(path, path[1:]))
        violations.append(f"modules include each other in a circle: {', '.join(component)}; for one: {arrows}")
    return violations, used


def read_tree(src):
    """Every source file below src/: rel -> (its folder, its lines)."""
    tree = {}
    for folder in sorted(os.listdir(src)):
        top = os.path.join(src, folder)
        if not os.path.isdir(top):
            continue
        for dirpath, _, files in os.walk(top):
            for name in sorted(files):
                if name.endswith((".h", ".cpp")):
                    path = os.path.join(dirpath, name)
                    with open(path, encoding="utf-8", errors="replace") as f:
                        tree[os.path.relpath(path, src).replace(os.sep, "/")] = (folder, f.read().splitlines(True))
    return tree


def resolve(rel, bracket, header, names):
    """The file below src/ (as "folder/name.h") that an include of the file
    rel names, as the compiler finds it with src/ on its include path: a
    quoted name beside the including file first, then below src/; a name in
    angle brackets below src/. None for a header from elsewhere."""
    candidates = [posixpath.join(posixpath.dirname(rel), header)] if bracket == '"' else []
    for candidate in candidates + [header]:
        path = posixpath.normpath(candidate)
        if path in names:
            return path
    # A header of a folder of src/ that is not there (yet): still an arrow.
    path = posixpath.normpath(header)
    return path if "/" in path and path.split("/")[0] in FOLDERS else None


def src_includes(rel, lines, names):
    """(line number, header below src/) of every include of the file rel that
    names a header of src/, however it is written."""
    found = []
    for number, line in enumerate(lines, 1):
        m = INCLUDE.match(line)
        if m:
            target = resolve(rel, m.group(1), m.group(2), names)
            if target:
                found.append((number, target))
    return found


def spelling_violations(rel, lines, names, basenames):
    """Includes of src/ headers not written as "folder/name.h", names without
    their folder that only another folder has, and includes through a macro."""
    violations = []
    for number, line in enumerate(lines, 1):
        where = f"{rel}:{number}: "
        macro = MACRO_INCLUDE.match(line)
        if macro:
            violations.append(where + f"include through a macro ({macro.group(1)}): the check cannot follow it;"
                                      " write the header's path")
            continue
        m = INCLUDE.match(line)
        if not m:
            continue
        bracket, header = m.groups()
        target = resolve(rel, bracket, header, names)
        if target and (bracket != '"' or header != target):
            violations.append(where + f'include of {bracket}{header}{">" if bracket == "<" else bracket}:'
                                      f' write it as "{target}"')
        elif not target and bracket == '"' and "/" not in header and header in basenames:
            violations.append(where + f'include of "{header}" without its folder: '
                                      f'{" or ".join(sorted(basenames[header]))}?')
    return violations


def modules_of_files(tree):
    """rel -> the modules the file belongs to: its own, and for a source file
    the modules of the headers whose declarations it defines."""
    outlines = {rel: outline("".join(lines)) for rel, (_, lines) in tree.items()}
    headers = {rel: o for rel, o in outlines.items() if rel.endswith(".h")}
    result = {}
    for rel, (_, lines) in tree.items():
        result[rel] = {module_of(rel)}
        if rel.endswith(".cpp"):
            classes, _, defined = outlines[rel]
            includes = {h for _, h in src_includes(rel, lines, tree)}
            result[rel] |= {module_of(h) for h in owners_of(rel, defined, classes, includes, headers)}
    return result


def layering_violations(rel, folder, lines, names, window_headers, exempt, used):
    """The includes of one file against the layering and the window rule."""
    violations = []
    logic = folder != ROOT and not is_window_file(rel)
    for number, line in enumerate(lines, 1):
        m = INCLUDE.match(line)
        if not m:
            continue
        bracket, written = m.groups()
        where = f"{rel}:{number}: "
        header = resolve(rel, bracket, written, names)
        if header is None:
            if bracket == "<" and logic and (written.split("/")[0] in QT_WINDOW_MODULES or written in window_headers):
                violations.append(where + f"logic file includes the window header <{written}>")
            continue
        target = header.split("/")[0]
        if logic and is_window_file(header):
            violations.append(where + f'logic file includes the window header "{header}"')
        if target == folder or target == "frame" or folder == ROOT:
            continue
        if folder not in ALLOWED:
            violations.append(where + f"folder {folder}/ is not in the layering; add it to ALLOWED")
            continue
        if target in ALLOWED[folder]:
            continue
        if (rel, target) in exempt:
            used.add((rel, target))
            continue
        violations.append(where + f'{folder} -> {target} ("{header}") is not an allowed arrow')
    return violations


def check(src, qt_dirs, exempt=None, cycle_exempt=None):
    """Returns (violations, unused exemptions, unused cycle exemptions)."""
    exempt = EXEMPT if exempt is None else exempt
    cycle_exempt = CYCLE_EXEMPT if cycle_exempt is None else cycle_exempt
    window_headers = qt_window_headers(qt_dirs)
    tree = read_tree(src)
    belongs = modules_of_files(tree)
    modules = {module_of(rel) for rel in tree}
    violations = []
    used = set()
    edges = {}
    arrow_at = {}  # (module, module) -> the first file:line that makes the arrow
    basenames = {}
    for rel in tree:
        basenames.setdefault(posixpath.basename(rel), set()).add(rel)
    for rel, (folder, lines) in tree.items():
        violations += spelling_violations(rel, lines, tree, basenames)
        violations += layering_violations(rel, folder, lines, tree, window_headers, exempt, used)
        for number, header in src_includes(rel, lines, tree):
            # A file that defines the declarations of several headers includes
            # each of them to define it: no arrow between those modules.
            included = module_of(header)
            if included in belongs[rel]:
                continue
            for module in sorted(belongs[rel]):
                edges.setdefault(module, set()).add(included)
                arrow_at.setdefault((module, included), f"{rel}:{number}")
    # Only the modules of src/ count: an include of a header from elsewhere
    # makes no arrow between modules.
    edges = {m: {t for t in targets if t in modules} for m, targets in edges.items()}
    circles, used_cycles = cycle_violations(modules, edges, arrow_at, cycle_exempt)
    violations += circles
    unused = sorted(set(exempt) - used)
    unused_cycles = sorted(sorted(c) for c in set(cycle_exempt) - used_cycles)
    return violations, unused, unused_cycles


def report(violations, unused, unused_cycles):
    for v in violations:
        print("error: " + v)
    for rel, target in unused:
        print(f"error: the exemption {rel} -> {target} matches no include any more; remove it")
    for modules in unused_cycles:
        print(f"error: the circle exemption {', '.join(modules)} matches no circle any more; remove it")
    return 1 if violations or unused or unused_cycles else 0


def self_test():
    """Plants forbidden includes in a small tree and expects each to be found."""
    files = {
        "frame/clock.cpp": '#include "frame/program.h"\n#include "qlist/qslneu.h"\n',
        "dialogue/dia.cpp": '#include <QtWidgets/QWidget>\n#include <QString>\n',
        "report/sylk.cpp": '#include <QPrinter>\n#include "printing/printjob.h"\n#include "report/bewertung.h"\n',
        "qlist/qslneu.cpp": '#include "qlist/frmqslneu.h"\n#include "dialogue/dia.h"\n',
        "qlist/frmqslneu.cpp": '#include <QDialog>\n#include "qlist/frmqslneu.h"\n',
        "app/main.cpp": '#include "qlist/frmqslneu.h"\n#include <QApplication>\n',
        "calculation/mil.cpp": '  #  include "prediction/execqsl.h"\n',
        # A pair: each module's source includes the other's header.
        "component_file/btinh.cpp": '#include "component_file/btinh.h"\n#include "component_file/btdatei.h"\n',
        "component_file/btinh.h": "#pragma once\n",
        "component_file/btdatei.cpp": '#include "component_file/btdatei.h"\n#include "component_file/btinh.h"\n',
        "component_file/btdatei.h": "#pragma once\n",
        # Three modules in a circle, one arrow made by a header (no pair among them).
        "frame/paths.h": '#pragma once\n#include "frame/textlib.h"\n',
        "frame/paths.cpp": '#include "frame/paths.h"\n',
        "frame/textlib.cpp": '#include "frame/textlib.h"\n#include "frame/codepage.h"\n',
        "frame/codepage.cpp": '#include "frame/codepage.h"\n#include "frame/paths.h"\n',
        # A pair whose arrows stand after an angle include.
        "report/sylk.h": "#pragma once\n",
        "report/bewertung.h": "#pragma once\n",
        "report/bewertung.cpp": '#include "report/bewertung.h"\n#include <QString>\n#include "report/sylk.h"\n',
        # A circle closed by a file that defines a member of another module's
        # class, and one closed by a file without a header of its own that
        # defines the functions another header declares.
        "printing/device.h": "#pragma once\nstruct Font;\nclass Device {\npublic:\n"
                             "    virtual double width(const Font& f) const;\n};\n",
        "printing/device.cpp": '#include "printing/device.h"\n',
        "printing/job.h": '#pragma once\n#include "printing/device.h"\nstruct Job {\n    Device* device;\n};\n',
        "printing/measure.h": '#pragma once\n#include "printing/device.h"\n',
        "printing/measure.cpp": '#include "printing/measure.h"\n#include "printing/job.h"\n#include <QFont>\n\n'
                                "namespace {\nint local() { return 1; }\n} // namespace\n\n"
                                "double Device::width(const Font&) const\n{\n    return local();\n}\n",
        "calculation/mil.h": "#pragma once\nnamespace mil {\ndouble icRate(int pins);\n}\n",
        "calculation/milshared.h": '#pragma once\n#include "calculation/mil.h"\n',
        "calculation/milic.cpp": '#include "calculation/mil.h"\n#include "calculation/milshared.h"\n\n'
                                 "namespace mil {\ndouble icRate(int pins) { return pins; }\n}\n",
        # Definitions that close no circle: a class of the file's own that a
        # header elsewhere names too, functions of the file's own that a header
        # declares as well (in an anonymous namespace, static), and a file that
        # defines what two headers declare, including both.
        "component_entry/entry.h": "#pragma once\nstruct Entry {\n    int run();\n};\nint helper();\nint step();\n",
        "component_entry/dialog.h": '#pragma once\n#include "component_entry/entry.h"\n',
        "component_entry/steps.cpp": '#include "component_entry/dialog.h"\n#include "component_entry/entry.h"\n\n'
                                     "namespace {\nclass Entry {\npublic:\n"
                                     "    int run();\n};\nint helper() { return 0; }\n} // namespace\n\n"
                                     "int Entry::run() { return helper(); }\nstatic int step() { return 0; }\n",
        "frame/errptnr.h": "#pragma once\nvoid logError();\n",
        "frame/cleanup.h": "#pragma once\nvoid logCleanupError();\n",
        "frame/errptnr.cpp": '#include "frame/errptnr.h"\n#include "frame/cleanup.h"\n'
                             "void logError() {}\nvoid logCleanupError() {}\n",
        # Arrows that close no circle: a diamond, and modules that include
        # their own header.
        "report/druck.cpp": '#include "report/druck.h"\n#include "report/kopf.h"\n#include "report/fuss.h"\n',
        "report/kopf.cpp": '#include "report/kopf.h"\n#include "report/seite.h"\n',
        "report/fuss.cpp": '#include "report/fuss.h"\n#include "report/seite.h"\n',
        "report/seite.cpp": '#include "report/seite.h"\n',
        # A circle that an exemption names, and one whose exemption names too few.
        "workbook/xls.cpp": '#include "workbook/xlsx.h"\n',
        "workbook/xlsx.cpp": '#include "workbook/xls.h"\n',
        "listing/lst.cpp": '#include "listing/lsa.h"\n',
        "listing/lsa.cpp": '#include "listing/lsb.h"\n',
        "listing/lsb.cpp": '#include "listing/lst.h"\n',
        # Headers of src/ written otherwise: in angle brackets, through a
        # macro, with "./" in the path, and without their folder (one beside
        # the file, closing a circle, and one that only another folder has).
        "calculation/angle.cpp": "#include <report/sylk.h>\n",
        "calculation/macro.cpp": '#define HEADER "prediction/execqsl.h"\n#  include HEADER // the table\n',
        "workbook/dot.cpp": '#include "report/./sylk.h"\n',
        "position_line/pa.h": "#pragma once\n",
        "position_line/pb.h": "#pragma once\n",
        "position_line/pa.cpp": '#include "position_line/pa.h"\n#include "pb.h"\n',
        "position_line/pb.cpp": '#include "position_line/pb.h"\n#include "position_line/pa.h"\n',
        "dialogue/menu.cpp": '#include "sylk.h"\n',
    }
    cycle_exempt = {
        frozenset({"workbook/xls", "workbook/xlsx"}): "planted",
        frozenset({"listing/lsa", "listing/lst"}): "planted: the circle has a third module",
        frozenset({"position_line/a", "position_line/b"}): "planted: no such circle",
    }
    expected = [
        'calculation/mil.cpp:1: calculation -> prediction ("prediction/execqsl.h") is not an allowed arrow',
        "dialogue/dia.cpp:1: logic file includes the window header <QtWidgets/QWidget>",
        'frame/clock.cpp:2: frame -> qlist ("qlist/qslneu.h") is not an allowed arrow',
        "modules include each other in a circle: component_file/btdatei, component_file/btinh; for one: "
        "component_file/btdatei -> component_file/btinh (component_file/btdatei.cpp:2), "
        "component_file/btinh -> component_file/btdatei (component_file/btinh.cpp:2)",
        "modules include each other in a circle: frame/codepage, frame/paths, frame/textlib; for one: "
        "frame/codepage -> frame/paths (frame/codepage.cpp:2), frame/paths -> frame/textlib (frame/paths.h:2), "
        "frame/textlib -> frame/codepage (frame/textlib.cpp:2)",
        "modules include each other in a circle: printing/device, printing/job; for one: "
        "printing/device -> printing/job (printing/measure.cpp:2), printing/job -> printing/device (printing/job.h:2)",
        "modules include each other in a circle: calculation/mil, calculation/milshared; for one: "
        "calculation/mil -> calculation/milshared (calculation/milic.cpp:2), "
        "calculation/milshared -> calculation/mil (calculation/milshared.h:2)",
        "modules include each other in a circle: report/bewertung, report/sylk; for one: "
        "report/bewertung -> report/sylk (report/bewertung.cpp:3), report/sylk -> report/bewertung (report/sylk.cpp:3)",
        "modules include each other in a circle: listing/lsa, listing/lsb, listing/lst; for one: "
        "listing/lsa -> listing/lsb (listing/lsa.cpp:1), listing/lsb -> listing/lst (listing/lsb.cpp:1), "
        "listing/lst -> listing/lsa (listing/lst.cpp:1)",
        'qlist/qslneu.cpp:1: logic file includes the window header "qlist/frmqslneu.h"',
        "report/sylk.cpp:1: logic file includes the window header <QPrinter>",
        'calculation/angle.cpp:1: include of <report/sylk.h>: write it as "report/sylk.h"',
        'calculation/angle.cpp:1: calculation -> report ("report/sylk.h") is not an allowed arrow',
        "calculation/macro.cpp:2: include through a macro (HEADER): the check cannot follow it;"
        " write the header's path",
        'workbook/dot.cpp:1: include of "report/./sylk.h": write it as "report/sylk.h"',
        'workbook/dot.cpp:1: workbook -> report ("report/sylk.h") is not an allowed arrow',
        'position_line/pa.cpp:2: include of "pb.h": write it as "position_line/pb.h"',
        "modules include each other in a circle: position_line/pa, position_line/pb; for one: "
        "position_line/pa -> position_line/pb (position_line/pa.cpp:2), "
        "position_line/pb -> position_line/pa (position_line/pb.cpp:2)",
        'dialogue/menu.cpp:1: include of "sylk.h" without its folder: report/sylk.h?',
    ]
    expected_unused_cycles = [["listing/lsa", "listing/lst"], ["position_line/a", "position_line/b"]]
    with tempfile.TemporaryDirectory() as tmp:
        for rel, text in files.items():
            path = os.path.join(tmp, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
        violations, unused, unused_cycles = check(tmp, None, cycle_exempt=cycle_exempt)
    expected = sorted(expected)
    ok = (sorted(violations) == expected and len(unused) == len(EXEMPT)
          and unused_cycles == expected_unused_cycles)
    if not ok:
        print("self-test failed; found:")
        for v in sorted(violations):
            print("  " + v)
        print(f"  unused exemptions: {len(unused)} of {len(EXEMPT)}")
        print(f"  unused circle exemptions: {unused_cycles}")
    return 0 if ok else 1


def main():
    parser = argparse.ArgumentParser()
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--src", default=os.path.join(here, "..", "src"))
    parser.add_argument("--qt-headers", default="", help="Qt's include directories, ';'-separated (one holds QtWidgets/)")
    parser.add_argument("--self-test", action="store_true")
    args = parser.parse_args()
    if args.self_test:
        return self_test()
    return report(*check(os.path.normpath(args.src), args.qt_headers))


if __name__ == "__main__":
    sys.exit(main())
