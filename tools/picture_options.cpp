/*
 * Turns the typed --plot, --size and --dpi texts into a checked PictureSetup, and supplies the Qt
 * application and error wording that drawing a picture needs. Declare binds the raw strings, and
 * CheckPictureOptions validates them using PictureSizeOption and plot::CheckPicture; each failure
 * comes back as an Error naming the option. At drawing time PictureFonts keeps an offscreen
 * QGuiApplication alive with Qt's messages silenced. CheckPictureFits rewords a page check in
 * terms of the options, and DrawPicture runs a renderer under PictureFonts and writes its bytes to
 * an OutputFile.
 */
#include "picture_options.h"

#include <CLI/CLI.hpp>

#include <QGuiApplication>

#include <array>
#include <cmath>
#include <memory>
#include <utility>

#include "command_support.h"
#include "option_table.h"
#include "talbrix/formats/output_file.h"
#include "talbrix/assessment/translation.h"

namespace talbrix::cli {

// Binds the three options to raw strings and checks nothing; validation waits for
// CheckPictureOptions.
void PictureOptions::Declare(CLI::App& app) {
  AddOption(app, option::kPlot, plot);
  AddOption(app, option::kSize, size);
  AddOption(app, option::kDpi, dpi);
}

Result<plot::PictureSize> PictureSizeOption(const std::string& text) {
  // Every way the text can fail returns this one error, so it is built once up front.
  const Error error{"--size", 0, 0, {},
                    Tr("picture", "--size needs WIDTHxHEIGHT with an optional unit mm (the "
                                  "default), cm, in or px, such as 160x100 or 1920x1080px; got "
                                  "'%1'")
                        .Arg(text)};
  std::string_view rest = text;
  plot::PictureSize size;
  constexpr std::array<std::pair<std::string_view, plot::LengthUnit>, 4> kUnits = {{
      {"mm", plot::LengthUnit::Millimetre},
      {"cm", plot::LengthUnit::Centimetre},
      {"in", plot::LengthUnit::Inch},
      {"px", plot::LengthUnit::Pixel},
  }};
  // Suffixes are matched case-sensitively at the end and stripped first, so the height text is a
  // bare number; with no suffix the unit stays as PictureSize sets it. Example: "16x10cm" gives
  // Centimetre and leaves "16x10".
  for (const auto& [suffix, unit] : kUnits) {
    if (rest.ends_with(suffix)) {
      size.unit = unit;
      rest.remove_suffix(suffix.size());
      break;
    }
  }
  // The multiplication sign as the request writes it, or a plain x.
  std::size_t at = rest.find("\xC3\x97");
  // separator holds the byte length of the separator found, so the height starts just past it; a
  // plain x or X is looked for only when the other form is absent.
  std::size_t separator = 2;
  if (at == std::string_view::npos) {
    at = rest.find_first_of("xX");
    separator = 1;
  }
  if (at == std::string_view::npos) return error;
  // Example: "16x10" splits at index 2 into "16" and "10"; if either side fails DecimalOption, the
  // shared error is returned.
  const auto width = DecimalOption(rest.substr(0, at));
  const auto height = DecimalOption(rest.substr(at + separator));
  if (!width || !height) return error;
  size.width = *width;
  size.height = *height;
  return size;
}

Result<PictureSetup> CheckPictureOptions(const PictureOptions& options,
                                         const plot::PictureSize& defaultSize) {
  PictureSetup setup;
  // Without --plot no picture is made, so --size or --dpi alone is an error, and --size is named
  // when both are given. With neither, the empty setup means no picture.
  if (options.plot.empty()) {
    for (const auto& [name, value] : {std::pair{"--size", &options.size},
                                      std::pair{"--dpi", &options.dpi}}) {
      if (!value->empty()) {
        return Error{name, 0, 0, {},
                     Tr("picture", "%1 sets the picture of --plot; give --plot too").Arg(name)};
      }
    }
    return setup;
  }
  const auto format = plot::ImageFormatOf(options.plot);
  if (!format) {
    return Error{"--plot", 0, 0, {},
                 Tr("profile", "--plot needs a file name ending in .svg or .png; got '%1'")
                     .Arg(options.plot)};
  }
  setup.path = options.plot;
  setup.format.format = *format;
  if (!options.dpi.empty()) {
    const auto dpi = DecimalOption(options.dpi);
    // The value must be whole and within kMinDpi..kMaxDpi inclusive: "300" passes, and "300.5"
    // fails the floor comparison.
    if (!dpi || *dpi != std::floor(*dpi) || *dpi < plot::kMinDpi || *dpi > plot::kMaxDpi) {
      return Error{"--dpi", 0, 0, {},
                   Tr("picture", "--dpi needs a whole number of dots per inch from %1 to %2; "
                                 "got '%3'")
                       .Arg(std::to_string(plot::kMinDpi))
                       .Arg(std::to_string(plot::kMaxDpi))
                       .Arg(options.dpi)};
    }
    setup.format.dpi = static_cast<int>(*dpi);
  }
  if (!options.size.empty()) {
    const auto size = PictureSizeOption(options.size);
    if (!size) return size.error();
    setup.format.size = *size;
  }
  // The page is checked at the given size, or else at the caller's defaultSize, so a resolution
  // too large for the default page is still caught. The error names --size when one was given and
  // --dpi otherwise, quoting that option's text.
  const bool ownSize = setup.format.size.has_value();
  if (const Status drawable =
          plot::CheckPicture(ownSize ? *setup.format.size : defaultSize, setup.format.dpi);
      !drawable) {
    const std::string option = ownSize ? "--size" : "--dpi";
    return Error{option, 0, 0, {},
                 Tr("picture", "%1 '%2': %3")
                     .Arg(option)
                     .Arg(ownSize ? options.size : options.dpi)
                     .Arg(drawable.error().what)};
  }
  return setup;
}

struct PictureFonts::State {
  // Qt takes the options it reads out of argc and argv, so each picture
  // gets its own (a second would otherwise start without "-platform
  // offscreen"); they outlive the application, declared before it.
  int argc = 3;
  std::array<char, 12> arg0{"talbrix-cli"};
  std::array<char, 10> arg1{"-platform"};
  std::array<char, 10> arg2{"offscreen"};
  std::array<char*, 4> argv{arg0.data(), arg1.data(), arg2.data(), nullptr};
  // The handler in place before construction; the destructor puts it back.
  QtMessageHandler previous = nullptr;
  // Stays null when a QGuiApplication already exists, which is then used and left alone. Declared
  // last, it is destroyed before the argv buffers it was given.
  std::unique_ptr<QGuiApplication> app;
};

PictureFonts::PictureFonts() : state_(std::make_unique<State>()) {
  // Qt's notes on the platform it starts (such as a missing runtime
  // directory) are no concern of the picture; failures come back as values.
  state_->previous =
      qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  // Qt allows one application object per process, so an existing one, including one made by an
  // enclosing PictureFonts, is reused.
  if (QGuiApplication::instance() == nullptr) {
    state_->app = std::make_unique<QGuiApplication>(state_->argc, state_->argv.data());
  }
}

PictureFonts::~PictureFonts() {
  // The application is torn down while the silent handler is still installed, so its shutdown
  // messages are swallowed too; only then is the earlier handler restored.
  state_->app.reset();
  qInstallMessageHandler(state_->previous);
}

// A passing check returns an empty Status. A failure is blamed on --size with its text when a size
// was typed, and otherwise on --plot with the file name.
Status CheckPictureFits(const PictureOptions& options, const Status& fits) {
  if (fits) return {};
  // Without --size only a picture that no page holds is refused.
  const bool sized = !options.size.empty();
  const std::string option = sized ? "--size" : "--plot";
  return Error{option, 0, 0, {},
               Tr("picture", "%1 '%2': %3")
                   .Arg(option)
                   .Arg(sized ? options.size : options.plot)
                   .Arg(fits.error().what)};
}

Status DrawPicture(formats::OutputFile& file,
                   const std::function<Result<std::string>()>& render) {
  // fonts lives until the function returns, so a QGuiApplication exists for the whole of render.
  const PictureFonts fonts;
  const auto bytes = render();
  // A render failure is reported against the file's path, and nothing is written.
  if (!bytes) {
    return Error{file.Path(), 0, 0, {},
                 Tr("output", "cannot write '%1': %2").Arg(file.Path()).Arg(bytes.error().what)};
  }
  file.Write(*bytes);
  // The bytes go into the file first; the caller gets whatever Prepare returns.
  return file.Prepare();
}

}  // namespace talbrix::cli
