#!/usr/bin/env python3
"""Collects the program's Chinese texts from the sources and adds the ones missing from the
translation files resources/ZOL_en.ts and resources/ZOL_de.ts as unfinished entries, so that a
translator (Qt Linguist, or an editor) can fill them in. Existing translations are kept.

    scripts/update-translations.py          add what is missing
    scripts/update-translations.py --list   only list the texts without a finished translation
"""
import os
import re
import sys
import xml.etree.ElementTree as ET
from xml.sax.saxutils import escape

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE_DIRS = ["common", "platform", "link", "measure", "results", "settings", "imsetup",
               "factory", "shell", "mixcalc"]
TS_FILES = {"en": "resources/ZOL_en.ts", "de": "resources/ZOL_de.ts"}
CONTEXT = "ZOL"

TOKEN = re.compile(r'''
    (?P<line>//[^\n]*)
  | (?P<block>/\*.*?\*/)
  | (?P<raw>(?:u8|u|U|L)?R"(?P<delim>[^(\s]*)\((?P<rawbody>.*?)\)(?P=delim)")
  | (?P<string>(?:u8|u|U|L)?"(?P<body>(?:[^"\\\n]|\\.)*)")
  | (?P<char>'(?:[^'\\\n]|\\.)*')
  | (?P<space>\s+)
  | (?P<other>.)
''', re.S | re.X)

ESCAPES = {"n": "\n", "r": "\r", "t": "\t", "\\": "\\", '"': '"', "'": "'", "?": "?",
           "a": "\a", "b": "\b", "f": "\f", "v": "\v", "0": "\0"}


def decode(body):
    out, i = [], 0
    while i < len(body):
        c = body[i]
        if c == "\\" and i + 1 < len(body):
            n = body[i + 1]
            if n == "x":
                m = re.match(r"[0-9a-fA-F]+", body[i + 2:])
                out.append(chr(int(m.group(0), 16)))
                i += 2 + len(m.group(0))
                continue
            out.append(ESCAPES.get(n, n))
            i += 2
            continue
        out.append(c)
        i += 1
    return "".join(out)


def is_chinese(text):
    return any(0x2e80 <= ord(c) <= 0x9fff or 0xff00 <= ord(c) <= 0xffef or 0x3000 <= ord(c) <= 0x303f
               or c in "“”‘’…" for c in text)


def literals(path):
    """The string literals of a file, adjacent ones joined as the compiler joins them."""
    text = open(path, encoding="utf-8").read()
    result, current = [], None
    for m in TOKEN.finditer(text):
        kind = m.lastgroup
        if kind in ("string", "raw"):
            piece = decode(m.group("body")) if kind == "string" else m.group("rawbody")
            current = piece if current is None else current + piece
        elif kind in ("space", "line", "block"):
            continue
        else:
            if current is not None:
                result.append(current)
            current = None
    if current is not None:
        result.append(current)
    return result


def source_texts():
    texts = {}
    for folder in SOURCE_DIRS:
        for root, _, files in os.walk(os.path.join(TOP, folder)):
            for name in sorted(files):
                if name.endswith((".cpp", ".h")):
                    path = os.path.join(root, name)
                    for text in literals(path):
                        if is_chinese(text):
                            texts.setdefault(text, os.path.relpath(path, TOP))
    return texts


def read_ts(path):
    entries = {}
    if not os.path.exists(path):
        return entries
    for message in ET.parse(path).getroot().iter("message"):
        source = message.findtext("source") or ""
        translation = message.find("translation")
        finished = translation is not None and translation.get("type") not in ("unfinished", "obsolete")
        entries[source] = ((translation.text or "") if translation is not None else "", finished)
    return entries


def xml_text(text):
    return escape(text, {'"': "&quot;", "\r": "&#xd;"})


def write_ts(path, language, entries):
    lines = ['<?xml version="1.0" encoding="utf-8"?>', '<!DOCTYPE TS>',
             f'<TS version="2.1" language="{language}" sourcelanguage="zh_CN">',
             '<context>', f'    <name>{CONTEXT}</name>']
    for source in sorted(entries):
        translation, finished = entries[source]
        kind = "" if finished else ' type="unfinished"'
        lines += ['    <message>', f'        <source>{xml_text(source)}</source>',
                  f'        <translation{kind}>{xml_text(translation)}</translation>', '    </message>']
    lines += ['</context>', '</TS>', '']
    with open(path, "w", encoding="utf-8") as out:
        out.write("\n".join(lines))


def main():
    texts = source_texts()
    missing = 0
    for language, relative in TS_FILES.items():
        path = os.path.join(TOP, relative)
        entries = read_ts(path)
        for text, where in sorted(texts.items()):
            if not entries.get(text, ("", False))[1]:
                missing += 1
                print(f"{relative}: no translation for {text!r} ({where})")
                entries.setdefault(text, ("", False))
        if "--list" not in sys.argv:
            write_ts(path, {"en": "en_GB", "de": "de_DE"}[language], entries)
    return 1 if missing and "--list" in sys.argv else 0


if __name__ == "__main__":
    sys.exit(main())
