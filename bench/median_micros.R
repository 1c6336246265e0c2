# The median over five batches of at least 50 ms of the time of one call of
# f, in microseconds: how every peer's script times itself, as MedianTime.h
# times ours.
median_micros <- function(f) {
  once <- system.time(f())[["elapsed"]]
  calls <- max(1L, as.integer(0.05 / max(once, 1e-6)))
  per_call <- sapply(1:5, function(i) {
    from <- proc.time()[["elapsed"]]
    for (j in seq_len(calls)) f()
    (proc.time()[["elapsed"]] - from) / calls
  })
  median(per_call) * 1e6
}
