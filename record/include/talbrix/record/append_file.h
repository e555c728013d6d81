#pragma once
// The file operations of the record file, behind an interface so the tests
// can make any of them fail.

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>
#include <memory>

#include "talbrix/model/result.h"

namespace talbrix {

// One file opened for appending. A failed operation gives an Error whose
// `systemError` is the system's errno (> 0) and whose `input` names the
// file (UTF-8); the system's files say in `what` the reason in Chinese.
// Implementations never throw.
class AppendFile {
 public:
  virtual ~AppendFile() = default;

  // Opens `path` for writing at its end, creating it empty when missing;
  // an existing file keeps its contents. At most one file is open at a time.
  virtual Status Open(const QString& path) = 0;

  // The length in bytes of the open file.
  virtual Result<qint64> Length() = 0;

  // One write of up to `data.size()` bytes at the end of the open file.
  // Gives the number of bytes written, 0 ≤ n ≤ size; a number below the
  // size is a short write, not an error.
  virtual Result<qint64> Write(QByteArrayView data) = 0;

  // Cuts the open file back to `length` bytes.
  virtual Status Truncate(qint64 length) = 0;

  // Waits until the written bytes are on the storage device. A file whose
  // system offers no such wait reports success.
  virtual Status Sync() = 0;

  // Closes the file if it is open; does nothing otherwise.
  virtual void Close() = 0;
};

// The operating system's files (POSIX). Closes its file when destroyed.
std::unique_ptr<AppendFile> MakeSystemAppendFile();

}  // namespace talbrix
