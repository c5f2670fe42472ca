#!/usr/bin/env python3
"""Generates the option record, the option tables and the mode enumerations.

Usage: mkoptions.py MODULES_DIR OUTPUT_DIR
       mkoptions.py --list MODULES_DIR      (prints the generated file names)

MODULES_DIR holds one TOML file per options module:

  [module]          id (the module name) and position (its place in the
                    option record, 0 first)
  [[option]]        one per option, in byte-wise ascending order of names:
    name            the canonical name
    category        common | regular | expert | undocumented
    type            bool | int64 | uint64 | double | string | mode |
                    language | stream | void (no stored value)
    default         the default (a mode value's name for modes)
    minimum/maximum bounds of a number, checked when the option is set
    mode            (mode) the enumeration of the option's values
    stream          (stream) ManagedIn | ManagedOut | ManagedErr
    argument        (void) bool | string | OutputTag: how the text is read
    aliases         further names
    unsupported     features the option cannot be combined with
    handler         OptionsHandler operation called after the bound checks
    print_default   per-thread print setting (ioutils::setDefault<X>) set
                    to the new value
  [[field]]         a holder field no option name reaches: name, type,
                    default (C++ text), include
  [[mode]]          one enumeration: name, option, heading (lines of the
                    help text), entries ("modes" unless it says "rules" or
                    "tags") and its values as [[mode.value]] in enumerator
                    order: name, help (lines; a value without help is left
                    out of the help text) and marked (the help text marks
                    it as the default)

The generated files are written only when their contents change. The build
fails when the tables do not have the expected shape.
"""

import os
import re
import sys
import tomllib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "..", "cmake"))
from codegen import expect_count, fail, write  # noqa: E402


# Options with a stored value, per module.
STORED = {
    "arith": 63, "arrays": 7, "bags": 1, "base": 19, "booleans": 0,
    "builtin": 0, "bv": 13, "datatypes": 17, "decision": 4, "expr": 2,
    "ff": 6, "fp": 3, "driver": 24, "parallel": 13, "parser": 10,
    "printer": 8, "proof": 28, "prop": 8, "quantifiers": 177, "sep": 3,
    "sets": 4, "smt": 52, "strings": 26, "theory": 11, "uf": 12,
}

# Value kinds per group of modules (quantifiers split by name range); "none"
# counts stored streams and languages, "void" the options without a value.
GROUPS = [
    (["arith"], None,
     {"bool": 38, "int64": 8, "uint64": 9, "mode": 8}),
    (["arrays", "bags", "base", "booleans", "builtin", "bv"], None,
     {"bool": 25, "int64": 2, "uint64": 4, "mode": 5, "none": 4, "void": 5}),
    (["datatypes", "decision", "expr", "ff", "fp", "driver", "parallel"], None,
     {"bool": 47, "int64": 1, "uint64": 8, "double": 1, "string": 1,
      "mode": 10, "none": 1}),
    (["parser", "printer", "proof", "prop"], None,
     {"bool": 33, "int64": 2, "uint64": 6, "double": 2, "string": 1,
      "mode": 9, "none": 1}),
    (["quantifiers"], ("cbqi", "ieval"),
     {"bool": 47, "int64": 5, "mode": 6}),
    (["quantifiers"], ("increment-triggers", "sub-cbqi-timeout"),
     {"bool": 34, "int64": 3, "uint64": 2, "mode": 10}),
    (["quantifiers"], ("sygus", "var-ineq-elim-quant"),
     {"bool": 37, "int64": 5, "uint64": 6, "double": 2, "mode": 20}),
    (["sep", "sets", "smt"], None,
     {"bool": 45, "uint64": 3, "double": 1, "mode": 10}),
    (["strings", "theory", "uf"], None,
     {"bool": 34, "int64": 1, "uint64": 2, "mode": 12}),
]

# What an option information record reports.
INFO_KINDS = {"void": 11, "bool": 340, "string": 2, "int64": 27,
              "uint64": 40, "double": 6, "mode": 90}
CATEGORIES = {"common": 53, "regular": 140, "expert": 322, "undocumented": 1}
ALIASES = 13
UNSUPPORTED = 16
BOUNDED = 12
# Fixed points of the option numbering.
ANCHORS = {
    0: "abstract-values", 1: "ackermann",
    2: "append-learned-literals-to-cubes", 88: "decision", 125: "err",
    188: "lang", 200: "maxCutsInContext", 252: "out", 253: "output",
    254: "output-lang", 260: "partition-check", 263: "partition-strategy",
    289: "produce-assertions", 327: "random-freq", 346: "rlimit",
    347: "rlimit-per", 355: "seed", 370: "simplification",
    514: "wf-checking", 515: "write-partitions-to",
}

TYPES = ("bool", "int64", "uint64", "double", "string", "mode", "language",
         "stream", "void")
STREAMS = ("ManagedIn", "ManagedOut", "ManagedErr")
ARGUMENTS = ("bool", "string", "OutputTag")
CATEGORY_NAMES = ("common", "regular", "expert", "undocumented")
CTYPE = {"bool": "bool", "int64": "int64_t", "uint64": "uint64_t",
         "double": "double", "string": "std::string", "language": "Language"}
INFO_NUMBER = {"int64": "long long", "uint64": "unsigned long long",
               "double": "double"}
CPP_KEYWORDS = {
    "alignas", "alignof", "and", "asm", "auto", "bool", "break", "case",
    "catch", "char", "class", "const", "continue", "default", "delete", "do",
    "double", "else", "enum", "explicit", "export", "extern", "false",
    "float", "for", "friend", "goto", "if", "inline", "int", "long",
    "mutable", "namespace", "new", "not", "operator", "or", "private",
    "protected", "public", "register", "return", "short", "signed", "sizeof",
    "static", "struct", "switch", "template", "this", "throw", "true", "try",
    "typedef", "typeid", "typename", "union", "unsigned", "using", "virtual",
    "void", "volatile", "while", "xor",
}

HEADER = ("// Generated by src/options/mkoptions.py from "
          "src/options/modules/*.toml; do not edit.\n")


def field_name(name):
    parts = name.split("-")
    return parts[0] + "".join(p[:1].upper() + p[1:] for p in parts[1:])


def enumerator(name):
    return "".join(p[:1].upper() + p[1:] for p in name.split("-"))


def snake(name):
    s = re.sub(r"(?<=[a-z0-9])(?=[A-Z])", "_", name)
    s = re.sub(r"(?<=[A-Z])(?=[A-Z][a-z])", "_", s)
    return s.lower()


def option_enum(name):
    return name.upper().replace("-", "_")


def cstr(text):
    out = []
    for c in text:
        if c in "\\\"":
            out.append("\\" + c)
        elif c == "\n":
            out.append("\\n")
        elif 32 <= ord(c) < 127:
            out.append(c)
        else:
            fail("non-ASCII character in %r" % text)
    return '"' + "".join(out) + '"'


def is_identifier(s):
    return re.fullmatch(r"[A-Za-z_][A-Za-z0-9_]*", s) is not None


# ---------------------------------------------------------------------------
# Loading and checking

def load(directory):
    modules = []
    for fname in sorted(os.listdir(directory)):
        if not fname.endswith(".toml"):
            continue
        with open(os.path.join(directory, fname), "rb") as f:
            data = tomllib.load(f)
        mod = data.get("module")
        if mod is None or "id" not in mod or "position" not in mod:
            fail("%s: missing [module] with id and position" % fname)
        if fname != mod["id"] + ".toml":
            fail("%s: module id %s does not match the file name"
                 % (fname, mod["id"]))
        modules.append({
            "id": mod["id"],
            "position": mod["position"],
            "options": data.get("option", []),
            "fields": data.get("field", []),
            "modes": data.get("mode", []),
            "file": fname,
        })
    modules.sort(key=lambda m: m["position"])
    expect_count("options", "modules", len(modules), "modules")
    if [m["position"] for m in modules] != list(range(len(modules))):
        fail("module positions must be 0 to %d without gaps"
             % (len(modules) - 1))
    check(modules)
    return modules


def check_option(mod, opt, modes_by_name):
    where = "%s: option %s" % (mod["file"], opt.get("name"))
    known = {"name", "category", "type", "default", "minimum", "maximum",
             "mode", "stream", "argument", "aliases", "unsupported",
             "handler", "print_default"}
    for key in opt:
        if key not in known:
            fail("%s: unknown key %s" % (where, key))
    t = opt.get("type")
    if t not in TYPES:
        fail("%s: bad type %r" % (where, t))
    if opt.get("category") not in CATEGORY_NAMES:
        fail("%s: bad category" % where)
    if not re.fullmatch(r"[a-zA-Z][a-zA-Z0-9-]*", opt["name"]):
        fail("%s: bad name" % where)
    fname = field_name(opt["name"])
    if not is_identifier(fname) or fname in CPP_KEYWORDS:
        fail("%s: field name %s is not usable" % (where, fname))
    d = opt.get("default")
    if t == "bool" and not isinstance(d, bool):
        fail("%s: boolean default expected" % where)
    if t in ("int64", "uint64"):
        for key in ("default", "minimum", "maximum"):
            v = opt.get(key)
            if key == "default" or v is not None:
                if not isinstance(v, int) or isinstance(v, bool):
                    fail("%s: integer %s expected" % (where, key))
                if t == "uint64" and v < 0:
                    fail("%s: negative %s" % (where, key))
    if t == "double":
        for key in ("default", "minimum", "maximum"):
            v = opt.get(key)
            if (key == "default" or v is not None) and not isinstance(v, float):
                fail("%s: floating-point %s expected" % (where, key))
    if t not in ("int64", "uint64", "double") and (
            "minimum" in opt or "maximum" in opt):
        fail("%s: bounds on a value that is not a number" % where)
    if t == "string" and d != "":
        fail("%s: string options default to the empty string" % where)
    if t == "language" and d != "LANG_AUTO":
        fail("%s: languages default to LANG_AUTO" % where)
    if t in ("stream", "void") and d is not None:
        fail("%s: no default expected" % where)
    if t == "stream" and opt.get("stream") not in STREAMS:
        fail("%s: bad stream class" % where)
    if t == "void" and opt.get("argument") not in ARGUMENTS:
        fail("%s: bad argument" % where)
    if t == "void" and "handler" not in opt:
        fail("%s: an option without a value needs a handler" % where)
    if t == "mode":
        mode = modes_by_name.get(opt.get("mode"))
        if mode is None or mode["module"] != mod["id"]:
            fail("%s: mode %s is not defined in this module"
                 % (where, opt.get("mode")))
        names = [v["name"] for v in mode["value"]]
        if d not in names:
            fail("%s: default %r is not a value of %s"
                 % (where, d, mode["name"]))
        marked = [v["name"] for v in mode["value"] if v.get("marked")]
        if marked and marked != [d]:
            fail("%s: the help text marks %s, the default is %s"
                 % (where, marked, d))
    elif "mode" in opt:
        fail("%s: mode given for a %s option" % (where, t))
    if "handler" in opt and not is_identifier(opt["handler"]):
        fail("%s: bad handler" % where)
    if "print_default" in opt and not is_identifier(opt["print_default"]):
        fail("%s: bad print default" % where)
    if "handler" in opt and "print_default" in opt:
        fail("%s: either a handler or a print default" % where)


def check_mode(mod, mode):
    where = "%s: mode %s" % (mod["file"], mode.get("name"))
    for key in mode:
        if key not in ("name", "option", "heading", "entries", "value"):
            fail("%s: unknown key %s" % (where, key))
    if not is_identifier(mode.get("name", "")):
        fail("%s: bad name" % where)
    if mode.get("entries", "modes") not in ("modes", "rules", "tags"):
        fail("%s: bad entries word" % where)
    if not mode.get("heading"):
        fail("%s: no heading" % where)
    values = mode.get("value", [])
    if not values:
        fail("%s: no values" % where)
    names = [v["name"] for v in values]
    if len(set(names)) != len(names) or "help" in names:
        fail("%s: value names must be distinct and not help" % where)
    enums = [enumerator(n) for n in names]
    if len(set(enums)) != len(enums) or not all(map(is_identifier, enums)):
        fail("%s: enumerator identifiers clash or are not usable" % where)
    if sum(1 for v in values if v.get("marked")) > 1:
        fail("%s: more than one value marked" % where)
    for v in values:
        for key in v:
            if key not in ("name", "help", "marked"):
                fail("%s: value %s: unknown key %s" % (where, v["name"], key))
        if v.get("marked") and "help" not in v:
            fail("%s: marked value %s is left out of the help"
                 % (where, v["name"]))
    mode["module"] = mod["id"]


def check(modules):
    modes_by_name = {}
    for mod in modules:
        for mode in mod["modes"]:
            check_mode(mod, mode)
            if mode["name"] in modes_by_name:
                fail("mode %s defined twice" % mode["name"])
            modes_by_name[mode["name"]] = mode
    expect_count("options", "modes", len(modes_by_name), "mode enumerations")
    output_tag = modes_by_name.get("OutputTag")
    if output_tag is None or len(output_tag["value"]) != 28:
        fail("OutputTag must have 28 values")

    all_names = {}
    options = []
    users = {}
    for mod in modules:
        names = [o["name"] for o in mod["options"]]
        if names != sorted(names):
            fail("%s: options are not in byte-wise order of names" % mod["file"])
        for opt in mod["options"]:
            check_option(mod, opt, modes_by_name)
            opt["module"] = mod["id"]
            options.append(opt)
            for n in [opt["name"]] + opt.get("aliases", []):
                if n in all_names:
                    fail("name %s used twice" % n)
                all_names[n] = opt
            uses = opt.get("mode") or (opt.get("argument") == "OutputTag"
                                       and "OutputTag")
            if uses:
                if uses in users:
                    fail("mode %s used by two options" % uses)
                users[uses] = opt["name"]
        stored = sum(1 for o in mod["options"] if o["type"] != "void")
        if stored != STORED[mod["id"]]:
            fail("module %s: expected %d stored options, found %d"
                 % (mod["id"], STORED[mod["id"]], stored))
        fields = {field_name(o["name"]) for o in mod["options"]}
        for f in mod["fields"]:
            if not is_identifier(f.get("name", "")) or f["name"] in fields:
                fail("%s: bad extra field %s" % (mod["file"], f.get("name")))
            if "type" not in f:
                fail("%s: extra field %s has no type" % (mod["file"], f["name"]))
    for name, mode in modes_by_name.items():
        if users.get(name) != mode["option"]:
            fail("mode %s belongs to option %s but is used by %s"
                 % (name, mode["option"], users.get(name)))

    expect_count("options", "options", len(options), "options")
    expect_count("options", "names", len(all_names), "names")
    ordered = sorted(options, key=lambda o: o["name"].encode())
    for i, name in ANCHORS.items():
        if ordered[i]["name"] != name:
            fail("option %d must be %s, found %s"
                 % (i, name, ordered[i]["name"]))
    enums = {option_enum(o["name"]) for o in options}
    if len(enums) != len(options):
        fail("option identifiers clash")

    def kind(o):
        return "none" if o["type"] in ("stream", "language") else o["type"]
    for mods, span, expected in GROUPS:
        sel = [o for o in options if o["module"] in mods
               and (span is None or span[0] <= o["name"] <= span[1])]
        found = {}
        for o in sel:
            found[kind(o)] = found.get(kind(o), 0) + 1
        if found != expected:
            fail("modules %s%s: expected kinds %s, found %s"
                 % (mods, " " + "-".join(span) if span else "", expected,
                    found))
    info = {}
    for o in options:
        k = "void" if o["type"] in ("stream", "language", "void") else o["type"]
        info[k] = info.get(k, 0) + 1
    if info != INFO_KINDS:
        fail("expected information kinds %s, found %s" % (INFO_KINDS, info))
    cats = {}
    for o in options:
        cats[o["category"]] = cats.get(o["category"], 0) + 1
    if cats != CATEGORIES:
        fail("expected categories %s, found %s" % (CATEGORIES, cats))
    if sum(len(o.get("aliases", [])) for o in options) != ALIASES:
        fail("expected %d aliases" % ALIASES)
    if any(len(o.get("aliases", [])) > 1 for o in options):
        fail("an option has more than one alias")
    if sum(1 for o in options if o.get("unsupported")) != UNSUPPORTED:
        fail("expected %d options with unsupported features" % UNSUPPORTED)
    if sum(1 for o in options if "minimum" in o or "maximum" in o) != BOUNDED:
        fail("expected %d options with bounds" % BOUNDED)


# ---------------------------------------------------------------------------
# Mode enumerations

def help_text(mode):
    lines = [""]
    lines += ["  " + h for h in mode["heading"]]
    lines.append("Available %s for --%s are:"
                 % (mode.get("entries", "modes"), mode["option"]))
    for v in mode["value"]:
        if "help" not in v:
            continue
        lines.append("+ " + v["name"] + (" (default)" if v.get("marked") else ""))
        lines += ["  " + h for h in v["help"]]
    return "\n".join(lines) + "\n"


def gen_mode(mode):
    name = mode["name"]
    guard = "TOVRA__OPTIONS__%s_H" % snake(name).upper()
    values = mode["value"]
    h = [HEADER, "#ifndef " + guard, "#define " + guard, "",
         "#include <cstdint>", "#include <iosfwd>", "#include <string>", "",
         "namespace tovra::internal::options {", "",
         "/** The values of the option %s. */" % mode["option"],
         "enum class %s : int32_t" % name, "{"]
    for i, v in enumerate(values):
        h.append("  %s = %d," % (enumerator(v["name"]), i))
    h += ["};", "",
          "/** Writes the value's name. */",
          "std::ostream& operator<<(std::ostream& out, %s value);" % name,
          "",
          "/**",
          " * The value of the given name. Throws OptionException for any other",
          " * text; for \"help\" the exception carries the help text.",
          " */",
          "%s stringTo%s(const std::string& value);" % (name, name),
          "", "}  // namespace tovra::internal::options", "", "#endif", ""]

    help_lines = help_text(mode).split("\n")
    c = [HEADER, '#include "options/%s.h"' % snake(name), "",
         "#include <ostream>", "",
         '#include "options/option_exception.h"',
         '#include "util/fatal_stream.h"', "",
         "namespace tovra::internal::options {", "",
         "namespace {", "", "const char* const s_help ="]
    for i, line in enumerate(help_lines[:-1]):
        c.append("    " + cstr(line + "\n") + (";" if i == len(help_lines) - 2 else ""))
    c += ["", "}  // namespace", "",
          "std::ostream& operator<<(std::ostream& out, %s value)" % name, "{",
          "  switch (value)", "  {"]
    for v in values:
        c.append("    case %s::%s: return out << %s;"
                 % (name, enumerator(v["name"]), cstr(v["name"])))
    c += ["  }", "  Unreachable();", "}", "",
          "%s stringTo%s(const std::string& value)" % (name, name), "{"]
    for v in values:
        c += ["  if (value == %s)" % cstr(v["name"]), "  {",
              "    return %s::%s;" % (name, enumerator(v["name"])), "  }"]
    c += ['  if (value == "help")', "  {",
          "    // Help is an answer for the caller to show, never a reason to",
          "    // end the process that hosts the solver.",
          "    throw OptionException(s_help);", "  }",
          "  throw OptionException(\"unknown option for --%s: `\" + value"
          % mode["option"],
          "                        + \"'.  Try --%s=help.\");" % mode["option"],
          "}", "", "}  // namespace tovra::internal::options", ""]
    return "\n".join(h), "\n".join(c)


# ---------------------------------------------------------------------------
# Holders and the option record

def holder_type(mod):
    return "Holder" + mod["id"].upper()


def cpp_default(opt):
    t = opt["type"]
    if t == "bool":
        return "true" if opt["default"] else "false"
    if t in ("int64", "uint64"):
        return str(opt["default"])
    if t == "double":
        return repr(opt["default"])
    if t == "mode":
        return "%s::%s" % (opt["mode"], enumerator(opt["default"]))
    if t == "language":
        return "Language::LANG_AUTO"
    return None


def value_type(opt):
    t = opt["type"]
    if t == "mode":
        return opt["mode"]
    if t == "stream":
        return opt["stream"]
    return CTYPE[t]


def gen_holder(mod):
    guard = "TOVRA__OPTIONS__HOLDER_%s_H" % mod["id"].upper()
    includes = {"<cstdint>"}
    for o in mod["options"]:
        if o["type"] == "mode":
            includes.add('"options/%s.h"' % snake(o["mode"]))
        elif o["type"] == "stream":
            includes.add('"options/managed_streams.h"')
        elif o["type"] == "language":
            includes.add('"options/language.h"')
        elif o["type"] == "string":
            includes.add("<string>")
    for f in mod["fields"]:
        if "include" in f:
            includes.add(f["include"])
        if "std::string" in f["type"]:
            includes.add("<string>")
    system = sorted(i for i in includes if i.startswith("<"))
    local = sorted(i for i in includes if i.startswith('"'))
    out = [HEADER, "#ifndef " + guard, "#define " + guard, ""]
    out += ["#include " + i for i in system]
    if local:
        out += [""] + ["#include " + i for i in local]
    out += ["", "namespace tovra::internal::options {", "",
            "/**",
            " * The values of the options of module %s, each followed by its"
            % mod["id"],
            " * set-by-user flag.",
            " */",
            "struct %s" % holder_type(mod), "{"]
    for o in mod["options"]:
        if o["type"] == "void":
            continue
        f = field_name(o["name"])
        d = cpp_default(o)
        out.append("  %s %s%s;" % (value_type(o), f,
                                  " = " + d if d is not None else ""))
        out.append("  bool %sSetByUser = false;" % f)
    if mod["fields"]:
        out.append("  // Not reachable by an option name.")
    for fld in mod["fields"]:
        d = fld.get("default")
        out.append("  %s %s%s;" % (fld["type"], fld["name"],
                                   " = " + d if d is not None else ""))
        out.append("  bool %sSetByUser = false;" % fld["name"])
    out += ["};", "", "}  // namespace tovra::internal::options", "",
            "#endif", ""]
    return "\n".join(out)


def gen_options_h(modules):
    out = [HEADER, "#ifndef TOVRA__OPTIONS__OPTIONS_H",
           "#define TOVRA__OPTIONS__OPTIONS_H", "", "#include <memory>", ""]
    out += ['#include "options/holder_%s.h"' % m["id"] for m in modules]
    out += ["", "namespace tovra::internal {", "",
            "namespace options {", "class OptionsHandler;", "}", "",
            "/**",
            " * All option values of one solver, one holder per module. Engine",
            " * code reads values through the views (`options.arith.arithBrab`);",
            " * setting, reading and describing options by name is in",
            " * options/options_public.h. A record is not copied as a whole: build",
            " * a new one and call copyValues.",
            " */",
            "class Options", "{", " private:"]
    for m in modules:
        out.append("  std::unique_ptr<options::%s> d_%s;" % (holder_type(m), m["id"]))
    out += ["", " public:", "  Options();", "  ~Options();",
            "  Options(const Options&) = delete;",
            "  Options& operator=(const Options&) = delete;", "",
            "  /** Makes every value and flag equal to those of `other`. */",
            "  void copyValues(const Options& other);", "",
            "  // Writers: they change values without marking them as set by",
            "  // the user; a caller that wants that sets the flag itself."]
    for m in modules:
        out.append("  options::%s& write_%s();" % (holder_type(m), m["id"]))
    out += ["", "  /** The side effects of setting options of this record. */",
            "  options::OptionsHandler& handler();", "",
            "  // Read-only views, one per module."]
    for m in modules:
        out.append("  const options::%s& %s;" % (holder_type(m), m["id"]))
    out += ["", " private:",
            "  std::unique_ptr<options::OptionsHandler> d_handler;",
            "};", "", "}  // namespace tovra::internal", "", "#endif", ""]
    return "\n".join(out)


def gen_options_cpp(modules):
    out = [HEADER, '#include "options/options.h"', "",
           '#include "options/options_handler.h"', "",
           "namespace tovra::internal {", "",
           "Options::Options()"]
    inits = ["d_%s(std::make_unique<options::%s>())" % (m["id"], holder_type(m))
             for m in modules]
    inits += ["%s(*d_%s)" % (m["id"], m["id"]) for m in modules]
    inits.append("d_handler(std::make_unique<options::OptionsHandler>(this))")
    out.append("    : " + ",\n      ".join(inits))
    out += ["{", "}", "",
            "// The handler goes first, then the holders in reverse order.",
            "Options::~Options() { d_handler.reset(); }", "",
            "void Options::copyValues(const Options& other)", "{",
            "  if (this == &other)", "  {", "    return;", "  }"]
    for m in modules:
        out.append("  *d_%s = *other.d_%s;" % (m["id"], m["id"]))
    out += ["}", ""]
    for m in modules:
        out += ["options::%s& Options::write_%s() { return *d_%s; }"
                % (holder_type(m), m["id"], m["id"])]
    out += ["",
            "options::OptionsHandler& Options::handler() { return *d_handler; }",
            "", "}  // namespace tovra::internal", ""]
    return "\n".join(out)


# ---------------------------------------------------------------------------
# Setting, reading and describing options by name

def parse_expr(o):
    t = o["type"]
    if t == "mode":
        return "stringTo%s(optionarg)" % o["mode"]
    if t == "language":
        return "opts.handler().stringToLanguage(name, optionarg)"
    if t == "stream":
        return "handlers::handleOption<%s>(name, optionarg)" % o["stream"]
    if t == "void":
        a = o["argument"]
        if a == "OutputTag":
            return "stringToOutputTag(optionarg)"
        return "handlers::handleOption<%s>(name, optionarg)" % CTYPE[a]
    return "handlers::handleOption<%s>(name, optionarg)" % CTYPE[t]


def bound(o, key):
    return "static_cast<%s>(%s)" % (CTYPE[o["type"]],
                                    repr(o[key]) if o["type"] == "double"
                                    else str(o[key]))


def set_case(o):
    out = ["    case OptionEnum::%s:" % option_enum(o["name"]), "    {"]
    if o["type"] == "stream":
        # Files are opened while the value is parsed: refuse them first
        # where file access is off.
        out.append("      opts.handler().checkFileAccess<%s>(name, optionarg);"
                   % o["stream"])
    out.append("      auto value = %s;" % parse_expr(o))
    if "minimum" in o:
        out.append("      opts.handler().checkMinimum(name, value, %s);"
                   % bound(o, "minimum"))
    if "maximum" in o:
        out.append("      opts.handler().checkMaximum(name, value, %s);"
                   % bound(o, "maximum"))
    if "handler" in o:
        out.append("      opts.handler().%s(name, value);" % o["handler"])
    if "print_default" in o:
        out.append("      ioutils::setDefault%s(value);" % o["print_default"])
    if o["type"] != "void":
        f = field_name(o["name"])
        out += ["      auto& holder = opts.write_%s();" % o["module"],
                "      holder.%s = std::move(value);" % f,
                "      holder.%sSetByUser = true;" % f]
    out += ["      break;", "    }"]
    return out


def get_case(o):
    ref = "opts.%s.%s" % (o["module"], field_name(o["name"]))
    t = o["type"]
    head = "    case OptionEnum::%s:" % option_enum(o["name"])
    if t == "bool":
        return [head, '      return %s ? "true" : "false";' % ref]
    if t in ("int64", "uint64", "double"):
        return [head, "      return std::to_string(%s);" % ref]
    if t == "string":
        return [head, "      return %s;" % ref]
    if t == "void":
        return [head]
    return [head, "      return printed(%s);" % ref]


def info_case(o, modes_by_name):
    t = o["type"]
    f = "opts.%s.%s" % (o["module"], field_name(o["name"]))
    flag = "false" if t == "void" else f + "SetByUser"
    aliases = "{%s}" % ", ".join(cstr(a) for a in o.get("aliases", []))
    unsupported = "{%s}" % ", ".join(cstr(u) for u in o.get("unsupported", []))
    if t in ("void", "stream", "language"):
        value = "OptionInfo::VoidInfo{}"
    elif t == "bool":
        value = "OptionInfo::ValueInfo<bool>{%s, %s}" % (cpp_default(o), f)
    elif t == "string":
        value = 'OptionInfo::ValueInfo<std::string>{"", %s}' % f
    elif t in ("int64", "uint64", "double"):
        nt = INFO_NUMBER[t]
        bounds = []
        for key in ("minimum", "maximum"):
            if key in o:
                bounds.append("static_cast<%s>(%s)" % (
                    nt, repr(o[key]) if t == "double" else str(o[key])))
            else:
                bounds.append("std::nullopt")
        value = "OptionInfo::NumberInfo<%s>{%s, %s, %s, %s}" % (
            nt, "static_cast<%s>(%s)" % (nt, cpp_default(o)), f, bounds[0],
            bounds[1])
    else:
        names = sorted((v["name"] for v in modes_by_name[o["mode"]]["value"]),
                       key=lambda n: n.encode())
        value = "OptionInfo::ModeInfo(%s, %s, {%s})" % (
            cstr(o["default"]), f, ", ".join(cstr(n) for n in names))
    return ["    case OptionEnum::%s:" % option_enum(o["name"]),
            "      return OptionInfo{%s," % cstr(o["name"]),
            "                        %s," % aliases,
            "                        %s," % unsupported,
            "                        %s," % flag,
            "                        OptionInfo::Category::%s," % o["category"].upper(),
            "                        %s};" % value]


def gen_options_public(modules):
    options = sorted((o for m in modules for o in m["options"]),
                     key=lambda o: o["name"].encode())
    modes_by_name = {md["name"]: md for m in modules for md in m["modes"]}
    includes = {'"options/%s.h"' % snake(n) for n in modes_by_name}
    includes |= {'"options/handle_option.h"', '"options/io_utils.h"',
                 '"options/option_exception.h"', '"options/options.h"',
                 '"options/options_handler.h"', '"util/fatal_stream.h"'}
    out = [HEADER, '#include "options/options_public.h"', "",
           "#include <cstdint>", "#include <sstream>",
           "#include <unordered_map>", "#include <utility>", ""]
    out += ["#include " + i for i in sorted(includes)]
    out += ["", "namespace tovra::internal::options {", "", "namespace {", "",
            "/** One identifier per option, in byte-wise order of the names. */",
            "enum class OptionEnum : int32_t", "{"]
    for o in options:
        out.append("  %s," % option_enum(o["name"]))
    out += ["};", "",
            "/** Every name and alias, with its option. */",
            "const std::unordered_map<std::string, OptionEnum>& nameToEnum()",
            "{",
            "  static const std::unordered_map<std::string, OptionEnum> s_map = {"]
    for o in options:
        for n in [o["name"]] + o.get("aliases", []):
            out.append("      {%s, OptionEnum::%s}," % (cstr(n), option_enum(o["name"])))
    out += ["  };", "  return s_map;", "}", "",
            "OptionEnum lookup(const std::string& name)", "{",
            "  const auto& map = nameToEnum();",
            "  auto it = map.find(name);",
            "  if (it == map.end())", "  {",
            '    throw OptionException("Unrecognized option key or setting: " + name);',
            "  }", "  return it->second;", "}", "",
            "template <typename T>", "std::string printed(const T& value)", "{",
            "  std::stringstream ss;", "  ss << value;", "  return ss.str();",
            "}", "", "}  // namespace", "",
            "std::vector<std::string> getNames()", "{",
            "  return {"]
    names = sorted((n for o in options for n in [o["name"]] + o.get("aliases", [])),
                   key=lambda n: n.encode())
    for n in names:
        out.append("      %s," % cstr(n))
    out += ["  };", "}", "",
            "void set(Options& opts, const std::string& name, const std::string& optionarg)",
            "{", "  switch (lookup(name))", "  {"]
    for o in options:
        out += set_case(o)
    out += ["  }", "}", "",
            "std::string get(const Options& opts, const std::string& name)",
            "{", "  switch (lookup(name))", "  {"]
    for o in options:
        if o["type"] != "void":
            out += get_case(o)
    for o in options:
        if o["type"] == "void":
            out += get_case(o)
    out += ["      break;", "  }",
            '  throw OptionException("Ungettable option key or setting: " + name);',
            "}", "",
            "OptionInfo getInfo(const Options& opts, const std::string& name)",
            "{", "  switch (lookup(name))", "  {"]
    for o in options:
        out += info_case(o, modes_by_name)
    out += ["  }", "  Unreachable();", "}", "",
            "}  // namespace tovra::internal::options", ""]
    return "\n".join(out)


# ---------------------------------------------------------------------------

def outputs(modules):
    files = {}
    for m in modules:
        for mode in m["modes"]:
            h, c = gen_mode(mode)
            files["options/%s.h" % snake(mode["name"])] = h
            files["options/%s.cpp" % snake(mode["name"])] = c
        files["options/holder_%s.h" % m["id"]] = gen_holder(m)
    files["options/options.h"] = gen_options_h(modules)
    files["options/options.cpp"] = gen_options_cpp(modules)
    files["options/options_public.cpp"] = gen_options_public(modules)
    return files


def main(argv):
    if len(argv) == 3 and argv[1] == "--list":
        for name in sorted(outputs(load(argv[2]))):
            print(name)
        return
    if len(argv) != 3:
        fail("usage: mkoptions.py MODULES_DIR OUTPUT_DIR")
    modules = load(argv[1])
    for name, text in outputs(modules).items():
        write(os.path.join(argv[2], name), text)


if __name__ == "__main__":
    main(sys.argv)
