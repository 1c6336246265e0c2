"""The direct tail and quantile beside R's ptukey/qtukey and SciPy's
studentized_range.sf/ppf, on the cases of peer_cases.txt, in one run; then
Dunnett's comparisons beside R's multcomp on those of dunnett_cases.txt.

    python3 bench/peers.py build-bench/bench/tail_peers build-bench/bench/dunnett_peers \
        build-bench/cli/tukey

With the path of tukey as a third argument, it then times the Tukey-Kramer
and Games-Howell analyses of 1000 groups (499 500 pairs, every adjusted
p-value to CSV) beside R's TukeyHSD on the same file.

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
        r = subprocess.run(["Rscript", str(HERE / "large_analysis.R"), str(data)],
                           capture_output=True, text=True, check=True).stdout.split()
    r_seconds, p_r = float(r[0]), [float(p) for p in r[1:]]
    difference = max(abs(a - b) for a, b in zip(p_ours, p_r))
    print()
    print("| 1000 groups of 10, 499 500 pairs | ours s | R TukeyHSD s | R / ours | largest p difference |")
    print("|---|---:|---:|---:|---:|")
    print(f"| Tukey–Kramer, every adjusted p-value | {ours:.1f} | {r_seconds:.1f} | {r_seconds / ours:.1f} | "
          f"{difference:.1e} |")
    print(f"| Games–Howell, every adjusted p-value and interval | {games_howell:.1f} | | | |")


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


if __name__ == "__main__":
    main()
