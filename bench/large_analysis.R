# R's TukeyHSD on a raw-data CSV file as the workbench writes it (a label
# row, then one row per observation with its row title first), timed without
# R's start-up and the reading of the file. Prints the elapsed seconds on the
# first line, then the adjusted p-value of each pair in the order i < j.
#   Rscript bench/large_analysis.R FILE.csv
args <- commandArgs(trailingOnly = TRUE)
wide <- read.csv(args[1], check.names = FALSE, fileEncoding = "UTF-8")[, -1]
labels <- colnames(wide)
data <- data.frame(value = unlist(wide, use.names = FALSE),
                   group = factor(rep(labels, each = nrow(wide)), levels = labels))
data <- data[!is.na(data$value), ]
elapsed <- system.time(fit <- TukeyHSD(aov(value ~ group, data = data)))[["elapsed"]]
cat(elapsed, "\n")
# TukeyHSD lists the pairs "Gj-Gi" for i < j, i outermost: the order of ours.
cat(fit$group[, "p adj"], sep = "\n")
