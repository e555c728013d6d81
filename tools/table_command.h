#pragma once
// The run every table command shares (profile, compliance, receptors,
// barrier): check the options, read the input files and note how they were
// read, compute the table and write it, say what the table leaves out, and
// exit with the status that says so. A command supplies the steps.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "assessment_options.h"
#include "command_support.h"
#include "subcommand.h"
#include "talbrix/model/result.h"

namespace talbrix::cli {

// Why a table command stops after its options were read: a usage error,
// said with a pointer to the command's --help, or a failure (an output that
// could not be written, a computation refused), said as it is. Either exits
// with Failure.
struct CommandStop {
  bool usage = false;
  std::string text;
};
CommandStop UsageStop(std::string text);
CommandStop FailureStop(std::string text);

// An input file as it was read, with the rows it held.
struct InputRows {
  InputRead read;
  std::size_t rows = 0;
  bool receptors = false;  // a receptor table, else a scenario file
};

// What writing the table came to.
struct TableWritten {
  bool complete = true;            // every period of every row has its level
  std::vector<std::string> notes;  // for standard error, after the table
};

// A table command, whose Run is the one skeleton: the options checked (a
// usage error), the inputs read (a malformed or unreadable file) and noted
// (their encoding, an empty one), the table written, its notes said, and the
// exit status: Ok, Incomplete when a period has no level or an input held
// no rows, Failure when a step stopped it.
class TableCommand : public Subcommand {
 public:
  ExitCode Run(const Streams& streams) final;

 protected:
  explicit TableCommand(std::string_view name) : name_(name) {}
  [[nodiscard]] std::string_view Name() const { return name_; }
  // How far the table has got, on a terminal: the line stays until the
  // run's last message has been said.
  Progress& StartProgress(const Streams& streams, std::size_t total);

  // Checks the options; the error's text is a usage error's.
  virtual Status CheckOptions() = 0;
  // Reads the input files, which Inputs() then describes; the error names
  // the file and, in a malformed table, the line and column.
  virtual Status ReadInputs(const Streams& streams) = 0;
  [[nodiscard]] virtual std::vector<InputRows> Inputs() const = 0;
  // Computes the table and writes it, each output complete or as it was.
  virtual std::variant<TableWritten, CommandStop> WriteTable(const Streams& streams) = 0;

 private:
  ExitCode RunSteps(const Streams& streams);

  std::string_view name_;
  std::optional<Progress> progress_;
};

}  // namespace talbrix::cli
