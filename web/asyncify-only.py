#!/usr/bin/env python3
"""asyncify-only.py WASM_DIS PROBE.wasm OUT [--sleep=IMPORT...] [CLASS...]

Lists, one a line, every function of a program through which a sleep can be
reached: those that call a sleeping import, or call a function that does, or
make an indirect call that can run one that does. The sleeping imports are
the compiler runtime's and those the program brings itself, each given by
--sleep (the same names the link gives Asyncify as ASYNCIFY_IMPORTS); the
program must import every one of these. Asyncify instruments
exactly these (ASYNCIFY_ONLY): nothing else can be on the stack when a sleep
unwinds it. PROBE.wasm is the program linked and optimised as for the real
build, without Asyncify and with its function names, so the names are those
Asyncify sees.

An indirect call runs only a function of the table of its own type (the
machine checks it). A virtual call reads its function from a slot of the
object's virtual table, at a fixed offset; every virtual table is a constant
address in the code, so such a call runs only what that slot of some table
holds. Any other indirect call may run any function of its type.

That cannot tell apart two virtual tables with the same type in the same
slot, so a virtual call of the 3D view's conductor seems to reach a
controller's frame step. The CLASSes given are known not to sleep (the build
names the classes of the folders below the controllers' in the layer table,
which never reach the frame clock): their functions, and what was inlined
into them, stay as they are.
"""
import re
import subprocess
import sys

# The imports of the compiler's runtime that may unwind the stack.
SLEEPING_IMPORT = re.compile(r'^(emscripten_sleep|emscripten_wget.*|emscripten_idb_.*|emscripten_scan_registers|'
                             r'emscripten_lazy_load_code|__asyncjs__.*)$')

# A name as the disassembler prints it: bare with its odd characters escaped
# (older binaryen), or quoted (newer).
NAME = r'(?:"(?:[^"\\]|\\.)*"|[^\s()"]+)'
FUNC = re.compile(r'^ \(func \$(' + NAME + r')(.*)$')
IMPORT = re.compile(r'^ \(import "[^"]*" "[^"]*" \(func \$(' + NAME + r')(.*)\)\)$')
TYPE = re.compile(r'^ \(type \$(' + NAME + r') \(func(.*)\)\)$')
PARAM = re.compile(r'\(param(?: \$\S+)?((?: [if](?:32|64)| v128| externref| funcref)+)\)')
RESULT = re.compile(r'\(result((?: [if](?:32|64)| v128)+)\)')
CALL = re.compile(r'\((?:return_)?call \$(' + NAME + r')')
CALL_INDIRECT = re.compile(r'^( *)\(call_indirect(?: \$' + NAME + r')? \(type \$(' + NAME + r')\)')
ELEM = re.compile(r'^ \(elem\b.*?\(i32\.const (\d+)\)(?: func)?(.*)\)$')
ELEM_NAME = re.compile(r'\$(' + NAME + r')')
DATA = re.compile(r'^ \(data(?: \$\S+)? \(i32\.const (\d+)\) "(.*)"\)$')
CONSTANT = re.compile(r'\(i32\.const (-?\d+)\)')
SLOT = re.compile(r'^ *\(i32\.load(?: offset=(\d+))?$')
LOAD = re.compile(r'^ *\(i32\.load\b')
ESCAPE = re.compile(r'\\([0-9a-fA-F]{2}|t|n|r|"|\'|\\)')
NAMED_ESCAPES = {'t': 9, 'n': 10, 'r': 13, '"': 34, "'": 39, '\\': 92}


def signature(text):
    params = ' '.join(' '.join(group.split()) for group in PARAM.findall(text))
    results = ' '.join(' '.join(group.split()) for group in RESULT.findall(text))
    return params + ' -> ' + results


def readable(name):
    if name.startswith('"'):
        name = name[1:-1]
    return re.sub(r'\\([0-9a-fA-F]{2}|.)', lambda match: chr(int(match.group(1), 16))
                  if len(match.group(1)) == 2 else match.group(1), name)


def data_bytes(text):
    out = bytearray()
    at = 0
    for match in ESCAPE.finditer(text):
        out += text[at:match.start()].encode('latin-1')
        code = match.group(1)
        out.append(NAMED_ESCAPES[code] if code in NAMED_ESCAPES else int(code, 16))
        at = match.end()
    out += text[at:].encode('latin-1')
    return bytes(out)


def indent(line):
    return len(line) - len(line.lstrip(' '))


def virtual_slot(lines, at, depth):
    """The slot offset of the call_indirect at lines[at], if its function comes
    from a virtual table: its last operand is (i32.load offset=N (i32.load ...))."""
    last = None
    for j in range(at + 1, len(lines)):
        level = indent(lines[j])
        if level <= depth:
            break
        if level == depth + 1 and lines[j].lstrip(' ').startswith('('):
            last = j
    if last is None or last + 1 >= len(lines):
        return None
    slot = SLOT.match(lines[last])
    if not slot or indent(lines[last + 1]) != depth + 2 or not LOAD.match(lines[last + 1]):
        return None
    return int(slot.group(1) or 0)


def main():
    wasm_dis, probe, out = sys.argv[1:4]
    own_sleeps = {value[len('--sleep='):] for value in sys.argv[4:] if value.startswith('--sleep=')}
    never = tuple(name + '::' for name in sys.argv[4:] if not name.startswith('--sleep='))
    lines = subprocess.run([wasm_dis, probe], check=True, capture_output=True, text=True).stdout.splitlines()
    types = {}
    sig_of = {}
    direct = {}
    # Per function: (signature, slot offset or None) of each indirect call.
    indirect = {}
    sleeping = set()
    table = {}
    memory = {}
    constants = set()
    current = None
    for at, line in enumerate(lines):
        match = TYPE.match(line)
        if match:
            types[match.group(1)] = signature(match.group(2))
            continue
        match = IMPORT.match(line)
        if match:
            name = match.group(1)
            sig_of[name] = signature(match.group(2))
            if SLEEPING_IMPORT.match(readable(name)) or readable(name) in own_sleeps:
                sleeping.add(name)
            continue
        match = ELEM.match(line)
        if match:
            first = int(match.group(1))
            for index, name in enumerate(ELEM_NAME.findall(match.group(2))):
                table[first + index] = name
            current = None
            continue
        match = DATA.match(line)
        if match:
            base = int(match.group(1))
            for index, byte in enumerate(data_bytes(match.group(2))):
                memory[base + index] = byte
            current = None
            continue
        match = FUNC.match(line)
        if match:
            current = match.group(1)
            sig_of[current] = signature(match.group(2))
            direct[current] = set()
            indirect[current] = []
            continue
        if current is None:
            continue
        direct[current].update(CALL.findall(line))
        constants.update(int(value) for value in CONSTANT.findall(line))
        match = CALL_INDIRECT.match(line)
        if match:
            indirect[current].append((types[match.group(2)], virtual_slot(lines, at, len(match.group(1)))))
    if not sleeping:
        sys.exit('asyncify-only: the program imports no sleep')
    missing = own_sleeps - {readable(name) for name in sleeping}
    if missing:
        sys.exit('asyncify-only: the program does not import the sleep ' + ', '.join(sorted(missing)))

    def word(address):
        if not all(address + i in memory for i in range(4)):
            return None
        return sum(memory[address + i] << (8 * i) for i in range(4))

    by_signature = {}
    for name in table.values():
        by_signature.setdefault(sig_of.get(name), set()).add(name)
    tables = [address for address in constants if address in memory]

    def targets(sig, slot):
        if slot is None:
            return by_signature.get(sig, set())
        found = set()
        for address in tables:
            index = word(address + slot)
            if index in table and sig_of.get(table[index]) == sig:
                found.add(table[index])
        return found

    callees = {function: set(direct[function]) for function in direct}
    for function in direct:
        for sig, slot in set(indirect[function]):
            callees[function] |= targets(sig, slot)

    reaches = set(sleeping)
    changed = True
    while changed:
        changed = False
        for function in direct:
            if function not in reaches and callees[function] & reaches and not readable(function).startswith(never):
                reaches.add(function)
                changed = True
    with open(out, 'w') as listing:
        for pattern in sorted({pattern_of(readable(function)) for function in reaches - sleeping}):
            listing.write(pattern + '\n')


def pattern_of(name):
    """Emscripten reads a "." in a list as a space, and Asyncify's wildcard
    works only at the end: a name with a dot (a copy's ".1", a "...") is
    matched by the part before it, or before its parameters when those hold
    the dot, and a wildcard."""
    dot = name.find('.')
    if dot < 0:
        return name
    bracket = name.find('(')
    return name[:bracket if 0 <= bracket < dot else dot] + '*'

main()
