#!/usr/bin/env python3
"""Reads what the export writes with the readers spreadsheets and scripts use: Python's csv
module for the CSV, openpyxl for the workbook. Every text must come back as the table shows it,
every number cell as the number its text shows.

Usage: check_exports.py [EMULATOR ARGS...] EXPORT_SAMPLE_PROGRAM"""

import csv
import json
import subprocess
import sys
import tempfile

import openpyxl


def main() -> int:
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run(sys.argv[1:] + [folder], check=True)
        with open(f"{folder}/expected.json", encoding="utf-8") as f:
            expected = json.load(f)

        raw = open(f"{folder}/sample.csv", "rb").read()
        if not raw.startswith(b"\xef\xbb\xbf"):
            failures.append("the CSV lacks the byte-order mark")
        if b"\n" in raw.replace(b"\r\n", b""):
            failures.append("the CSV has a line not ended by CR LF")
        with open(f"{folder}/sample.csv", encoding="utf-8-sig", newline="") as f:
            rows = list(csv.reader(f))
        want = [[text for text, _ in row] for row in expected[0]["rows"]]
        if rows != want:
            failures.append(f"CSV rows {rows!r} differ from {want!r}")

        book = openpyxl.load_workbook(f"{folder}/sample.xlsx")
        names = [sheet["name"] for sheet in expected]
        if book.sheetnames != names:
            failures.append(f"sheets {book.sheetnames!r}, expected {names!r}")
        for sheet in expected:
            if sheet["name"] not in book.sheetnames:
                continue
            ws = book[sheet["name"]]
            for r, row in enumerate(sheet["rows"], start=1):
                for c, (text, number) in enumerate(row, start=1):
                    cell = ws.cell(row=r, column=c)
                    where = f"{sheet['name']}!{cell.coordinate}"
                    if r == 1 and not cell.font.b:
                        failures.append(f"{where}: header not bold")
                    if text == "":
                        if cell.value not in (None, ""):
                            failures.append(f"{where}: {cell.value!r} for an empty cell")
                    elif number:
                        if not isinstance(cell.value, (int, float)) or cell.value != float(text):
                            failures.append(f"{where}: {cell.value!r} is not the number {text}")
                    elif cell.value != text:
                        failures.append(f"{where}: {cell.value!r} is not the text {text!r}")
            for c, header in enumerate(sheet["rows"][0], start=1):
                letter = openpyxl.utils.get_column_letter(c)
                widest = max(len(row[c - 1][0].encode("gbk", "replace")) for row in sheet["rows"])
                width = ws.column_dimensions[letter].width
                if width is None or width < widest:
                    failures.append(f"{sheet['name']} column {letter}: width {width} < {widest}")

    for failure in failures:
        print(failure)
    print("exports read back:", "FAILED" if failures else "ok")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
