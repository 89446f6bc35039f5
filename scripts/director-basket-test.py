#!/usr/bin/env python3
"""Holds the Icinga Director basket (contrib/icinga2/director-basket.json) against the
CheckCommand (contrib/icinga2/vornalt.conf), so that the two cannot drift apart.

Both are read as data: the CheckCommand's arguments, custom variable defaults and timeout
from the Icinga 2 DSL, the basket's from its JSON. Each argument list is turned into the
command line Icinga 2 builds from it (order, set_if, skip_key, separator, an argument left out
when its value names a variable that is not set) for the defaults and for each variable set
alone and all together, and the lines must be the same. Director has no separator for an
argument, so the basket attaches a path to its option in the value ("--cfg=$vornalt_cfg$"),
which gives the same word. The program itself differs in form only: the CheckCommand picks
PluginDir + "/vornalt" (".exe" on Windows) or vars.vornalt_program on the node that runs the
check; a Director command names PluginDir + "/vornalt", which that node also resolves, and
Windows finds "vornalt.exe" for it. Every variable of the arguments needs a data field in the
basket, of a type that fits its use, linked to the command and to the service template.

Usage: scripts/director-basket-test.py [VORNALT_CONF [BASKET]]
"""

import json
import re
import sys
from pathlib import Path

REPO = Path(__file__).resolve().parent.parent
BOOLEAN = "Icinga\\Module\\Director\\DataType\\DataTypeBoolean"
STRING = "Icinga\\Module\\Director\\DataType\\DataTypeString"
NUMBER = "Icinga\\Module\\Director\\DataType\\DataTypeNumber"
MACRO = re.compile(r"\$([A-Za-z0-9_.]+)\$")


class Function:
    """A {{ ... }} value of the DSL, kept as its text."""

    def __init__(self, body):
        self.body = body


def strip_comments(text):
    """The DSL text without /* */ and // comments (none of them sits inside a string here)."""
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    return re.sub(r"//[^\n]*", " ", text)


def parse_value(text, i):
    """(value, next index) for the value at text[i:]: a string, number, boolean, duration,
    {{ function }} or { dictionary }."""
    while text[i].isspace():
        i += 1
    if text.startswith("{{", i):
        end = text.index("}}", i)
        return Function(text[i + 2 : end].strip()), end + 2
    if text[i] == "{":
        return parse_dict(text, i + 1)
    if text[i] == '"':
        m = re.compile(r'"((?:[^"\\]|\\.)*)"').match(text, i)
        return re.sub(r"\\(.)", r"\1", m.group(1)), m.end()
    m = re.compile(r"[A-Za-z0-9_.+-]+").match(text, i)
    word = m.group(0)
    if word in ("true", "false"):
        return word == "true", m.end()
    if re.fullmatch(r"-?\d+", word):
        return int(word), m.end()
    if re.fullmatch(r"\d+[smh]", word):
        return int(word[:-1]) * {"s": 1, "m": 60, "h": 3600}[word[-1]], m.end()
    sys.exit(f"director-basket-test: cannot read the value {word!r}")


def parse_dict(text, i):
    """The { key = value ... } dictionary whose body starts at text[i:]; keys bare or quoted."""
    out = {}
    while True:
        while text[i].isspace():
            i += 1
        if text[i] == "}":
            return out, i + 1
        m = re.compile(r'"([^"]*)"|([A-Za-z_][A-Za-z0-9_.]*)').match(text, i)
        key = m.group(1) if m.group(1) is not None else m.group(2)
        i = m.end()
        while text[i].isspace():
            i += 1
        if text[i] != "=":
            sys.exit(f"director-basket-test: expected = after {key!r}")
        out[key], i = parse_value(text, i + 1)


def read_check_command(path):
    """(arguments, vars, timeout in seconds) of the CheckCommand "vornalt"."""
    text = strip_comments(path.read_text())
    m = re.search(r'object\s+CheckCommand\s+"vornalt"\s*\{', text)
    body, _ = parse_dict(text.replace("[ ]", '""'), m.end())
    variables = {k[len("vars."):]: v for k, v in body.items() if k.startswith("vars.")}
    return body["arguments"], variables, body["timeout"]


def resolve(value, variables):
    """The text of a macro string, or None when it names a variable that is not set."""
    missing = False

    def one(m):
        nonlocal missing
        if m.group(1) not in variables:
            missing = True
            return ""
        v = variables[m.group(1)]
        return ("true" if v else "false") if isinstance(v, bool) else str(v)

    text = MACRO.sub(one, value)
    return None if missing else text


def command_line(arguments, variables):
    """The words Icinga 2 adds for the arguments, program arguments (a function) left out."""
    words = []
    ordered = sorted(arguments.items(), key=lambda kv: (int(kv[1].get("order", 0)), kv[0]))
    for key, arg in ordered:
        if isinstance(arg.get("value"), (Function, dict)):
            continue
        if "set_if" in arg:
            flag = resolve(arg["set_if"], variables)
            if flag in (None, "", "false", "0"):
                continue
        value = None
        if "value" in arg:
            value = resolve(arg["value"], variables)
            if value is None:
                continue
        key_word = None if arg.get("skip_key") else arg.get("key", key)
        if key_word is not None and value is not None and "separator" in arg:
            words.append(key_word + arg["separator"] + value)
            continue
        if key_word is not None:
            words.append(key_word)
        if value is not None:
            words.append(value)
    return words


def macros(arguments):
    names = set()
    for arg in arguments.values():
        for attr in ("value", "set_if"):
            if isinstance(arg.get(attr), str):
                names.update(MACRO.findall(arg[attr]))
    return names


def main():
    conf_path = Path(sys.argv[1]) if len(sys.argv) > 1 else REPO / "contrib/icinga2/vornalt.conf"
    basket_path = (Path(sys.argv[2]) if len(sys.argv) > 2
                   else REPO / "contrib/icinga2/director-basket.json")
    conf_args, conf_vars, conf_timeout = read_check_command(conf_path)
    basket = json.loads(basket_path.read_text())
    command = basket["Command"]["vornalt"]
    basket_args = command["arguments"]
    failures = []

    def expect(ok, what):
        if not ok:
            failures.append(what)

    # The program: the CheckCommand's function argument first, the Director command's path.
    program = [a for a in conf_args.values() if isinstance(a.get("value"), Function)]
    expect(len(program) == 1 and program[0].get("skip_key") and int(program[0]["order"]) < 0,
           "the CheckCommand names its program in one skip_key argument ordered first")
    expect(program and 'PluginDir + "/vornalt"' in program[0]["value"].body,
           "the CheckCommand's program defaults to PluginDir + \"/vornalt\"")
    expect(command.get("command") == "PluginDir + /vornalt" and command["methods_execute"]
           == "PluginCheck", "the Director command runs PluginDir + /vornalt as a plugin check")

    used = macros(conf_args) - {"vornalt_program"}
    expect(macros(basket_args) == used,
           f"the same variables in the arguments: CheckCommand {sorted(used)}, basket "
           f"{sorted(macros(basket_args))}")
    expect({k: v for k, v in conf_vars.items()} == command.get("vars", {}),
           f"the same defaults: CheckCommand {conf_vars}, basket {command.get('vars')}")
    expect(int(command["timeout"]) == conf_timeout,
           f"the same timeout: {conf_timeout} s and {command['timeout']} s")

    # The command lines for the defaults, each variable set alone, and all of them set.
    samples = {}
    for name in sorted(used):
        use = "value" if any(f"${name}$" in str(a.get("value")) for a in conf_args.values()) \
            else "set_if"
        samples[name] = True if use == "set_if" else (120 if name == "vornalt_timeout"
                                                        else f"/x/{name}")
    cases = [("the defaults", {})] + [(f"{n} set", {n: v}) for n, v in samples.items()]
    cases.append(("everything set", dict(samples)))
    for what, given in cases:
        variables = dict(conf_vars) | given
        a, b = command_line(conf_args, variables), command_line(basket_args, variables)
        expect(a == b, f"{what}: CheckCommand {a}, basket {b}")
    expect(command_line(conf_args, conf_vars) == ["--timeout=110"],
           "by default the only word is the time limit")

    # A data field for every variable, of a type that fits, on the command and the template.
    fields = basket["Datafield"]
    by_name = {f["varname"]: (key, f) for key, f in fields.items()}
    for name in sorted(used):
        key, field = by_name.get(name, (None, None))
        expect(field is not None, f"a data field for {name}")
        if field is None:
            continue
        want = BOOLEAN if samples[name] is True else NUMBER if name == "vornalt_timeout" \
            else STRING
        expect(field["datatype"] == want, f"{name}: data type {field['datatype']}, not {want}")
        for kind, obj in (("command", command), ("service template",
                                                 basket["ServiceTemplate"]["vornalt"])):
            expect(int(key) in [int(f["datafield_id"]) for f in obj.get("fields", [])],
                   f"{name}: its data field is linked to the {kind}")
    template = basket["ServiceTemplate"]["vornalt"]
    expect(template["check_command"] == "vornalt" and template["object_type"] == "template",
           "the service template runs the command")
    expect(int(template["check_interval"]) >= 300,
           "the service template checks every five minutes or less often")

    for f in failures:
        print(f"  FAIL  {f}")
    print(f"director-basket-test: {len(cases)} command lines compared, "
          f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
