<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>cli</name>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown subcommand &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;: only one input file may be given</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is given more than once; give it once</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no subcommand given</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no help for unknown subcommand &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>See &apos;%1 --help&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the help could not be written: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>write error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1, column %2 (%3): </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1, column %2: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>note: %1 is not UTF-8; it was read as GB18030 (GBK), as Excel saves CSV on a Chinese system. Give --encoding utf-8 or --encoding gbk to choose.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>distances from which every scenario meets the limits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>levels of every scenario at distances from the road</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>run the prediction for every row of a CSV file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>columns</name>
    <message>
        <source>unknown column %1; see &apos;talbrix-cli run --help&apos; for the column names</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>duplicate column %1 (also column %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a whole number; %2 takes a selected index from -1 (no item selected) to %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not an index of %2&apos;s items; it takes -1 (no item selected) to %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a level in dB; leave the cell empty when the row has none</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>compliance</name>
    <message>
        <source>%1: the day level rises with distance at %2 m; every point was checked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the night level rises with distance at %2 m; every point was checked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: no day prediction: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: no night prediction: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: stopped: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: refused: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: stopped from %2 m on: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: refused from %2 m on: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>some periods have no prediction, or some runs were stopped or refused; their cells say which</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--max needs a distance in metres, 0 or more; got &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--max %1 m leaves nothing to search beyond the near lane (%2 m)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--max is limited to 100000 m</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>csv</name>
    <message>
        <source>%1 MiB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the record is longer than %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a quote (&quot;) inside a cell that does not start with one; quote the whole cell and double the quotes inside it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the quoted cell that starts on this line is not closed before the end of the input</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>text follows the closing quote of a quoted cell; a quote inside a quoted cell must be doubled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the text is neither UTF-8 nor GB18030 (GBK) (byte %1 at character %2 of the cell)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the text is not valid UTF-8 (byte %1 at byte %2 of the cell)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the cell holds a NUL byte (0x00) at byte %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the input could not be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the record has more than %1 cells</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
&apos;talbrix-cli SUBCOMMAND --help&apos; describes a subcommand. Messages are in
simplified Chinese when LC_ALL, LC_MESSAGES or LANG (the first one set)
starts with &quot;zh&quot;, in English otherwise.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usage: talbrix-cli compliance --near A --far B [--limits DAY/NIGHT]...
         [--background DAY/NIGHT] [--max M] [--format text|csv|markdown|xlsx]
         [--output FILE] [--excel-csv] [--encoding utf-8|gbk] [FILE|-]

The distances from the road centre line at which every scenario meets pairs
of day and night limits: the compliance distances of an assessment report.

The scenarios, --near, --far and --background are as for &apos;talbrix-cli
profile&apos; (see its --help). The model runs at every 0.1 m from the first
such point beyond the near lane up to M. For each limit pair the compliance
distance is the smallest of these distances from which on the level, as the
result list shows it (with the background added when given), stays at or
below the limit up to M. Every point is checked: the level is not assumed
to fall with distance, and where it rises the output says so.

Options
  --limits D/N      day / night limits in dB, each from 0 to 200; may be
                    repeated. Default: both 70/55 (class 4a) and 60/50
                    (class 2)
  --max M           search up to M metres (default 1000)
  --format F        text (default), markdown, csv with the columns
                    id,limit_day,limit_night,day_distance,night_distance,
                    or xlsx: an Excel workbook (needs --output) with the
                    table on one sheet and the inputs on another
  --output FILE     write to FILE instead of standard output; it ends up
                    complete or as it was (a pipe or device is written
                    through)
  --excel-csv       start the csv with a UTF-8 byte order mark for Excel
  --encoding E      read the scenario file as utf-8 or gbk
  --help            show this text

The text, Markdown and xlsx tables show limits and distances with exactly
one decimal (70.0, 100.2); csv writes them as plain decimals (70, 100.2).

A distance cell holds the distance in metres, or in words: met everywhere
beyond the road, not met within M m, no prediction (a period that carries
exactly 300 veh/h, for which the model gives no level), or the status of a
run that failed (stopped or refused). What stopped or refused the runs is
said once per scenario: below the table, or with csv on standard error,
where the notes on a rising level go too.

Exit status: 0 every distance was found or met everywhere or not met; 1 some
period had no prediction, or some run was stopped or refused; 2 a usage
error, a malformed input, or output that could not be written.

Example
  $ talbrix-cli compliance --near 5.25 --far 5.25 examples/years.csv
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usage: talbrix-cli profile --near A --far B [--distances LIST]
         [--background DAY/NIGHT] [--limits DAY/NIGHT]...
         [--format text|csv|markdown|xlsx] [--output FILE] [--excel-csv]
         [--encoding utf-8|gbk] [--plot FILE.svg|FILE.png] [FILE|-]

Day and night levels of every scenario at a list of distances from the road
centre line: the noise-versus-distance table of an assessment report.

Each data row of the input is one scenario (for example one prediction year,
named by its id), in the columns of &apos;talbrix-cli run&apos; and in the same
encodings, UTF-8 or GBK (see its --help); missing columns take the window&apos;s
start-up values (a header of up to 1024 cells, rows of up to 16 MiB). For
every scenario and
every distance D the model runs once, on a fresh model state, exactly as the
window runs it, with
  rj = D - A   (receiver to the centre line of the near lane)
  ry = D + B   (receiver to the centre line of the far lane)
  d  = sqrt(rj x ry) to one decimal, as the window derives it
whatever the file says for rj, ry and d.

Options
  --near A          metres from the road centre line to the centre line of
                    the near lane (required)
  --far B           metres from the road centre line to the centre line of
                    the far lane (required)
  --distances LIST  distances D in metres, separated by commas; each must lie
                    beyond the near lane (D &gt; A). Default:
                    20,40,60,80,100,120,140,160,180,200
  --background D/N  background levels by day and night, each from 0 to
                    200 dB: adds the levels
                    with background, 10 lg(10^(0.1 L) + 10^(0.1 Lb)) to 0.1 dB
  --limits D/N      limit lines to draw in the chart, dB (0 to 200); may be
                    repeated
  --format F        text (default): a table with distances down and the
                    scenarios&apos; day and night levels across, Chinese headings;
                    markdown: the same as a Markdown table;
                    csv: one line per scenario and distance, with the columns
                    id,distance,rj,ry,d,day,night and, with --background,
                    day_with_background,night_with_background;
                    xlsx: an Excel workbook (needs --output) with the table
                    on one sheet, numbers stored as numbers, and the inputs
                    on another
  --output FILE     write to FILE instead of standard output; it ends up
                    complete or as it was (a pipe or device is written
                    through)
  --excel-csv       start the csv with a UTF-8 byte order mark for Excel
  --encoding E      read the scenario file as utf-8 or gbk
  --plot FILE       also draw the levels against distance with the limit
                    lines, as SVG or PNG by the file&apos;s extension
  --help            show this text

The text, Markdown and xlsx tables show every level and distance with
exactly one decimal (69.0); csv writes levels as the result list writes
them (69), distances as given. A period that carries
exactly 300 veh/h has no prediction: its cells say &quot;no prediction&quot; (in the
text formats &quot;无预测值&quot;), never a number. A run that is stopped or refused
shows &quot;stopped&quot; or &quot;refused&quot; in its cells. The text formats explain each
once per scenario below the table; csv notes them on standard error. The
chart is drawn before the table is written: when it cannot be written, no
table is.

Exit status: 0 every level is a prediction; 1 some period had no
prediction, or some run was stopped or refused; 2 a usage error (such as a
missing --near or a distance inside the road), a malformed input, or output
or a chart that could not be written.

Example
  $ talbrix-cli profile --near 5.25 --far 5.25 --distances 20,60,100         --plot levels.svg examples/years.csv
  $ talbrix-cli profile --near 5.25 --far 5.25 --format xlsx         --output levels.xlsx examples/years.csv
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usage: talbrix-cli run [--format csv|report|xlsx] [--output FILE]
         [--excel-csv] [--encoding utf-8|gbk] [--session] [FILE|-]

Runs the road traffic noise prediction once for every data row of a CSV file,
as the run button of the window does, and writes the results to standard
output or to the file of --output. Reads FILE, or standard input when FILE
is &quot;-&quot; or not given.

Options
  --format csv      one CSV line of results per row (the default)
  --format report   the result lines of each row, as the window lists them
  --format xlsx     an Excel workbook (needs --output): the columns of the
                    CSV on one sheet, numbers stored as numbers, and a sheet
                    of the inputs (file, options, date, program version)
  --output FILE     write to FILE instead of standard output. FILE ends up
                    complete or as it was: it is written under a temporary
                    name beside it and renamed over it at the end; a pipe or
                    a device (/dev/stdout) is written through
  --excel-csv       start the CSV with a UTF-8 byte order mark, so that
                    Excel shows its Chinese text correctly
  --encoding E      read the input as utf-8 or as gbk (GB18030) rather than
                    decide from its bytes (see Input)
  --session         run the rows on one shared model state (see Runs)
  --help            show this text

Input
  CSV with a header row, in UTF-8 (with or without a byte order mark) or in
  GBK / GB18030, as Excel saves &quot;CSV&quot; on a Chinese system. A byte order mark
  means UTF-8; otherwise text that is valid UTF-8 is UTF-8; otherwise it is
  read as GB18030 and a note on standard error says so. (From a pipe, the
  first MiB after the first non-ASCII byte decides.) Quoting follows RFC
  4180; CR LF, LF or CR line ends are accepted and empty lines are skipped.
  A header may have up to 1024 cells and a row up to 16 MiB of text. Column
  names may be in upper or lower case and have blanks around them; empty
  cells at the end of the header (Excel leaves them) are no columns, and a
  row&apos;s cells under them must be empty. Every column is optional and the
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
  A missing column takes the window&apos;s start-up value; every selector starts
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
  A header &quot;id,status,message,&quot; followed by the 66 quantity names in the
  model&apos;s order, then one line per data row, in input order:
    id        the row&apos;s id cell (empty without an id column)
    status    ok        the run completed
              no_prediction
                        the run completed, but a period carried exactly
                        300 veh/h, for which the model gives no prediction:
                        that period&apos;s level is not a result
              stopped   the validity stop: a class volume or speed not above 0
              refused   a field is not a number, or an expression has no value
    message   the text of every message the run gave, in order, joined by
              &quot; | &quot; (the 300 veh/h notices, the stop, the reason of a refusal);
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
  A workbook with the sheet &quot;计算结果&quot;: the columns of the CSV format, each
  heading with its unit (zlaeq（dB）), the numbers stored as numbers of the
  CSV&apos;s digits; the levels and speeds the model rounds to one decimal, and
  the receptor columns, with the number format &quot;0.0&quot;. A second sheet,
  &quot;计算条件&quot;, records the input file and its encoding, the state mode, the
  command line, the date and the program&apos;s version.

Output with --format report
  One block per data row. Its first line is
    === row N, line L, STATUS, id: ID
  where N counts the data rows from 1, L is the input line on which the row
  starts and STATUS is one of the statuses above (line breaks inside ID are
  written as spaces). A line &quot;[TITLE] TEXT&quot; follows for every message the run
  gave, and for a completed run (ok or no_prediction) the 44 result lines
  exactly as the window lists them, empty lines included. No result line
  starts with &quot;===&quot;.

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
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>input</name>
    <message>
        <source>standard input</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot open &apos;%1&apos;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>is a directory</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>options</name>
    <message>
        <source>%1 is required: the distance in metres from the road centre line to the centre line of the near lane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is required: the distance in metres from the road centre line to the centre line of the far lane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs a distance in metres, 0 or more; got &apos;%2&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs DAY/NIGHT levels in dB, each a number from 0 to 200, such as 70/55; got &apos;%2&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown format &apos;%1&apos;; use text, csv, markdown or xlsx</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown encoding &apos;%1&apos;; use utf-8 or gbk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--format xlsx writes an Excel workbook, which needs a file: give --output FILE.xlsx</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--excel-csv goes with --format csv only</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>output</name>
    <message>
        <source>cannot write &apos;%1&apos;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the output could not be written</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>profile</name>
    <message>
        <source>stopped: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>refused: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no day prediction: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no night prediction: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>at %1 m, </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>some periods have no prediction, or some runs were stopped or refused; their cells say which</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--distances needs positive distances in metres separated by commas; &apos;%1&apos; is not one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>distance %1 m lies inside the road: the near lane&apos;s centre line is %2 m from the road centre line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--plot needs a file name ending in .svg or .png; got &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>run</name>
    <message>
        <source>%1 row of %2 did not run ok (%3 without a prediction, %4 stopped, %5 refused)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 rows of %2 did not run ok (%3 without a prediction, %4 stopped, %5 refused)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown format &apos;%1&apos;; use csv, report or xlsx</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>table</name>
    <message>
        <source>wrong number of cells: the row has more than %1, the header has %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the input is empty; a header row is expected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>wrong number of cells: the row has %1, the header has %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the cell has text, but its column has no name in the header</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>xlsx</name>
    <message>
        <source>cannot create a temporary file in &apos;%1&apos;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>worksheet &apos;%1&apos;, cell %2 (%3): %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>worksheet &apos;%1&apos;, cell %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the text has %1 characters; an Excel cell holds at most 32767</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot start the workbook &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the table has %1 columns; an Excel worksheet holds at most 16384</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>more rows than the 1048576 an Excel worksheet holds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot write &apos;%1&apos;: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
