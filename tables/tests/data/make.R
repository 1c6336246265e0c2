# The delimited files of the tests, as R writes them: Rscript make.R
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
