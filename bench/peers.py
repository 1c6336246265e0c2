"""The direct tail and quantile beside R's ptukey/qtukey and SciPy's
studentized_range.sf/ppf, on the cases of peer_cases.txt, in one run.

    python3 bench/peers.py build-bench/bench/tail_peers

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


if __name__ == "__main__":
    main()
