#pragma once
// Writing an output file so that it ends up either complete or as it was:
// a regular file (or a new one) is written to a temporary file in its
// folder and put in its place by a rename once every byte is on the disk;
// anything else — a pipe, a terminal, a device such as /dev/full, and
// /dev/stdout (or /dev/fd/N) whatever it was redirected to — is written
// through directly and never replaced. A symbolic link stays a link: the
// file it points to is written, whether it exists yet or not.
//
// The temporary file has no name where the file system allows it
// (O_TMPFILE): it gets one only in the moment before the rename, so that
// even a process killed by SIGKILL leaves nothing behind. Elsewhere it is
// "NAME.tmp-XXXXXX", made when the first byte is written; SIGINT, SIGTERM,
// SIGHUP and SIGPIPE remove every such name the process holds before it
// dies of them. (TALBRIX_NO_O_TMPFILE=1 in the environment asks for named
// temporary files everywhere: the tests of that path use it.)

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "talbrix/formats/byte_io.h"
#include "talbrix/model/result.h"

namespace talbrix::formats {

class OutputFile final : public ByteSink {
 public:
  // Opens the output at `path`. Fails, naming the path and the system's
  // reason, when it cannot be written: a folder, a folder that does not
  // exist or cannot be written, a read-only file system.
  static Result<std::unique_ptr<OutputFile>> Open(const std::string& path);

  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  // Without a successful Commit the temporary file is removed and the file
  // at `path` is left as it was.
  ~OutputFile() override;

  bool Write(std::string_view bytes) override;
  bool Flush() override { return error_ == 0; }

  // Everything but putting the file in place: every write checked, the
  // bytes synced to the disk and the descriptor closed; a file written
  // through is flushed. Fails, naming the path and the system's reason;
  // nothing is then left behind and Commit fails too.
  Status Prepare();
  // Prepare, then the rename over the path. Fails as Prepare does, or when
  // the rename fails; nothing is then left behind.
  Status Commit();

  [[nodiscard]] const std::string& Path() const noexcept { return path_; }
  // Whether the output goes straight to a pipe, a terminal or a device.
  [[nodiscard]] bool WrittenThrough() const noexcept { return through_; }
  // A path by which a library that only writes to paths may fill the file
  // instead of Write (it must have closed it before Prepare); empty when
  // the output is written through. Fails, naming the path, when the
  // temporary file cannot be made.
  Result<std::string> WritablePath();

 private:
  OutputFile(std::string path, std::string target, bool through, bool unnamed, int fd, int mode);
  Error Failure(int error) const;
  int EnsureDescriptor();
  void Discard();

  std::string path_;       // as given, for messages
  std::string target_;     // what the rename replaces: the path, or the file a link points to
  std::string temporary_;  // the temporary file's name, once it has one
  std::size_t slot_ = 0;   // its entry among the names the signals remove
  bool through_ = false;   // written through: no temporary file
  bool unnamed_ = false;   // an O_TMPFILE file
  int fd_ = -1;
  int mode_ = -1;          // the mode of the file replaced, or -1
  int error_ = 0;          // the first failure of a write
  bool prepared_ = false;
  bool finished_ = false;  // committed, or given up
};

// Writes `bytes` as the whole of the output at `path`, as OutputFile does.
Status WriteWholeFile(const std::string& path, std::string_view bytes);

// Commits `outputs` all or none: each is prepared, in order, and only when
// every one of them was are they put in place. Fails with the first failure
// (nothing is then replaced); when a rename fails after others succeeded
// (which a file system hardly ever does) the error also names the files
// that were written.
Status CommitTogether(std::span<OutputFile* const> outputs);

// Whether two output paths would end up as one file, as the file system
// resolves them: the same existing file (through links, "..", "." or a hard
// link), or the same name in the same folder for a file not there yet.
// Outputs written through (pipes, devices) are never the same file.
bool SameOutputFile(const std::string& a, const std::string& b);

// Whether `path` names the regular file that standard output (descriptor
// `fd`) was redirected to.
bool IsStandardOutputFile(const std::string& path, int fd = 1);

}  // namespace talbrix::formats
