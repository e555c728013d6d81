/*
 * Turns the argument list of profile or compliance into an AssessOptions in one left-to-right
 * pass. It then fills in defaults and checks what depends on several options together. The
 * Parser's index is shared with the loop, so an option that takes its value from the next argument
 * consumes that argument. The first problem found ends parsing with a message, and an empty return
 * means success. Numbers go through Decimal and day/night pairs through LevelPairOf.
 */
#include "assess_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

#include "numeric.h"

namespace talbrix::cli {
namespace {

// A whole option value as a finite decimal: digits, an optional point and
// exponent, an optional leading minus; nothing else.
std::optional<double> Decimal(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
  // The ptr != end test refuses trailing text such as '12m'. from_chars takes no leading '+',
  // isfinite refuses the 'inf' and 'nan' it would otherwise parse, and out-of-range values fail
  // through ec.
  if (text.empty() || ec != std::errc{} || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string Quote(std::string_view text) { return "'" + std::string(text) + "'"; }

// "DAY/NIGHT", two decimals.
std::optional<assessment::LevelPair> LevelPairOf(std::string_view text) {
  // Splits at the first slash, so '70/55/1' fails in its night part; no dB range is checked here.
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const auto day = Decimal(text.substr(0, slash));
  const auto night = Decimal(text.substr(slash + 1));
  if (!day || !night) return std::nullopt;
  return assessment::LevelPair{*day, *night};
}

// i is the loop's own index, and Value advances it when it takes the next argument.
struct Parser {
  std::span<const std::string_view> args;
  std::size_t i = 0;
  std::string error;

  // The value of option `name`, as "--name VALUE" or "--name=VALUE".
  std::optional<std::string_view> Value(std::string_view arg, std::string_view name) {
    if (arg == name) {
      // A bare option given as the last argument has nothing to take.
      if (i + 1 == args.size()) {
        error = std::string(name) + " needs a value";
        return std::nullopt;
      }
      return args[++i];
    }
    // Reached only for '--name=VALUE', as Is checked. '--near=' yields an empty value, which
    // Decimal refuses.
    return arg.substr(name.size() + 1);
  }
};

bool Is(std::string_view arg, std::string_view name) {
  // '--nearby' does not match --near, but '--near=3' does.
  return arg == name || (arg.starts_with(name) && arg.size() > name.size() && arg[name.size()] == '=');
}

}  // namespace

std::optional<std::string> ParseAssessOptions(AssessCommand command,
                                              std::span<const std::string_view> args,
                                              AssessOptions& out) {
  const bool profile = command == AssessCommand::Profile;
  Parser p{args, 0, {}};
  std::optional<double> nearLane, farLane;
  bool fileGiven = false, optionsDone = false, limitsGiven = false, distancesGiven = false;
  for (; p.i < args.size(); ++p.i) {
    const std::string_view arg = args[p.i];
    // After '--', a lone '-' (standard input) or any argument without a leading dash is taken as
    // the input file.
    if (optionsDone || arg == "-" || !arg.starts_with("-")) {
      if (fileGiven) return "more than one input file (" + Quote(out.file) + " and " + Quote(arg) + ")";
      out.file = arg;
      fileGiven = true;
      continue;
    }
    if (arg == "--") {
      optionsDone = true;
    } else if (arg == "--help" || arg == "-h") {
      out.help = true;
    } else if (Is(arg, "--near") || Is(arg, "--far") || (!profile && Is(arg, "--max"))) {
      const std::string_view name = arg.substr(0, arg.find('='));
      const auto value = p.Value(arg, name);
      if (!value) return p.error;
      const auto number = Decimal(*value);
      // 0 is allowed; negative values are refused.
      if (!number || *number < 0) {
        return std::string(name) + " needs a distance in metres, 0 or more; got " + Quote(*value);
      }
      if (name == "--near") {
        nearLane = *number;
      } else if (name == "--far") {
        farLane = *number;
      } else {
        out.maxDistance = *number;
      }
    } else if (profile && Is(arg, "--distances")) {
      const auto value = p.Value(arg, "--distances");
      if (!value) return p.error;
      // A later --distances replaces an earlier one. Empty items, as in '20,,40' or a trailing
      // comma, fail Decimal.
      out.distances.clear();
      std::string_view rest = *value;
      while (true) {
        const std::size_t comma = rest.find(',');
        const std::string_view item = rest.substr(0, comma);
        const auto number = Decimal(item);
        if (!number || *number <= 0) {
          return "--distances needs positive distances in metres separated by commas; " +
                 Quote(item) + " is not one";
        }
        out.distances.push_back(*number);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
      }
      distancesGiven = true;
    } else if (Is(arg, "--limits") || Is(arg, "--background")) {
      const std::string_view name = arg.substr(0, arg.find('='));
      const auto value = p.Value(arg, name);
      if (!value) return p.error;
      const auto pair = LevelPairOf(*value);
      if (!pair) return std::string(name) + " needs DAY/NIGHT in dB, such as 70/55; got " + Quote(*value);
      if (name == "--limits") {
        // The first --limits drops whatever list was there and repeats append, while a repeated
        // --background keeps only the last value.
        if (!limitsGiven) out.limits.clear();
        out.limits.push_back(*pair);
        limitsGiven = true;
      } else {
        out.background = *pair;
      }
    } else if (Is(arg, "--format")) {
      const auto value = p.Value(arg, "--format");
      if (!value) return p.error;
      if (*value == "text") {
        out.format = TableFormat::Text;
      } else if (*value == "csv") {
        out.format = TableFormat::Csv;
      } else if (*value == "markdown") {
        out.format = TableFormat::Markdown;
      } else {
        return "unknown format " + Quote(*value) + "; use text, csv or markdown";
      }
    } else if (profile && Is(arg, "--plot")) {
      const auto value = p.Value(arg, "--plot");
      if (!value) return p.error;
      const std::string_view v = *value;
      const auto endsWith = [v](std::string_view suffix) {
        return v.size() > suffix.size() &&
               std::equal(suffix.rbegin(), suffix.rend(), v.rbegin(),
                          [](char a, char b) { return a == (b | 0x20); });
      };
      if (!endsWith(".svg") && !endsWith(".png")) {
        return "--plot needs a file name ending in .svg or .png; got " + Quote(v);
      }
      out.plot = std::string(v);
    } else {
      return "unknown option " + Quote(arg);
    }
  }
  // With --help the cross-option checks are skipped, so 'profile --help' needs no --near.
  if (out.help) return std::nullopt;

  if (!nearLane) {
    return "--near is required: the distance in metres from the road centre line to the "
           "centre line of the near lane";
  }
  if (!farLane) {
    return "--far is required: the distance in metres from the road centre line to the "
           "centre line of the far lane";
  }
  out.road = {*nearLane, *farLane};

  if (profile) {
    if (!distancesGiven) out.distances.assign(std::begin(kDefaultDistances), std::end(kDefaultDistances));
    std::sort(out.distances.begin(), out.distances.end());
    // The distances are sorted and exact duplicates removed, so '60,20,60' gives 20, 60. The check
    // below then reports the smallest distance that lies inside the road.
    out.distances.erase(std::unique(out.distances.begin(), out.distances.end()), out.distances.end());
    for (const double d : out.distances) {
      if (d <= out.road.nearLane) {
        return "distance " + FormatDouble(d) + " m lies inside the road: the near lane's centre "
               "line is " + FormatDouble(out.road.nearLane) + " m from the road centre line";
      }
    }
  } else {
    if (!limitsGiven) out.limits.assign(std::begin(kDefaultLimits), std::end(kDefaultLimits));
    // The search grid needs at least one point beyond the near lane. With --near 5.25, --max 5.3
    // fails, while --max 5.4 passes and searches 5.3 and 5.4 m.
    if (out.maxDistance < out.road.nearLane + 0.1) {
      return "--max " + FormatDouble(out.maxDistance) + " m leaves nothing to search beyond the "
             "near lane (" + FormatDouble(out.road.nearLane) + " m)";
    }
    // Caps the search at one million 0.1 m steps, each of which is one model run.
    if (out.maxDistance > 100000) return "--max is limited to 100000 m";
  }
  return std::nullopt;
}

}  // namespace talbrix::cli
