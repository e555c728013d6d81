#pragma once
// A cell of a CSV file as the command line's outputs write it.

#include <string_view>

#include "talbrix/formats/byte_io.h"

namespace talbrix::formats {

// Appends `cell` to `out`, in quotes (with inner quotes doubled) when it
// holds a comma, a quote, CR or LF.
void AppendCsvCell(OutputBuffer& out, std::string_view cell);

}  // namespace talbrix::formats
