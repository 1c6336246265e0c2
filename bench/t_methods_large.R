# The pairwise t-tests of base R on a raw-data CSV file as the workbench
# writes it: pairwise.t.test with the pooled SD and with each pair's Welch t
# (pool.sd = FALSE), both Holm-adjusted; timed without R's start-up and the
# reading of the file. Prints the two elapsed seconds on the first line, then
# each pair's Welch p-value in the order i < j.
#   Rscript bench/t_methods_large.R FILE.csv
args <- commandArgs(trailingOnly = TRUE)
wide <- read.csv(args[1], check.names = FALSE, fileEncoding = "UTF-8")[, -1]
groups <- lapply(wide, function(x) x[!is.na(x)])
values <- unlist(groups, use.names = FALSE)
factor <- factor(rep(seq_along(groups), sapply(groups, length)))
pooled <- system.time(pairwise.t.test(values, factor, p.adjust.method = "holm"))[["elapsed"]]
welch <- system.time(w <- pairwise.t.test(values, factor, pool.sd = FALSE, p.adjust.method = "holm"))[["elapsed"]]
cat(pooled, welch, "\n")
# The lower triangle by columns holds the pairs i < j in our order.
p <- w$p.value
cat(sprintf("%.17g", p[lower.tri(p, diag = TRUE)]), sep = "\n")
