<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name>Runtime::Language</name>
    <message>
        <source>言語</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>システムの設定に従う</source>
        <translation>Follow the system settings</translation>
    </message>
    <message>
        <source>言語は次にプログラムを起動したときに変わります</source>
        <translation>The language changes when the program starts next time</translation>
    </message>
</context>
<context>
    <name>Runtime::Messages</name>
    <message>
        <source>全平方和 %1 は書き出せる数の範囲 (1E-308 から 1E308) を超えています: 単位を変えて (10 の累乗を掛けて) 分析してください</source>
        <translation>The total sum of squares, %1, is beyond the range of numbers that can be written (1E-308 to 1E308): analyse the data in other units (times a power of 10)</translation>
    </message>
    <message>
        <source>不正な浮動小数点数演算命令</source>
        <translation>Invalid floating point operation</translation>
    </message>
    <message>
        <source>0 による浮動小数点数除算</source>
        <translation>Floating point division by zero</translation>
    </message>
    <message>
        <source>浮動小数点数のオーバーフロー</source>
        <translation>Floating point overflow</translation>
    </message>
    <message>
        <source>整数のオーバーフロー</source>
        <translation>Integer overflow</translation>
    </message>
    <message>
        <source>&apos;%1&apos; は浮動小数点数ではありません</source>
        <translation>&apos;%1&apos; is not a valid floating point value</translation>
    </message>
    <message>
        <source>&apos;%1&apos; は整数ではありません</source>
        <translation>&apos;%1&apos; is not a valid integer value</translation>
    </message>
    <message>
        <source>%1 行目の文字「%2」は Shift-JIS (コードページ 932) で表せません</source>
        <translation>The character &quot;%2&quot; on line %1 cannot be written in Shift-JIS (code page 932)</translation>
    </message>
    <message>
        <source>ファイルが見つかりません</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>ファイル名の指定が間違っています</source>
        <translation>Invalid file name</translation>
    </message>
    <message>
        <source>オープンしたファイルが多すぎます</source>
        <translation>Too many open files</translation>
    </message>
    <message>
        <source>ファイルへのアクセスが拒否されました</source>
        <translation>File access denied</translation>
    </message>
    <message>
        <source>ファイルの末尾以降を読み込みました</source>
        <translation>Read beyond end of file</translation>
    </message>
    <message>
        <source>ディスクがいっぱいです</source>
        <translation>Disk full</translation>
    </message>
    <message>
        <source>入力値が数値ではありません</source>
        <translation>Invalid numeric input</translation>
    </message>
    <message>
        <source>I/O エラー (%1)</source>
        <translation>I/O error %1</translation>
    </message>
    <message>
        <source>群の数は 2 以上 %1 以下で指定してください</source>
        <translation>The number of groups must be from 2 to %1</translation>
    </message>
    <message>
        <source>有意水準は 0.001 (0.1%) 以上 1 (100%) 未満で指定してください</source>
        <translation>The significance level must be at least 0.001 (0.1%) and below 1 (100%)</translation>
    </message>
    <message>
        <source>上限と下限の組み合わせが不適切です。</source>
        <translation>The upper and lower limits do not bracket the critical value.</translation>
    </message>
    <message>
        <source>群の数は 2 以上 1000 以下で指定してください</source>
        <translation>The number of groups must be from 2 to 1000</translation>
    </message>
    <message>
        <source>自由度は 0.01 以上で指定してください</source>
        <translation>The degrees of freedom must be at least 0.01</translation>
    </message>
    <message>
        <source>q は数値で指定してください</source>
        <translation>q must be a number</translation>
    </message>
    <message>
        <source>有意水準は 0 より大きく 1 未満で指定してください</source>
        <translation>The significance level must be above 0 and below 1</translation>
    </message>
    <message>
        <source>比較の数は 1 以上 999 以下で指定してください</source>
        <translation>The number of comparisons must be from 1 to 999</translation>
    </message>
    <message>
        <source>λ は 0 より大きく 1 未満で指定してください</source>
        <translation>λ must be above 0 and below 1</translation>
    </message>
    <message>
        <source>c は数値で指定してください</source>
        <translation>c must be a number</translation>
    </message>
    <message>
        <source>片側の有意水準は 0.5 未満で指定してください</source>
        <translation>A one-sided significance level must be below 0.5</translation>
    </message>
    <message>
        <source>貼り付けるデータの行が表に収まりません (表の行は %1 行です)</source>
        <translation>The pasted rows do not fit into the table (it has %1 rows)</translation>
    </message>
    <message>
        <source>貼り付けるデータの列が多すぎます (群は最大 %1 です)</source>
        <translation>The pasted data has too many columns (at most %1 groups)</translation>
    </message>
    <message>
        <source>表の群の数 %1 が多すぎて保存できません (最大 %2)</source>
        <translation>The table&apos;s %1 groups are too many to save (at most %2)</translation>
    </message>
    <message>
        <source>ファイルの群の数 %1 が多すぎます (最大 %2)</source>
        <translation>The file&apos;s %1 groups are too many (at most %2)</translation>
    </message>
    <message>
        <source>1 行目が見出し label,n,mean,sd ではありません</source>
        <translation>Line 1 is not the header label,n,mean,sd</translation>
    </message>
    <message>
        <source>%1 行目の列の数が %2 です: label,n,mean,sd の 4 列が必要です</source>
        <translation>Line %1 has %2 fields: label,n,mean,sd needs 4</translation>
    </message>
    <message>
        <source>%1 行目の引用符が閉じていないか、閉じた引用符の後に文字があります</source>
        <translation>Line %1: a quoted field is not closed, or text follows its closing quote</translation>
    </message>
    <message>
        <source>%1 行目 (群 %2) の n &apos;%3&apos; は整数ではありません</source>
        <translation>Line %1 (group %2): n &apos;%3&apos; is not a whole number</translation>
    </message>
    <message>
        <source>%1 行目 (群 %2) の n は 1 以上で指定してください (%3)</source>
        <translation>Line %1 (group %2): n must be at least 1, not %3</translation>
    </message>
    <message>
        <source>%1 行目 (群 %2) の %3 &apos;%4&apos; は数値ではありません</source>
        <translation>Line %1 (group %2): %3 &apos;%4&apos; is not a number</translation>
    </message>
    <message>
        <source>%1 行目 (群 %2) の sd は 0 以上の有限の数で指定してください (%3)</source>
        <translation>Line %1 (group %2): sd must be a finite number of 0 or more, not %3</translation>
    </message>
    <message>
        <source>群 %1 (%2) の標準偏差が空です: 標準偏差はすべての群に入れるか、すべて空にしてください</source>
        <translation>Group %1 (%2) has no SD: give the SD of every group, or of none</translation>
    </message>
    <message>
        <source>群 %1 (%2) の標準偏差 &apos;%3&apos; は 0 以上の数ではありません</source>
        <translation>The SD of group %1 (%2), &apos;%3&apos;, is not a number of 0 or more</translation>
    </message>
    <message>
        <source>MSWG &apos;%1&apos; は数値ではありません: 標準偏差から求めるには空にしてください</source>
        <translation>MSWG &apos;%1&apos; is not a number: leave it empty to derive it from the SDs</translation>
    </message>
    <message>
        <source>MSWG %1 はファイルに保存されません: 読み込むと MSWG は標準偏差から求めた %2 になります</source>
        <translation>MSWG %1 is not kept in the file: loaded again, MSWG is %2, derived from the SDs</translation>
    </message>
    <message>
        <source>対照群を選んでください</source>
        <translation>Choose the control group</translation>
    </message>
    <message>
        <source>%1 法には各群の観測値が必要です: Raw Data のタブで分析してください</source>
        <translation>%1 needs each group&apos;s observations: analyse the tab Raw Data</translation>
    </message>
    <message>
        <source>計算結果の出力用ファイル</source>
        <translation>File for the calculation results</translation>
    </message>
    <message>
        <source>群 %1 のラベルは Shift-JIS (コードページ 932) として正しくありません</source>
        <translation>The label of group %1 is not valid Shift-JIS (code page 932)</translation>
    </message>
    <message>
        <source>比較の数は 1 以上で指定してください</source>
        <translation>The number of comparisons must be 1 or more</translation>
    </message>
    <message>
        <source>t は数値で指定してください</source>
        <translation>t must be a number</translation>
    </message>
    <message>
        <source>%1 法には群内の自由度が必要です: 観測値が 2 個以上の群を含めてください</source>
        <translation>%1 needs degrees of freedom within the groups: include a group of two or more observations</translation>
    </message>
    <message>
        <source>%1 法には各群の標準偏差が必要です: 標準偏差の行を埋めるか Raw Data のタブで分析してください</source>
        <translation>%1 needs each group&apos;s standard deviation: fill in the row SD, or analyse the tab Raw Data</translation>
    </message>
    <message>
        <source>群 %1 (%2) の観測値が 2 個未満です: %3 法には各群 2 個以上の観測値が必要です</source>
        <translation>Group %1 (%2) has fewer than 2 observations: %3 needs at least 2 in each group</translation>
    </message>
    <message>
        <source>群 %1 (%2) の分散が 0 です: %3 法では分散のない群を比較できません</source>
        <translation>Group %1 (%2) has no variance: %3 cannot compare groups without variance</translation>
    </message>
    <message>
        <source>XLSX ブックを書き出せません: %1</source>
        <translation>The XLSX workbook cannot be written: %1</translation>
    </message>
    <message>
        <source>観測値 &apos;%1&apos; は ±1.797E308 以内の有限の数ではありません</source>
        <translation>The observation &apos;%1&apos; is not a finite number within ±1.797E308</translation>
    </message>
    <message>
        <source>群 %1 (%2) の %3 番目の観測値 &apos;%4&apos; は ±1.797E308 以内の有限の数ではありません</source>
        <translation>Observation %3 of group %1 (%2), &apos;%4&apos;, is not a finite number within ±1.797E308</translation>
    </message>
    <message>
        <source>群 %1 (%2) の平均値 &apos;%3&apos; は ±1.797E308 以内の有限の数ではありません</source>
        <translation>The mean of group %1 (%2), &apos;%3&apos;, is not a finite number within ±1.797E308</translation>
    </message>
    <message>
        <source>群 %1 (%2) の標準偏差 &apos;%3&apos; は ±1.797E308 以内の有限の数ではありません</source>
        <translation>The SD of group %1 (%2), &apos;%3&apos;, is not a finite number within ±1.797E308</translation>
    </message>
    <message>
        <source>MSWG &apos;%1&apos; は ±1.797E308 以内の有限の数ではありません</source>
        <translation>MSWG &apos;%1&apos; is not a finite number within ±1.797E308</translation>
    </message>
    <message>
        <source>%1 行目 %2 列目の観測値 &apos;%3&apos; は ±1.797E308 以内の有限の数ではありません</source>
        <translation>Line %1, field %2: the observation &apos;%3&apos; is not a finite number within ±1.797E308</translation>
    </message>
    <message>
        <source>%1 行目 (群 %2) の %3 &apos;%4&apos; は ±1.797E308 以内の有限の数ではありません</source>
        <translation>Line %1 (group %2): %3 &apos;%4&apos; is not a finite number within ±1.797E308</translation>
    </message>
    <message>
        <source>%1 行目の MSWG &apos;%2&apos; は ±1.797E308 以内の有限の数ではありません</source>
        <translation>Line %1: MSWG &apos;%2&apos; is not a finite number within ±1.797E308</translation>
    </message>
    <message>
        <source>分析中にエラーが発生しました: %1</source>
        <translation>An error occurred during the analysis: %1</translation>
    </message>
    <message>
        <source>分析中に原因不明のエラーが発生しました</source>
        <translation>An unknown error occurred during the analysis</translation>
    </message>
    <message>
        <source>エラーが発生しました: %1</source>
        <translation>An error occurred: %1</translation>
    </message>
    <message>
        <source>原因不明のエラーが発生しました</source>
        <translation>An unknown error occurred</translation>
    </message>
    <message>
        <source>%1 は %2 ファイルとして読めません: %3</source>
        <translation>%1 cannot be read as a %2 file: %3</translation>
    </message>
    <message>
        <source>%1 にシート &apos;%2&apos; はありません (シート: %3)</source>
        <translation>%1 has no sheet &apos;%2&apos; (sheets: %3)</translation>
    </message>
    <message>
        <source>%1 にデータがありません</source>
        <translation>%1 holds no data</translation>
    </message>
    <message>
        <source>%1 の群の列と値の列を選んでください (群の候補: %2; 値の候補: %3)</source>
        <translation>Choose the column of the groups and the column of the values of %1 (groups could be: %2; values could be: %3)</translation>
    </message>
    <message>
        <source>%1 に列 &apos;%2&apos; はありません (列: %3)</source>
        <translation>%1 has no column &apos;%2&apos; (columns: %3)</translation>
    </message>
    <message>
        <source>%1 に群の列と値の列が見つかりません (列: %2)</source>
        <translation>%1 has no column of groups and column of values (columns: %2)</translation>
    </message>
    <message>
        <source>%1 の %2 行目、列 &apos;%3&apos; の &apos;%4&apos; は数ではありません</source>
        <translation>%1, row %2, column &apos;%3&apos;: &apos;%4&apos; is not a number</translation>
    </message>
    <message>
        <source>%1 のシート %2、%3 行目、列 &apos;%4&apos; の &apos;%5&apos; は数ではありません</source>
        <translation>%1, sheet %2, row %3, column &apos;%4&apos;: &apos;%5&apos; is not a number</translation>
    </message>
    <message>
        <source>群 &apos;%1&apos; のラベルは Shift-JIS (コードページ 932) で表せません</source>
        <translation>The label of group &apos;%1&apos; cannot be written in Shift-JIS (code page 932)</translation>
    </message>
    <message>
        <source>%1 は要約 (群、データ数、平均、標準偏差) の表です: 要約データとして読み込んでください</source>
        <translation>%1 is a summary table (group, n, mean, SD): load it as summary data</translation>
    </message>
    <message>
        <source>%1 は要約 (群、データ数、平均、標準偏差) の表ではありません</source>
        <translation>%1 is no summary table (group, n, mean, SD)</translation>
    </message>
    <message>
        <source>欠測値を除きました: %1</source>
        <translation>Missing values skipped: %1</translation>
    </message>
</context>
<context>
    <name>Statistics::Columns</name>
    <message>
        <source>群</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>平均</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>標準偏差</source>
        <translation>SD</translation>
    </message>
    <message>
        <source>標準誤差</source>
        <translation>SE</translation>
    </message>
    <message>
        <source>平均の%1 % 区間 下限</source>
        <translation>%1 % CI of the mean, lower</translation>
    </message>
    <message>
        <source>上限</source>
        <translation>Upper</translation>
    </message>
    <message>
        <source>文字</source>
        <translation>Letters</translation>
    </message>
    <message>
        <source>比較</source>
        <translation>Comparison</translation>
    </message>
    <message>
        <source>差</source>
        <translation>Difference</translation>
    </message>
    <message>
        <source>下限</source>
        <translation>Lower</translation>
    </message>
    <message>
        <source>統計量</source>
        <translation>Statistic</translation>
    </message>
    <message>
        <source>調整済み p 値</source>
        <translation>Adjusted p</translation>
    </message>
    <message>
        <source>判定</source>
        <translation>Decision</translation>
    </message>
    <message>
        <source>自由度</source>
        <translation>df</translation>
    </message>
    <message>
        <source>Hedges の g</source>
        <translation>Hedges&apos; g</translation>
    </message>
    <message>
        <source>順位双列相関 r</source>
        <translation>rank-biserial r</translation>
    </message>
    <message>
        <source>95 % 区間（組ごと）</source>
        <translation>95 % interval (per pair)</translation>
    </message>
    <message>
        <source>平方和</source>
        <translation>Sum of squares</translation>
    </message>
    <message>
        <source>平均平方</source>
        <translation>Mean square</translation>
    </message>
    <message>
        <source>F 値</source>
        <translation>F</translation>
    </message>
    <message>
        <source>p 値</source>
        <translation>p</translation>
    </message>
    <message>
        <source>群間</source>
        <translation>Between groups</translation>
    </message>
    <message>
        <source>群内</source>
        <translation>Within groups</translation>
    </message>
    <message>
        <source>全体</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Welch の検定</source>
        <translation>Welch&apos;s test</translation>
    </message>
    <message>
        <source>Levene の検定（平均）</source>
        <translation>Levene&apos;s test (mean)</translation>
    </message>
    <message>
        <source>Brown–Forsythe の検定（中央値）</source>
        <translation>Brown–Forsythe test (median)</translation>
    </message>
    <message>
        <source>Kruskal–Wallis の検定（順位）</source>
        <translation>Kruskal–Wallis test (ranks)</translation>
    </message>
</context>
<context>
    <name>Statistics::Methods</name>
    <message>
        <source>Tukey-Kramer</source>
        <translation>Tukey-Kramer</translation>
    </message>
    <message>
        <source>Games-Howell</source>
        <translation>Games-Howell</translation>
    </message>
    <message>
        <source>Dunnett</source>
        <translation>Dunnett</translation>
    </message>
    <message>
        <source>Steel-Dwass</source>
        <translation>Steel-Dwass</translation>
    </message>
    <message>
        <source>Dunn</source>
        <translation>Dunn</translation>
    </message>
    <message>
        <source>Steel</source>
        <translation>Steel</translation>
    </message>
    <message>
        <source>Tamhane&apos;s T2</source>
        <translation>Tamhane&apos;s T2</translation>
    </message>
    <message>
        <source>Dunnett&apos;s T3</source>
        <translation>Dunnett&apos;s T3</translation>
    </message>
    <message>
        <source>Dunnett&apos;s C</source>
        <translation>Dunnett&apos;s C</translation>
    </message>
    <message>
        <source>Scheffe</source>
        <translation>Scheffé</translation>
    </message>
    <message>
        <source>pairwise t</source>
        <translation>pairwise t</translation>
    </message>
    <message>
        <source>pairwise Welch</source>
        <translation>pairwise Welch</translation>
    </message>
</context>
<context>
    <name>UPairlo::CellGridModel</name>
    <message>
        <source>条件 %1</source>
        <translation>Group %1</translation>
    </message>
    <message>
        <source> %1番目</source>
        <translation>No. %1</translation>
    </message>
    <message>
        <source>ラベル</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>平均値</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>データ数</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>標準偏差</source>
        <translation>SD</translation>
    </message>
</context>
<context>
    <name>UPairlo::ColumnsModel</name>
    <message>
        <source>有意</source>
        <translation>Significant</translation>
    </message>
    <message>
        <source>有意でない</source>
        <translation>Not significant</translation>
    </message>
</context>
<context>
    <name>UPairlo::ImportDialog</name>
    <message>
        <source>データの読み込み: %1</source>
        <translation>Import data: %1</translation>
    </message>
    <message>
        <source>縦長 (群の列と値の列)</source>
        <translation>Long (a column of groups and a column of values)</translation>
    </message>
    <message>
        <source>横長 (群ごとに 1 列)</source>
        <translation>Wide (a column for each group)</translation>
    </message>
    <message>
        <source>要約 (群、データ数、平均、標準偏差)</source>
        <translation>Summary (group, n, mean, SD)</translation>
    </message>
    <message>
        <source>シート</source>
        <translation>Sheet</translation>
    </message>
    <message>
        <source>形式</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>群の列</source>
        <translation>Groups column</translation>
    </message>
    <message>
        <source>値の列</source>
        <translation>Values column</translation>
    </message>
    <message>
        <source>%1 群の要約</source>
        <translation>Summaries of %1 groups</translation>
    </message>
    <message>
        <source>%1 群、観測値 %2、欠測値 %3</source>
        <translation>%1 groups, %2 observations, %3 missing values</translation>
    </message>
    <message>
        <source>この選び方では読み込めません: 群の列と値の列を選び直してください</source>
        <translation>These columns cannot be read: choose the column of the groups and the column of the values again</translation>
    </message>
    <message>
        <source>読み込む</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>UPairlo::ResultsWindow</name>
    <message>
        <source>APA 表をコピー</source>
        <translation>Copy APA table</translation>
    </message>
    <message>
        <source>[95 % 信頼区間]</source>
        <translation>[95 % CI]</translation>
    </message>
    <message>
        <source>観測値が必要です（要約データ）</source>
        <translation>Needs the observations (summary data)</translation>
    </message>
    <message>
        <source>各群に 2 個以上の観測値が必要です</source>
        <translation>Needs at least 2 observations in each group</translation>
    </message>
    <message>
        <source>群内にばらつきがないため計算できません</source>
        <translation>Cannot be computed: no spread within the groups</translation>
    </message>
    <message>
        <source>F が数の範囲 (1E308) を超えています</source>
        <translation>F is beyond the range of numbers (above 1E308)</translation>
    </message>
    <message>
        <source>分析結果 — </source>
        <translation>Results — </translation>
    </message>
    <message>
        <source>両側</source>
        <translation>Two-sided</translation>
    </message>
    <message>
        <source>対照より大きい</source>
        <translation>Greater than the control</translation>
    </message>
    <message>
        <source>対照より小さい</source>
        <translation>Less than the control</translation>
    </message>
    <message>
        <source>手法</source>
        <translation>Method</translation>
    </message>
    <message>
        <source>対照群</source>
        <translation>Control</translation>
    </message>
    <message>
        <source>CSV で保存…</source>
        <translation>Save CSV…</translation>
    </message>
    <message>
        <source>JSON で保存…</source>
        <translation>Save JSON…</translation>
    </message>
    <message>
        <source>図を保存…</source>
        <translation>Save plot…</translation>
    </message>
    <message>
        <source>報告書を保存…</source>
        <translation>Save report…</translation>
    </message>
    <message>
        <source>比較を CSV で保存</source>
        <translation>Save the comparisons as CSV</translation>
    </message>
    <message>
        <source>比較を JSON で保存</source>
        <translation>Save the comparisons as JSON</translation>
    </message>
    <message>
        <source>図を保存</source>
        <translation>Save the plot</translation>
    </message>
    <message>
        <source>報告書を保存</source>
        <translation>Save the report</translation>
    </message>
    <message>
        <source>データが変わりました。再計算します…</source>
        <translation>The data have changed. Recomputing…</translation>
    </message>
    <message>
        <source>計算中…（表示は前の結果です）</source>
        <translation>Computing… (showing the previous results)</translation>
    </message>
    <message>
        <source>計算中…</source>
        <translation>Computing…</translation>
    </message>
    <message>
        <source>分析を中止しました</source>
        <translation>The analysis was stopped</translation>
    </message>
    <message>
        <source>有意水準 %1 %</source>
        <translation>Significance level %1 %</translation>
    </message>
    <message>
        <source>分析結果</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>計算中… %1 / %2 組（表示は前の結果です）</source>
        <translation>Computing… %1 of %2 pairs (showing the previous results)</translation>
    </message>
    <message>
        <source>計算中… %1 / %2 組</source>
        <translation>Computing… %1 of %2 pairs</translation>
    </message>
    <message>
        <source>%1 組の比較は
この窓では読める大きさに描けません。

「%2」で図全体を
ファイルに書き出せます。</source>
        <translation>%1 pairs are too many
to draw readably in this window.

“%2” writes the whole plot
to a file.</translation>
    </message>
    <message>
        <source>%1 組の比較は
この窓では読める大きさに描けません。

「%2」で、差が臨界差に比べて大きい
%3 組の図をファイルに書き出せます。</source>
        <translation>%1 pairs are too many
to draw readably in this window.

“%2” writes the %3 pairs whose difference
is largest against its critical difference
to a file.</translation>
    </message>
    <message>
        <source>すべての観測値が同じため計算できません</source>
        <translation>Cannot be computed: every observation is the same</translation>
    </message>
    <message>
        <source>調整</source>
        <translation>Adjustment</translation>
    </message>
    <message>
        <source>、p 値は両側（%1 で調整）</source>
        <translation>, two-sided p-values (adjusted by %1)</translation>
    </message>
    <message>
        <source>順位に基づく手法は
群を順位で比べるため、
平均値の差の区間は
ありません。</source>
        <translation>A rank-based method
compares the groups by their ranks:
it has no intervals of
the differences in means.</translation>
    </message>
    <message>
        <source>一対ずつの検定は
段階的に調整するため、
同時信頼区間は
ありません。</source>
        <translation>Pairwise tests
are adjusted step by step:
they have no
simultaneous intervals.</translation>
    </message>
    <message>
        <source>XLSX で保存…</source>
        <translation>Save XLSX…</translation>
    </message>
    <message>
        <source>比較を XLSX で保存</source>
        <translation>Save the comparisons as XLSX</translation>
    </message>
    <message>
        <source>観測値は 5000 個までです</source>
        <translation>takes at most 5000 observations</translation>
    </message>
</context>
<context>
    <name>UPairlo::TForm1</name>
    <message>
        <source>ファイル名</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>CSV files (*.csv)|*.CSV</source>
        <translation>CSV files (*.csv)|*.CSV</translation>
    </message>
    <message>
        <source>Form1</source>
        <translation>Form1</translation>
    </message>
    <message>
        <source>Means and Nij</source>
        <translation>Means and Nij</translation>
    </message>
    <message>
        <source>Raw Data</source>
        <translation>Raw Data</translation>
    </message>
    <message>
        <source>Alpha(%) =</source>
        <translation>Alpha(%) =</translation>
    </message>
    <message>
        <source>MSWG =</source>
        <translation>MSWG =</translation>
    </message>
    <message>
        <source>読 込</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>保 存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>追 加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>削 除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>計 算</source>
        <translation>Calculate</translation>
    </message>
    <message>
        <source>結果…</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>終 了</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>保存（CSV）</source>
        <translation>Save (CSV)</translation>
    </message>
    <message>
        <source>読込（CSV）</source>
        <translation>Load (CSV)</translation>
    </message>
    <message>
        <source>追加(列)</source>
        <translation>Add col</translation>
    </message>
    <message>
        <source>削除(列)</source>
        <translation>Del. col</translation>
    </message>
    <message>
        <source>追加(行)</source>
        <translation>Add row</translation>
    </message>
    <message>
        <source>削除(行)</source>
        <translation>Del. row</translation>
    </message>
    <message>
        <source>コピー</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>表全体をコピー</source>
        <translation>Copy the whole table</translation>
    </message>
    <message>
        <source>貼り付け</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>データファイル</source>
        <translation>Data files</translation>
    </message>
    <message>
        <source>クリップボード</source>
        <translation>Clipboard</translation>
    </message>
</context>
<context>
    <name>UQcrital::TForm1</name>
    <message>
        <source>Form1</source>
        <translation>Form1</translation>
    </message>
    <message>
        <source>Alpha =</source>
        <translation>Alpha =</translation>
    </message>
    <message>
        <source>a =</source>
        <translation>a =</translation>
    </message>
    <message>
        <source>df =</source>
        <translation>df =</translation>
    </message>
    <message>
        <source>Calc</source>
        <translation>Calc</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>値を設定してCalcボタンをクリックして下さい</source>
        <translation>Set the values and click the Calc button</translation>
    </message>
    <message>
        <source>Calculating</source>
        <translation>Calculating</translation>
    </message>
</context>
<context>
    <name>USeekQNEq::TFormQ</name>
    <message>
        <source>Calc q</source>
        <translation>Calc q</translation>
    </message>
    <message>
        <source>I am calculating</source>
        <translation>I am calculating</translation>
    </message>
</context>
</TS>
