# The median over five batches of at least 50 ms of the time of one call of
# f, in microseconds: how every peer's script times itself, as MedianTime.h
# times ours. R's clock counts whole milliseconds, so the batch's length is
# found by doubling it until it takes 50 ms, not from one call.
median_micros <- function(f) {
  batch <- function(calls) {
    from <- proc.time()[["elapsed"]]
    for (j in seq_len(calls)) f()
    proc.time()[["elapsed"]] - from
  }
  calls <- 1L
  while (batch(calls) < 0.05) calls <- calls * 2L
  per_call <- sapply(1:5, function(i) batch(calls) / calls)
  median(per_call) * 1e6
}
