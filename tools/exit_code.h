#pragma once
// The exit statuses of talbrix-cli, by what they mean.

namespace talbrix::cli {

enum class ExitCode : int {
  Ok = 0,          // every result is there
  Incomplete = 1,  // some period had no prediction, some run was stopped or refused,
                   // or an input held no rows: the output says which
  Failure = 2,     // a usage error, a malformed input, or output that could not be written
};

}  // namespace talbrix::cli
