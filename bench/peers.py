"""The direct tail and quantile beside R's ptukey/qtukey and SciPy's
studentized_range.sf/ppf, on the cases of peer_cases.txt, in one run; then
Dunnett's comparisons beside R's multcomp on those of dunnett_cases.txt.

    python3 bench/peers.py build-bench/bench/tail_peers build-bench/bench/dunnett_peers \
        build-bench/cli/tukey

With the path of tukey as a third argument, it then times the Tukey-Kramer
and Games-Howell analyses of 1000 groups (499 500 pairs, every adjusted
p-value to CSV) beside R's TukeyHSD on the same file. With letters_peers as
a fourth, the grouping letters of 100, 200 and 1000 groups beside R's
multcompView::multcompLetters, and the JSON of 1000 groups (letters and all)
beside its CSV; with results_window_time as a fifth, the results window on
1000 groups: the time to show them, to copy every pair, and its memory.

Each program times itself the same way: the median over five batches, each at
least 50 ms long, of the time of one evaluation. Prints a Markdown table.
"""
import csv
import random
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from scipy.stats import studentized_range

HERE = Path(__file__).resolve().parent
CASES = HERE / "peer_cases.txt"
DUNNETT_CASES = HERE / "dunnett_cases.txt"


def cases():
    for line in CASES.read_text().splitlines():
        if line.strip() and not line.startswith("#"):
            kind, x, k, nu = line.split()
            yield line, kind, float(x), int(k), float(nu)


def median_micros(evaluate):
    start = time.perf_counter()
    evaluate()
    once = time.perf_counter() - start
    calls = max(1, int(0.05 / max(once, 1e-9)))
    per_call = []
    for _ in range(5):
        start = time.perf_counter()
        for _ in range(calls):
            evaluate()
        per_call.append((time.perf_counter() - start) / calls)
    return sorted(per_call)[2] * 1e6


def scipy_results():
    results = {}
    for line, kind, x, k, nu in cases():
        if kind == "p":
            evaluate = lambda: studentized_range.sf(x, k, nu)
        else:
            evaluate = lambda: studentized_range.ppf(1 - x, k, nu)
        results[line] = (evaluate(), median_micros(evaluate))
    return results


def tabbed(output):
    results = {}
    for row in output.splitlines():
        line, value, micros = row.split("\t")
        results[line] = (float(value), float(micros))
    return results


def dunnett_rows(output):
    rows = {}
    for row in output.splitlines():
        case, critical, p_values, micros = row.split("\t")
        rows[case] = (float(critical), [float(p) for p in p_values.split()], float(micros))
    return rows


def dunnett_table(dunnett_peers):
    """Ours and multcomp's critical value and smallest p-value, and the time
    of one whole analysis (critical value and every p-value) each."""
    case_text = DUNNETT_CASES.read_text()
    ours = dunnett_rows(subprocess.run([dunnett_peers], input=case_text, capture_output=True,
                                       text=True, check=True).stdout)
    r = dunnett_rows(subprocess.run(["Rscript", str(HERE / "dunnett_peers.R"), str(DUNNETT_CASES)],
                                    capture_output=True, text=True, check=True).stdout)
    print()
    print("| case | c ours | c multcomp | multcomp − ours | smallest p ours | smallest p multcomp "
          "| ours ms | multcomp ms | multcomp / ours |")
    print("|---|---|---|---:|---|---|---:|---:|---:|")
    for case, (c, p, micros) in ours.items():
        rc, rp, rmicros = r[case]
        print(f"| {case} | {c:.10g} | {rc:.10g} | {rc - c:.2e} | {min(p):.6g} | {min(rp):.6g} | "
              f"{micros / 1000:.2f} | {rmicros / 1000:.1f} | {rmicros / micros:.1f} |")


def write_large_file(path, groups=1000, observations=10):
    """A raw-data CSV file of many groups, the same on every run: means that
    drift slowly, so that p-values spread from 0 to 1, and two spreads."""
    rng = random.Random(20261217)
    columns = [[round(rng.gauss(50 + 0.01 * g + (g % 7) * 0.3, 5 if g % 2 else 8), 1)
                for _ in range(observations)] for g in range(groups)]
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write("ラベル," + ",".join(f"G{g + 1}" for g in range(groups)) + "\r\n")
        for i in range(observations):
            f.write(f"{i + 1:2d}番目," + ",".join(str(c[i]) for c in columns) + "\r\n")


def write_letters_file(path, groups, observations=10):
    """A raw-data CSV file whose means rise steadily by less than their
    critical difference, so that the pairs that do not differ form long
    overlapping runs and the display needs many letters: 35 for 100
    groups."""
    rng = random.Random(20261217)
    columns = [[round(rng.gauss(50 + 0.3 * g, 5), 1) for _ in range(observations)] for g in range(groups)]
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write("ラベル," + ",".join(f"G{g + 1}" for g in range(groups)) + "\r\n")
        for i in range(observations):
            f.write(f"{i + 1:2d}番目," + ",".join(str(c[i]) for c in columns) + "\r\n")


# R's multcompLetters is given this long for each display; after one that
# does not end in time, the larger ones are not tried.
R_LETTERS_LIMIT = 600


def letters_table(tukey, letters_peers):
    """The letters alone, ours and R's, from the same decisions: each from
    tukey's CSV of the pairs."""
    print()
    print("| grouping letters | ours s | ours letters | R multcompLetters s | R letters |")
    print("|---|---:|---:|---:|---:|")
    r_finished = True
    with tempfile.TemporaryDirectory() as folder:
        for groups in (100, 200, 1000):
            data = Path(folder) / f"letters{groups}.csv"
            pairs = Path(folder) / f"pairs{groups}.csv"
            write_letters_file(data, groups)
            subprocess.run([tukey, "raw", str(data), "--alpha", "5", "--format", "csv", "-o", str(pairs)],
                           check=True, capture_output=True)
            seconds, count = subprocess.run([letters_peers, str(pairs)], check=True, capture_output=True,
                                            text=True).stdout.split()
            r_seconds, r_count = "", ""
            if r_finished:
                try:
                    r_seconds, r_count = subprocess.run(
                        ["Rscript", str(HERE / "letters.R"), str(pairs)], capture_output=True, text=True,
                        check=True, timeout=R_LETTERS_LIMIT).stdout.split()
                    r_seconds = f"{float(r_seconds):.2f}"
                except subprocess.TimeoutExpired:
                    r_seconds, r_finished = f"not done in {R_LETTERS_LIMIT}", False
            print(f"| {groups} groups, {groups * (groups - 1) // 2} pairs | {float(seconds):.4f} | {count} | "
                  f"{r_seconds} | {r_count} |")


def json_beside_csv(tukey):
    """The whole analysis of 1000 groups to JSON, whose groups carry their
    letters, beside the same to CSV, which has none."""
    with tempfile.TemporaryDirectory() as folder:
        data = Path(folder) / "groups1000.csv"
        write_large_file(data)
        base = [tukey, "raw", str(data), "--alpha", "5", "-o", str(Path(folder) / "out")]
        csv_seconds = timed(base + ["--format", "csv"])
        json_seconds = timed(base + ["--format", "json"])
    print(f"| 1000 groups, tukey raw --format json / csv s | {json_seconds:.1f} / {csv_seconds:.1f} | | | |")


def window_table(results_window_time):
    """The results window offscreen on the 1000 groups: from Ctrl+R to the
    result shown, then Ctrl+A and Ctrl+C of the pairs."""
    with tempfile.TemporaryDirectory() as folder:
        data = Path(folder) / "groups1000.csv"
        write_large_file(data)
        show, copy, lines, mib = subprocess.run([results_window_time, str(data)], check=True, capture_output=True,
                                                text=True).stdout.split()
    print()
    print("| results window, 1000 groups of 10 | shown s | Ctrl+A, Ctrl+C s | lines copied | peak MiB |")
    print("|---|---:|---:|---:|---:|")
    print(f"| Tukey–Kramer | {float(show):.1f} | {float(copy):.1f} | {lines} | {mib} |")


def timed(command):
    start = time.perf_counter()
    subprocess.run(command, check=True, capture_output=True)
    return time.perf_counter() - start


def large_table(tukey):
    """One whole analysis each, ours from the start of tukey to the last line
    of the CSV, R's without its start-up and the reading of the file."""
    with tempfile.TemporaryDirectory() as folder:
        data = Path(folder) / "groups1000.csv"
        out = Path(folder) / "pairs.csv"
        write_large_file(data)
        base = [tukey, "raw", str(data), "--alpha", "5", "--format", "csv", "-o", str(out)]
        ours = timed(base)
        with open(out, encoding="utf-8") as f:
            p_ours = [float(row["p_adj"]) for row in csv.DictReader(f)]
        games_howell = timed(base + ["--method", "games-howell"])
        steel_dwass = timed(base + ["--method", "steel-dwass"])
        with open(out, encoding="utf-8") as f:
            p_steel = [float(row["p_adj"]) for row in csv.DictReader(f)]
        t_methods = {method: timed(base + ["--method", method])
                     for method in ("tamhane-t2", "dunnett-t3", "dunnett-c", "scheffe", "pairwise-t")}
        welch = timed(base + ["--method", "pairwise-welch"])
        with open(out, encoding="utf-8") as f:
            p_welch = [float(row["p_adj"]) for row in csv.DictReader(f)]
        r_t = subprocess.run(["Rscript", str(HERE / "t_methods_large.R"), str(data)],
                             capture_output=True, text=True, check=True).stdout.split()
        r = subprocess.run(["Rscript", str(HERE / "large_analysis.R"), str(data)],
                           capture_output=True, text=True, check=True).stdout.split()
        r_steel = subprocess.run(["Rscript", str(HERE / "steel_dwass_large.R"), str(data)],
                                 capture_output=True, text=True, check=True).stdout.split()
    r_seconds, p_r = float(r[0]), [float(p) for p in r[1:]]
    difference = max(abs(a - b) for a, b in zip(p_ours, p_r))
    print()
    print("| 1000 groups of 10, 499 500 pairs | ours s | R TukeyHSD s | R / ours | largest p difference |")
    print("|---|---:|---:|---:|---:|")
    print(f"| Tukey–Kramer, every adjusted p-value | {ours:.1f} | {r_seconds:.1f} | {r_seconds / ours:.1f} | "
          f"{difference:.1e} |")
    print(f"| Games–Howell, every adjusted p-value and interval | {games_howell:.1f} | | | |")
    r_steel_seconds, p_steel_r = float(r_steel[0]), [float(p) for p in r_steel[1:]]
    steel_difference = max(abs(a - b) / b for a, b in zip(p_steel, p_steel_r) if b > 0)
    print(f"| Steel–Dwass, every p-value (R: pairwise ranks and ptukey) | {steel_dwass:.1f} | "
          f"{r_steel_seconds:.1f} | {r_steel_seconds / steel_dwass:.1f} | {steel_difference:.1e} (relative) |")
    r_pooled, r_welch, p_welch_r = float(r_t[0]), float(r_t[1]), [float(p) for p in r_t[2:]]
    welch_difference = max(abs(a - b) / b for a, b in zip(p_welch, p_welch_r) if b > 0)
    print(f"| pairwise t, pooled SD, Holm (R: pairwise.t.test) | {t_methods['pairwise-t']:.1f} | {r_pooled:.1f} | "
          f"{r_pooled / t_methods['pairwise-t']:.1f} | |")
    print(f"| pairwise Welch, Holm (R: pairwise.t.test, pool.sd = FALSE) | {welch:.1f} | {r_welch:.1f} | "
          f"{r_welch / welch:.1f} | {welch_difference:.1e} (relative) |")
    for method, name in (("tamhane-t2", "Tamhane's T2"), ("dunnett-t3", "Dunnett's T3"), ("dunnett-c", "Dunnett's C"),
                         ("scheffe", "Scheffé")):
        print(f"| {name}, every pair | {t_methods[method]:.1f} | | | |")


def main():
    tail_peers = sys.argv[1]
    case_text = CASES.read_text()
    ours = tabbed(subprocess.run([tail_peers], input=case_text, capture_output=True,
                                 text=True, check=True).stdout)
    r = tabbed(subprocess.run(["Rscript", str(HERE / "peers.R"), str(CASES)],
                              capture_output=True, text=True, check=True).stdout)
    scipy = scipy_results()
    print("| case | ours | R | SciPy | ours µs | R µs | SciPy µs | R / ours | SciPy / ours |")
    print("|---|---|---|---|---:|---:|---:|---:|---:|")
    for line, *_ in cases():
        o, rr, s = ours[line], r[line], scipy[line]
        print(f"| `{line}` | {o[0]:.10g} | {rr[0]:.10g} | {s[0]:.10g} | {o[1]:.1f} | {rr[1]:.1f} | "
              f"{s[1]:.1f} | {rr[1] / o[1]:.2f} | {s[1] / o[1]:.2f} |")
    if len(sys.argv) > 2:
        dunnett_table(sys.argv[2])
    if len(sys.argv) > 3:
        large_table(sys.argv[3])
    if len(sys.argv) > 4:
        letters_table(sys.argv[3], sys.argv[4])
        json_beside_csv(sys.argv[3])
    if len(sys.argv) > 5:
        window_table(sys.argv[5])


if __name__ == "__main__":
    main()
