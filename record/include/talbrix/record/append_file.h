#pragma once
// Appending bytes to a file so that the file ends up either with all of them
// or exactly as it was. The file operations sit behind an interface so the
// tests can make any of them fail.

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>
#include <memory>

namespace talbrix {

// One file opened for appending. Error results are errno values (> 0);
// 0 means success. Implementations never throw.
class AppendFile {
 public:
  virtual ~AppendFile() = default;

  // Opens `path` for writing at its end, creating it empty when missing;
  // an existing file keeps its contents. At most one file is open at a time.
  virtual int Open(const QString& path) = 0;

  // The length in bytes of the open file.
  virtual int Length(qint64& length) = 0;

  // One write of up to `data.size()` bytes at the end of the open file.
  // Returns the number of bytes written (0 ≤ n ≤ size), or −1 with `error`
  // set. A return below the size is a short write, not an error.
  virtual qint64 Write(QByteArrayView data, int& error) = 0;

  // Cuts the open file back to `length` bytes.
  virtual int Truncate(qint64 length) = 0;

  // Waits until the written bytes are on the storage device. A file whose
  // system offers no such wait reports success.
  virtual int Sync() = 0;

  // Closes the file if it is open; does nothing otherwise.
  virtual void Close() = 0;
};

// The operating system's files (POSIX). Closes its file when destroyed.
std::unique_ptr<AppendFile> MakeSystemAppendFile();

// What became of an append.
struct AppendOutcome {
  enum class Stage {
    Appended,  // every byte written and synced
    Length,    // the file's length could not be read; nothing was written
    Write,     // writing or syncing failed (see restored)
  };
  Stage stage = Stage::Appended;
  int error = 0;            // the system's code for the failure
  bool restored = true;     // the file holds exactly its earlier bytes again
  int restoreError = 0;     // why cutting the file back failed, when it did
  [[nodiscard]] bool ok() const { return stage == Stage::Appended; }
};

// Appends `bytes` to the open `file`: reads its length, writes until every
// byte is written (a short write is followed by a write of the rest; a write
// that fails or writes nothing ends it), then syncs. When a write or the sync
// fails after bytes reached the file, the file is cut back to its earlier
// length. Does not close the file.
AppendOutcome AppendBytes(AppendFile& file, QByteArrayView bytes);

}  // namespace talbrix
