/*
 * Reads a receptor table into Receptor records and predicts levels at each of their heights.
 * ReadHeader maps header cells to receptor columns. One Row then reads whichever table row is
 * current, and ReadReceptor builds each receptor in a fixed order: name, distance, floors, road
 * and barrier over the defaults, background and limits, then a CheckSite pass on every floor.
 * PredictReceptors turns each receptor floor into one unit of work and fills one prediction per
 * unit and scenario. The noise-class helpers fold typed class names, and they build the note that
 * lists each class's limits.
 */
#include "talbrix/assessment/receptors.h"

#include <algorithm>
#include <charconv>

#include "site_run.h"
#include "talbrix/assessment/work_pool.h"
#include "talbrix/assessment/number_text.h"
#include "talbrix/assessment/run_columns.h"
#include "talbrix/assessment/table_rows.h"
#include "talbrix/assessment/translation.h"
#include "talbrix/model/numeric.h"

namespace talbrix::assessment {
namespace {

using Column = ReceptorColumn;

std::string_view NameOf(Column column) {
  return kReceptorColumnNames[static_cast<std::size_t>(column)];
}

// The column `name` names, in any case and with blanks around it.
std::optional<Column> ColumnNamed(std::string_view name) {
  const std::string key = ColumnKey(name);
  const auto it = std::find(kReceptorColumnNames.begin(), kReceptorColumnNames.end(), key);
  if (it == kReceptorColumnNames.end()) return std::nullopt;
  // The position of the match in kReceptorColumnNames is taken as the enum value, so the names
  // array must stay in the same order as ReceptorColumn.
  return static_cast<Column>(it - kReceptorColumnNames.begin());
}

std::string ColumnList() {
  std::string list;
  for (const std::string_view name : kReceptorColumnNames) {
    list += (list.empty() ? "" : ", ") + std::string(name);
  }
  return list;
}

// Where each receptor column stands in the table, when it is there.
using ColumnPlaces = std::array<std::optional<std::size_t>, kReceptorColumnCount>;

Result<ColumnPlaces> ReadHeader(TableRows& table) {
  const auto header = table.ReadHeader();
  if (!header) return header.error();
  ColumnPlaces places;
  for (std::size_t c = 0; c < header->size(); ++c) {
    const std::string& name = (*header)[c];
    const auto column = ColumnNamed(name);
    if (!column) {
      Error e = table.ErrorAt(c + 1, Tr("receptors", "unknown column %1; the columns of a "
                                                     "receptor table are %2")
                                         .Arg(QuoteForMessage(name))
                                         .Arg(ColumnList()));
      e.columnName.clear();  // the name is what the message is about
      e.line = 1;
      return e;
    }
    auto& place = places[static_cast<std::size_t>(*column)];
    if (place) {
      Error e = table.ErrorAt(c + 1, Tr("columns", "duplicate column %1 (also column %2)")
                                         .Arg(QuoteForMessage(name))
                                         .Arg(*place + 1));
      e.columnName.clear();
      e.line = 1;
      return e;
    }
    place = c;
  }
  for (const Column required : {Column::Name, Column::Distance}) {
    if (!places[static_cast<std::size_t>(required)]) {
      // Column 0 marks an error of the header line as a whole rather than of one cell.
      return Error{table.InputName(), 1, 0, {},
                   Tr("receptors", "the header has no '%1' column; a receptor table needs name "
                                   "and distance")
                       .Arg(NameOf(required))};
    }
  }
  return places;
}

// The cells of the current row, by receptor column.
class Row {
 public:
  // Keeps references only, so the table and places must outlive the Row. It reads the cells of
  // whatever row the table stands on, which lets one Row serve every row of the table.
  Row(const TableRows& table, const ColumnPlaces& places) : table_(table), places_(places) {}

  // An empty cell and a column missing from the header both count as no value.
  [[nodiscard]] bool Has(Column column) const { return !Cell(column).empty(); }
  [[nodiscard]] bool InHeader(Column column) const {
    return places_[static_cast<std::size_t>(column)].has_value();
  }
  [[nodiscard]] std::string_view Cell(Column column) const {
    const auto& place = places_[static_cast<std::size_t>(column)];
    return place ? table_.Cells()[*place] : std::string_view();
  }
  // An error in the cell of `column`, which must be in the header.
  [[nodiscard]] Error At(Column column, std::string what) const {
    // The stored place is 0-based, and ErrorAt takes 1-based columns.
    return table_.ErrorAt(*places_[static_cast<std::size_t>(column)] + 1, std::move(what));
  }
  // An error of the row as a whole.
  [[nodiscard]] Error AtLine(std::string what) const {
    return Error{table_.InputName(), table_.Line(), 0, {}, std::move(what)};
  }

  // The cell as a number in metres; none when it is empty.
  [[nodiscard]] Result<std::optional<double>> Metres(Column column) const {
    // An empty cell is a success holding no value, which is distinct from the error for text that
    // is not a number.
    if (!Has(column)) return std::optional<double>();
    const auto value = ParseDecimal(Cell(column));
    if (!value) {
      return At(column,
                Tr("receptors", "%1 is not a number in metres").Arg(QuoteForMessage(Cell(column))));
    }
    return std::optional<double>(*value);
  }

  // The cell as a level from 0 to 200 dB; none when it is empty.
  [[nodiscard]] Result<std::optional<double>> Level(Column column) const {
    if (!Has(column)) return std::optional<double>();
    const auto value = ParseDecimal(Cell(column));
    if (!value || !InLevelRange(*value)) {
      return At(column, Tr("receptors", "%1 is not a level from 0 to 200 dB; leave the cell "
                                        "empty when the receptor has none")
                            .Arg(QuoteForMessage(Cell(column))));
    }
    return std::optional<double>(*value);
  }

 private:
  const TableRows& table_;
  const ColumnPlaces& places_;
};

// The receptor column of a site quantity, when a table can hold it.
std::optional<Column> ColumnOf(SiteQuantity quantity) {
  // Goes from the quantity's column name back through ColumnNamed, so a quantity whose name is not
  // a receptor column gives none.
  return ColumnNamed(kSiteQuantityFacts[static_cast<std::size_t>(quantity)].column);
}

// CheckSite's error placed where the faulty value came from: the row's cell,
// else the option that gave it, else the row.
Error PlaceSiteError(const Row& row, const Error& check, const ReceptorDefaults& defaults,
                     const Receptor& receptor) {
  // check.input carries the column name that CheckSite blames. When that name maps to no site
  // quantity, only the row as a whole can be blamed.
  const auto quantity = SiteQuantityOfColumn(check.input);
  if (!quantity) return row.AtLine(check.what);
  auto column = ColumnOf(*quantity);
  // A height of a receptor given by floors comes from its floor columns.
  if (*quantity == SiteQuantity::Height && receptor.floors.front().floor) column = Column::Floors;
  // A value typed in the row is the likeliest source, so it is tried before the option.
  if (column && row.Has(*column)) return row.At(*column, check.what);
  // A non-empty option name means the defaults' value came from that option, and the message names
  // it.
  const std::string_view option = defaults.optionNames[static_cast<std::size_t>(*quantity)];
  if (!option.empty()) {
    return row.AtLine(Tr("receptors", "%1 (%2)").Arg(check.what).Arg(option));
  }
  // The value is now neither typed nor taken from an option. An empty cell that is in the header
  // is still the place to give it.
  if (column && row.InHeader(*column)) return row.At(*column, check.what);
  return row.AtLine(check.what);
}

// The floors of the current row: one at `height`, or `floors` of them.
Result<std::vector<ReceptorFloor>> ReadFloors(const Row& row) {
  // All three numbers are parsed before any consistency check, so a malformed cell is reported
  // first.
  const auto height = row.Metres(Column::Height);
  if (!height) return height.error();
  const auto first = row.Metres(Column::FirstHeight);
  if (!first) return first.error();
  const auto storey = row.Metres(Column::StoreyHeight);
  if (!storey) return storey.error();
  if (!row.Has(Column::Floors)) {
    for (const Column column : {Column::FirstHeight, Column::StoreyHeight}) {
      if (row.Has(column)) {
        return row.At(column, Tr("receptors", "%1 applies only to a receptor given by floors")
                                  .Arg(NameOf(column)));
      }
    }
    // A height-only receptor has one floor with no number, at the typed height or
    // kDefaultReceptorHeight.
    return std::vector<ReceptorFloor>{{std::nullopt, height->value_or(kDefaultReceptorHeight)}};
  }
  if (row.Has(Column::Height)) {
    return row.At(Column::Height, Tr("receptors", "give either height or floors, not both"));
  }
  int floors = 0;
  const std::string_view cell = row.Cell(Column::Floors);
  // from_chars takes no leading '+' or blanks, and the end check rejects trailing text such as
  // "3a". The cell is non-empty here because Has was true.
  const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), floors);
  if (ec != std::errc{} || end != cell.data() + cell.size() || floors < 1 ||
      floors > kMaxFloors) {
    return row.At(Column::Floors, Tr("receptors", "floors must be a whole number from 1 to %1; "
                                                  "got %2")
                                      .Arg(std::to_string(kMaxFloors))
                                      .Arg(QuoteForMessage(cell)));
  }
  const double firstHeight = first->value_or(kDefaultFirstFloorHeight);
  if (firstHeight < 0) {
    return row.At(Column::FirstHeight,
                  Tr("receptors", "the first floor's height must be 0 m or more; got %1")
                      .Arg(FormatDouble(firstHeight)));
  }
  const double storeyHeight = storey->value_or(kDefaultStoreyHeight);
  // Written as a negated comparison, so a NaN fails as well as zero or a negative value.
  if (!(storeyHeight > 0)) {
    return row.At(Column::StoreyHeight,
                  Tr("receptors", "the storey height must be more than 0 m; got %1")
                      .Arg(FormatDouble(storeyHeight)));
  }
  std::vector<ReceptorFloor> result;
  result.reserve(static_cast<std::size_t>(floors));
  // Floor k stands at first + (k − 1) × storey. For example, 3 floors with first 1.5 and storey 3
  // give floors 1, 2 and 3 at 1.5, 4.5 and 7.5 m.
  for (int k = 1; k <= floors; ++k) result.push_back({k, firstHeight + (k - 1) * storeyHeight});
  return result;
}

// The site cells of the row over the defaults.
Status ReadSite(const Row& row, const ReceptorDefaults& defaults, ReceptorUse use,
                Receptor& receptor) {
  // A cell overwrites the value only when it holds a number, so an empty cell keeps the default
  // already copied in.
  const auto take = [&row](Column column, double& value) -> Status {
    const auto cell = row.Metres(column);
    if (!cell) return cell.error();
    if (*cell) value = **cell;
    return {};
  };
  // The whole road starts as the defaults' road, and each cell below may then replace one member.
  receptor.road = defaults.road;
  if (Status s = take(Column::NearLane, receptor.road.nearLane); !s) return s;
  if (Status s = take(Column::FarLane, receptor.road.farLane); !s) return s;
  if (Status s = take(Column::RoadHeight, receptor.road.roadHeight); !s) return s;
  if (Status s = take(Column::SourceHeight, receptor.road.sourceHeight); !s) return s;
  const auto length = row.Metres(Column::RoadLength);
  if (!length) return length.error();
  if (*length) receptor.road.length = **length;
  const auto position = row.Metres(Column::Position);
  if (!position) return position.error();
  receptor.position = *position ? **position : defaults.position;
  // With a known road length and no position from the cell or the defaults, the receptor is put at
  // mid-road. A length of 200 gives position 100, and positionAssumed records the guess.
  if (receptor.road.length && !receptor.position) {
    receptor.position = *receptor.road.length / 2;
    receptor.positionAssumed = true;
  }

  const auto x = row.Metres(Column::BarrierDistance);
  if (!x) return x.error();
  const auto h = row.Metres(Column::BarrierHeight);
  if (!h) return h.error();
  // The distance comes from the row's cell, else from the defaults' barrier when there is one.
  const std::optional<double> distance =
      *x ? **x : (defaults.barrier ? std::optional(defaults.barrier->distance) : std::nullopt);
  // A design always needs a distance and never takes a height. Its barrier gets height 0 until the
  // design finds one.
  if (use == ReceptorUse::BarrierDesign) {
    if (*h) {
      return row.At(Column::BarrierHeight,
                    Tr("receptors", "the barrier's height is what the design finds; leave "
                                    "barrier_height empty"));
    }
    if (!distance) {
      return row.AtLine(Tr("receptors", "a barrier design needs the barrier's distance from the "
                                        "road centre line"));
    }
    receptor.barrier = Barrier{*distance, 0, defaults.wavelength};
    return {};
  }
  const std::optional<double> height =
      *h ? **h : (defaults.barrier ? std::optional(defaults.barrier->height) : std::nullopt);
  // Both values come from the same defaults' barrier, so a mismatch can only arise when the row
  // gives one value and the defaults give no barrier.
  if (distance.has_value() != height.has_value()) {
    // The cell to fill when the table has it, else the one given.
    const Column missing = distance ? Column::BarrierHeight : Column::BarrierDistance;
    const Column given = distance ? Column::BarrierDistance : Column::BarrierHeight;
    return row.At(row.InHeader(missing) ? missing : given,
                  Tr("receptors", "a barrier needs both barrier_distance and barrier_height"));
  }
  // With neither a distance nor a height, receptor.barrier is left as it was.
  if (distance) receptor.barrier = Barrier{*distance, *height, defaults.wavelength};
  return {};
}

// A pair of level cells of the row: its own pair when it gives either (the
// other period then has none), else the defaults' pair.
Result<OptionalLevels> ReadPair(const Row& row, Column dayColumn, Column nightColumn,
                                const std::optional<LevelPair>& fallback) {
  const auto day = row.Level(dayColumn);
  if (!day) return day.error();
  const auto night = row.Level(nightColumn);
  if (!night) return night.error();
  // For example, day 55 and an empty night with a fallback of 60/50 give day 55 and no night. The
  // fallback applies only when both cells are empty.
  if (*day || *night) return OptionalLevels{*day, *night};
  if (fallback) return OptionalLevels{fallback->day, fallback->night};
  return OptionalLevels{};
}

// The limits of the row: its class's pair with its typed limits in place,
// else its typed pair, else the defaults' (ReadPair).
Result<OptionalLevels> ReadLimits(const Row& row, const ReceptorDefaults& defaults,
                                  Receptor& receptor) {
  if (row.Has(Column::NoiseClass)) {
    // NoiseClassNamed folds case, blanks and full-width forms, and it takes the class word as
    // optional.
    receptor.noiseClass = NoiseClassNamed(row.Cell(Column::NoiseClass));
    if (!receptor.noiseClass) {
      std::string names;
      for (const NoiseClassFacts& c : kNoiseClasses) {
        names += (names.empty() ? "" : ", ") + std::string(c.name);
      }
      return row.At(Column::NoiseClass,
                    Tr("receptors", "%1 is not a class of the acoustic environment; the classes "
                                    "are %2")
                        .Arg(QuoteForMessage(row.Cell(Column::NoiseClass)))
                        .Arg(names));
    }
  }
  // A class replaces the defaults' limits as the fallback. With a class, the fallback is always
  // set.
  const std::optional<LevelPair> fallback =
      receptor.noiseClass ? std::optional(kNoiseClasses[*receptor.noiseClass].limits)
                          : defaults.limits;
  auto limits = ReadPair(row, Column::LimitDay, Column::LimitNight, fallback);
  // Without a class, ReadPair's result stands as it is, including a period left with no limit.
  if (!limits || !receptor.noiseClass) return limits;
  // A typed limit wins over its class's; the other period keeps the class's.
  if (!limits->day) limits->day = fallback->day;
  if (!limits->night) limits->night = fallback->night;
  return limits;
}

// The background and limit cells of the row over the defaults.
Status ReadLevels(const Row& row, const ReceptorDefaults& defaults, ReceptorUse use,
                  Receptor& receptor) {
  const auto background =
      ReadPair(row, Column::BackgroundDay, Column::BackgroundNight, defaults.background);
  if (!background) return background.error();
  receptor.background = *background;
  const auto limits = ReadLimits(row, defaults, receptor);
  if (!limits) return limits.error();
  receptor.limits = *limits;
  // A barrier design needs both limits. Only the first missing period is reported.
  if (use == ReceptorUse::BarrierDesign) {
    // True when the row gave some limit of its own, so the message says which period that row left
    // out. Otherwise it points to the column, a class or the --limits option.
    const bool ownLimits =
        row.Has(Column::LimitDay) || row.Has(Column::LimitNight) || receptor.noiseClass;
    for (const Column column : {Column::LimitDay, Column::LimitNight}) {
      const bool day = column == Column::LimitDay;
      if ((day ? receptor.limits.day : receptor.limits.night).has_value()) continue;
      std::string what =
          ownLimits
              ? (day ? Tr("receptors", "a barrier design needs the day limit: this row gives "
                                       "only its night limit; give %1 too, or its class")
                     : Tr("receptors", "a barrier design needs the night limit: this row gives "
                                       "only its day limit; give %1 too, or its class"))
                    .Arg(NameOf(column))
                    .Str()
              : (day ? Tr("receptors", "a barrier design needs the day limit: give %1, class "
                                       "or --limits")
                     : Tr("receptors", "a barrier design needs the night limit: give %1, class "
                                       "or --limits"))
                    .Arg(NameOf(column))
                    .Str();
      // The error goes on the limit cell when the header has that column, else on the row.
      return row.InHeader(column) ? row.At(column, std::move(what)) : row.AtLine(std::move(what));
    }
  }
  return {};
}

// Every height of the receptor at its site.
Status CheckReceptorSite(const Row& row, const ReceptorDefaults& defaults, ReceptorUse use,
                         const Receptor& receptor) {
  // Site's barrier is the receptor's own, and for a design ReadSite always sets it, so the
  // dereference below has a barrier to change.
  Site site = SiteOf(receptor);
  // A design's barrier has no height yet; its line is checked with any.
  if (use == ReceptorUse::BarrierDesign) site.barrier->height = 1;
  // Every floor is checked with the same site, and the first failure is returned. For a
  // floor-given receptor, the message is prefixed with the floor number and its height.
  for (const ReceptorFloor& floor : receptor.floors) {
    const Status status =
        CheckSite(site, Receiver{receptor.distance, floor.height, receptor.position});
    if (!status) {
      Error e = PlaceSiteError(row, status.error(), defaults, receptor);
      if (floor.floor) {
        e.what = Tr("receptors", "floor %1 at %2 m: %3")
                     .Arg(std::to_string(*floor.floor))
                     .Arg(FormatDouble(floor.height))
                     .Arg(e.what);
      }
      return e;
    }
  }
  return {};
}

// Site, levels and the final check each read members filled by the earlier steps, so they must
// stay in this order.
Result<Receptor> ReadReceptor(const Row& row, const ReceptorDefaults& defaults, ReceptorUse use,
                              std::size_t line) {
  Receptor receptor;
  receptor.line = line;
  receptor.name = std::string(row.Cell(Column::Name));
  if (receptor.name.empty()) {
    return row.At(Column::Name, Tr("receptors", "a receptor needs a name"));
  }
  // The limit is checked against CharacterCount rather than the string's byte size.
  if (const std::size_t characters = CharacterCount(receptor.name);
      characters > kMaxNameCharacters) {
    return row.At(Column::Name, Tr("receptors", "the name has %1 characters; a receptor's name "
                                                "holds at most %2")
                                    .Arg(characters)
                                    .Arg(kMaxNameCharacters));
  }
  const auto distance = row.Metres(Column::Distance);
  if (!distance) return distance.error();
  // The column is required in the header, and each row's cell must also be non-empty.
  if (!*distance) {
    return row.At(Column::Distance, Tr("receptors", "a receptor needs its distance in metres "
                                                    "from the road centre line"));
  }
  receptor.distance = **distance;
  auto floors = ReadFloors(row);
  if (!floors) return floors.error();
  receptor.floors = std::move(*floors);
  if (Status s = ReadSite(row, defaults, use, receptor); !s) return s.error();
  if (Status s = ReadLevels(row, defaults, use, receptor); !s) return s.error();
  if (Status s = CheckReceptorSite(row, defaults, use, receptor); !s) return s.error();
  return receptor;
}

}  // namespace

Result<std::vector<Receptor>> ReadReceptors(TableRows& table, const ReceptorDefaults& defaults,
                                            ReceptorUse use) {
  const auto places = ReadHeader(table);
  if (!places) return places.error();
  // One Row serves every row, because it reads whatever row NextRow has just made current.
  const Row row(table, *places);
  std::vector<Receptor> receptors;
  // Counts floors over all receptors read so far. The row that takes the total past
  // kMaxReceptorHeights is blamed.
  std::size_t heights = 0;
  for (;;) {
    const Result<bool> next = table.NextRow();
    if (!next) return next.error();
    // A false result from NextRow is the end of the table, so an empty body gives an empty list.
    if (!*next) return receptors;
    auto receptor = ReadReceptor(row, defaults, use, table.Line());
    if (!receptor) return receptor.error();
    heights += receptor->floors.size();
    if (heights > kMaxReceptorHeights) {
      return row.AtLine(Tr("receptors", "more than %1 receptor heights (floors) in all: a "
                                        "receptor file holds at most %1")
                            .Arg(kMaxReceptorHeights));
    }
    receptors.push_back(std::move(*receptor));
  }
}

std::optional<std::size_t> NoiseClassNamed(std::string_view text) {
  // Blanks dropped, full-width forms (U+FF01 … U+FF5E) as their ASCII
  // letters and digits, letters in lower case.
  std::string folded;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == ' ' || c == '\t') {
      ++i;
      continue;
    }
    // The lead byte of a three-byte UTF-8 sequence, with both following bytes inside the text. It
    // is decoded into a code point from its low 4 + 6 + 6 bits.
    if (i + 2 < text.size() && c >= 0xE0 && c < 0xF0) {
      const auto b1 = static_cast<unsigned char>(text[i + 1]);
      const auto b2 = static_cast<unsigned char>(text[i + 2]);
      const unsigned cp = ((c & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
      if (cp == 0x3000) {  // the ideographic space
        i += 3;
        continue;
      }
      if (cp >= 0xFF01 && cp <= 0xFF5E) {
        // A full-width form maps by a fixed offset, for example U+FF21 → 0x41 'A', which is then
        // lowered to 'a'.
        const auto ascii = static_cast<char>(cp - 0xFF01 + 0x21);
        folded += ascii >= 'A' && ascii <= 'Z' ? static_cast<char>(ascii - 'A' + 'a') : ascii;
        i += 3;
        continue;
      }
    }
    // Every other byte is kept as it stands, including the bytes of other multi-byte characters,
    // and only ASCII capitals are lowered.
    folded += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
    ++i;
  }
  constexpr std::string_view kClassWord = "类";
  // Blanks are gone by now, so "2 类", "2类" and "2" fold to the same text.
  if (folded.ends_with(kClassWord)) folded.resize(folded.size() - kClassWord.size());
  // The result is the index of the first class whose name equals the folded text exactly.
  for (std::size_t i = 0; i < kNoiseClasses.size(); ++i) {
    if (folded == kNoiseClasses[i].name) return i;
  }
  return std::nullopt;
}

// noiseClass must be a valid index into kNoiseClasses.
std::string NoiseClassWords(std::size_t noiseClass) {
  return std::string(kNoiseClasses[noiseClass].name) + " 类";
}

// Lists every class in kNoiseClasses order with its day/night limits in dB, joined by full-width
// commas.
std::string NoiseClassLimitsNote() {
  std::string note = "GB 3096-2008，昼间/夜间：";
  for (std::size_t i = 0; i < kNoiseClasses.size(); ++i) {
    const LevelPair& limits = kNoiseClasses[i].limits;
    note += (i > 0 ? "，" : "") + NoiseClassWords(i) + " " + FormatDouble(limits.day) + "/" +
            FormatDouble(limits.night) + " dB";
  }
  return note + "；预测点表中填写的限值优先。";
}

bool AnyNoiseClass(std::span<const Receptor> receptors) {
  return std::any_of(receptors.begin(), receptors.end(),
                     [](const Receptor& r) { return r.noiseClass.has_value(); });
}

Site SiteOf(const Receptor& receptor) { return Site{receptor.road, receptor.barrier}; }

PeriodPrediction PredictPeriod(const PointResult& point, Period period,
                               const std::optional<double>& background,
                               const std::optional<double>& limit) {
  // The outcome, background and limit are always copied. The numbers after them are filled only
  // when the point has a level for the period.
  PeriodPrediction prediction;
  prediction.outcome = point.Outcome(period);
  prediction.background = background;
  prediction.limit = limit;
  const auto level = point.Level(period);
  if (!level) return prediction;
  prediction.contribution = *level;
  // With no background, the predicted level is the contribution itself, and no increase is
  // computed.
  prediction.predicted = background ? WithBackground(*level, *background) : *level;
  if (limit) prediction.exceedance = RoundHalfEven(prediction.predicted - *limit, 1);
  if (background) prediction.increase = RoundHalfEven(prediction.predicted - *background, 1);
  return prediction;
}

std::vector<ReceptorPrediction> PredictReceptors(std::span<const Scenario> scenarios,
                                                 std::span<const Receptor> receptors,
                                                 const StopToken& stopper) {
  // The whole range, from the first receptor to the last.
  return PredictReceptors(scenarios, receptors, 0, receptors.size(), stopper);
}

// Takes whole receptors from first until at least `heights` floors are taken, so a part may
// overshoot. With floors 3, 3, 3, first 0 and heights 4, the end is 2. With heights 0, the end is
// first.
std::size_t NextReceptorPart(std::span<const Receptor> receptors, std::size_t first,
                             std::size_t heights) {
  std::size_t taken = 0;
  std::size_t end = first;
  while (end < receptors.size() && taken < heights) taken += receptors[end++].floors.size();
  return end;
}

std::size_t ReceptorHeights(std::span<const Receptor> receptors) {
  std::size_t heights = 0;
  for (const Receptor& receptor : receptors) heights += receptor.floors.size();
  return heights;
}

std::vector<ReceptorPrediction> PredictReceptors(std::span<const Scenario> scenarios,
                                                 std::span<const Receptor> receptors,
                                                 std::size_t first, std::size_t end,
                                                 const StopToken& stopper) {
  // One unit of work per receptor and floor: its site's inputs serve every
  // scenario.
  std::vector<std::pair<std::size_t, std::size_t>> units;
  // The range is clamped to the receptor count, so an end past it is allowed.
  for (std::size_t r = first; r < end && r < receptors.size(); ++r) {
    for (std::size_t f = 0; f < receptors[r].floors.size(); ++f) units.emplace_back(r, f);
  }
  // Rows are unit-major: unit u and scenario s sit at u × scenario count + s, whatever order the
  // chunks run in.
  std::vector<ReceptorPrediction> rows(units.size() * scenarios.size());
  ShareOut(units.size(), 64, [&](std::size_t begin, std::size_t stop) {
    // Each chunk builds its own runners, so no runner is shared between chunks.
    std::vector<detail::ScenarioRunner> runners = detail::RunnersFor(scenarios);
    // Stopping is checked before each unit. Units skipped by a stop leave their rows
    // default-constructed.
    for (std::size_t u = begin; u < stop && !stopper.StopRequested(); ++u) {
      const auto [r, f] = units[u];
      const Receptor& receptor = receptors[r];
      const Receiver receiver{receptor.distance, receptor.floors[f].height, receptor.position};
      // Derived once per unit and reused for every scenario.
      const auto inputs = DeriveSiteInputs(SiteOf(receptor), receiver);
      for (std::size_t s = 0; s < scenarios.size(); ++s) {
        ReceptorPrediction& row = rows[u * scenarios.size() + s];
        row.receptor = r;
        row.floor = f;
        row.scenario = s;
        if (inputs) {
          row.point = runners[s].PointAt(*inputs, receptor.distance);
        } else {  // not for receptors as ReadReceptors gives them
          row.point.distance = receptor.distance;
          row.point.reason = row.point.message = inputs.error().what;
        }
        row.day = PredictPeriod(row.point, Period::Day, receptor.background.day,
                                receptor.limits.day);
        row.night = PredictPeriod(row.point, Period::Night, receptor.background.night,
                                  receptor.limits.night);
      }
    }
  });
  return rows;
}

}  // namespace talbrix::assessment
