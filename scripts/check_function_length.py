#!/usr/bin/env python3
"""Measures the length of every function in src/ and fails on one that is too long.

A function's length is counted from the first line of its declarator (the line
on which its return type or name begins) to the line of its closing brace, both
included, with every blank and comment line between them: the lines a reader
has to hold at once. Comments above the function are not counted. Lambdas and
local classes count towards the function that holds them; a lambda that no
function holds (given a name, handed to a call or put into a table at
namespace scope, in a member's initialiser) counts as a function of its own,
from the line of its capture list, and so does a function-like macro, from its
#define to the last line its backslashes continue. A function is a body
that follows a parameter list, with whatever qualifiers, noexcept, trailing
return type, attributes or macros stand between (AFTER_PARAMETERS below).

Fails (exit 1) when a function has more lines than --limit (80), or a source
file more than --file-limit (800), listing each: a file that long holds several
things and is split along what it does.

Usage: check_function_length.py [--src DIR] [--limit N] [--file-limit N] [--longest K] | --self-test
"""
import argparse
import os
import re
import sys
import tempfile


def blank_out(text):
    """The text with comments, literals and preprocessor lines blanked, newlines kept,
    so that braces and parentheses inside them are not counted."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c in " \t":
            out.append(c)
            i += 1
            continue
        if line_start and c == "#":
            while i < n and text[i] != "\n":
                if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
                    out.append(" \n")
                    i += 2
                    continue
                out.append(" ")
                i += 1
            continue
        line_start = False
        if c == "\n":
            out.append(c)
            i += 1
            line_start = True
            continue
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                out.append(" ")
                i += 1
            continue
        if text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
            continue
        raw = re.match(r'R"([^(\s]{0,16})\(', text[i:i + 20]) if c == "R" and (
            i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_") or text[i - 1] in "uUL8") else None
        if raw:
            end = ")" + raw.group(1) + '"'
            j = text.find(end, i + raw.end())
            j = n if j < 0 else j + len(end)
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
            continue
        if c in "\"'":
            # A quote between two digits separates digits (1'000'000).
            if c == "'" and i > 0 and text[i - 1].isdigit() and i + 1 < n and text[i + 1].isalnum():
                out.append(" ")
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j, n - 1)
            out.append(c + re.sub(r"[^\n]", " ", text[i + 1:j]) + c)
            i = j + 1
            continue
        out.append(c)
        i += 1
    return "".join(out)


SCOPE = re.compile(r"\b(namespace|class|struct|union|enum)\b|\bextern\s*\"")
ACCESS = re.compile(r"\b(public|private|protected|signals|slots|Q_SLOTS|Q_SIGNALS)\s*$")
# What may stand between a function's parameter list and its body: the
# qualifiers, noexcept with its condition, a trailing return type, a trailing
# requires clause (up to the body; one whose expression holds braces, such as
# "requires requires (T t) { t.x; }", is taken for the body and not measured),
# attributes ([[...]], __attribute__((...))) and macros in capitals with or
# without their arguments (Q_DECL_NOTHROW, Q_DECL_DEPRECATED_X("...")).
BALANCED = r"\((?:[^()]|\((?:[^()]|\([^()]*\))*\))*\)"
AFTER_PARAMETERS = re.compile(r"\)\s*(?:const|volatile|mutable|override|final|&&?|noexcept(?:\s*" + BALANCED + r")?"
                              r"|throw\s*\(\s*\)|\[\[[^\]]*\]\]|__attribute__\s*" + BALANCED +
                              r"|[A-Z_][A-Z0-9_]*\b(?:\s*" + BALANCED + r")?|->[^;{}]*|requires\b[^;{}]*|\s)*$")


def closing_brace(text, i):
    depth = 0
    for j in range(i, len(text)):
        if text[j] == "{":
            depth += 1
        elif text[j] == "}":
            depth -= 1
            if depth == 0:
                return j
    return len(text) - 1


def functions(text, blanked=False):
    """(name, first line, last line) of every function body at namespace or class scope."""
    text = text if blanked else blank_out(text)
    found = []
    depth_scopes = 0
    start = 0  # where the statement now read began
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c == ";":
            start = i + 1
        elif c == ":" and ACCESS.search(text[start:i]) and text[i + 1:i + 2] != ":":
            start = i + 1
        elif c == "}":
            depth_scopes -= 1
            start = i + 1
        elif c == "{":
            statement = text[start:i]
            if SCOPE.search(statement) and "(" not in statement.split("=")[0]:
                depth_scopes += 1
                start = i + 1
            else:
                end = closing_brace(text, i)
                follows = text[end + 1:].lstrip()[:1]
                named_lambda = re.search(r"=\s*\[[^\]]*\]", statement)
                body = "(" in statement and (AFTER_PARAMETERS.search(statement) or re.search(
                    r"\)\s*:\s*\w", statement) or named_lambda)
                # A brace initialiser inside a constructor's member list is part of
                # the statement; a body is not followed by "," or "{".
                if body and follows not in (",", "{") and not (follows == ";" and not named_lambda and
                                                                 not AFTER_PARAMETERS.search(statement)):
                    first = start + len(statement) - len(statement.lstrip())
                    names = re.findall(r"([~\w:]+(?:\s*<[^()]*>)?)\s*\(", statement)
                    name = names[0] if names and not named_lambda else (
                        re.findall(r"(\w+)\s*=\s*\[", statement) or ["?"])[0]
                    found.append((name, text.count("\n", 0, first) + 1, text.count("\n", 0, end) + 1))
                    i = end + 1
                    start = i
                    continue
                if follows in (",", "{"):
                    i = end + 1
                    continue
                i = end + 1
                continue
        i += 1
    return found


# Where a lambda's capture list may begin: after what starts an expression
# (not after a name, "]" or ")", where "[" indexes or declares an array).
LAMBDA = re.compile(r"(?<![\w\])\s])(\s*)\[[^\[\]{};]*\]\s*(?:\((?:[^()]|\([^()]*\))*\))?\s*"
                    r"(?:mutable|constexpr|consteval|static|noexcept(?:\s*" + BALANCED + r")?|\[\[[^\]]*\]\]"
                    r"|->\s*[^{;]+?|\s)*\{")
MACRO = re.compile(r"(?m)^[ \t]*#[ \t]*define[ \t]+(\w+)\(")


def lambdas(code, measured):
    """(name, first line, last line) of every lambda that no function
    measured holds (one handed to a call or put into a table at namespace
    scope, or in a member's initialiser): each is measured as a function.
    code: the text blanked (blank_out)."""
    found = []
    for m in LAMBDA.finditer(code):
        start = m.start() + len(m.group(1))
        first = code.count("\n", 0, start) + 1
        end = closing_brace(code, m.end() - 1)
        last = code.count("\n", 0, end) + 1
        if any(f <= first and last <= l for _, f, l in measured + found):
            continue
        found.append(("<lambda>", first, last))
    return found


def macros(text):
    """(name, first line, last line) of every function-like macro: from its
    #define to the last line its backslashes continue it."""
    found = []
    for m in MACRO.finditer(text):
        first = text.count("\n", 0, m.start()) + 1
        last = first
        line_end = text.find("\n", m.start())
        while line_end >= 0 and text[:line_end].rstrip(" \t\r").endswith("\\"):
            last += 1
            line_end = text.find("\n", line_end + 1)
        found.append((m.group(1), first, last))
    return found


def bodies(text):
    """Every body measured: functions, the lambdas no function holds, and
    function-like macros."""
    code = blank_out(text)
    measured = functions(code, blanked=True)
    return measured + lambdas(code, measured) + macros(text)


def sources(src):
    for dirpath, _, files in os.walk(src):
        for name in sorted(files):
            if name.endswith((".cpp", ".h")):
                path = os.path.join(dirpath, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    yield os.path.relpath(path, src), f.read()


def measure(src):
    rows = []
    for path, text in sources(src):
        for func, first, last in bodies(text):
            rows.append((last - first + 1, path, first, func))
    rows.sort(key=lambda r: (-r[0], r[1], r[2]))
    return rows


def long_files(src, limit):
    """The files of more than limit lines, as (lines, path), longest first."""
    found = [(text.count("\n") + (0 if text.endswith("\n") or not text else 1), path) for path, text in sources(src)]
    return sorted((r for r in found if r[0] > limit), key=lambda r: (-r[0], r[1]))


def self_test():
    sample = (
        "#include <x>\n"                                   # 1
        "namespace {\n"                                    # 2
        "int small(int a) { return a; }\n"                 # 3
        "struct S { int x{1}; void f() const\n"            # 4
        "{\n"                                              # 5
        "  auto l = [] { return '}'; };\n"                 # 6
        "  const char* s = \"{{{\"; // {\n"                # 7
        "} };\n"                                           # 8
        "} // namespace\n"                                 # 9
        "Widget::Widget(int a)\n"                          # 10
        "    : mA{a}, mB(a)\n"                             # 11
        "{\n"                                              # 12
        "    /* } */\n"                                    # 13
        "}\n"                                              # 14
        "auto named = [](int v) {\n"                       # 15
        "    return v * 1'000;\n"                          # 16
        "};\n"                                             # 17
        "int table[] = {1, 2};\n"                          # 18
        "QString raw()\n"                                  # 19
        "{ return R\"x(})x\"; }\n"                         # 20
    )
    expected = [("small", 3, 3), ("f", 4, 8), ("Widget::Widget", 10, 14), ("named", 15, 17), ("raw", 19, 20)]
    got = functions(sample)
    if got != expected:
        print("self-test failed:\n  expected %s\n  got      %s" % (expected, got))
        return 1
    # What may follow the parameter list: each function is measured, 3 lines.
    heads = {
        "macro": "void Device::close() Q_DECL_NOTHROW",
        "macro with arguments": "int old(int a) Q_DECL_DEPRECATED_X(\"use new (a)\")",
        "attribute": "void Log::fail(const QString& t) const [[gnu::cold]]",
        "gnu attribute": "void stop() __attribute__((noinline))",
        "noexcept with its condition": "void swap(Box& o) noexcept(noexcept(std::swap(a, o.a)))",
        "qualifiers": "const QString& Row::text() const & noexcept override",
        "trailing return type": "auto Row::width() const -> double",
        "throw": "void old() throw()",
        "requires clause": "template <class T>\nvoid Grid<T>::fill(T v) requires std::is_arithmetic_v<T>",
        "requires clause with a call": "template <class T> T twice(T v) requires (sizeof(T) > 2) && Small<T>",
    }
    for what, head in heads.items():
        got = functions(head + "\n{\n}\n")
        lines = head.count("\n") + 3
        if len(got) != 1 or got[0][1:] != (1, lines):
            print("self-test failed: %s (%s) measured as %s" % (what, head, got))
            return 1
    # Bodies that stand in no function: a lambda handed to a call or put into
    # a table at namespace scope, one in a member's initialiser, and a
    # function-like macro; a lambda inside a function counts towards it.
    long_body = "".join("    step(%d);\n" % k for k in range(88))
    placed = {
        "lambda handed to a call": ("const bool registered = registerCommand(\"x\", [](int a) {\n", "});\n"),
        "lambda in a table": ("const Entry table[] = {\n    {\"x\", [] {\n", "    }},\n};\n"),
        "lambda with specifiers": ("static auto r = run([&]() mutable noexcept -> int {\n", "});\n"),
        "member initialiser": ("struct S {\n    std::function<void()> f{[this] {\n", "    }};\n};\n"),
    }
    for what, (head, tail) in placed.items():
        text = head + long_body + tail
        first = head.count("\n")
        got = [b for b in bodies(text) if b[2] - b[1] + 1 >= 90]
        if len(got) != 1 or got[0][1:] != (first, first + 89) and got[0][1:] != (1, first + 89):
            print("self-test failed: %s measured as %s" % (what, bodies(text)))
            return 1
    macro = "#define REGISTER(name) \\\n" + "".join("    step(%d); \\\n" % k for k in range(88)) + "    done()\n"
    if bodies(macro) != [("REGISTER", 1, 90)]:
        print("self-test failed: macro measured as %s" % bodies(macro))
        return 1
    inside = "void f()\n{\n    auto l = [] {\n        return 1;\n    };\n    int a[2] {1, 2};\n}\n#define LIMIT 3\n"
    if bodies(inside) != [("f", 1, 7)]:
        print("self-test failed: a lambda inside a function, an array, an object-like macro: %s" % bodies(inside))
        return 1
    # Files: one at the limit passes, one a line over it (without a final
    # newline) fails; other kinds of file are not sources.
    with tempfile.TemporaryDirectory() as d:
        os.makedirs(os.path.join(d, "part"))
        with open(os.path.join(d, "part", "even.cpp"), "w") as f:
            f.write("int a;\n" * 5)
        with open(os.path.join(d, "part", "over.h"), "w") as f:
            f.write("int a;\n" * 5 + "int b;")
        with open(os.path.join(d, "notes.txt"), "w") as f:
            f.write("x\n" * 50)
        got_files = long_files(d, 5)
        if got_files != [(6, os.path.join("part", "over.h"))]:
            print("self-test failed: long files %s" % got_files)
            return 1
    return 0


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--src", default=os.path.join(here, "..", "src"))
    parser.add_argument("--limit", type=int, default=80)
    parser.add_argument("--file-limit", type=int, default=800)
    parser.add_argument("--longest", type=int, default=0, help="also list the K longest functions")
    parser.add_argument("--self-test", action="store_true")
    args = parser.parse_args()
    if args.self_test:
        return self_test()
    rows = measure(os.path.normpath(args.src))
    for length, path, line, name in rows[:args.longest]:
        print(f"{length:5d}  {path}:{line}  {name}")
    over = [r for r in rows if r[0] > args.limit]
    for length, path, line, name in over:
        print(f"error: {path}:{line}: {name} has {length} lines; a function has at most {args.limit}")
    print(f"{len(rows)} functions, {len(over)} over {args.limit} lines, longest {rows[0][0] if rows else 0}")
    files = long_files(os.path.normpath(args.src), args.file_limit)
    for length, path in files:
        print(f"error: {path}: {length} lines; a source file has at most {args.file_limit}")
    return 1 if over or files else 0


if __name__ == "__main__":
    sys.exit(main())
