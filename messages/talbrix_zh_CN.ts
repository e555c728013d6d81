<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>barrier</name>
    <message>
        <source>the lowest barrier to build must be from 0 to %1 m in whole tenths of a metre; got %2</source>
        <translation>建造屏障的最低高度须在 0 至 %1 m 之间，且以 0.1 m 为单位；给出的是 %2</translation>
    </message>
    <message>
        <source>the step of a barrier's height must be from 0.1 to %1 m in whole tenths of a metre; got %2</source>
        <translation>屏障高度的取整档距须在 0.1 至 %1 m 之间，且以 0.1 m 为单位；给出的是 %2</translation>
    </message>
</context>
<context>
    <name>cli</name>
    <message>
        <source>some periods have no prediction, or some runs were stopped or refused; their cells say which</source>
        <translation>有的时段没有预测值，或有的计算中止、被拒绝；相应单元格已注明</translation>
    </message>
    <message>
        <source>unknown option '%1'</source>
        <translation>未知选项“%1”</translation>
    </message>
    <message>
        <source>unknown subcommand '%1'</source>
        <translation>未知子命令“%1”</translation>
    </message>
    <message>
        <source>unexpected argument '%1': only one input file may be given</source>
        <translation>多余的参数“%1”：只能给出一个输入文件</translation>
    </message>
    <message>
        <source>%1 is given more than once; give it once</source>
        <translation>%1 给出了不止一次；请只给出一次</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 需要一个值</translation>
    </message>
    <message>
        <source>no subcommand given</source>
        <translation>没有给出子命令</translation>
    </message>
    <message>
        <source>no help for unknown subcommand '%1'</source>
        <translation>未知子命令“%1”，没有其说明</translation>
    </message>
    <message>
        <source>See '%1 --help'.</source>
        <translation>参见“%1 --help”。</translation>
    </message>
    <message>
        <source>the help could not be written: %1</source>
        <translation>说明无法写出：%1</translation>
    </message>
    <message>
        <source>write error</source>
        <translation>写入错误</translation>
    </message>
    <message>
        <source>line %1, column %2 (%3): </source>
        <translation>第 %1 行，第 %2 列（%3）：</translation>
    </message>
    <message>
        <source>line %1, column %2: </source>
        <translation>第 %1 行，第 %2 列：</translation>
    </message>
    <message>
        <source>line %1: </source>
        <translation>第 %1 行：</translation>
    </message>
    <message>
        <source>note: %1 is not UTF-8; it was read as GB18030 (GBK), as Excel saves CSV on a Chinese system. Give --encoding utf-8 or --encoding gbk to choose.</source>
        <translation>注意：%1 不是 UTF-8 编码，已按 GB18030（GBK）读取，即中文系统上 Excel 保存 CSV 所用的编码。如需指定，请给出 --encoding utf-8 或 --encoding gbk。</translation>
    </message>
    <message>
        <source>distances from which every scenario meets the limits</source>
        <translation>各方案满足限值的距离</translation>
    </message>
    <message>
        <source>levels of every scenario at distances from the road</source>
        <translation>各方案在距道路不同距离处的声级</translation>
    </message>
    <message>
        <source>run the prediction for every row of a CSV file</source>
        <translation>对 CSV 文件的每一行运行预测</translation>
    </message>
    <message>
        <source>%1: </source>
        <translation>%1：</translation>
    </message>
    <message>
        <source>the lowest barrier that brings every receptor within its limits</source>
        <translation>使每个敏感点满足标准的最低声屏障</translation>
    </message>
    <message>
        <source>the prediction table of every receptor, floor and scenario</source>
        <translation>每个敏感点、楼层和方案的预测结果表</translation>
    </message>
    <message>
        <source>a noise map: a vertical section or a plan of a road section</source>
        <translation>噪声分布图：道路的垂直断面图或路段平面图</translation>
    </message>
    <message>
        <source>note: %1 holds no receptors, only its header; the table has no rows</source>
        <translation>注意：%1 只有表头，没有敏感点；表格没有数据行</translation>
    </message>
    <message>
        <source>note: %1 holds no scenarios, only its header; the table has no rows</source>
        <translation>注意：%1 只有表头，没有方案；表格没有数据行</translation>
    </message>
    <message>
        <source>the input file's name is empty; give a file, or - for standard input</source>
        <translation>输入文件名为空；请给出文件，或用 - 表示标准输入</translation>
    </message>
    <message>
        <source>%1 needs a value; got an empty one</source>
        <translation>%1 需要一个值，但给出的是空值</translation>
    </message>
    <message>
        <source>there is not enough memory for this request; the system refused more</source>
        <translation>内存不足，无法完成此请求：系统拒绝分配更多内存</translation>
    </message>
    <message>
        <source>%1% (%2 of %3 receptor heights)</source>
        <translation>%1%（%3 个预测点高度中已算 %2 个）</translation>
    </message>
    <message>
        <source>%1% (%2 of %3 scenarios)</source>
        <translation>%1%（%3 个方案中已算 %2 个）</translation>
    </message>
</context>
<context>
    <name>columns</name>
    <message>
        <source>unknown column %1; see 'talbrix-cli run --help' for the column names</source>
        <translation>未知的列 %1；列名见“talbrix-cli run --help”</translation>
    </message>
    <message>
        <source>duplicate column %1 (also column %2)</source>
        <translation>重复的列 %1（与第 %2 列相同）</translation>
    </message>
    <message>
        <source>%1 is not a whole number; %2 takes a selected index from -1 (no item selected) to %3</source>
        <translation>%1 不是整数；%2 取所选项的序号，从 -1（未选任何项）至 %3</translation>
    </message>
    <message>
        <source>%1 is not an index of %2's items; it takes -1 (no item selected) to %3</source>
        <translation>%1 不是 %2 的选项序号；它取 -1（未选任何项）至 %3</translation>
    </message>
    <message>
        <source>%1 is not a level in dB; leave the cell empty when the row has none</source>
        <translation>%1 不是以 dB 计的声级；该行没有此值时请将单元格留空</translation>
    </message>
</context>
<context>
    <name>compliance</name>
    <message>
        <source>%1: the day level rises with distance at %2 m; every point was checked</source>
        <translation>%1：昼间声级在 %2 m 处随距离增大而升高；已逐点核查</translation>
    </message>
    <message>
        <source>%1: the night level rises with distance at %2 m; every point was checked</source>
        <translation>%1：夜间声级在 %2 m 处随距离增大而升高；已逐点核查</translation>
    </message>
    <message>
        <source>%1: no day prediction: %2</source>
        <translation>%1：昼间无预测值：%2</translation>
    </message>
    <message>
        <source>%1: no night prediction: %2</source>
        <translation>%1：夜间无预测值：%2</translation>
    </message>
    <message>
        <source>%1: stopped: %2</source>
        <translation>%1：计算中止：%2</translation>
    </message>
    <message>
        <source>%1: refused: %2</source>
        <translation>%1：无法计算：%2</translation>
    </message>
    <message>
        <source>%1: stopped from %2 m on: %3</source>
        <translation>%1：自 %2 m 起计算中止：%3</translation>
    </message>
    <message>
        <source>%1: refused from %2 m on: %3</source>
        <translation>%1：自 %2 m 起无法计算：%3</translation>
    </message>
    <message>
        <source>--max needs a distance in metres, 0 or more; got '%1'</source>
        <translation>--max 需要以米计、不小于 0 的距离；给出的是“%1”</translation>
    </message>
    <message>
        <source>--max %1 m leaves nothing to search beyond the near lane (%2 m)</source>
        <translation>--max %1 m 在近车道（%2 m）以外没有可核查的距离</translation>
    </message>
    <message>
        <source>--max %1 m leaves nothing to search beyond the barrier (%2 m)</source>
        <translation>--max %1 m 在声屏障（%2 m）以外没有可核查的距离</translation>
    </message>
    <message>
        <source>--max is limited to %1 m</source>
        <translation>--max 最大为 %1 m</translation>
    </message>
</context>
<context>
    <name>csv</name>
    <message>
        <source>%1 MiB</source>
        <translation>%1 MiB</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 字节</translation>
    </message>
    <message>
        <source>the record is longer than %1</source>
        <translation>该记录超过 %1</translation>
    </message>
    <message>
        <source>a quote (") inside a cell that does not start with one; quote the whole cell and double the quotes inside it</source>
        <translation>单元格不以引号开头，其中却有引号（"）；请给整个单元格加引号，并将其中的引号写两遍</translation>
    </message>
    <message>
        <source>the quoted cell that starts on this line is not closed before the end of the input</source>
        <translation>从本行开始的带引号单元格直到输入结束都没有闭合</translation>
    </message>
    <message>
        <source>text follows the closing quote of a quoted cell; a quote inside a quoted cell must be doubled</source>
        <translation>带引号单元格的闭合引号后还有文字；带引号单元格中的引号须写两遍</translation>
    </message>
    <message>
        <source>the text is neither UTF-8 nor GB18030 (GBK) (byte %1 at character %2 of the cell)</source>
        <translation>文本既不是 UTF-8 也不是 GB18030（GBK）（单元格第 %2 个字符处的字节 %1）</translation>
    </message>
    <message>
        <source>the text is not valid UTF-8 (byte %1 at byte %2 of the cell)</source>
        <translation>文本不是有效的 UTF-8（单元格第 %2 个字节 %1）</translation>
    </message>
    <message>
        <source>the cell holds a NUL byte (0x00) at byte %1</source>
        <translation>单元格第 %1 个字节为 NUL 字节（0x00）</translation>
    </message>
    <message>
        <source>the input could not be read</source>
        <translation>输入无法读取</translation>
    </message>
    <message>
        <source>the record has more than %1 cells</source>
        <translation>该记录超过 %1 个单元格</translation>
    </message>
    <message>
        <source>the cell holds a byte order mark (U+FEFF) at character %1, which belongs only at the start of a file; were two files joined?</source>
        <translation>单元格第 %1 个字符是字节顺序标记（U+FEFF），它只应出现在文件开头；是否把两个文件接在了一起？</translation>
    </message>
</context>
<context>
    <name>help</name>
    <message>
        <source>Usage: talbrix-cli SUBCOMMAND [ARGUMENTS]
       talbrix-cli help [SUBCOMMAND]

Road traffic noise prediction without the window.

Subcommands:
</source>
        <translation>用法：talbrix-cli SUBCOMMAND [ARGUMENTS]
      talbrix-cli help [SUBCOMMAND]

不开窗口的公路交通噪声预测。

子命令：
</translation>
    </message>
    <message>
        <source>
'talbrix-cli SUBCOMMAND --help' describes a subcommand. Messages are in
simplified Chinese when LC_ALL, LC_MESSAGES or LANG (the first one set)
starts with "zh", in English otherwise.
</source>
        <translation>
'talbrix-cli SUBCOMMAND --help' 说明一个子命令。LC_ALL、LC_MESSAGES 或 LANG
（取第一个已设置的）以 "zh" 开头时，提示信息为简体中文，否则为英文。
</translation>
    </message>
    <message>
        <source>as for 'talbrix-cli receptors'</source>
        <translation>与 'talbrix-cli receptors' 相同</translation>
    </message>
    <message>
        <source>text (default): a table with Chinese headings, levels
to one decimal and the design heights below it;
markdown: the same as Markdown; csv: the columns
receptor,floor,height,distance,scenario,day_without,
night_without,day_height,night_height,height_needed,
day_with,night_with,day_insertion_loss,
night_insertion_loss,design_height,day_at_design,
night_at_design,day_design_insertion_loss,
night_design_insertion_loss
xlsx: an Excel workbook (needs --output) with the
table on one sheet and the inputs on another</source>
        <translation>text（默认）：中文表头的表格，声级保留一位小数，表格
下方给出设计屏障高度；markdown：同一表格的 Markdown
形式；csv：列为
receptor,floor,height,distance,scenario,day_without,
night_without,day_height,night_height,height_needed,
day_with,night_with,day_insertion_loss,
night_insertion_loss,design_height,day_at_design,
night_at_design,day_design_insertion_loss,
night_design_insertion_loss
xlsx：Excel 工作簿（须同时给出 --output），一个工作表
为表格，另一个为计算条件</translation>
    </message>
    <message>
        <source>Usage: talbrix-cli barrier --scenarios YEARS.csv --barrier-distance X
         --near A --far B [--max-height M] [--min-height HMIN]
         [--height-step STEP] [--road-height E]
         [--source-height HS] [--road-length L --position S] [--wavelength W]
         [--background DAY/NIGHT] [--limits DAY/NIGHT]
         [--format text|csv|markdown|xlsx] [--output FILE] [--excel-csv]
         [--encoding utf-8|gbk] [RECEPTORS.csv|-]

The barrier each receptor needs: for every receptor, each of its floors and
every scenario the lowest noise barrier, X metres from the road centre line,
that brings the predicted level within the limit, by day, by night and both.

The scenario file, the receptor table and the cross-section options are
those of 'talbrix-cli receptors' (see its --help), except that the barrier
is what this command designs: a receptor's barrier_distance cell moves its
barrier's line, a barrier_height cell is an error, and every receptor needs
a day and a night limit (limit_day and limit_night, its class, or --limits).

For each receptor height and scenario the model runs without the barrier
(the scenario's own barrier inputs) and with a barrier H metres above the
road surface for H = 0.1, 0.2, ... up to M, each run with the path
difference and zone of that barrier as 'receptors' works them out. The
period's limit is met at a height when its predicted level (with the
background when given, rounded half to even to 0.1 dB) minus the limit is
0 or less. Every height is run and judged: the level is not assumed to fall
as the barrier rises, and where a higher barrier fails after a lower one
met, the output says so.

The height found this way is the acoustic one, often a few decimetres. The
barrier to build (the design height) is the lowest whole multiple of STEP
that is at least that height and at least HMIN (2 m and 0.5 m unless
given); its levels and insertion losses are given beside the acoustic
height's, from the heights already run or, above M, from one more run, and
the output says where the built barrier does not meet both limits.
</source>
        <translation>用法：talbrix-cli barrier --scenarios YEARS.csv --barrier-distance X
         --near A --far B [--max-height M] [--min-height HMIN]
         [--height-step STEP] [--road-height E]
         [--source-height HS] [--road-length L --position S] [--wavelength W]
         [--background DAY/NIGHT] [--limits DAY/NIGHT]
         [--format text|csv|markdown|xlsx] [--output FILE] [--excel-csv]
         [--encoding utf-8|gbk] [RECEPTORS.csv|-]

每个敏感点所需的声屏障：对每个敏感点、其每个楼层和每个方案，求出距道路中心
线 X 米处、使预测值满足标准值的最低声屏障，分昼间、夜间和昼夜同时满足三种。

方案文件、敏感点表和断面选项与 'talbrix-cli receptors' 相同（见其 --help），
只是声屏障由本命令设计：敏感点的 barrier_distance 单元格改变其屏障的位置，
给出 barrier_height 单元格即为错误，且每个敏感点都需要昼间和夜间标准值
（limit_day 和 limit_night、其功能区，或 --limits）。

对每个敏感点高度和每个方案，模型先在无屏障时（取方案自身的障碍输入）计算，
再在屏障高出路面 H 米时计算，H = 0.1、0.2、……直到 M，每次都按 'receptors'
的推算取该屏障的声程差和声照区、声影区。某一高度下，该时段的预测值（给出背景
值时为叠加背景后的值，四舍六入五成双保留到 0.1 dB）减标准值不大于 0，即为满足
标准。每个高度都计算并判定：不假定声级随屏障升高而降低；较低的屏障已达标而
较高的屏障反而超标之处，输出中会说明。

这样求出的是声学所需高度，常常只有几分米。实际建造的屏障（设计屏障高度）取不低
于该高度且不低于 HMIN、为 STEP 整数倍的最低高度（未给出时分别为 2 m 和
0.5 m）；其预测值和插入损失与声学所需高度的一并给出，取自已算的各档高度，高于 M
时另算一次；设计高度下未能昼、夜间均达标之处，输出中会说明。
</translation>
    </message>
    <message>
        <source>
The CSV columns: receptor, floor, height, distance and scenario as in
'receptors'; day_without and night_without, the predicted levels without
the barrier; day_height and night_height, the lowest barrier height that
meets each period's limit alone; height_needed, the lowest that meets both
at once; day_with and night_with, the predicted levels with that barrier
(empty when no barrier is needed or none is high enough);
day_insertion_loss and night_insertion_loss, the contribution without the
barrier minus the contribution with it, to 0.1 dB; design_height, the
barrier to build for height_needed, and day_at_design ...
night_design_insertion_loss the same four values for it. A height cell
says "met
without a barrier" or "not reached up to M m" in words; a period without a
prediction (exactly 300 veh/h) "no prediction", a run that was stopped or
refused "stopped" or "refused", never a number. Below the table the text
formats give the height each receptor needs (the highest its floors and
scenarios need) and the barrier to build for it, and the same for the whole
file; csv writes these, and the notes on a
higher barrier that fails, to standard error.

Nothing is written until every receptor has been read: a bad cell or option
leaves no partial table. The design is then computed and written a part at
a time, so that memory stays flat however many receptors and floors it has;
on a terminal, standard error shows how far it has got (a design of
thousands of heights up to --max-height 50 takes minutes). A workbook holds
at most 1048575 rows: a longer table is refused before anything is
computed.
</source>
        <translation>
CSV 各列：receptor、floor、height、distance 和 scenario 与 'receptors' 相同；
day_without 和 night_without 为无屏障时的预测值；day_height 和 night_height
为单独满足各时段标准的最低屏障高度；height_needed 为同时满足两个时段的最低
高度；day_with 和 night_with 为设该屏障后的预测值（不需要屏障或屏障都不够高
时为空）；day_insertion_loss 和 night_insertion_loss 为无屏障与设屏障后贡献
值之差，保留到 0.1 dB；design_height 为 height_needed 对应的设计屏障高度，
day_at_design 至 night_design_insertion_loss 为该高度下的同样四个值。高度单元格用文字写 "met without a barrier" 或
"not reached up to M m"；某时段车流量恰为 300 辆/h 时没有预测值，写
"no prediction"，计算中止或被拒绝时写 "stopped" 或 "refused"，决不写数字。
文本格式在表格下方给出每个敏感点所需的屏障高度（其各楼层、各方案所需的最高
值）及应建造的屏障高度，以及整个文件的这两个高度；csv 则把这些以及较高屏障反而超标的说明写到标准错误
输出。

所有敏感点都读入之后才写出结果：有误的单元格或选项不会留下半张表。声屏障设计随后
分批计算、分批写出，无论敏感点和楼层多少，内存都不随之增长；标准错误输出为终端时
显示计算进度（数千个预测点高度、--max-height 50 的设计需要几分钟）。工作簿至多容纳
1048575 行：更长的表格在计算之前即被拒绝。
</translation>
    </message>
    <message>
        <source>every period has its prediction</source>
        <translation>每个时段都有预测值</translation>
    </message>
    <message>
        <source>as for 'receptors', a missing limit, a barrier height cell, a barrier line not between the near lane and a receptor</source>
        <translation>同 'receptors'，以及缺少标准值、给出屏障高度单元格、屏障位置不在近车道与某敏感点之间</translation>
    </message>
    <message>
        <source>day / night limits in dB, each from 0 to 200; may be
repeated. Default: both 70/55 (class 4a) and 60/50
(class 2)</source>
        <translation>昼间 / 夜间限值，dB，各为 0 至 200；可多次给出。默认：
70/55（4a 类）和 60/50（2 类）两组</translation>
    </message>
    <message>
        <source>text (default), markdown, csv with the columns
id,limit_day,limit_night,day_distance,night_distance,
or xlsx: an Excel workbook (needs --output) with the
table on one sheet and the inputs on another</source>
        <translation>text（默认）、markdown、csv（列为
id,limit_day,limit_night,day_distance,night_distance），
或 xlsx：Excel 工作簿（须同时给出 --output），一个工作表
为表格，另一个为计算条件</translation>
    </message>
    <message>
        <source>Usage: talbrix-cli compliance --near A --far B [--limits DAY/NIGHT]...
         [--height HR [--road-height E] [--source-height HS]]
         [--road-length L --position S] [--barrier X/H [--wavelength W]]
         [--background DAY/NIGHT] [--max M] [--format text|csv|markdown|xlsx]
         [--output FILE] [--excel-csv] [--encoding utf-8|gbk] [FILE|-]

The distances from the road centre line at which every scenario meets pairs
of day and night limits: the compliance distances of an assessment report.

The scenarios, --near, --far, --background and the cross-section options
--height, --road-height, --source-height, --road-length, --position,
--barrier and --wavelength are as for 'talbrix-cli profile' (see its
--help). The model runs at every 0.1 m from the first such point beyond the
near lane (and beyond the barrier, with --barrier) up to M. For each limit pair the compliance
distance is the smallest of these distances from which on the level, as the
result list shows it (with the background added when given), stays at or
below the limit up to M. Every point is checked: the level is not assumed
to fall with distance, and where it rises the output says so.
</source>
        <translation>用法：talbrix-cli compliance --near A --far B [--limits DAY/NIGHT]...
         [--height HR [--road-height E] [--source-height HS]]
         [--road-length L --position S] [--barrier X/H [--wavelength W]]
         [--background DAY/NIGHT] [--max M] [--format text|csv|markdown|xlsx]
         [--output FILE] [--excel-csv] [--encoding utf-8|gbk] [FILE|-]

各方案满足各组昼间、夜间限值时距道路中心线的距离：环评报告中的达标距离。

方案、--near、--far、--background 以及断面选项 --height、--road-height、
--source-height、--road-length、--position、--barrier 和 --wavelength 与
'talbrix-cli profile' 相同（见其 --help）。模型自近车道以外（给出 --barrier
时为声屏障以外）的第一个点起，每 0.1 m 计算一次，直到 M。对每组限值，达标
距离是这些距离中最小的一个：自该处起直到 M，声级（按结果列表所示，给出背景
值时已叠加）都不超过限值。每个点都核查：不假定声级随距离减小，声级回升之处
输出中会说明。
</translation>
    </message>
    <message>
        <source>
The text, Markdown and xlsx tables show limits and distances with exactly
one decimal (70.0, 100.2); csv writes them as plain decimals (70, 100.2).

A distance cell holds the distance in metres, or in words: met everywhere
beyond the road (with --barrier: everywhere beyond the barrier; the text
formats say which), not met within M m, no prediction (a period that carries
exactly 300 veh/h, for which the model gives no level), or the status of a
run that failed (stopped or refused). What stopped or refused the runs is
said once per scenario: below the table, or with csv on standard error,
where the notes on a rising level go too.
</source>
        <translation>
text、Markdown 和 xlsx 表格中限值和距离都恰好保留一位小数（70.0、100.2）；
csv 按普通小数写（70、100.2）。

距离单元格写以米计的距离，或用文字写：道路外各处均达标（给出 --barrier 时为
声屏障外各处均达标，文本格式中注明是哪一种）、M m 内未达标、无预测值（某时段
车流量恰为 300 辆/h，模型不给出声级），或计算失败的状态（中止或被拒绝）。计算
中止或被拒绝的原因按方案各说明一次：在表格下方，或 csv 时在标准错误输出中，
声级回升的说明也在那里。
</translation>
    </message>
    <message>
        <source>every distance was found or met everywhere or not met</source>
        <translation>每个距离都已找到，或处处达标，或未达标</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source> (%1)</source>
        <translation>（%1）</translation>
    </message>
    <message>
        <source>Exit status: 0 %1; 1 %2; 2 a usage error%3, a malformed input, or %4 that could not be written.</source>
        <translation>退出状态：0 %1；1 %2；2 用法错误%3、输入格式有误，或%4无法写出。</translation>
    </message>
    <message>
        <source>Example</source>
        <translation>示例</translation>
    </message>
    <message>
        <source>Examples</source>
        <translation>示例</translation>
    </message>
    <message>
        <source>some period had no prediction, or some run was stopped or refused</source>
        <translation>某时段没有预测值，或某次计算中止、被拒绝</translation>
    </message>
    <message>
        <source>output</source>
        <translation>输出</translation>
    </message>
    <message>
        <source>the kind of map (one of them is required)</source>
        <translation>图的种类（须给出其一）</translation>
    </message>
    <message>
        <source>the road's cross-section, as 'talbrix-cli receptors'
takes them (--position only for a section on a road of
finite length)</source>
        <translation>道路断面，与 'talbrix-cli receptors' 相同（--position 只用于
有限长路段上的断面图）</translation>
    </message>
    <message>
        <source>a plan's receiver height above the ground, metres
(default 1.2)</source>
        <translation>平面图预测点高出地面的高度，m（默认 1.2）</translation>
    </message>
    <message>
        <source>the limit contours to draw, dB (0 to 200): D in the day
panel, N in the night panel; may be repeated. Default:
70/55 and 60/50</source>
        <translation>所画的限值等声级线，dB（0 至 200）：D 画在昼间图中，N 画在
夜间图中；可多次给出。默认：70/55 和 60/50</translation>
    </message>
    <message>
        <source>draw the map, as SVG (its text stays text) or PNG, by
the file's extension</source>
        <translation>绘出该图，按文件扩展名存为 SVG（文字仍为文字）或 PNG</translation>
    </message>
    <message>
        <source>the picture's size on paper: millimetres, or with a unit
after the height: cm, in or px (pixels at --dpi).
Default: 160 mm wide; a section 110 mm high with one
panel and 190 mm with two, a plan as high as its panels
need at one scale both ways. A size too small for every
text to stand clear is refused, naming the smallest
that works; the default grows to it</source>
        <translation>图在纸上的大小：毫米，或在高度后注明单位 cm、in 或 px
（--dpi 下的像素）。默认宽 160 mm；断面图一幅高 110 mm、两幅
高 190 mm，平面图的高度以两个方向比例相同为准。尺寸小到文字
无法互不重叠时不予绘制，并给出可用的最小尺寸；默认尺寸则
自动增大到该尺寸</translation>
    </message>
    <message>
        <source>dots per inch of a PNG picture, 50 to 2400 (default 300)</source>
        <translation>PNG 图的每英寸点数，50 至 2400（默认 300）</translation>
    </message>
    <message>
        <source>start the grid's CSV with a UTF-8 byte order mark for
Excel</source>
        <translation>在网格 CSV 开头写入 UTF-8 字节顺序标记，供 Excel 打开</translation>
    </message>
    <message>
        <source>Usage: talbrix-cli map --section --scenario ID --near A --far B
         [--road-height E] [--source-height HS] [--road-length L --position S]
         [--barrier X/H] [--wavelength W] [--extent M] [--top M] [--step M]
         [--period day|night|both] [--limits DAY/NIGHT]...
         [--plot FILE.png|FILE.svg [--size WxH] [--dpi N]]
         [--grid FILE.csv [--excel-csv]] [--encoding utf-8|gbk] [YEARS.csv|-]
       talbrix-cli map --plan --scenario ID --near A --far B --road-length L
         [--road-height E] [--source-height HS] [--barrier X/H]
         [--wavelength W] [--extent M] [--margin M] [--height M] [--step M]
         [--period day|night|both] [--limits DAY/NIGHT]...
         [--plot FILE.png|FILE.svg [--size WxH] [--dpi N]]
         [--grid FILE.csv [--excel-csv]] [--encoding utf-8|gbk] [YEARS.csv|-]

The noise maps of an assessment report: the levels of one scenario on a
regular grid of receivers, drawn in bands of 5 dB in the colours noise maps
conventionally use (below 35 dB to 80 dB and above), with the limit
contours as labelled lines, the road, its embankment and the barrier drawn
to the grid's scale, a legend of the bands, axes in metres and a Chinese
title naming the scenario, the periods and the model.

YEARS.csv holds the scenarios in the columns of 'talbrix-cli run' (see its
--help), one per row, in UTF-8 or GBK as for 'run'; "-" or no file reads
standard input. Every point of
the map is one receiver, run exactly as 'talbrix-cli receptors' runs a
receptor at that distance, height and position (see its --help for how the
cross-section's texts are worked out): a map's level and the receptor
table's contribution there are the same number.

A vertical section (--section) stands across the road. Its receivers lie at
the distances D = k x STEP (k a whole number) beyond the near lane's centre
line (D &gt; A) up to --extent, and at the heights k x STEP from the ground (0)
up to --top. A receiver between the near lane and the barrier (D &lt;= X)
stands in front of it and is computed without it. The road is drawn from
the far lane's centre line to the near lane's (the road the model sees),
on its embankment, with the sources at the lanes' centre lines; the
barrier from the ground to its top. The height may be drawn at a larger
scale than the distance; the subtitle then says by how much.

A plan (--plan) lies over a road section of length L (--road-length, from
its start at 0 to its end at L). Its receivers stand at --height above the
ground, at the positions k x STEP along the road from --margin before its
start to --margin after its end, and at k x STEP across the road out to
--extent on both sides: y &gt; 0 on the near lanes' side (the receiver at
distance y), y &lt; 0 on the far lanes' side (at distance -y, seeing the lanes
swapped: --far as its near lane). Points inside the road (-B &lt;= y &lt;= A)
stay blank. Each receiver's sight angle jj follows from its position as in
'receptors'. The barrier stands on the near side along the whole section;
the far side's receivers and those in front of it are computed without it.
The plan keeps one scale both ways.
</source>
        <translation>用法：talbrix-cli map --section --scenario ID --near A --far B
         [--road-height E] [--source-height HS] [--road-length L --position S]
         [--barrier X/H] [--wavelength W] [--extent M] [--top M] [--step M]
         [--period day|night|both] [--limits DAY/NIGHT]...
         [--plot FILE.png|FILE.svg [--size WxH] [--dpi N]]
         [--grid FILE.csv [--excel-csv]] [--encoding utf-8|gbk] [YEARS.csv|-]
      talbrix-cli map --plan --scenario ID --near A --far B --road-length L
         [--road-height E] [--source-height HS] [--barrier X/H]
         [--wavelength W] [--extent M] [--margin M] [--height M] [--step M]
         [--period day|night|both] [--limits DAY/NIGHT]...
         [--plot FILE.png|FILE.svg [--size WxH] [--dpi N]]
         [--grid FILE.csv [--excel-csv]] [--encoding utf-8|gbk] [YEARS.csv|-]

环评报告中的噪声分布图：一个方案在规则网格预测点上的声级，按 5 dB 分级，以噪声
分布图惯用的颜色（35 dB 以下至 80 dB 以上）绘出，标注的限值等声级线、按网格比例
绘出的道路、路堤和声屏障、分级图例、以米计的坐标轴，以及注明方案、时段和模型的
中文标题。

YEARS.csv 为方案文件，列与 'talbrix-cli run' 相同（见其 --help），每行一个方案，
编码为 UTF-8 或 GBK，与 'run' 相同；"-" 或不给文件时读取标准输入。图上每个点都是
一个预测点，其计算与 'talbrix-cli receptors' 在该距离、高度和位置计算敏感点完全
相同（断面文本的推算见其 --help）：图上的声级与敏感点表在该处的贡献值是同一个数。

垂直断面图（--section）横跨道路。其预测点位于近车道中心线以外（D &gt; A）直到
--extent 的距离 D = k x STEP（k 为整数）处，以及自地面（0）直到 --top 的高度
k x STEP 处。位于近车道与声屏障之间（D &lt;= X）的预测点在屏障之前，计算时不计屏障。
道路自远车道中心线画到近车道中心线（即模型所见的道路），画在路堤上，声源位于
各车道中心线；声屏障自地面画到其顶端。高度方向的比例可以大于距离方向，此时副标题
会注明放大倍数。

平面图（--plan）覆盖长度为 L 的路段（--road-length，起点为 0，终点为 L）。其预测点
高出地面 --height，沿道路位于自起点前 --margin 至终点后 --margin 的位置
k x STEP 处，横向位于两侧直到 --extent 的 k x STEP 处：y &gt; 0 在近车道一侧（预测点
距离为 y），y &lt; 0 在远车道一侧（距离为 -y，所见车道互换：以 --far 为其近车道）。
道路内的点（-B &lt;= y &lt;= A）留空。每个预测点的视线夹角 jj 按其位置推算，与
'receptors' 相同。声屏障沿整个路段立在近车道一侧；远侧的预测点以及屏障之前的
预测点计算时不计屏障。平面图两个方向比例相同。
</translation>
    </message>
    <message>
        <source>At least one of --plot and --grid is required. Both files are written whole
and put in place together: when either cannot be written, neither is
replaced. Nothing goes to standard output. A PNG has at most 8192 x 8192
pixels; a larger picture is refused before anything is computed.

A period that carries exactly 300 veh/h has no prediction: its panel is
left blank and says so, and the grid's cells say "no prediction", never a
number.
</source>
        <translation>--plot 和 --grid 至少给出其一。两个文件都完整写出并一同替换：任一个写不出时，两个
都不替换。标准输出不写任何内容。PNG 图片至多 8192 x 8192 像素；更大的图片在计算之前
即被拒绝。

某时段车流量恰为 300 辆/h 时没有预测值：该时段的图留空并注明原因，网格单元格写
"no prediction"，决不写数字。
</translation>
    </message>
    <message>
        <source>every point has a level in both periods</source>
        <translation>每个点在两个时段都有声级</translation>
    </message>
    <message>
        <source>some period has no prediction, or some run was stopped or refused (standard error says which)</source>
        <translation>某时段没有预测值，或某次计算中止、被拒绝（标准错误输出说明是哪种）</translation>
    </message>
    <message>
        <source>such as a step that gives too many points</source>
        <translation>如间距导致点数过多</translation>
    </message>
    <message>
        <source>a file</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>read the scenario file as utf-8 or gbk</source>
        <translation>按 utf-8 或 gbk 读取方案文件</translation>
    </message>
    <message>
        <source>read both files as utf-8 or gbk</source>
        <translation>按 utf-8 或 gbk 读取两个文件</translation>
    </message>
    <message>
        <source>show this text</source>
        <translation>显示本说明</translation>
    </message>
    <message>
        <source>write to FILE instead of standard output; it ends up
complete or as it was (a pipe or device is written
through)</source>
        <translation>写入 FILE 而不是标准输出；它要么完整写出，要么保持原样
（管道或设备直接写入）</translation>
    </message>
    <message>
        <source>start the csv with a UTF-8 byte order mark for Excel</source>
        <translation>在 csv 开头写入 UTF-8 字节顺序标记，供 Excel 打开</translation>
    </message>
    <message>
        <source>the scenario file (required)</source>
        <translation>方案文件（必填）</translation>
    </message>
    <message>
        <source>metres from the road centre line to the centre line of
the near lane (required)</source>
        <translation>道路中心线至近车道中心线的距离，m（必填）</translation>
    </message>
    <message>
        <source>run the rows on one shared model state (see Runs)</source>
        <translation>各数据行依次共用一个模型状态（见“计算”）</translation>
    </message>
    <message>
        <source>distances D in metres, separated by commas; each must lie
beyond the near lane (D &gt; A) and any barrier. Default:
20,40,60,80,100,120,140,160,180,200</source>
        <translation>以逗号分隔的距离 D，m；每个都须在近车道及任何声屏障
以外（D &gt; A）。默认：20,40,60,80,100,120,140,160,180,200</translation>
    </message>
    <message>
        <source>search up to M metres (default 1000)</source>
        <translation>核查到 M 米为止（默认 1000）</translation>
    </message>
    <message>
        <source>the barrier's line, metres from the road centre line,
between the near lane and every receptor (required)</source>
        <translation>声屏障的位置，距道路中心线的米数，须在近车道与各敏感点
之间（必填）</translation>
    </message>
    <message>
        <source>the highest barrier tried, metres, 0.1 to 50
(default 8)</source>
        <translation>试算的最高屏障，m，0.1 至 50（默认 8）</translation>
    </message>
    <message>
        <source>the lowest barrier to build, metres, 0 to 50 in
whole tenths (default 2)</source>
        <translation>建造屏障的最低高度，m，0 至 50，以 0.1 m 为单位
（默认 2）</translation>
    </message>
    <message>
        <source>the barrier to build is a whole number of STEP
metres, 0.1 to 10 in whole tenths (default 0.5)</source>
        <translation>建造屏障的高度为 STEP 米的整数倍，0.1 至 10，以 0.1 m
为单位（默认 0.5）</translation>
    </message>
    <message>
        <source>the scenario to map, by its id (or "方案 N" for the
N-th row without one); required</source>
        <translation>所绘的方案，按其 id（没有 id 的第 N 行为“方案 N”）；必填</translation>
    </message>
    <message>
        <source>the farthest receivers from the road centre line, metres
(default 200)</source>
        <translation>预测点距道路中心线的最远距离，m（默认 200）</translation>
    </message>
    <message>
        <source>a section's highest receivers above the ground, metres
(default 30)</source>
        <translation>断面图预测点高出地面的最大高度，m（默认 30）</translation>
    </message>
    <message>
        <source>a plan's stretch before the road's start and after its
end, metres (default 100)</source>
        <translation>平面图在路段起点之前和终点之后延伸的长度，m（默认 100）</translation>
    </message>
    <message>
        <source>the spacing of the receivers both ways, 0.01 m or more
(default 0.5 for a section, 5 for a plan); a map has at
most 4000000 points</source>
        <translation>预测点在两个方向上的间距，不小于 0.01 m（断面图默认 0.5，
平面图默认 5）；一张图最多 4000000 个点</translation>
    </message>
    <message>
        <source>day, night or both (default): one panel per period,
one above the other</source>
        <translation>day、night 或 both（默认）：每个时段一幅，上下排列</translation>
    </message>
    <message>
        <source>write the map's points as CSV: a section's columns
distance,height,day,night, a plan's x,y,day,night
(x along the road from its start, y across it, positive
on the near lanes' side); one line per point, row by
row from the lowest y; the coordinates exactly as the
receivers were placed, the levels to one decimal, and
"no prediction", "stopped", "refused" or, in a plan,
"inside road" where a point has no level</source>
        <translation>以 CSV 写出图上各点：断面图的列为 distance,height,day,night，
平面图的列为 x,y,day,night（x 为自路段起点沿道路的距离，y 为
横向距离，近车道一侧为正）；每点一行，自 y 最小的一行起逐行
写出；坐标与预测点的位置完全相同，声级保留一位小数，没有声级
的点写 "no prediction"、"stopped"、"refused"，平面图中道路内
的点写 "inside road"</translation>
    </message>
    <message>
        <source>metres from the road centre line to the centre line of
the far lane (required)</source>
        <translation>道路中心线至远车道中心线的距离，m（必填）</translation>
    </message>
    <message>
        <source>the receivers' height above their ground, metres: rj and
ry become slant distances,
  rj = sqrt((D - A)^2 + dz^2), ry = sqrt((D + B)^2 + dz^2)
with dz = HR - (E + HS), and hm = (E + HS + HR) / 2</source>
        <translation>预测点高出其所在地面的高度，m：rj 和 ry 成为斜距，
  rj = sqrt((D - A)^2 + dz^2)，ry = sqrt((D + B)^2 + dz^2)
其中 dz = HR - (E + HS)，且 hm = (E + HS + HR) / 2</translation>
    </message>
    <message>
        <source>the road surface above the receivers' ground, metres (an
embankment; default 0); needs --height. A cutting (below
0) is refused: its edge would act as a barrier</source>
        <translation>路面高出预测点所在地面的高度，m（路堤；默认 0）；须同时
给出 --height。路堑（小于 0）不予接受：其边缘会起声屏障
的作用</translation>
    </message>
    <message>
        <source>the source above the road surface, metres (default
0.5); needs --height</source>
        <translation>声源高出路面的高度，m（默认 0.5）；须同时给出 --height</translation>
    </message>
    <message>
        <source>a road of finite length L metres; needs --position</source>
        <translation>长度为 L 米的有限长路段；须同时给出 --position</translation>
    </message>
    <message>
        <source>the receivers' position along the road, metres from one
end: jj = (atan((L - S) / D) + atan(S / D)) x 180 / pi</source>
        <translation>预测点沿道路的位置，距路段一端的米数：
jj = (atan((L - S) / D) + atan(S / D)) x 180 / pi</translation>
    </message>
    <message>
        <source>a barrier X metres from the road centre line, its top H
metres above the road surface: the path difference scc
and the zone from the cross-section, the barrier
selector on</source>
        <translation>距道路中心线 X 米、顶端高出路面 H 米的声屏障：声程差 scc
和声照区、声影区由断面确定，障碍衰减选项打开</translation>
    </message>
    <message>
        <source>the barrier's wavelength, metres (default 0.68: 500 Hz);
needs --barrier</source>
        <translation>声屏障计算所用波长，m（默认 0.68，即 500 Hz）；须同时
给出 --barrier</translation>
    </message>
    <message>
        <source>background levels by day and night, each from 0 to
200 dB: adds the levels
with background, 10 lg(10^(0.1 L) + 10^(0.1 Lb)) to 0.1 dB</source>
        <translation>昼间、夜间背景值，各为 0 至 200 dB：另给出叠加背景后的
声级 10 lg(10^(0.1 L) + 10^(0.1 Lb))，保留到 0.1 dB</translation>
    </message>
    <message>
        <source>limit lines to draw in the chart, dB (0 to 200); may be
repeated</source>
        <translation>图中所画的限值线，dB（0 至 200）；可多次给出</translation>
    </message>
    <message>
        <source>text (default): a table with distances down and the
scenarios' day and night levels across, Chinese headings;
markdown: the same as a Markdown table;
csv: one line per scenario and distance, with the columns
id,distance,rj,ry,d,day,night and, with --background,
day_with_background,night_with_background; with
--height, --road-length or --barrier the texts the model
read for hm,jj,barrier,zone,scc follow d;
xlsx: an Excel workbook (needs --output) with the table
on one sheet, numbers stored as numbers, and the inputs
on another</source>
        <translation>text（默认）：距离为行、各方案昼夜声级为列的表格，中文
表头；
markdown：同一表格的 Markdown 形式；
csv：每个方案每个距离一行，列为
id,distance,rj,ry,d,day,night，给出 --background 时另有
day_with_background,night_with_background；给出
--height、--road-length 或 --barrier 时，d 之后依次是
模型读入的 hm,jj,barrier,zone,scc；
xlsx：Excel 工作簿（须同时给出 --output），一个工作表为
该表格，数值按数值存储，另一个工作表为计算条件</translation>
    </message>
    <message>
        <source>also draw the levels against distance with the limit
lines, as SVG or PNG by the file's extension; every
scenario keeps its own colour and marker, day curves are
solid and night curves dashed, and the legend says which
periods have no level</source>
        <translation>另画声级随距离变化图及限值线，按文件扩展名存为 SVG 或 PNG；
每个方案各有其颜色和标记，昼间曲线为实线、夜间曲线为虚线，
图例注明哪些时段没有声级</translation>
    </message>
    <message>
        <source>the chart's size on paper: millimetres, or with a unit
after the height: cm, in or px (pixels at --dpi), such
as 160x100 (the default), 16x10cm or 1920x1200px; text
keeps its printed size (6 to 11 pt), and a size too
small for every text to stand clear is refused, naming
the smallest that works</source>
        <translation>图在纸上的大小：毫米，或在高度后注明单位 cm、in 或 px
（--dpi 下的像素），如 160x100（默认）、16x10cm 或
1920x1200px；文字保持其印刷大小（6 至 11 pt），尺寸小到
文字无法互不重叠时不予绘制，并给出可用的最小尺寸</translation>
    </message>
    <message>
        <source>dots per inch of a PNG chart, 50 to 2400 (default 300);
an SVG chart keeps its text as text and states its size
as asked</source>
        <translation>PNG 图的每英寸点数，50 至 2400（默认 300）；SVG 图的文字
仍为文字，并按给出的尺寸注明其大小</translation>
    </message>
    <message>
        <source>Usage: talbrix-cli profile --near A --far B [--distances LIST]
         [--height HR [--road-height E] [--source-height HS]]
         [--road-length L --position S] [--barrier X/H [--wavelength W]]
         [--background DAY/NIGHT] [--limits DAY/NIGHT]...
         [--format text|csv|markdown|xlsx] [--output FILE] [--excel-csv]
         [--encoding utf-8|gbk] [--plot FILE.svg|FILE.png] [--size WxH] [--dpi N]
         [FILE|-]

Day and night levels of every scenario at a list of distances from the road
centre line: the noise-versus-distance table of an assessment report.

Each data row of the input is one scenario (for example one prediction year,
named by its id), in the columns of 'talbrix-cli run' and in the same
encodings, UTF-8 or GBK (see its --help); missing columns take the window's
start-up values (a header of up to 1024 cells, rows of up to 16 MiB). For
every scenario and every distance D the model runs once, on a fresh model
state, exactly as the window runs it, with
  rj = D - A   (receiver to the centre line of the near lane)
  ry = D + B   (receiver to the centre line of the far lane)
  d  = sqrt(rj x ry) to one decimal, as the window derives it
whatever the file says for rj, ry and d. The receivers then stand at the
source's height and the scenarios keep their own hm, jj and barrier inputs.
The cross-section options below place them instead as 'talbrix-cli
receptors --help' describes: each option changes only what it says.
</source>
        <translation>用法：talbrix-cli profile --near A --far B [--distances LIST]
         [--height HR [--road-height E] [--source-height HS]]
         [--road-length L --position S] [--barrier X/H [--wavelength W]]
         [--background DAY/NIGHT] [--limits DAY/NIGHT]...
         [--format text|csv|markdown|xlsx] [--output FILE] [--excel-csv]
         [--encoding utf-8|gbk] [--plot FILE.svg|FILE.png] [--size WxH] [--dpi N]
         [FILE|-]

各方案在距道路中心线一系列距离处的昼间、夜间声级：环评报告中的噪声随距离
变化表。

输入的每个数据行是一个方案（例如一个预测年份，以其 id 命名），列与
'talbrix-cli run' 相同，编码也相同，为 UTF-8 或 GBK（见其 --help）；缺少
的列取窗口的启动值（表头最多 1024 个单元格，一行最多 16 MiB）。对每个方案
和每个距离 D，模型从全新的模型状态计算一次，与窗口的计算完全相同，其中
  rj = D - A   （预测点至近车道中心线）
  ry = D + B   （预测点至远车道中心线）
  d  = sqrt(rj x ry)，保留一位小数，与窗口的推算相同
不论文件中 rj、ry 和 d 为何值。此时预测点位于声源高度，方案保留其自身的
hm、jj 和障碍输入。下列断面选项则按 'talbrix-cli receptors --help' 所述
确定预测点：每个选项只改变它所说明的量。
</translation>
    </message>
    <message>
        <source>
The text, Markdown and xlsx tables show every level and distance with
exactly one decimal (69.0); csv writes levels as the result list writes
them (69), distances as given. A period that carries
exactly 300 veh/h has no prediction: its cells say "no prediction" (in the
text formats "无预测值"), never a number. A run that is stopped or refused
shows "stopped" or "refused" in its cells. The text formats explain each
once per scenario below the table; csv notes them on standard error. The
chart is drawn before the table is written: when it cannot be written, no
table is, and when the table cannot be written, the chart's file is not
replaced either. A PNG chart has at most 8192 x 8192 pixels.
</source>
        <translation>
text、Markdown 和 xlsx 表格中每个声级和距离都恰好保留一位小数（69.0）；csv
中的声级与结果列表的写法相同（69），距离按给出的写。某时段车流量恰为
300 辆/h 时没有预测值：其单元格写 "no prediction"（文本格式中写“无预测值”），
决不写数字。计算中止或被拒绝时，单元格写 "stopped" 或 "refused"。文本格式
在表格下方按方案各说明一次原因；csv 则在标准错误输出中说明。先画图后写表：
图写不出时，表格也不写；表格写不出时，图的文件也不替换。PNG 图表至多 8192 x 8192
像素。
</translation>
    </message>
    <message>
        <source>every level is a prediction</source>
        <translation>每个声级都是预测值</translation>
    </message>
    <message>
        <source>such as a missing --near or a distance inside the road</source>
        <translation>如缺少 --near，或距离落在道路以内</translation>
    </message>
    <message>
        <source>output or a chart</source>
        <translation>输出、图</translation>
    </message>
    <message>
        <source>the same for the far lane (required)</source>
        <translation>远车道的同一距离（必填）</translation>
    </message>
    <message>
        <source>the road surface above the receptors' ground, metres
(an embankment; default 0). A cutting (below 0) is
refused: its edge would act as a barrier</source>
        <translation>路面高出敏感点所在地面的高度，m（路堤；默认 0）。路堑
（小于 0）不予接受：其边缘会起声屏障的作用</translation>
    </message>
    <message>
        <source>the source above the road surface, metres (default 0.5)</source>
        <translation>声源高出路面的高度，m（默认 0.5）</translation>
    </message>
    <message>
        <source>a road of finite length L metres; a receptor without a
position along it sits at its middle (L / 2), which the
notes say</source>
        <translation>长度为 L 米的有限长路段；未给出沿路位置的敏感点取路段
中部（L / 2），表注中会说明</translation>
    </message>
    <message>
        <source>the receptors' position along the road, metres from one
end (any number; beyond the ends too)</source>
        <translation>敏感点沿道路的位置，距路段一端的米数（任意数值，也可在
路段两端以外）</translation>
    </message>
    <message>
        <source>a barrier X metres from the road centre line, between the
near lane and every receptor, its top H metres above the
road surface</source>
        <translation>距道路中心线 X 米的声屏障，位于近车道与各敏感点之间，
顶端高出路面 H 米</translation>
    </message>
    <message>
        <source>the barrier's wavelength, metres (default 0.68: 500 Hz)</source>
        <translation>声屏障计算所用波长，m（默认 0.68，即 500 Hz）</translation>
    </message>
    <message>
        <source>background levels by day and night, dB (0 to 200)</source>
        <translation>昼间、夜间背景值，dB（0 至 200）</translation>
    </message>
    <message>
        <source>the limits by day and night, dB (0 to 200); given once</source>
        <translation>昼间、夜间标准值，dB（0 至 200）；只能给出一次</translation>
    </message>
    <message>
        <source>text (default): the report's table with Chinese headings,
levels to one decimal and "达标" for an exceedance of 0
or less; markdown: the same as a Markdown table;
csv: the columns
receptor,floor,height,distance,scenario,rj,ry,d,hm,jj,
barrier,zone,scc,day_contribution,night_contribution,
day_background,night_background,day_predicted,
night_predicted,class,day_limit,night_limit,
day_exceedance,night_exceedance,day_increase,
night_increase
xlsx: an Excel workbook (needs --output) with the table
on one sheet, numbers stored as numbers, and the inputs
on another</source>
        <translation>text（默认）：报告中的表格，中文表头，声级保留一位小数，
超标量不大于 0 时写“达标”；markdown：同一表格的 Markdown
形式；
csv：列为
receptor,floor,height,distance,scenario,rj,ry,d,hm,jj,
barrier,zone,scc,day_contribution,night_contribution,
day_background,night_background,day_predicted,
night_predicted,class,day_limit,night_limit,
day_exceedance,night_exceedance,day_increase,
night_increase
xlsx：Excel 工作簿（须同时给出 --output），一个工作表为
该表格，数值按数值存储，另一个工作表为计算条件</translation>
    </message>
    <message>
        <source>Usage: talbrix-cli receptors --scenarios YEARS.csv --near A --far B
         [--road-height E] [--source-height HS] [--road-length L --position S]
         [--barrier X/H] [--wavelength W] [--background DAY/NIGHT]
         [--limits DAY/NIGHT] [--format text|csv|markdown|xlsx] [--output FILE]
         [--excel-csv] [--encoding utf-8|gbk] [RECEPTORS.csv|-]

The prediction table of an assessment report: for every sensitive receptor,
each of its floors and every scenario (prediction year or traffic case) the
road's contribution, the background, the predicted level, the limit, the
exceedance and the increase, by day and by night.

YEARS.csv holds the scenarios, one per row, in the columns of 'talbrix-cli
run' (see its --help), as for 'talbrix-cli profile'. RECEPTORS.csv holds one
sensitive receptor per row (a header of up to 1024 cells, rows of up to
16 MiB); "-" or no file reads standard input. Both files may be UTF-8 or
GBK, as for 'run'. Its columns, in any order and in any case:
  name              the receptor's name (required)
  distance          metres from the road centre line (required; beyond the
                    near lane's centre line)
  height            metres above the receptor's ground (default 1.2)
  floors            instead of height: the number of floors, 1 to 200; the
                    floors are predicted at first_height + (k - 1) x
                    storey_height for k = 1 ... floors
  first_height      the first floor's height, metres (default 1.2)
  storey_height     metres (default 3.0)
  near_lane, far_lane, road_height, source_height, road_length, position,
  barrier_distance, barrier_height
                    the receptor's own values of --near, --far,
                    --road-height, --source-height, --road-length,
                    --position and the two parts of --barrier
  background_day, background_night
                    background levels in dB, 0 to 200 (default
                    --background)
  class             the receptor's class of the acoustic environment
                    (GB 3096-2008): 0, 1, 2, 3, 4a or 4b, giving the limits
                    50/40, 55/45, 60/50, 65/55, 70/55 or 70/60 dB
  limit_day, limit_night
                    limits in dB, 0 to 200 (default: the class's, else
                    --limits)
An empty cell takes the default; any other column is an error. Levels go in
pairs: a row that gives one background cell has no background for the other
period; a row that gives its class or a limit has its own limits (a typed
limit wins over its class's), and a period with neither has no limit. Only a
row that gives none of them takes --background and --limits.

For every receptor height the model runs once, on a fresh model state,
exactly as the window runs it, with the texts of the cross-section in place
of the scenario's own (each worked out in double precision in this order and
written with 15 significant digits, as a typed field is read):
  zs = E + HS      the source's height above the receptor's ground
  dz = hr - zs     hr the receptor's height
  rj = sqrt((D - A)^2 + dz^2),  ry = sqrt((D + B)^2 + dz^2)
  d  = sqrt(rj x ry) to one decimal, as the window derives it
  hm = (zs + hr) / 2
  jj = (atan((L - S) / D) + atan(S / D)) x 180 / pi   with --road-length
With a barrier the source lies on the equivalent lane, at
xs = D - sqrt((D - A)(D + B)) and height zs, the barrier's top at (X, E + H)
and the receptor at (D, hr):
  scc  = |S T| + |T R| - |S R|, the path difference
  zone = the shadow zone when the top stands above the line of sight from
         S to R, else the illuminated zone
  sbc  = W, and the barrier selector is on: the scenario's tree belt and rows
         of houses then count as well
Without a barrier the scenario's own barrier, zone, scc and sbc stay; without
--road-length its own jj.
</source>
        <translation>用法：talbrix-cli receptors --scenarios YEARS.csv --near A --far B
         [--road-height E] [--source-height HS] [--road-length L --position S]
         [--barrier X/H] [--wavelength W] [--background DAY/NIGHT]
         [--limits DAY/NIGHT] [--format text|csv|markdown|xlsx] [--output FILE]
         [--excel-csv] [--encoding utf-8|gbk] [RECEPTORS.csv|-]

环评报告中的预测结果表：对每个敏感点、其每个楼层和每个方案（预测年或交通
情形），给出昼间、夜间的道路贡献值、背景值、预测值、标准值、超标量和增量。

YEARS.csv 为方案文件，每行一个方案，列与 'talbrix-cli run' 相同（见其
--help），与 'talbrix-cli profile' 一样。RECEPTORS.csv 每行一个敏感点（表头
最多 1024 个单元格，一行最多 16 MiB）；"-" 或不给文件时读取标准输入。两个
文件都可以是 UTF-8 或 GBK，与 'run' 相同。其列顺序不限，不区分大小写：
  name              敏感点名称（必填）
  distance          距道路中心线的距离，m（必填；须在近车道中心线以外）
  height            高出敏感点所在地面的高度，m（默认 1.2）
  floors            代替 height：楼层数，1 至 200；各楼层的预测高度为
                    first_height + (k - 1) x storey_height，k = 1 ... floors
  first_height      首层预测高度，m（默认 1.2）
  storey_height     层高，m（默认 3.0）
  near_lane, far_lane, road_height, source_height, road_length, position,
  barrier_distance, barrier_height
                    该敏感点自己的 --near、--far、--road-height、
                    --source-height、--road-length、--position 值，以及
                    --barrier 的两个部分
  background_day, background_night
                    背景值，dB，0 至 200（默认取 --background）
  class             敏感点的声环境功能区类别（GB 3096-2008）：0、1、2、3、
                    4a 或 4b，对应标准值 50/40、55/45、60/50、65/55、
                    70/55 或 70/60 dB
  limit_day, limit_night
                    标准值，dB，0 至 200（默认取功能区的标准值，否则取
                    --limits）
空单元格取默认值；出现其他列即为错误。声级成对取值：只填了一个背景值的行，另一
时段没有背景值；填了功能区或任一标准值的行使用自己的标准值（所填标准值优先于功
能区的），两者都没有的时段没有标准值。只有这些都没有填的行才取 --background 和
--limits。

对每个敏感点高度，模型从全新的模型状态计算一次，与窗口的计算完全相同，只是
用断面推算的文本代替方案自身的文本（各量按以下顺序以双精度计算，并写成 15 位
有效数字，与读入键入的字段相同）：
  zs = E + HS      声源高出敏感点所在地面的高度
  dz = hr - zs     hr 为敏感点的高度
  rj = sqrt((D - A)^2 + dz^2)，ry = sqrt((D + B)^2 + dz^2)
  d  = sqrt(rj x ry)，保留一位小数，与窗口的推算相同
  hm = (zs + hr) / 2
  jj = (atan((L - S) / D) + atan(S / D)) x 180 / pi   给出 --road-length 时
有声屏障时，声源位于等效车道上，即 xs = D - sqrt((D - A)(D + B))、高度 zs 处，
屏障顶端位于 (X, E + H)，敏感点位于 (D, hr)：
  scc  = |S T| + |T R| - |S R|，即声程差
  zone = 屏障顶端高出 S 至 R 的视线时为声影区，否则为声照区
  sbc  = W，并打开障碍衰减选项：此时方案中的林带和房屋排数也一并计入
没有声屏障时，保留方案自身的 barrier、zone、scc 和 sbc；不给 --road-length
时，保留其自身的 jj。
</translation>
    </message>
    <message>
        <source>
Distances and heights are in metres, each at most 100000.

The CSV columns: receptor, floor (empty for a receptor given by its height),
height and distance as given; scenario, the scenario's id ("方案 N" when it
has none); rj ... scc, the texts the model read, barrier and zone the
selectors' indices (barrier 1 on; zone 0 illuminated, 1 shadow); the
contribution, the model's level as the result list writes it; the
background and the limit as given; the predicted level, the energy sum
10 lg(10^(0.1 L) + 10^(0.1 Lb)) rounded half to even to 0.1 dB, or the
contribution without a background; the class as given; the exceedance, predicted - limit to
0.1 dB (0 or less: the limit is met); the increase, predicted - background
to 0.1 dB. A cell without a value is empty. A period without a prediction
(exactly 300 veh/h) says "no prediction" (in the text formats "无预测值"),
a run that was stopped or refused "stopped" or "refused", in each of its
level cells, never a number; the text formats explain each once below the
table, csv on standard error.

Nothing is written until every receptor has been read: a bad cell or option
leaves no partial table. The table is then computed and written a part at a
time, so that memory stays flat however many receptors and floors it has;
on a terminal, standard error shows how far it has got. A workbook holds at
most 1048575 rows: a longer table is refused before anything is computed.
</source>
        <translation>
距离和高度均以米计，各不超过 100000。

CSV 各列：receptor、floor（按高度给出的敏感点为空）、height 和 distance 按
给出的写；scenario 为方案的 id（没有 id 时为“方案 N”）；rj ... scc 为模型
读入的文本，barrier 和 zone 为选择框的序号（barrier 1 表示打开；zone 0 为
声照区，1 为声影区）；贡献值为模型的声级，写法与结果列表相同；背景值和标准
值按给出的写；预测值为能量叠加 10 lg(10^(0.1 L) + 10^(0.1 Lb))，四舍六入
五成双保留到 0.1 dB，没有背景值时即为贡献值；class 为所填的功能区；超标量为预测值减标准值，保留
到 0.1 dB（不大于 0 即达标）；增量为预测值减背景值，保留到 0.1 dB。没有值的
单元格为空。某时段车流量恰为 300 辆/h 时没有预测值，其各声级单元格写
"no prediction"（文本格式中写“无预测值”），计算中止或被拒绝时写 "stopped"
或 "refused"，决不写数字；文本格式在表格下方各说明一次原因，csv 则在标准
错误输出中说明。

所有敏感点都读入之后才写出结果：有误的单元格或选项不会留下半张表。表格随后分批
计算、分批写出，无论敏感点和楼层多少，内存都不随之增长；标准错误输出为终端时显示
计算进度。工作簿至多容纳 1048575 行：更长的表格在计算之前即被拒绝。
</translation>
    </message>
    <message>
        <source>such as a receptor inside the road, a barrier not between the near lane and a receptor, a cutting, a negative height, floors outside 1 to 200 or an unknown column; the message gives the line and column, or the option</source>
        <translation>如敏感点落在道路以内、声屏障不在近车道与敏感点之间、路堑、负的高度、楼层数不在 1 至 200 之间或未知的列；提示会给出行号和列，或选项</translation>
    </message>
    <message>
        <source>one CSV line of results per row (the default)</source>
        <translation>每个数据行输出一行 CSV 结果（默认）</translation>
    </message>
    <message>
        <source>the result lines of each row, as the window lists them</source>
        <translation>每个数据行输出窗口列出的结果行</translation>
    </message>
    <message>
        <source>an Excel workbook (needs --output): the columns of the
CSV on one sheet, numbers stored as numbers, and a sheet
of the inputs (file, options, date, program version)</source>
        <translation>Excel 工作簿（须同时给出 --output）：一个工作表为 CSV 的
各列，数值按数值存储；另一个工作表记录计算条件（文件、
选项、日期、程序版本）</translation>
    </message>
    <message>
        <source>write to FILE instead of standard output. FILE ends up
complete or as it was: it is written under a temporary
name beside it and renamed over it at the end; a pipe or
a device (/dev/stdout) is written through</source>
        <translation>写入 FILE 而不是标准输出。FILE 要么完整写出，要么保持
原样：先写到其旁的临时文件，结束时改名覆盖它；管道或
设备（/dev/stdout）则直接写入</translation>
    </message>
    <message>
        <source>start the CSV with a UTF-8 byte order mark, so that
Excel shows its Chinese text correctly</source>
        <translation>在 CSV 开头写入 UTF-8 字节顺序标记（BOM），使 Excel
正确显示其中的中文</translation>
    </message>
    <message>
        <source>read the input as utf-8 or as gbk (GB18030) rather than
decide from its bytes (see Input)</source>
        <translation>按 utf-8 或 gbk（GB18030）读取输入，不再根据内容判断
（见“输入”）</translation>
    </message>
    <message>
        <source>Usage: talbrix-cli run [--format csv|report|xlsx] [--output FILE]
         [--excel-csv] [--encoding utf-8|gbk] [--session] [FILE|-]

Runs the road traffic noise prediction once for every data row of a CSV file,
as the run button of the window does, and writes the results to standard
output or to the file of --output. Reads FILE, or standard input when FILE
is "-" or not given.
</source>
        <translation>用法：talbrix-cli run [--format csv|report|xlsx] [--output FILE]
         [--excel-csv] [--encoding utf-8|gbk] [--session] [FILE|-]

对 CSV 文件的每个数据行各运行一次公路交通噪声预测，与窗口的“运行程序”按钮
完全相同，结果写到标准输出或 --output 指定的文件。读取 FILE；FILE 为“-”或
未给出时读取标准输入。
</translation>
    </message>
    <message>
        <source>
Input
  CSV with a header row, in UTF-8 (with or without a byte order mark) or in
  GBK / GB18030, as Excel saves "CSV" on a Chinese system. A byte order mark
  means UTF-8; otherwise text that is valid UTF-8 is UTF-8; otherwise it is
  read as GB18030 and a note on standard error says so. (From a pipe, the
  first MiB after the first non-ASCII byte decides.) Quoting follows RFC
  4180; CR LF, LF or CR line ends are accepted and empty lines are skipped.
  A header may have up to 1024 cells and a row up to 16 MiB of text. Column
  names may be in upper or lower case and have blanks around them; empty
  cells at the end of the header (Excel leaves them) are no columns, and a
  row's cells under them must be empty. Every column is optional and the
  columns may come in any order:

  id             any text; copied to the output
  The 21 input fields, by quantity name (start-up value in brackets). Each
  cell is the text of the field and is read exactly as the window reads it:
    cxs cxm cxl  shares of small, medium, large vehicles ({cxs} {cxm} {cxl})
    zss zsm zsl  PCU conversion factors ({zss} {zsm} {zsl})
    pcu          daily traffic, pcu/d ({pcu})
    zjs yjs      hours of day and night ({zjs} {yjs})
    zjl yjl      day : night traffic ratio ({zjl} {yjl})
    zcd          total lanes ({zcd})
    sjs          design speed, km/h ({sjs})
    rj ry        receiver to near / far lane centre line, m ({rj} {ry})
    d            propagation distance, m ({d})
    hm           mean height of the propagation path, m ({hm})
    ldk          width of the tree belt, m ({ldk})
    sbc          wavelength, m ({sbc})
    scc          path-length difference, m ({scc})
    jj           sight-line angle to both road ends, degrees ({jj})
  The 7 selectors, each the selected index: a whole number from -1 (no item
  selected, as when text is typed into the selector) to the last item:
    surface      road surface: 0 asphalt, 1 2 3 cement (+1.0 +1.5 +2.0 dB)
    gradient     0 up to 3%, 1 4-5%, 2 6-7%, 3 over 7%
    house_rows   rows of houses on the path: 0 to 5, 6 for six or more
    house_cover  ground covered by the first row: 0 40-60%, 1 70-90%
    zone         0 sound-illuminated zone, 1 sound-shadow zone
    ground       ground attenuation: 0 off, 1 on
    barrier      barrier attenuation: 0 off, 1 on
  A missing column takes the window's start-up value; every selector starts
  at item 0. When yjs is missing it follows zjs (24 - zjs), and when d is
  missing it follows rj and ry (sqrt(rj x ry) to one decimal), as the window
  derives them. An empty cell is an empty text, which the run refuses.
  Optional receptor columns, in dB; an empty cell means no value:
    background_day background_night   background levels by day and night
    limit_day limit_night             the limits the receptor must meet

Runs
  Without --session every row runs on a fresh model state (every quantity 0).
  With --session the rows run in order on one model state, like successive
  presses of the run button in one window: a quantity that a run does not
  assign keeps its value from an earlier row. Either way the tool goes on
  with the next row after a stopped or refused one; with --session that row
  runs on the state the stop left.

Output with --format csv
  A header "id,status,message," followed by the 66 quantity names in the
  model's order, then one line per data row, in input order:
    id        the row's id cell (empty without an id column)
    status    ok        the run completed
              no_prediction
                        the run completed, but a period carried exactly
                        300 veh/h, for which the model gives no prediction:
                        that period's level is not a result
              stopped   the validity stop: a class volume or speed not above 0
              refused   a field is not a number, or an expression has no value
    message   the text of every message the run gave, in order, joined by
              " | " (the 300 veh/h notices, the stop, the reason of a refusal);
              empty when there was none
    cxs ...   the 66 quantities after the run, 7 significant digits; a
              stopped row shows them as the stop left them, a refused row
              shows them unchanged by it
  With a background column the columns day_with_background and
  night_with_background follow: 10 lg(10^(0.1 L) + 10^(0.1 Lb)) of the level
  L (zlaeq, ylaeq) and the background Lb, to 0.1 dB. With a limit column
  day_exceedance and night_exceedance follow: the level (with the background
  when given) minus the limit, signed, to 0.1 dB; 0 or less meets the limit.
  These cells are empty for a period without a prediction, for a row that
  was stopped or refused, and for a row without such a value; without these
  columns the output has none of them.
  Cells holding a comma, a quote or a line break are quoted as in RFC 4180.
  Lines end with LF.

Output with --format xlsx
  A workbook with the sheet "计算结果": the columns of the CSV format, each
  heading with its unit (zlaeq（dB）), the numbers stored as numbers of the
  CSV's digits; the levels and speeds the model rounds to one decimal, and
  the receptor columns, with the number format "0.0". A second sheet,
  "计算条件", records the input file and its encoding, the state mode, the
  command line, the date and the program's version.

Output with --format report
  One block per data row. Its first line is
    === row N, line L, STATUS, id: ID
  where N counts the data rows from 1, L is the input line on which the row
  starts and STATUS is one of the statuses above (line breaks inside ID are
  written as spaces). A line "[TITLE] TEXT" follows for every message the run
  gave, and for a completed run (ok or no_prediction) the 44 result lines
  exactly as the window lists them, empty lines included. No result line
  starts with "===".

Exit status
  0  every row ran ok
  1  at least one row had no prediction in a period, or was stopped or
     refused; every row was still written
  2  a usage error, a file that cannot be read or written, or a malformed
     input: no header row, an unknown or duplicate column, a row with the
     wrong number of cells, a selector cell that is not a whole number from
     -1 to its last item, text that is neither UTF-8 nor GB18030, a NUL
     byte in a cell, a misplaced or unclosed quote, a header of more than
     1024 cells, a row longer than 16 MiB. Standard error names the line and
     the column. Output is written row by row, so the rows before the
     malformed line are already on standard output; nothing from that line
     on is. A file of --output is not written at all then.

The input is read one row at a time: any number of rows runs in constant
memory.

Example
  $ cat roads.csv
  id,cxl,rj,ry,hm,ground
  defaults,0.10,7.5,15,1,0
  soft ground,0.10,80,125,1,1
  no trucks,0,7.5,15,1,0
  $ talbrix-cli run roads.csv &gt; results.csv; echo $?
  talbrix-cli run: 1 row of 3 did not run ok (0 without a prediction, 1 stopped, 0 refused)
  1
  $ cut -d, -f1,2,68,69 results.csv
  id,status,zlaeq,ylaeq
  defaults,ok,69,61.6
  soft ground,ok,54.9,42.6
  no trucks,stopped,0,0
</source>
        <translation>
输入
  带表头行的 CSV，编码为 UTF-8（带或不带字节顺序标记）或 GBK / GB18030，
  即中文系统上 Excel 另存为“CSV”所得的文件。有字节顺序标记即为 UTF-8；
  否则内容是有效 UTF-8 的即为 UTF-8；否则按 GB18030 读取，并在标准错误
  输出中说明。（来自管道的输入，由第一个非 ASCII 字节之后的 1 MiB 决定。）
  引号规则遵循 RFC 4180；接受 CR LF、LF 或 CR 行尾，跳过空行。表头最多
  1024 个单元格，一行最多 16 MiB 文本。列名不区分大小写，前后的空格不计；
  表头末尾的空单元格（Excel 会留下）不算列，数据行在其下的单元格必须为空。
  各列均可省略，顺序不限：

  id             任意文本，原样写到输出
  21 个输入字段，以量名为列名（括号内为启动值）。每个单元格即该字段的文本，
  读法与窗口完全相同：
    cxs cxm cxl  小、中、大型车比例（{cxs} {cxm} {cxl}）
    zss zsm zsl  车型折算系数（{zss} {zsm} {zsl}）
    pcu          日交通量，pcu/d（{pcu}）
    zjs yjs      昼间、夜间小时数（{zjs} {yjs}）
    zjl yjl      昼夜交通量之比（{zjl} {yjl}）
    zcd          车道总数（{zcd}）
    sjs          设计车速，km/h（{sjs}）
    rj ry        预测点至近、远车道中心线的距离，m（{rj} {ry}）
    d            传播距离，m（{d}）
    hm           传播路径平均离地高度，m（{hm}）
    ldk          林带宽度，m（{ldk}）
    sbc          波长，m（{sbc}）
    scc          声程差，m（{scc}）
    jj           预测点对道路两端的视线夹角，度（{jj}）
  7 个选择框，各为所选项的序号：-1（未选任何项，如在选择框中键入了文字）
  至最后一项的整数：
    surface      路面：0 沥青混凝土，1 2 3 水泥混凝土（+1.0 +1.5 +2.0 dB）
    gradient     0 纵坡不大于 3%，1 4～5%，2 6～7%，3 大于 7%
    house_rows   传播路径上的房屋排数：0 至 5，6 表示 6 排及以上
    house_cover  首排房屋占地面积比：0 40%～60%，1 70%～90%
    zone         0 声照区，1 声影区
    ground       地面衰减：0 不考虑，1 考虑
    barrier      障碍衰减：0 不考虑，1 考虑
  缺少的列取窗口的启动值；各选择框均取第 0 项。缺少 yjs 时由 zjs 推出
  （24 - zjs），缺少 d 时由 rj 和 ry 推出（sqrt(rj x ry)，保留一位小数），
  与窗口的推算相同。空单元格是空文本，计算会拒绝。
  可选的预测点列，单位 dB；空单元格表示没有该值：
    background_day background_night   昼间、夜间背景值
    limit_day limit_night             预测点应满足的限值

计算
  不加 --session 时，每行都从全新的模型状态（各量为 0）开始计算。加
  --session 时，各行按顺序在同一个模型状态上计算，如同在一个窗口中接连按
  “运行程序”：某次计算未赋值的量保留前面各行的值。无论哪种方式，某行计算
  中止或被拒绝后都继续计算下一行；加 --session 时，下一行在中止留下的状态
  上计算。

--format csv 的输出
  表头为 "id,status,message,"，其后按模型顺序是 66 个量名；然后按输入顺序
  每个数据行一行：
    id        该行的 id 单元格（无 id 列时为空）
    status    ok        计算完成
              no_prediction
                        计算完成，但某一时段的车流量恰为 300 辆/h，模型对此
                        不给出预测值：该时段的声级不是结果
              stopped   有效性中止：某车型的车流量或车速不大于 0
              refused   某字段不是数字，或某个表达式没有值
    message   本次计算给出的全部提示文字，依次以 " | " 连接（300 辆/h 的
              提示、中止、拒绝的原因）；没有提示时为空
    cxs ...   计算后的 66 个量，7 位有效数字；中止的行为中止时的值，被拒绝
              的行为计算前未改变的值
  有背景值列时，随后是 day_with_background 和 night_with_background 两列：
  声级 L（zlaeq、ylaeq）与背景值 Lb 的 10 lg(10^(0.1 L) + 10^(0.1 Lb))，
  保留到 0.1 dB。有限值列时，随后是 day_exceedance 和 night_exceedance：
  声级（给出背景值时为叠加背景后的声级）减限值，带正负号，保留到 0.1 dB；
  不大于 0 即达标。没有预测值的时段、中止或被拒绝的行、没有该值的行，这些
  单元格为空；没有这些输入列时，输出也没有这些列。
  含逗号、引号或换行的单元格按 RFC 4180 加引号。行尾为 LF。

--format xlsx 的输出
  工作簿中的工作表“计算结果”：CSV 格式的各列，列标题带单位（zlaeq（dB）），
  数值按 CSV 的有效数字存为数值；模型取一位小数的声级和车速，以及预测点
  各列，数字格式为 "0.0"。第二个工作表“计算条件”记录输入文件及其编码、
  模型状态方式、命令行、日期和程序版本。

--format report 的输出
  每个数据行一段。其第一行为
    === row N, line L, STATUS, id: ID
  其中 N 为数据行序号（从 1 起），L 为该行在输入中的起始行号，STATUS 为上述
  状态之一（ID 中的换行写作空格）。其后，本次计算的每条提示各占一行
  "[TITLE] TEXT"；计算完成（ok 或 no_prediction）时再列出窗口所列的 44 个
  结果行，空行照列。结果行都不以 "===" 开头。

退出状态
  0  每行都计算正常（ok）
  1  至少有一行某时段没有预测值，或计算中止、被拒绝；各行仍全部写出
  2  用法错误、文件无法读写，或输入格式有误：没有表头行、未知或重复的列、
     单元格个数不对的行、不是 -1 至最后一项之间整数的选择框单元格、既不是
     UTF-8 也不是 GB18030 的文本、单元格中的 NUL 字节、位置不当或未闭合的
     引号、超过 1024 个单元格的表头、超过 16 MiB 的行。标准错误输出会指出
     行号和列。输出逐行写出，因此有误的行之前的各行已写到标准输出，从该行
     起一概不写。此时 --output 的文件完全不写。

输入逐行读取：任意多的行都以恒定内存计算。

示例
  $ cat roads.csv
  id,cxl,rj,ry,hm,ground
  defaults,0.10,7.5,15,1,0
  soft ground,0.10,80,125,1,1
  no trucks,0,7.5,15,1,0
  $ talbrix-cli run roads.csv &gt; results.csv; echo $?
  talbrix-cli run: 3 行中有 1 行未正常计算（无预测值 0 行，中止 1 行，拒绝 0 行）
  1
  $ cut -d, -f1,2,68,69 results.csv
  id,status,zlaeq,ylaeq
  defaults,ok,69,61.6
  soft ground,ok,54.9,42.6
  no trucks,stopped,0,0
</translation>
    </message>
</context>
<context>
    <name>input</name>
    <message>
        <source>standard input</source>
        <translation>标准输入</translation>
    </message>
    <message>
        <source>cannot open '%1': %2</source>
        <translation>无法打开“%1”：%2</translation>
    </message>
    <message>
        <source>is a directory</source>
        <translation>这是一个目录</translation>
    </message>
</context>
<context>
    <name>map</name>
    <message>
        <source>stopped first at distance %1 m, height %2 m: %3</source>
        <translation>首次计算中止于距离 %1 m、高度 %2 m 处：%3</translation>
    </message>
    <message>
        <source>refused first at distance %1 m, height %2 m: %3</source>
        <translation>首次无法计算于距离 %1 m、高度 %2 m 处：%3</translation>
    </message>
    <message>
        <source>stopped first at x %1 m, y %2 m: %3</source>
        <translation>首次计算中止于 x %1 m、y %2 m 处：%3</translation>
    </message>
    <message>
        <source>refused first at x %1 m, y %2 m: %3</source>
        <translation>首次无法计算于 x %1 m、y %2 m 处：%3</translation>
    </message>
    <message>
        <source>no day prediction: %1</source>
        <translation>昼间无预测值：%1</translation>
    </message>
    <message>
        <source>no night prediction: %1</source>
        <translation>夜间无预测值：%1</translation>
    </message>
    <message>
        <source>--scenario: no scenario of '%1' has the id '%2'</source>
        <translation>--scenario：“%1”中没有 id 为“%2”的方案</translation>
    </message>
    <message>
        <source>give one of --section and --plan: the kind of map</source>
        <translation>请给出 --section 或 --plan 之一：图的种类</translation>
    </message>
    <message>
        <source>--scenario is required: the id of the scenario to map</source>
        <translation>必须给出 --scenario：所绘方案的 id</translation>
    </message>
    <message>
        <source>--period needs day, night or both; got '%1'</source>
        <translation>--period 需要 day、night 或 both；给出的是“%1”</translation>
    </message>
    <message>
        <source>%1 is not taken by map: it draws the road's contribution</source>
        <translation>map 不接受 %1：它绘出的是道路的贡献值</translation>
    </message>
    <message>
        <source>--output is not taken by map: its files are --plot and --grid</source>
        <translation>map 不接受 --output：其文件由 --plot 和 --grid 给出</translation>
    </message>
    <message>
        <source>give --plot, --grid or both: the map has nowhere to go</source>
        <translation>请给出 --plot、--grid 或两者：图没有可写出之处</translation>
    </message>
    <message>
        <source>--excel-csv goes with --grid</source>
        <translation>--excel-csv 须与 --grid 一起使用</translation>
    </message>
    <message>
        <source>%1 is for a section: a plan's receivers stand all along the road</source>
        <translation>%1 只用于断面图：平面图的预测点沿整个路段分布</translation>
    </message>
    <message>
        <source>%1 is for a plan</source>
        <translation>%1 只用于平面图</translation>
    </message>
    <message>
        <source>%1 is for a section</source>
        <translation>%1 只用于断面图</translation>
    </message>
    <message>
        <source>the map's extent must reach beyond the barrier (%1 from the road centre line); got %2</source>
        <translation>图的范围须超出声屏障（距道路中心线 %1）；给出的是 %2</translation>
    </message>
    <message>
        <source>the map's extent must reach beyond the near lane's centre line (%1 from the road centre line); got %2</source>
        <translation>图的范围须超出近车道中心线（距道路中心线 %1）；给出的是 %2</translation>
    </message>
    <message>
        <source>the map's top</source>
        <translation>图的顶高</translation>
    </message>
    <message>
        <source>a step of %1 gives about %2 points; a map may have at most %3 points</source>
        <translation>间距 %1 约有 %2 个点；一张图最多 %3 个点</translation>
    </message>
    <message>
        <source>the map's extent must reach beyond both lanes' centre lines and the barrier (%1 from the road centre line); got %2</source>
        <translation>图的范围须超出两侧车道中心线和声屏障（距道路中心线 %1）；给出的是 %2</translation>
    </message>
    <message>
        <source>the map's extent must reach beyond both lanes' centre lines (%1 from the road centre line); got %2</source>
        <translation>图的范围须超出两侧车道中心线（距道路中心线 %1）；给出的是 %2</translation>
    </message>
    <message>
        <source>the map's margin</source>
        <translation>图的延伸长度</translation>
    </message>
    <message>
        <source>the receivers' height</source>
        <translation>预测点高度</translation>
    </message>
    <message>
        <source>a plan needs the road section's length</source>
        <translation>平面图需要路段长度</translation>
    </message>
    <message>
        <source>the map's step must be from %1 to %2; got %3</source>
        <translation>图的间距须在 %1 至 %2 之间；给出的是 %3</translation>
    </message>
    <message>
        <source>the map's extent</source>
        <translation>图的范围</translation>
    </message>
    <message>
        <source>no multiple of the step (%1) lies beyond the near lane's centre line and within the extent</source>
        <translation>在近车道中心线以外、图的范围以内，没有间距（%1）的整数倍</translation>
    </message>
    <message>
        <source>a plan of a road %1 long with a margin of %2 reaches %3 along the road; positions along it go up to %4</source>
        <translation>路段长 %1、两端外延 %2 的平面图沿道路延伸到 %3；沿道路的位置至多为 %4</translation>
    </message>
</context>
<context>
    <name>options</name>
    <message>
        <source>%1 is required: the distance in metres from the road centre line to the centre line of the near lane</source>
        <translation>必须给出 %1：道路中心线至近车道中心线的距离，m</translation>
    </message>
    <message>
        <source>%1 is required: the distance in metres from the road centre line to the centre line of the far lane</source>
        <translation>必须给出 %1：道路中心线至远车道中心线的距离，m</translation>
    </message>
    <message>
        <source>%1 needs a distance in metres, 0 or more; got '%2'</source>
        <translation>%1 需要以米计、不小于 0 的距离；给出的是“%2”</translation>
    </message>
    <message>
        <source>%1 needs DAY/NIGHT levels in dB, each a number from 0 to 200, such as 70/55; got '%2'</source>
        <translation>%1 需要“昼间/夜间”声级，单位 dB，各为 0 至 200 的数，如 70/55；给出的是“%2”</translation>
    </message>
    <message>
        <source>unknown format '%1'; use text, csv, markdown or xlsx</source>
        <translation>未知格式“%1”；请用 text、csv、markdown 或 xlsx</translation>
    </message>
    <message>
        <source>unknown encoding '%1'; use utf-8 or gbk</source>
        <translation>未知编码“%1”；请用 utf-8 或 gbk</translation>
    </message>
    <message>
        <source>--format xlsx writes an Excel workbook, which needs a file: give --output FILE.xlsx</source>
        <translation>--format xlsx 写出 Excel 工作簿，需要写入文件：请给出 --output FILE.xlsx</translation>
    </message>
    <message>
        <source>--excel-csv goes with --format csv only</source>
        <translation>--excel-csv 只能与 --format csv 一起使用</translation>
    </message>
    <message>
        <source>--barrier needs X/H: the barrier's distance from the road centre line and its height above the road surface in metres, such as 12/3.5; got '%1'</source>
        <translation>--barrier 需要 X/H：声屏障距道路中心线的距离及其顶端高出路面的高度，单位 m，如 12/3.5；给出的是“%1”</translation>
    </message>
    <message>
        <source>%1 needs a height in metres; got '%2'</source>
        <translation>%1 需要以米计的高度；给出的是“%2”</translation>
    </message>
    <message>
        <source>%1 needs a length in metres; got '%2'</source>
        <translation>%1 需要以米计的长度；给出的是“%2”</translation>
    </message>
    <message>
        <source>%1 needs a position in metres; got '%2'</source>
        <translation>%1 需要以米计的位置；给出的是“%2”</translation>
    </message>
    <message>
        <source>%1 needs a wavelength in metres; got '%2'</source>
        <translation>%1 需要以米计的波长；给出的是“%2”</translation>
    </message>
    <message>
        <source>%1 needs --height: without it the receiver stands at the source's height and keeps the scenarios' own path height</source>
        <translation>%1 须同时给出 --height：不给时预测点位于声源高度，并保留方案自身的传播路径平均离地高度</translation>
    </message>
    <message>
        <source>--wavelength needs --barrier</source>
        <translation>--wavelength 须同时给出 --barrier</translation>
    </message>
    <message>
        <source>--wavelength needs a wavelength of more than 0 m; got '%1'</source>
        <translation>--wavelength 需要大于 0 m 的波长；给出的是“%1”</translation>
    </message>
    <message>
        <source>--height needs a height from 0 to %1 m; got '%2'</source>
        <translation>--height 需要 0 至 %1 m 的高度；给出的是“%2”</translation>
    </message>
    <message>
        <source>--limits is given more than once; here it takes one DAY/NIGHT pair, and a receptor's own limits go in its limit_day and limit_night cells</source>
        <translation>--limits 给出了不止一次；此处只取一组“昼间/夜间”限值，各敏感点自己的标准值请写在其 limit_day 和 limit_night 单元格中</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>the scenarios and the receptors cannot both be read from standard input</source>
        <translation>方案和敏感点不能都从标准输入读取</translation>
    </message>
    <message>
        <source>--scenarios is required: the file of scenarios (prediction years)</source>
        <translation>必须给出 --scenarios：方案（预测年）文件</translation>
    </message>
    <message>
        <source>--barrier-distance is required: the barrier's distance in metres from the road centre line</source>
        <translation>必须给出 --barrier-distance：声屏障距道路中心线的距离，m</translation>
    </message>
    <message>
        <source>--barrier-distance needs a distance in metres; got '%1'</source>
        <translation>--barrier-distance 需要以米计的距离；给出的是“%1”</translation>
    </message>
    <message>
        <source>--max-height needs a height from 0.1 to %1 m; got '%2'</source>
        <translation>--max-height 需要 0.1 至 %1 m 的高度；给出的是“%2”</translation>
    </message>
    <message>
        <source>%1 names the file standard output goes to ('%2'); give each output a file of its own</source>
        <translation>%1 指向标准输出所写的文件（“%2”）；请为每项输出各给一个文件</translation>
    </message>
    <message>
        <source>%1 and %2 name the same file '%3'; give each output a file of its own</source>
        <translation>%1 和 %2 指向同一个文件“%3”；请为每项输出各给一个文件</translation>
    </message>
</context>
<context>
    <name>output</name>
    <message>
        <source>cannot write '%1': %2</source>
        <translation>无法写入“%1”：%2</translation>
    </message>
    <message>
        <source>%1 (already written: %2)</source>
        <translation>%1（已写出：%2）</translation>
    </message>
    <message>
        <source>cannot keep the table's rows in a temporary file in '%1': %2</source>
        <translation>无法在“%1”中用临时文件存放表格各行：%2</translation>
    </message>
    <message>
        <source>standard output could not be written: %1</source>
        <translation>无法写入标准输出：%1</translation>
    </message>
    <message>
        <source>the table would have %1 rows; an Excel worksheet holds at most %2 (with its header): give --format csv for a table this long</source>
        <translation>表格将有 %1 行，Excel 工作表（含表头）至多容纳 %2 行：这么长的表格请用 --format csv</translation>
    </message>
</context>
<context>
    <name>picture</name>
    <message>
        <source>--size needs WIDTHxHEIGHT with an optional unit mm (the default), cm, in or px, such as 160x100 or 1920x1080px; got '%1'</source>
        <translation>--size 需要“宽x高”，可加单位 mm（默认）、cm、in 或 px，如 160x100 或 1920x1080px；给出的是“%1”</translation>
    </message>
    <message>
        <source>%1 sets the picture of --plot; give --plot too</source>
        <translation>%1 用于设定 --plot 的图；请同时给出 --plot</translation>
    </message>
    <message>
        <source>--dpi needs a whole number of dots per inch from %1 to %2; got '%3'</source>
        <translation>--dpi 需要 %1 至 %2 之间的整数（每英寸点数）；给出的是“%3”</translation>
    </message>
    <message>
        <source>%1 '%2': %3</source>
        <translation>%1“%2”：%3</translation>
    </message>
</context>
<context>
    <name>plot</name>
    <message>
        <source>the picture's width must be a positive number</source>
        <translation>图的宽度须为正数</translation>
    </message>
    <message>
        <source>the picture's height must be a positive number</source>
        <translation>图的高度须为正数</translation>
    </message>
    <message>
        <source>%1 mm wide at %2 dpi</source>
        <translation>宽 %1 mm（%2 dpi）</translation>
    </message>
    <message>
        <source>%1 mm high at %2 dpi</source>
        <translation>高 %1 mm（%2 dpi）</translation>
    </message>
    <message>
        <source>%1 mm wide</source>
        <translation>宽 %1 mm</translation>
    </message>
    <message>
        <source>%1 mm high</source>
        <translation>高 %1 mm</translation>
    </message>
    <message>
        <source>the picture would be %1; at most %2 mm are drawn</source>
        <translation>图将为%1；最多绘出 %2 mm</translation>
    </message>
    <message>
        <source>at %1 dpi the picture would be %2 pixels wide; at most %3 are drawn (lower --dpi or the size)</source>
        <translation>在 %1 dpi 下图宽将为 %2 像素；最多绘出 %3 像素（请降低 --dpi 或尺寸）</translation>
    </message>
    <message>
        <source>at %1 dpi the picture would be %2 pixels high; at most %3 are drawn (lower --dpi or the size)</source>
        <translation>在 %1 dpi 下图高将为 %2 像素；最多绘出 %3 像素（请降低 --dpi 或尺寸）</translation>
    </message>
    <message>
        <source>the resolution must be from %1 to %2 dpi; got %3</source>
        <translation>分辨率须在 %1 至 %2 dpi 之间；给出的是 %3</translation>
    </message>
    <message>
        <source>the picture could not be drawn as SVG</source>
        <translation>图无法绘制为 SVG</translation>
    </message>
    <message>
        <source>there is not enough memory for the picture</source>
        <translation>内存不足，无法绘制该图</translation>
    </message>
    <message>
        <source>at %1 dpi the picture would be %2 × %3 pixels (%4 megapixels, an image of %5 MiB); at most %6 megapixels are drawn (lower --dpi or the size)</source>
        <translation>在 %1 dpi 下图片将为 %2 × %3 像素（%4 百万像素，图像占 %5 MiB）；至多绘制 %6 百万像素（请降低 --dpi 或尺寸）</translation>
    </message>
    <message>
        <source>the picture's texts cannot stand clear of each other on any page up to %1 mm</source>
        <translation>在不超过 %1 mm 的任何图幅上，图中文字都无法互不重叠</translation>
    </message>
    <message>
        <source>at %1 the picture's texts would run off the page or over each other, a curve or a marker; it needs at least %2</source>
        <translation>图幅为 %1 时，图中文字将超出图幅，或与其他文字、曲线或标记重叠；图幅至少需要 %2</translation>
    </message>
</context>
<context>
    <name>prediction</name>
    <message>
        <source>the day's hourly traffic is exactly 300 veh/h, for which the model gives no prediction</source>
        <translation>昼间小时交通量恰为 300 辆/h，该模型对此交通量不给出预测值。</translation>
    </message>
    <message>
        <source>the night's hourly traffic is exactly 300 veh/h, for which the model gives no prediction</source>
        <translation>夜间小时交通量恰为 300 辆/h，该模型对此交通量不给出预测值。</translation>
    </message>
</context>
<context>
    <name>profile</name>
    <message>
        <source>stopped: </source>
        <translation>计算中止：</translation>
    </message>
    <message>
        <source>refused: </source>
        <translation>无法计算：</translation>
    </message>
    <message>
        <source>no day prediction: </source>
        <translation>昼间无预测值：</translation>
    </message>
    <message>
        <source>no night prediction: </source>
        <translation>夜间无预测值：</translation>
    </message>
    <message>
        <source>at %1 m, </source>
        <translation>在 %1 m 处，</translation>
    </message>
    <message>
        <source>--distances needs positive distances in metres separated by commas; '%1' is not one</source>
        <translation>--distances 需要以逗号分隔、以米计的正距离；“%1”不是</translation>
    </message>
    <message>
        <source>distance %1 m lies inside the road: the near lane's centre line is %2 m from the road centre line</source>
        <translation>距离 %1 m 落在道路以内：近车道中心线距道路中心线 %2 m</translation>
    </message>
    <message>
        <source>--plot needs a file name ending in .svg or .png; got '%1'</source>
        <translation>--plot 需要以 .svg 或 .png 结尾的文件名；给出的是“%1”</translation>
    </message>
    <message>
        <source>--distances: %1 distances for %2 scenarios make %3 points; a profile has at most %4</source>
        <translation>--distances：%2 个方案、%1 个距离共 %3 个点；距离衰减表至多 %4 个点</translation>
    </message>
</context>
<context>
    <name>receptors</name>
    <message>
        <source>no barrier line</source>
        <translation>没有声屏障位置</translation>
    </message>
    <message>
        <source>unknown column %1; the columns of a receptor table are %2</source>
        <translation>未知的列 %1；敏感点表的列为 %2</translation>
    </message>
    <message>
        <source>the header has no '%1' column; a receptor table needs name and distance</source>
        <translation>表头中没有“%1”列；敏感点表须有 name 和 distance 列</translation>
    </message>
    <message>
        <source>%1 is not a number in metres</source>
        <translation>%1 不是以米计的数</translation>
    </message>
    <message>
        <source>%1 is not a level from 0 to 200 dB; leave the cell empty when the receptor has none</source>
        <translation>%1 不是 0 至 200 dB 的声级；该敏感点没有此值时请将单元格留空</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1（%2）</translation>
    </message>
    <message>
        <source>%1 applies only to a receptor given by floors</source>
        <translation>%1 只适用于按楼层给出的敏感点</translation>
    </message>
    <message>
        <source>give either height or floors, not both</source>
        <translation>height 和 floors 只能给出其一</translation>
    </message>
    <message>
        <source>floors must be a whole number from 1 to %1; got %2</source>
        <translation>floors 须为 1 至 %1 的整数；给出的是 %2</translation>
    </message>
    <message>
        <source>the first floor's height must be 0 m or more; got %1</source>
        <translation>首层高度须不小于 0 m；给出的是 %1</translation>
    </message>
    <message>
        <source>the storey height must be more than 0 m; got %1</source>
        <translation>层高须大于 0 m；给出的是 %1</translation>
    </message>
    <message>
        <source>the barrier's height is what the design finds; leave barrier_height empty</source>
        <translation>声屏障高度由设计求出；请将 barrier_height 留空</translation>
    </message>
    <message>
        <source>a barrier design needs the barrier's distance from the road centre line</source>
        <translation>声屏障设计需要声屏障距道路中心线的距离</translation>
    </message>
    <message>
        <source>a barrier needs both barrier_distance and barrier_height</source>
        <translation>声屏障须同时给出 barrier_distance 和 barrier_height</translation>
    </message>
    <message>
        <source>a barrier design needs the day limit: give %1, class or --limits</source>
        <translation>声屏障设计需要昼间标准值：请给出 %1、功能区（class）或 --limits</translation>
    </message>
    <message>
        <source>a barrier design needs the night limit: give %1, class or --limits</source>
        <translation>声屏障设计需要夜间标准值：请给出 %1、功能区（class）或 --limits</translation>
    </message>
    <message>
        <source>floor %1 at %2 m: %3</source>
        <translation>第 %1 层（%2 m）：%3</translation>
    </message>
    <message>
        <source>a receptor needs a name</source>
        <translation>敏感点须有名称</translation>
    </message>
    <message>
        <source>a receptor needs its distance in metres from the road centre line</source>
        <translation>敏感点须给出距道路中心线的距离，m</translation>
    </message>
    <message>
        <source>the name has %1 characters; a receptor's name holds at most %2</source>
        <translation>名称有 %1 个字符；敏感点名称至多 %2 个字符</translation>
    </message>
    <message>
        <source>more than %1 receptor heights (floors) in all: a receptor file holds at most %1</source>
        <translation>预测点高度（楼层）合计超过 %1 个：一个敏感点文件至多 %1 个</translation>
    </message>
    <message>
        <source>a barrier design needs the day limit: this row gives only its night limit; give %1 too, or its class</source>
        <translation>声屏障设计需要昼间标准值：此行只给出了夜间标准值；请同时给出 %1，或给出其功能区</translation>
    </message>
    <message>
        <source>a barrier design needs the night limit: this row gives only its day limit; give %1 too, or its class</source>
        <translation>声屏障设计需要夜间标准值：此行只给出了昼间标准值；请同时给出 %1，或给出其功能区</translation>
    </message>
    <message>
        <source>%1 is not a class of the acoustic environment; the classes are %2</source>
        <translation>%1 不是声环境功能区类别；类别有 %2</translation>
    </message>
</context>
<context>
    <name>run</name>
    <message>
        <source>%1 row of %2 did not run ok (%3 without a prediction, %4 stopped, %5 refused)</source>
        <translation>%2 行中有 %1 行未正常计算（无预测值 %3 行，中止 %4 行，拒绝 %5 行）</translation>
    </message>
    <message>
        <source>%1 rows of %2 did not run ok (%3 without a prediction, %4 stopped, %5 refused)</source>
        <translation>%2 行中有 %1 行未正常计算（无预测值 %3 行，中止 %4 行，拒绝 %5 行）</translation>
    </message>
    <message>
        <source>unknown format '%1'; use csv, report or xlsx</source>
        <translation>未知格式“%1”；请用 csv、report 或 xlsx</translation>
    </message>
</context>
<context>
    <name>site</name>
    <message>
        <source>the near lane's distance</source>
        <translation>近车道距离</translation>
    </message>
    <message>
        <source>the far lane's distance</source>
        <translation>远车道距离</translation>
    </message>
    <message>
        <source>the road height</source>
        <translation>路面高度</translation>
    </message>
    <message>
        <source>the source height</source>
        <translation>声源高度</translation>
    </message>
    <message>
        <source>the road length</source>
        <translation>路段长度</translation>
    </message>
    <message>
        <source>the position along the road</source>
        <translation>沿道路的位置</translation>
    </message>
    <message>
        <source>the barrier's distance</source>
        <translation>声屏障距离</translation>
    </message>
    <message>
        <source>the barrier's height</source>
        <translation>声屏障高度</translation>
    </message>
    <message>
        <source>the wavelength</source>
        <translation>波长</translation>
    </message>
    <message>
        <source>the receiver's distance</source>
        <translation>预测点距离</translation>
    </message>
    <message>
        <source>the receiver's height</source>
        <translation>预测点高度</translation>
    </message>
    <message>
        <source>%1 must be more than %2 and at most %3; got %4</source>
        <translation>%1须大于 %2 且不大于 %3；给出的是 %4</translation>
    </message>
    <message>
        <source>%1 must be %2 or more and at most %3; got %4</source>
        <translation>%1须不小于 %2 且不大于 %3；给出的是 %4</translation>
    </message>
    <message>
        <source>%1 must lie beyond the near lane's centre line (%2 from the road centre line) and be at most %3; got %4</source>
        <translation>%1须在近车道中心线（距道路中心线 %2）以外，且不大于 %3；给出的是 %4</translation>
    </message>
    <message>
        <source>a road of finite length (%1) needs the receiver's position along it</source>
        <translation>有限长路段（%1）需要预测点沿道路的位置</translation>
    </message>
    <message>
        <source>%1 needs the road's length</source>
        <translation>%1需要路段长度</translation>
    </message>
    <message>
        <source>%1 must be a number from -%2 to %3; got %4</source>
        <translation>%1须为 -%2 至 %3 之间的数；给出的是 %4</translation>
    </message>
    <message>
        <source>%1 must lie between the near lane's centre line (%2) and the receiver (%3); got %4</source>
        <translation>%1须在近车道中心线（%2）与预测点（%3）之间；给出的是 %4</translation>
    </message>
    <message>
        <source>%1 must lie beyond the near lane's centre line (%2) and be at most %3; got %4</source>
        <translation>%1须在近车道中心线（%2）以外，且不大于 %3；给出的是 %4</translation>
    </message>
    <message>
        <source>the road surface %1 below the receiver's ground is a cutting, which is not modelled: the cutting's edge would act as a barrier</source>
        <translation>路面低于预测点所在地面 %1，为路堑，本模型不予计算：路堑边缘会起声屏障的作用</translation>
    </message>
</context>
<context>
    <name>table</name>
    <message>
        <source>wrong number of cells: the row has more than %1, the header has %2</source>
        <translation>单元格个数不对：该行多于 %1 个，表头有 %2 个</translation>
    </message>
    <message>
        <source>the input is empty; a header row is expected</source>
        <translation>输入为空；应有表头行</translation>
    </message>
    <message>
        <source>wrong number of cells: the row has %1, the header has %2</source>
        <translation>单元格个数不对：该行有 %1 个，表头有 %2 个</translation>
    </message>
    <message>
        <source>the cell has text, but its column has no name in the header</source>
        <translation>该单元格有文字，但其所在列在表头中没有名称</translation>
    </message>
</context>
<context>
    <name>xlsx</name>
    <message>
        <source>cannot create a temporary file in '%1': %2</source>
        <translation>无法在“%1”中建立临时文件：%2</translation>
    </message>
    <message>
        <source>worksheet '%1', cell %2 (%3): %4</source>
        <translation>工作表“%1”，单元格 %2（%3）：%4</translation>
    </message>
    <message>
        <source>worksheet '%1', cell %2: %3</source>
        <translation>工作表“%1”，单元格 %2：%3</translation>
    </message>
    <message>
        <source>the text has %1 characters; an Excel cell holds at most 32767</source>
        <translation>文本有 %1 个字符；Excel 单元格最多容纳 32767 个</translation>
    </message>
    <message>
        <source>cannot start the workbook '%1'</source>
        <translation>无法建立工作簿“%1”</translation>
    </message>
    <message>
        <source>the table has %1 columns; an Excel worksheet holds at most 16384</source>
        <translation>表格有 %1 列；Excel 工作表最多容纳 16384 列</translation>
    </message>
    <message>
        <source>more rows than the 1048576 an Excel worksheet holds</source>
        <translation>行数超过 Excel 工作表最多容纳的 1048576 行</translation>
    </message>
    <message>
        <source>cannot write '%1': %2</source>
        <translation>无法写入“%1”：%2</translation>
    </message>
</context>
<context>
    <name>scenarios</name>
    <message>
        <source>more than %1 scenarios: a scenario file holds at most %1</source>
        <translation>方案超过 %1 个：一个方案文件至多 %1 个</translation>
    </message>
    <message>
        <source>the id has %1 characters; a scenario's name holds at most %2</source>
        <translation>方案名称有 %1 个字符；方案名称至多 %2 个字符</translation>
    </message>
</context>
</TS>
