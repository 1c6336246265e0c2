"""The direct tail and quantile beside R's ptukey/qtukey and SciPy's
studentized_range.sf/ppf, on the cases of peer_cases.txt, in one run; then
Dunnett's comparisons beside R's multcomp on those of dunnett_cases.txt.

    python3 bench/peers.py build-bench/bench/tail_peers build-bench/bench/dunnett_peers

Each program times itself the same way: the median over five batches, each at
least 50 ms long, of the time of one evaluation. Prints a Markdown table.
"""
import subprocess
import sys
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


if __name__ == "__main__":
    main()
