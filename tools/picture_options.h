#pragma once
// The options of the subcommands that draw a picture: the file (--plot),
// its size on paper (--size) and its resolution (--dpi).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "talbrix/formats/output_file.h"
#include "talbrix/model/result.h"
#include "talbrix/plot/picture.h"

namespace CLI {
class App;
}

namespace talbrix::cli {

// The options as typed.
struct PictureOptions {
  std::string plot;  // --plot FILE.svg|FILE.png
  std::string size;  // --size W×H[mm|cm|in|px]
  std::string dpi;   // --dpi N

  // Declares --plot, --size and --dpi.
  void Declare(CLI::App& app);
};

struct PictureSetup {
  std::string path;  // empty: no picture asked for
  plot::PictureFormat format;
};

// "W×H" (or "WxH") with an optional unit after H: mm (the default), cm,
// in or px. The error names --size and the text.
Result<plot::PictureSize> PictureSizeOption(const std::string& text);

// Checks the options: --plot names a .svg or .png file; --size and --dpi
// need --plot; --dpi is a whole number; the page passes plot::CheckPicture
// (for the default size of the picture, `defaultSize`, too). The error's
// input is the option, its text a sentence naming it.
Result<PictureSetup> CheckPictureOptions(const PictureOptions& options,
                                         const plot::PictureSize& defaultSize);

// Qt's application for a picture's fonts while it lives: an offscreen
// QGuiApplication made when the process has none, with Qt's own notes on
// its platform kept off standard error.
class PictureFonts {
 public:
  PictureFonts();
  PictureFonts(const PictureFonts&) = delete;
  PictureFonts& operator=(const PictureFonts&) = delete;
  ~PictureFonts();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// A picture's check of its page (plot::CheckChartPage, CheckMapPage) in
// the words of the options: "--size '80x50': … needs at least …"; without
// --size, naming --plot.
Status CheckPictureFits(const PictureOptions& options, const Status& fits);

// Draws a picture with `render` into `file`, which the caller puts in
// place (with the command's other outputs), with PictureFonts for the
// fonts. The error names the file and says why it could not be drawn or
// written.
Status DrawPicture(formats::OutputFile& file,
                   const std::function<Result<std::string>()>& render);

}  // namespace talbrix::cli
