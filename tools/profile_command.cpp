// talbrix-cli profile: day and night levels of every scenario at a list of
// distances from the road centre line, as a table and as a chart.

#include <QGuiApplication>
#include <cstdio>
#include <memory>

#include "assess_commands.h"
#include "assess_io.h"
#include "byte_io.h"
#include "chart.h"
#include "numeric.h"
#include "row_writers.h"
#include "text_table.h"

namespace talbrix::cli {
namespace {

using assessment::PointResult;
using assessment::Scenario;

struct Profile {
  const Scenario* scenario;
  std::string name;
  std::vector<PointResult> points;  // one per distance, in order
};

std::string LevelText(const PointResult& point, float level) {
  return point.status == RunStatus::Completed ? FormatSingle(level)
                                              : std::string(StatusName(point.status));
}

std::string BackgroundText(const PointResult& point, float level, double background) {
  return point.status == RunStatus::Completed
             ? FormatDouble(assessment::WithBackground(level, background))
             : std::string(StatusName(point.status));
}

void WriteCsv(OutputBuffer& out, const std::vector<Profile>& profiles, const AssessOptions& o) {
  out.Append("id,distance,rj,ry,d,day,night");
  if (o.background) out.Append(",day_with_background,night_with_background");
  out.Append('\n');
  for (const Profile& profile : profiles) {
    for (const PointResult& point : profile.points) {
      AppendCsvCell(out, profile.scenario->id);
      for (const std::string& cell :
           {FormatDouble(point.distance), point.rj, point.ry, point.d,
            LevelText(point, point.day), LevelText(point, point.night)}) {
        out.Append(',');
        AppendCsvCell(out, cell);
      }
      if (o.background) {
        out.Append(',');
        out.Append(BackgroundText(point, point.day, o.background->day));
        out.Append(',');
        out.Append(BackgroundText(point, point.night, o.background->night));
      }
      out.Append('\n');
    }
  }
}

TextTable BuildTable(const std::vector<Profile>& profiles, const AssessOptions& o) {
  TextTable table;
  table.title = "公路交通噪声预测值随距离的变化（dB）";
  table.header.push_back("距道路中心线（m）");
  for (const Profile& profile : profiles) {
    table.header.push_back(profile.name + " 昼间");
    table.header.push_back(profile.name + " 夜间");
    if (o.background) {
      table.header.push_back(profile.name + " 昼间（含背景）");
      table.header.push_back(profile.name + " 夜间（含背景）");
    }
  }
  for (std::size_t i = 0; i < o.distances.size(); ++i) {
    std::vector<std::string> row{FormatDouble(o.distances[i])};
    for (const Profile& profile : profiles) {
      const PointResult& point = profile.points[i];
      row.push_back(LevelText(point, point.day));
      row.push_back(LevelText(point, point.night));
      if (o.background) {
        row.push_back(BackgroundText(point, point.day, o.background->day));
        row.push_back(BackgroundText(point, point.night, o.background->night));
      }
    }
    table.rows.push_back(std::move(row));
  }
  table.notes.push_back("");
  table.notes.push_back("注：近、远车道中心线距道路中心线分别为 " + FormatDouble(o.road.nearLane) +
                        " m、" + FormatDouble(o.road.farLane) +
                        " m；各距离处均按道路中心线距离重新计算预测点距近、远车道中心线的距离。");
  if (o.background) {
    table.notes.push_back("背景值：昼间 " + FormatDouble(o.background->day) + " dB，夜间 " +
                          FormatDouble(o.background->night) + " dB，与预测值按能量叠加。");
  }
  for (const Profile& profile : profiles) {
    for (const PointResult& point : profile.points) {
      if (point.status == RunStatus::Completed) continue;
      table.notes.push_back(profile.name + " 在 " + FormatDouble(point.distance) + " m 处" +
                            (point.status == RunStatus::Stopped ? "计算中止" : "无法计算") + "：" +
                            point.message);
    }
  }
  return table;
}

// Draws the chart headless; a QGuiApplication is made for the fonts when
// the process has none.
std::string WritePlot(const std::vector<Profile>& profiles, const AssessOptions& o) {
  // Qt's notes on the platform it starts (such as a missing runtime
  // directory) are no concern of the chart; failures come back as values.
  const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg) {
          std::fprintf(stderr, "talbrix-cli profile: %s\n", text.toLocal8Bit().constData());
        }
      });
  struct Restore {
    QtMessageHandler handler;
    ~Restore() { qInstallMessageHandler(handler); }
  } restore{previous};
  std::unique_ptr<QGuiApplication> app;
  if (QGuiApplication::instance() == nullptr) {
    static int argc = 3;
    static char arg0[] = "talbrix-cli", arg1[] = "-platform", arg2[] = "offscreen";
    static char* argv[] = {arg0, arg1, arg2, nullptr};
    app = std::make_unique<QGuiApplication>(argc, argv);
  }
  plot::Chart chart;
  for (const auto& limit : o.limits) chart.limits.push_back({limit.day, limit.night});
  for (const Profile& profile : profiles) {
    plot::Curve curve;
    curve.scenario = profile.name;
    for (const PointResult& point : profile.points) {
      const bool ok = point.status == RunStatus::Completed;
      curve.distances.push_back(point.distance);
      curve.day.push_back(ok ? std::optional<double>(point.day) : std::nullopt);
      curve.night.push_back(ok ? std::optional<double>(point.night) : std::nullopt);
    }
    chart.curves.push_back(std::move(curve));
  }
  return plot::WriteChart(chart, o.plot);
}

}  // namespace

int ProfileCommand(std::span<const std::string_view> args, const Streams& streams) {
  AssessOptions options;
  std::vector<Scenario> scenarios;
  if (const auto done = PrepareAssessment("profile", AssessCommand::Profile, kProfileHelp, args,
                                          streams, options, scenarios)) {
    return *done;
  }

  std::vector<Profile> profiles;
  bool allCompleted = true;
  for (std::size_t s = 0; s < scenarios.size(); ++s) {
    Profile profile{&scenarios[s], ScenarioName(scenarios[s], s), {}};
    for (const double distance : options.distances) {
      profile.points.push_back(assessment::RunAtDistance(scenarios[s], options.road, distance));
      allCompleted = allCompleted && profile.points.back().status == RunStatus::Completed;
    }
    profiles.push_back(std::move(profile));
  }

  if (!WriteAssessmentOutput(
          streams, "profile", options.format,
          [&](OutputBuffer& out) { WriteCsv(out, profiles, options); },
          [&] { return BuildTable(profiles, options); })) {
    return 2;
  }
  if (!options.plot.empty()) {
    if (const std::string problem = WritePlot(profiles, options); !problem.empty()) {
      ReportProblem(streams, "profile", problem);
      return 2;
    }
  }
  if (!allCompleted) {
    ReportProblem(streams, "profile", "some runs were stopped or refused; their cells show why");
    return 1;
  }
  return 0;
}

}  // namespace talbrix::cli
