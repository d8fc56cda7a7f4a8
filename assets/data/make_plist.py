"""Builds the quiz's question bank "QuestionAnswer.plist" from questions.tsv.
Usage: make_plist.py questions.tsv OUT.plist

questions.tsv has a header line, then one row a question: the question, its correct
answer, then three wrong answers (tab-separated). Row n becomes Que_n in the "Question"
dictionary and Ans_n in the "Answer" dictionary, whose Ans_1 is the correct answer and
Ans_2 .. Ans_4 the wrong ones, in the order of the row."""

import sys
from xml.sax.saxutils import escape


def read_rows(path):
    with open(path, encoding="utf-8") as f:
        lines = [line.rstrip("\n") for line in f][1:]
    rows = []
    for number, line in enumerate(lines, start=2):
        fields = line.split("\t")
        if len(fields) != 5 or not all(field.strip() for field in fields):
            sys.exit("%s:%d: a question needs five non-empty fields" % (path, number))
        rows.append([field.strip() for field in fields])
    return rows


def plist(rows):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
           '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', "<dict>", "\t<key>Question</key>", "\t<dict>"]
    for n, row in enumerate(rows, start=1):
        out.append("\t\t<key>Que_%d</key>" % n)
        out.append("\t\t<string>%s</string>" % escape(row[0]))
    out += ["\t</dict>", "\t<key>Answer</key>", "\t<dict>"]
    for n, row in enumerate(rows, start=1):
        out.append("\t\t<key>Ans_%d</key>" % n)
        out.append("\t\t<dict>")
        for i, answer in enumerate(row[1:], start=1):
            out.append("\t\t\t<key>Ans_%d</key>" % i)
            out.append("\t\t\t<string>%s</string>" % escape(answer))
        out.append("\t\t</dict>")
    out += ["\t</dict>", "</dict>", "</plist>", ""]
    return "\n".join(out)


def main(argv):
    if len(argv) != 3:
        sys.exit("usage: make_plist.py questions.tsv OUT.plist")
    with open(argv[2], "w", encoding="utf-8", newline="\n") as f:
        f.write(plist(read_rows(argv[1])))


if __name__ == "__main__":
    main(sys.argv)
