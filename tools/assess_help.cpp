/*
 * Holds the usage texts of the profile and compliance subcommands as raw string literals, which
 * PrepareAssessment writes unchanged to standard output when --help is given. Each text starts
 * with its Usage line, because the literal begins straight after the opening delimiter, and ends
 * in a newline. The numbers the texts promise are the ones the code holds: default distances and
 * limits, --max 1000, D > A and the 0.1 m steps come from kDefaultDistances, kDefaultLimits,
 * AssessOptions, the option parser and the compliance search. A change on one side needs the same
 * change on the other.
 */
#include "assess_commands.h"

namespace talbrix::cli {

// It is defined const at namespace scope yet visible to other files, because the included header
// declares it extern. The view points at a literal with static storage, so it never dangles. For
// the rj, ry and d lines, take --near 5.25 --far 5.25 and D = 20: then rj = 14.75, ry = 25.25 and
// d = sqrt(372.4375), about 19.3.
const std::string_view kProfileHelp =
    R"(Usage: talbrix-cli profile --near A --far B [--distances LIST]
         [--background DAY/NIGHT] [--limits DAY/NIGHT]...
         [--format text|csv|markdown] [--plot FILE.svg|FILE.png] [FILE|-]

Day and night levels of every scenario at a list of distances from the road
centre line: the noise-versus-distance table of an assessment report.

Each data row of the input is one scenario (for example one prediction year,
named by its id), in the columns of 'talbrix-cli run' (see its --help);
missing columns take the window's start-up values. For every scenario and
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
                    beyond the near lane (D > A). Default:
                    20,40,60,80,100,120,140,160,180,200
  --background D/N  background levels by day and night, dB: adds the levels
                    with background, 10 lg(10^(0.1 L) + 10^(0.1 Lb)) to 0.1 dB
  --limits D/N      limit lines to draw in the chart, dB; may be repeated
  --format F        text (default): a table with distances down and the
                    scenarios' day and night levels across, Chinese headings;
                    markdown: the same as a Markdown table;
                    csv: one line per scenario and distance, with the columns
                    id,distance,rj,ry,d,day,night and, with --background,
                    day_with_background,night_with_background
  --plot FILE       also draw the levels against distance with the limit
                    lines, as SVG or PNG by the file's extension
  --help            show this text

Levels are written as the result list writes them. A run that is stopped or
refused at some distance shows "stopped" or "refused" in its cells, never a
number, and the text formats explain it below the table.

Exit status: 0 every run completed; 1 some run was stopped or refused; 2 a
usage error (such as a missing --near or a distance inside the road), a
malformed input, or output or a chart that could not be written.

Example
  $ talbrix-cli profile --near 5.25 --far 5.25 --distances 20,60,100 \
        --plot levels.svg examples/years.csv
)";

// The search described here matches FindCompliance. For --near 5.25 the first point is 5.3 m, the
// smallest tenth of a metre beyond the lane. With levels of 72, 71, 69 and 68 dB at 5.3 to 5.6 m
// against a 70 dB limit, the compliance distance is 5.5 m, the point after the last one over the
// limit.
const std::string_view kComplianceHelp =
    R"(Usage: talbrix-cli compliance --near A --far B [--limits DAY/NIGHT]...
         [--background DAY/NIGHT] [--max M] [--format text|csv|markdown] [FILE|-]

The distances from the road centre line at which every scenario meets pairs
of day and night limits: the compliance distances of an assessment report.

The scenarios, --near, --far and --background are as for 'talbrix-cli
profile' (see its --help). The model runs at every 0.1 m from the first
such point beyond the near lane up to M. For each limit pair the compliance
distance is the smallest of these distances from which on the level, as the
result list shows it (with the background added when given), stays at or
below the limit up to M. Every point is checked: the level is not assumed
to fall with distance, and where it rises the output says so.

Options
  --limits D/N      day / night limits in dB; may be repeated. Default: both
                    70/55 (class 4a) and 60/50 (class 2)
  --max M           search up to M metres (default 1000)
  --format F        text (default), markdown, or csv with the columns
                    id,limit_day,limit_night,day_distance,night_distance
  --help            show this text

A distance cell holds the distance in metres, or in words: met everywhere
beyond the road, not met within M m, or the status of the run that failed
and where. With csv, notes on a rising level go to standard error.

Exit status: 0 every run completed; 1 some run was stopped or refused; 2 a
usage error, a malformed input, or output that could not be written.

Example
  $ talbrix-cli compliance --near 5.25 --far 5.25 examples/years.csv
)";

}  // namespace talbrix::cli
