#pragma once
// Writing an output file so that it ends up either complete or as it was:
// a regular file (or a new one) is written under a temporary name beside it
// and renamed over it once every byte is on the disk; anything else — a
// pipe, a terminal, a device such as /dev/full, and /dev/stdout (or
// /dev/fd/N) whatever it was redirected to — is written through directly
// and never replaced. A symbolic link to a regular file stays a link; the
// file it points to is replaced.

#include <memory>
#include <string>
#include <string_view>

#include "talbrix/assessment/byte_io.h"
#include "talbrix/model/result.h"

namespace talbrix::assessment {

class OutputFile final : public ByteSink {
 public:
  // Opens the output at `path`. Fails, naming the path and the system's
  // reason, when neither the file nor its temporary twin can be opened.
  static Result<std::unique_ptr<OutputFile>> Open(const std::string& path);

  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  // Without a successful Commit the temporary file is removed and the file
  // at `path` is left as it was.
  ~OutputFile() override;

  bool Write(std::string_view bytes) override;
  bool Flush() override { return error_ == 0; }

  // Finishes the output: syncs the temporary file and renames it over the
  // path, or, for a file written through, flushes it. Fails, naming the path
  // and the system's reason, when any write or this step failed; nothing is
  // then left behind.
  Status Commit();

  [[nodiscard]] const std::string& Path() const noexcept { return path_; }
  // The temporary file that becomes the output at Commit; empty when the
  // output is written through. Another writer may fill it by its path (a
  // library that only writes to paths) instead of calling Write.
  [[nodiscard]] const std::string& TemporaryPath() const noexcept { return temporary_; }

 private:
  OutputFile(std::string path, std::string target, std::string temporary, int fd);
  Error Failure(int error) const;
  void Discard();

  std::string path_;       // as given, for messages
  std::string target_;     // what the rename replaces: the path, or the file a link points to
  std::string temporary_;  // empty when written through
  int fd_ = -1;
  int error_ = 0;          // the first failure of a write
  bool committed_ = false;
};

// Writes `bytes` as the whole of the output at `path`, as OutputFile does.
Status WriteWholeFile(const std::string& path, std::string_view bytes);

}  // namespace talbrix::assessment
