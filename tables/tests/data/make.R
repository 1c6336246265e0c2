# The delimited files of the tests, as R writes them:
#   LANG=C.UTF-8 Rscript make.R
write.csv(chickwts, "chickwts.csv", row.names = FALSE)
write.csv(PlantGrowth, "PlantGrowth.csv")
write.csv(InsectSprays, "InsectSprays.csv", row.names = FALSE)
write.csv(warpbreaks, "warpbreaks.csv", row.names = FALSE)
write.csv(airquality, "airquality.csv", row.names = FALSE)
write.csv(iris, "iris.csv", row.names = FALSE)
# PlantGrowth wide, one NA in each column, with R's row names.
wide <- unstack(PlantGrowth, weight ~ group)
wide$ctrl[3] <- NA
wide$trt1[9] <- NA
wide$trt2[1] <- NA
write.csv(wide, "PlantGrowth-wide-na.csv")
# The same as R's write.table writes a TSV: the header one field short.
write.table(unstack(PlantGrowth, weight ~ group), "PlantGrowth-wide.tsv", sep = "\t", quote = FALSE)
# European spreadsheets: semicolons and decimal commas.
write.csv2(PlantGrowth, "PlantGrowth-semicolon.csv", row.names = FALSE)

# The same groups in the workbench's own raw CSV, its reference layout: the
# row "ラベル" of group labels, then " k番目" and each group's k-th
# observation, in code page 932 with CR LF; missing values left out.
workbench <- function(values, groups, file) {
  keep <- !is.na(values) & !is.na(groups)
  columns <- split(values[keep], factor(groups[keep], levels = unique(groups[keep])))
  height <- max(lengths(columns))
  lines <- paste(c("ラベル", names(columns)), collapse = ",")
  for (k in seq_len(height)) {
    cells <- vapply(columns, function(x) if (k <= length(x)) format(x[k], digits = 15) else "", "")
    lines <- c(lines, paste(c(paste0(" ", k, "番目"), cells), collapse = ","))
  }
  text <- iconv(paste0(lines, "\r\n", collapse = ""), "UTF-8", "CP932", toRaw = TRUE)[[1]]
  writeBin(text, file)
}
workbench(chickwts$weight, as.character(chickwts$feed), "chickwts-workbench.csv")
workbench(PlantGrowth$weight, as.character(PlantGrowth$group), "PlantGrowth-workbench.csv")
workbench(InsectSprays$count, as.character(InsectSprays$spray), "InsectSprays-workbench.csv")
workbench(warpbreaks$breaks, as.character(warpbreaks$tension), "warpbreaks-workbench.csv")
workbench(airquality$Ozone, airquality$Month, "airquality-workbench.csv")
workbench(iris$Sepal.Length, as.character(iris$Species), "iris-workbench.csv")
japanese <- c(ctrl = "対照", trt1 = "処理１", trt2 = "処理２")
stacked <- stack(wide)
workbench(stacked$values, as.character(stacked$ind), "PlantGrowth-wide-na-workbench.csv")
workbench(PlantGrowth$weight, japanese[as.character(PlantGrowth$group)], "PlantGrowth-japanese-workbench.csv")
