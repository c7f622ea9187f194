#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the functions of a WebAssembly program that can be on the stack when it waits.

    tools/asyncify_list.py PROGRAM_WAT OUTPUT_LIST SOURCE_FOLDER

PROGRAM_WAT is the page's program as wasm-dis prints it, linked and optimised as the real build
is but without ASYNCIFY (and with the function names kept). A function can be on the stack at a
wait when it calls an import that waits (the EM_ASYNC_JS functions of the C++ files in SOURCE_FOLDER, and the
C library's fsync and sleep), calls such a function directly, or makes an indirect call whose
signature some waiting function of the table has: WebAssembly checks that an indirect call
meets its function's signature, so no other function can be reached that way. The names go to
OUTPUT_LIST one a line, for emcc's -sASYNCIFY_ONLY=@OUTPUT_LIST: only they are instrumented,
where ASYNCIFY's own analysis takes every function with any indirect call for one that may wait.
"""
import os
import re
import sys

# The C library's imports that wait (emscripten's own ASYNCIFY imports that this program can
# reach).
LIBRARY_WAITS = {"__wasi_fd_sync", "emscripten_sleep"}

NAME = r"\$([^\s()]+)"
TYPE = re.compile(r"^ \(type " + NAME + r" \(func(.*)\)\)$")
IMPORT = re.compile(r'^ \(import "[^"]*" "[^"]*" \(func ' + NAME + r"(.*)\)\)$")
FUNC = re.compile(r"^ \(func " + NAME + r"(.*)$")
CALL = re.compile(r"\((?:return_)?call " + NAME)
CALL_INDIRECT = re.compile(r"\((?:return_)?call_indirect (?:\$\S+ )?\(type " + NAME + r"\)")
# The program's own functions (its virtual functions, function pointers and the lambdas of
# std::function) are the ones that an indirect call may reach while the program waits, and only
# the program's own indirect calls (std::function's included) reach them: the C and C++
# libraries call no function of the program through a pointer.
CALLBACK = re.compile(r"^(zq::|main\b|std::__2::__function::__func\*(zq::|main::))")
CALLER = re.compile(r"^(zq::|main\b|std::__2::function\*|std::__2::__function::)")
ELEM = re.compile(r"^ \(elem .*?\(i32\.const \d+\)(.*)\)$")


def signature(text):
    """The parameter and result types of a type or function header, as one string."""
    params = re.findall(r"\(param (?:\$\S+ )?([a-z0-9 ]+)\)", text)
    results = re.findall(r"\(result ([a-z0-9 ]+)\)", text)
    return " ".join(params).split(), " ".join(results).split()


def list_entry(name):
    """A name of wasm-dis's output (with \\hh for some characters) as emcc's list takes it. emcc
    reads a point as a blank, and binaryen splits the list at commas outside brackets, where
    the angle brackets of "operator<<" would be unbalanced: those characters are matched by the
    wildcard instead (a wildcard that matches another function too only instruments it)."""
    name = re.sub(r"\\([0-9a-f]{2})", lambda m: chr(int(m.group(1), 16)), name)
    return re.sub(r"[.,<>]+", "*", name)


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    wat_file, output, source_folder = sys.argv[1:]
    waiting_imports = set(LIBRARY_WAITS)
    for folder, _, files in os.walk(source_folder):
        for file in files:
            if file.endswith((".cpp", ".h")):
                with open(os.path.join(folder, file), encoding="utf-8") as f:
                    waiting_imports |= set(re.findall(r"EM_ASYNC_JS\(\s*[^,]+,\s*(\w+)", f.read()))

    types = {}  # type name -> signature
    function_types = {}  # function -> signature
    calls = {}  # function -> functions it calls directly
    indirect = {}  # function -> signatures of its indirect calls
    table = set()
    imports = set()
    current = None
    with open(wat_file, encoding="utf-8") as f:
        for line in f:
            if line.startswith(" (type "):
                m = TYPE.match(line.rstrip("\n"))
                if m:
                    types[m.group(1)] = signature(m.group(2))
                continue
            if line.startswith(" (import "):
                m = IMPORT.match(line.rstrip("\n"))
                if m:
                    imports.add(m.group(1))
                    function_types[m.group(1)] = signature(m.group(2))
                continue
            if line.startswith(" (func "):
                m = FUNC.match(line.rstrip("\n"))
                current = m.group(1)
                function_types[current] = signature(m.group(2))
                calls[current] = set()
                indirect[current] = set()
                continue
            if line.startswith(" (elem "):
                m = ELEM.match(line.rstrip("\n"))
                if m:
                    table |= set(re.findall(NAME, m.group(1)))
                current = None
                continue
            if line.startswith(" (") or current is None:
                if line.startswith(" ("):
                    current = None
                continue
            for callee in CALL.findall(line):
                calls[current].add(callee)
            for type_name in CALL_INDIRECT.findall(line):
                indirect[current].add(repr(types[type_name]))
    if not calls:
        raise SystemExit(f"{wat_file}: no functions")
    missing = {name for name in waiting_imports if name not in imports}
    seeds = waiting_imports & imports
    if not seeds:
        raise SystemExit(f"{wat_file}: none of the waiting imports {sorted(missing)}")

    waits = set(seeds)
    waiting_signatures = set()
    callbacks = {name for name in table if CALLBACK.match(list_entry(name))}
    callers = {name for name in calls if CALLER.match(list_entry(name))}
    changed = True
    while changed:
        changed = False
        for name in callbacks & waits:
            key = repr(function_types[name])
            if key not in waiting_signatures:
                waiting_signatures.add(key)
                changed = True
        for name in calls:
            if name in waits:
                continue
            if calls[name] & waits or (name in callers and indirect[name] & waiting_signatures):
                waits.add(name)
                changed = True
    listed = sorted(list_entry(name) for name in waits - imports)
    with open(output + ".new", "w", encoding="utf-8") as f:
        f.write("".join(name + "\n" for name in listed))
    os.replace(output + ".new", output)
    print(f"asyncify_list: {len(listed)} of {len(calls)} functions can be on the stack at a wait")


if __name__ == "__main__":
    main()
