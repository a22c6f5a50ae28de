#!/usr/bin/env python3
"""Compares two builds of qnprice byte for byte on large generated claim files.

    bench/compare-qnprice.py OLD/bin/qnprice NEW/bin/qnprice [--rows N] [--seed S]

Generates claim files of every kind the tool meets - valid claims of every
release with every return code the front end, the driver and the calculators
give, values the form cannot hold, broken records (stray and unclosed quotes,
too few or too many fields, oversized records), quoted fields holding commas,
quotes and line ends, CRLF and lone CR line ends, a byte order mark, random
byte damage - and raw claim records, then runs both programs on each with
every output form (CSV, JSON lines, --explain, --paid) on one job and on
several, from a file and from a pipe, and compares the output, the exit
status and standard error (its timing masked).  Prints the number of rows
compared; exits 1 at the first difference, naming the run.

This is a manual tool for a change to the tool's speed: the old build is the
one before the change.  It needs nothing beyond Python 3.
"""

import argparse
import os
import random
import re
import subprocess
import sys
import tempfile

CLAIM_COLUMNS = ["provider_type", "msa", "cbsa", "through_date", "birth_date", "height_cm",
                 "weight_kg", "condition_code", "revenue_code", "patient_id"]

# Wage-area codes the shipped tables hold, and some they do not.
MSA_CODES = ["01", "02", "03", "0001", "0002", "0003", "9340", "0040", "1234", "12", "1", "123",
             " 123", "12 ", "AB", "KQTV", "", "0012", "00 1", "9999"]
CBSA_CODES = ["01", "00001", "14600", "21604", "35084", "42680", "49740", "99999", "", "1234",
              " 1234", "12", "123", "ABCDE", "00012", "1 2 3", "0001", "35 084"]
PROVIDERS = ["Hospital Based", "Independent", "independent", "HOSPITAL BASED", "Hospital  Based", "",
             "Independent   ", "Other"]
COND_CODES = ["", "NA", "73", "74", "XX", "7", "na", "75"]
REV_CODES = ["821", "831", "841", "851", "880", "881", "800", "82", "8", "", "000", "999"]
PAID = ["203.46", "100", "0", "-5.25", "1e3", "12,5", "abc", "", "99999.999999", "1.2345678",
        "0.00", "300.5", ".5", "5."]


def day_in(rng, first, last):
    """A random (y, m, d) between two dates given as (y, m, d)."""
    import datetime
    a = datetime.date(*first).toordinal()
    b = datetime.date(*last).toordinal()
    d = datetime.date.fromordinal(rng.randint(a, b))
    return d.year, d.month, d.day


def date_text(rng, ymd, clean):
    y, m, d = ymd
    r = rng.random() * (0.95 if clean else 1)
    if r < 0.6:
        return "%02d/%02d/%04d" % (m, d, y)
    if r < 0.95:
        return "%04d-%02d-%02d" % (y, m, d)
    return rng.choice(["%d/%d/%04d" % (m, d, y), "%02d%02d%04d" % (m, d, y), "%04d/%02d/%02d" % (y, m, d),
                       "%02d-%02d-%04d" % (m, d, y), "%02d/%02d/%02d" % (m, d, y % 100)])


def odd_date(rng):
    """Dates the front end refuses or that lie outside the priced period."""
    return rng.choice(["02/30/2007", "02/29/2007", "02/29/2008", "02/29/1900", "02/29/2000", "13/01/2006",
                       "00/10/2006", "04/31/2006", "01/00/2006", "12/31/2004", "01/01/2005", "03/31/2005",
                       "04/01/2005", "12/31/2009", "01/01/2010", "01/15/2010", "01/15/2011", "06/15/1890",
                       "06/15/1891", "2007-03-31", "2007-04-01", "2006-12-31", "2008-12-31", "2009-01-01",
                       "00/00/0000", "99/99/9999", "", "2005-02-30", "11/31/2008", "1890-01-01"])


def measure(rng, clean):
    r = rng.random()
    if clean or r < 0.7:
        whole = rng.randint(20, 260)
        return rng.choice([str(whole), "%d.%d" % (whole, rng.randint(0, 9)), "%d.%02d" % (whole, rng.randint(0, 99))])
    return rng.choice(["0", "", "350", "600", "999.99", "1000", "0999.99", ".05", "1.", "75.555", "165,5",
                       "-5", "1.2.3", ".", "300.00", "300.01", "500.00", "500.01", "00075", "  75 ", "7 5"])


def patient_id(rng, i, clean):
    r = rng.random()
    if clean or r < 0.7:
        return "P%07d" % i
    return rng.choice(["", "A" * 13, "A" * 14, "Jos\xc3\xa9", "x y", "tab\there", "id,with,commas",
                       "quote\"inside", "\"quoted\"", "semi;colon", "  spaced  ", "\x7f", "~!@#$%^&*()"])


def csv_quote(v):
    if any(c in v for c in ',"\r\n'):
        return '"' + v.replace('"', '""') + '"'
    return v


def claim_values(rng, i, today_year):
    """One claim's values by column name, as text of the file."""
    clean = rng.random() < 0.8
    kind = rng.random() * 0.7 if clean else rng.random()
    thru = day_in(rng, (2005, 4, 1), (2009, 12, 31))
    birth = day_in(rng, (1891, 1, 1), (thru[0] - 1, 12, 31))
    v = {
        "provider_type": rng.choice(PROVIDERS[:2]) if kind < 0.8 else rng.choice(PROVIDERS),
        "msa": rng.choice(MSA_CODES[:7]) if kind < 0.7 else rng.choice(MSA_CODES),
        "cbsa": rng.choice(CBSA_CODES[:7]) if kind < 0.7 else rng.choice(CBSA_CODES),
        "through_date": date_text(rng, thru, clean) if kind < 0.85 else odd_date(rng),
        "birth_date": date_text(rng, birth, clean) if kind < 0.9 else odd_date(rng),
        "height_cm": measure(rng, clean),
        "weight_kg": measure(rng, clean),
        "condition_code": rng.choice(COND_CODES[:4]) if kind < 0.9 else rng.choice(COND_CODES),
        "revenue_code": rng.choice(REV_CODES[:6]) if kind < 0.9 else rng.choice(REV_CODES),
        "patient_id": patient_id(rng, i, clean),
    }
    if rng.random() < 0.03:
        v["msa"] = "KQTV"
    if rng.random() < 0.05:
        # blanks around values are trimmed
        c = rng.choice(CLAIM_COLUMNS)
        v[c] = rng.choice([" ", "\t", "  "]) + v[c] + rng.choice(["", " ", "\t"])
    return v


def damaged(rng, record):
    """A record with random bytes changed, inserted or removed."""
    palette = '",\r\n \t\x00\xff0123456789/-.aZ"'
    b = list(record)
    for _ in range(rng.randint(1, 4)):
        op = rng.random()
        at = rng.randrange(len(b) + 1)
        if op < 0.4:
            b.insert(at, rng.choice(palette))
        elif op < 0.7 and b:
            b[min(at, len(b) - 1)] = rng.choice(palette)
        elif b:
            del b[min(at, len(b) - 1)]
    return "".join(b)


def claim_file(rng, rows, layout, today_year, line_end="\n"):
    """A claim file as bytes: `layout` is the list of column names in order."""
    out = []
    header = []
    for name in layout:
        shown = name
        if rng.random() < 0.3:
            shown = "".join(c.upper() if rng.random() < 0.5 else c for c in name)
        if rng.random() < 0.1:
            shown = " " + shown + " "
        header.append(csv_quote(shown) if rng.random() < 0.9 else '"' + shown + '"')
    out.append(",".join(header) + line_end)
    for i in range(rows):
        v = claim_values(rng, i, today_year)
        fields = []
        for name in layout:
            if name in v:
                val = v[name]
            elif name == "Paid":
                val = rng.choice(PAID) if rng.random() < 0.2 else "%d.%02d" % (rng.randint(0, 400), rng.randint(0, 99))
            else:
                val = rng.choice(["", "note %d" % i, "a,b", "say \"hi\"", "two\nlines", "cr\r\nlf",
                                  "caf\xc3\xa9", "  padded  ", "x" * rng.randint(0, 60)])
            f = csv_quote(val)
            if rng.random() < 0.03 and '"' not in f:
                f = '"' + f + '"'  # quoted though it need not be
            fields.append(f)
        record = ",".join(fields)
        r = rng.random()
        if r < 0.02:
            record = damaged(rng, record)
        elif r < 0.025:
            record += ",extra"
        elif r < 0.03:
            record = record.rsplit(",", 1)[0]
        elif r < 0.032:
            record = ""  # a blank line
        elif r < 0.034:
            record = record.replace(",", ",\"", 1)  # a quote opening mid-record, closed later or never
            record += '"'
        elif r < 0.0345:
            record += "," + "L" * (256 * 1024 + rng.randint(-8, 8))  # about the size limit
        end = line_end
        if rng.random() < 0.01:
            end = rng.choice(["\r\n", "\r", "\n\n", "\r\r\n"])
        out.append(record + end)
    if rng.random() < 0.5:
        out.append('Independent,,35084,06/15/2009,09/20/1972,165,48,73,841,"never closed\n' + "tail,row\n")
    data = "".join(out)
    raw = data.encode("latin-1")
    if rng.random() < 0.3:
        raw = b"\xef\xbb\xbf" + raw
    return raw


def records_file(rng, rows):
    """Raw claim records, one per line, most of them well made."""
    lines = []
    for _ in range(rows):
        y, m, d = day_in(rng, (2005, 1, 1), (2010, 6, 30))
        by = rng.randint(1900, 2004)
        rec = (rng.choice(["  ", "73", "74", "XX"]) + rng.choice(["0821", "0841", "0851", "0881", "0999"]) +
               "%09d" % rng.randint(0, 40000) + "%09d" % rng.randint(0, 70000) + "%04d%02d%02d" % (y, m, d) +
               "%04d%02d%02d" % (by, rng.randint(1, 12), rng.randint(1, 28)) + "0" * 20 + " " * 16 +
               rng.choice(["  01", "  02", "9340", "    ", "0040"]) +
               rng.choice(["   01", "14600", "35084", "49740", "     ", "99999"]) +
               rng.choice([" "] * 8 + ["1", "X"]) + rng.choice(["40", "41", "40", "41", "42"]) +
               rng.choice(["000000", "000000", "012345"]) +
               rng.choice(["000000000"] * 8 + ["000012500", "00001250X"]) + "0" * 19 + rng.choice(["T", " ", "F"]))
        assert len(rec) == 123, len(rec)
        r = rng.random()
        if r < 0.05:
            rec = damaged(rng, rec)
        elif r < 0.07:
            rec = rec[: rng.randint(0, 122)]
        lines.append(rec + rng.choice(["\n"] * 9 + ["\r\n"]))
    return "".join(lines).encode("latin-1")


TIMING = re.compile(rb" rows in [0-9.]+ s \([0-9]+ rows/s\)")


def run(program, args, input_path, via_pipe, output_file=None):
    if output_file:
        args = args + ["-o", output_file]
    if via_pipe:
        with open(input_path, "rb") as f:
            p = subprocess.run([program, "-"] + args, stdin=f, capture_output=True)
    else:
        p = subprocess.run([program, input_path] + args, capture_output=True)
    out = p.stdout
    if output_file:
        with open(output_file, "rb") as f:
            out += f.read()
        os.remove(output_file)
    return p.returncode, out, TIMING.sub(b" rows in <time>", p.stderr)


def compare(old, new, input_path, args, via_pipe, name, output_file=None):
    a = run(old, args, input_path, via_pipe, output_file)
    b = run(new, args, input_path, via_pipe, output_file)
    if a != b:
        what = "exit status" if a[0] != b[0] else "output" if a[1] != b[1] else "standard error"
        sys.stderr.write("DIFFERENT %s: %s %s%s\n" % (what, name, " ".join(args), " (pipe)" if via_pipe else ""))
        if a[1] != b[1]:
            la, lb = a[1].split(b"\n"), b[1].split(b"\n")
            for i, (x, y) in enumerate(zip(la, lb)):
                if x != y:
                    sys.stderr.write("  line %d\n  old %r\n  new %r\n" % (i + 1, x[:400], y[:400]))
                    break
            else:
                sys.stderr.write("  old %d lines, new %d lines\n" % (len(la), len(lb)))
        else:
            sys.stderr.write("  old %r\n  new %r\n" % (a[2][-400:], b[2][-400:]))
        sys.exit(1)
    return a[1].count(b"\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("old")
    ap.add_argument("new")
    ap.add_argument("--rows", type=int, default=200000, help="rows of the largest claim file")
    ap.add_argument("--seed", type=int, default=1)
    o = ap.parse_args()
    rng = random.Random(o.seed)
    compared = 0
    with tempfile.TemporaryDirectory(prefix="qnprice_compare_") as tmp:
        layouts = [
            CLAIM_COLUMNS,
            ["note"] + CLAIM_COLUMNS[5:] + ["Paid"] + CLAIM_COLUMNS[:5] + ["more"],
            CLAIM_COLUMNS + ["Paid"],
        ]
        files = []
        for n, layout in enumerate(layouts):
            for line_end in ("\n", "\r\n"):
                rows = o.rows if n == 0 and line_end == "\n" else o.rows // 8
                path = os.path.join(tmp, "claims_%d_%d.csv" % (n, len(line_end)))
                with open(path, "wb") as f:
                    f.write(claim_file(rng, rows, layout, 2010, line_end))
                files.append((path, "Paid" in layout))
        today = ["--today", "2010-02-01"]
        for path, has_paid in files:
            name = os.path.basename(path)
            variants = [[], ["--explain"], ["--format", "jsonl"], ["--format", "jsonl", "--explain"]]
            if has_paid:
                variants += [["--paid", "Paid"], ["--paid", " paid ", "--explain", "--format", "jsonl"]]
            for v in variants:
                for jobs in ("1", "8"):
                    compared += compare(o.old, o.new, path, today + v + ["--jobs", jobs], False, name)
            compared += compare(o.old, o.new, path, today + ["--jobs", "3"], True, name)
            # Into a file, named for its format or given one.
            out = os.path.join(tmp, "priced.jsonl" if has_paid else "priced.csv")
            compared += compare(o.old, o.new, path, today + ["--jobs", "8"], False, name, out)
            for day in ("2009-11-15", "2009-10-15", "2008-06-01"):
                compared += compare(o.old, o.new, path, ["--today", day, "--jobs", "4", "--explain"], False, name)
        # Small files through the pipe, several at once: the flush before each wait.
        for i in range(5):
            path = os.path.join(tmp, "small_%d.csv" % i)
            with open(path, "wb") as f:
                f.write(claim_file(rng, rng.randint(0, 40), CLAIM_COLUMNS + ["Paid"], 2010))
            for jobs in ("1", "2"):
                compared += compare(o.old, o.new, path, today + ["--explain", "--paid", "Paid", "--jobs", jobs],
                                    True, os.path.basename(path))
        path = os.path.join(tmp, "records.txt")
        with open(path, "wb") as f:
            f.write(records_file(rng, o.rows // 2))
        for jobs in ("1", "8"):
            compared += compare(o.old, o.new, path, ["--records", "--jobs", jobs], False, "records.txt")
        compared += compare(o.old, o.new, path, ["--records", "--jobs", "2"], True, "records.txt")
    print("same output, exit status and summary on %d output lines" % compared)


if __name__ == "__main__":
    main()
