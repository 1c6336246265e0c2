# The files of the tests as spreadsheets write them: python3 make.py
# (after Rscript make.R, whose chickwts.csv it reshapes).
import csv
import io

with open("chickwts.csv", newline="") as f:
    rows = list(csv.DictReader(f))
feeds = []
for row in rows:
    if row["feed"] not in feeds:
        feeds.append(row["feed"])
columns = [[row["weight"] for row in rows if row["feed"] == feed] for feed in feeds]
height = max(len(c) for c in columns)

# Excel's "CSV UTF-8": a byte-order mark, CR LF, a header of group labels,
# no row titles, ragged columns ended by empty cells.
out = io.StringIO()
writer = csv.writer(out, dialect="excel")
writer.writerow(feeds)
for r in range(height):
    writer.writerow([c[r] if r < len(c) else "" for c in columns])
with open("chickwts-wide-excel.csv", "w", encoding="utf-8-sig", newline="") as f:
    f.write(out.getvalue())

# A Japanese long table with a tab between its columns: Shift-JIS, and
# Excel's "Unicode text" (UTF-16 with its mark).
labels = {"ctrl": "対照", "trt1": "処理１", "trt2": "処理２"}
with open("PlantGrowth.csv", newline="") as f:
    plant = list(csv.DictReader(f))
text = "群\t重量\r\n" + "".join(labels[row["group"]] + "\t" + row["weight"] + "\r\n" for row in plant)
with open("PlantGrowth-japanese-sjis.tsv", "wb") as f:
    f.write(text.encode("cp932"))
with open("PlantGrowth-japanese-utf16.txt", "wb") as f:
    f.write(text.encode("utf-16"))

# A summary table under Japanese names.
with open("summary-japanese.csv", "w", encoding="utf-8", newline="") as f:
    f.write("群,データ数,平均,標準偏差\r\n対照,10,5.032,0.5830914\r\n処理１,10,4.661,0.7936757\r\n処理２,10,5.526,0.4425733\r\n")
