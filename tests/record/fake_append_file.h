#pragma once
// An AppendFile held in memory whose operations fail on request, and an
// AppendFile that passes every call on to another one and logs the results.

#include <QByteArray>
#include <QString>
#include <string>
#include <vector>

#include "talbrix/record/append_file.h"

namespace talbrix::testing {

class FakeAppendFile final : public AppendFile {
 public:
  // What the file holds; tests set the earlier contents and read the result.
  QByteArray contents;

  // Failures to inject (errno values; 0 = succeed).
  int openError = 0;
  int lengthError = 0;
  int truncateError = 0;
  int syncError = 0;
  // Each write takes at most this many bytes (a short write, no error).
  qint64 bytesPerWrite = -1;  // −1: all it is given
  // Once this many bytes were written by the calls so far, the next write
  // fails with writeError (or, when writeError is 0, writes nothing).
  qint64 failAfterBytes = -1;  // −1: never
  int writeError = 0;

  // What happened.
  int openCalls = 0;
  int closeCalls = 0;
  int writeCalls = 0;
  std::vector<qint64> truncatedTo;
  QString openedPath;
  bool isOpen = false;

  Status Open(const QString& path) override;
  Result<qint64> Length() override;
  Result<qint64> Write(QByteArrayView data) override;
  Status Truncate(qint64 length) override;
  Status Sync() override;
  void Close() override;

 private:
  // An injected failure with the system's code `code`, naming the file.
  [[nodiscard]] Error Failure(int code) const;

  qint64 written_ = 0;
};

// Passes every call on to `inner` and logs what each returned.
class LoggingAppendFile final : public AppendFile {
 public:
  explicit LoggingAppendFile(AppendFile& inner) : inner_(inner) {}

  // One line per call with the code it failed with (0 for success), the
  // length or the bytes written: "open 0", "length 100", "write 100",
  // "write -1 27", "truncate 100 0", "sync 0", "close".
  std::vector<std::string> log;

  Status Open(const QString& path) override;
  Result<qint64> Length() override;
  Result<qint64> Write(QByteArrayView data) override;
  Status Truncate(qint64 length) override;
  Status Sync() override;
  void Close() override;

 private:
  AppendFile& inner_;
};

}  // namespace talbrix::testing
