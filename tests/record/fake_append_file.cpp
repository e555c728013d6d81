/*
 * Keeps an AppendFile's bytes in a QByteArray, counts calls and returns an injected Error wherever
 * a test sets a nonzero code. The second class forwards each call to another AppendFile and logs
 * one line per outcome. Write counts the bytes taken so far, so a test can stage short writes and
 * a failure after a set byte count.
 */
#include "fake_append_file.h"

#include <algorithm>

namespace talbrix::testing {
namespace {

// The code of a failed call, 0 for success.
int Code(const Status& status) { return status.ok() ? 0 : status.error().systemError; }

}  // namespace

Error FakeAppendFile::Failure(int code) const {
  Error error;
  error.input = openedPath.toStdString();
  error.what = "injected failure";
  error.systemError = code;
  return error;
}

Status FakeAppendFile::Open(const QString& path) {
  ++openCalls;
  openedPath = path;
  // openCalls and openedPath are recorded even when the open fails; isOpen then stays false.
  if (openError != 0) return Failure(openError);
  isOpen = true;
  return {};
}

Result<qint64> FakeAppendFile::Length() {
  if (lengthError != 0) return Failure(lengthError);
  return contents.size();
}

Result<qint64> FakeAppendFile::Write(QByteArrayView data) {
  ++writeCalls;
  // written_ counts bytes taken, not bytes asked: with failAfterBytes 10, a 25-byte write takes 10
  // and the next write fails.
  if (failAfterBytes >= 0 && written_ >= failAfterBytes) {
    if (writeError == 0) return qint64{0};
    return Failure(writeError);
  }
  qint64 take = data.size();
  if (bytesPerWrite >= 0) take = std::min(take, bytesPerWrite);
  // The write that reaches the limit succeeds short rather than failing.
  if (failAfterBytes >= 0) take = std::min(take, failAfterBytes - written_);
  contents.append(data.first(take));
  written_ += take;
  return take;
}

Status FakeAppendFile::Truncate(qint64 length) {
  // Recorded before the injected failure, so a failed truncate still appears in truncatedTo.
  truncatedTo.push_back(length);
  if (truncateError != 0) return Failure(truncateError);
  contents.truncate(length);
  return {};
}

Status FakeAppendFile::Sync() {
  if (syncError != 0) return Failure(syncError);
  return {};
}

void FakeAppendFile::Close() {
  ++closeCalls;
  isOpen = false;
}

Status LoggingAppendFile::Open(const QString& path) {
  Status result = inner_.Open(path);
  log.push_back("open " + std::to_string(Code(result)));
  return result;
}

Result<qint64> LoggingAppendFile::Length() {
  Result<qint64> result = inner_.Length();
  // A failed Length logs the negated system code, e.g. code 5 as "length -5".
  log.push_back("length " +
                std::to_string(result.ok() ? *result : -qint64{result.error().systemError}));
  return result;
}

Result<qint64> LoggingAppendFile::Write(QByteArrayView data) {
  Result<qint64> result = inner_.Write(data);
  log.push_back(result.ok() ? "write " + std::to_string(*result)
                            : "write -1 " + std::to_string(result.error().systemError));
  return result;
}

Status LoggingAppendFile::Truncate(qint64 length) {
  Status result = inner_.Truncate(length);
  log.push_back("truncate " + std::to_string(length) + " " + std::to_string(Code(result)));
  return result;
}

Status LoggingAppendFile::Sync() {
  Status result = inner_.Sync();
  log.push_back("sync " + std::to_string(Code(result)));
  return result;
}

void LoggingAppendFile::Close() {
  inner_.Close();
  log.push_back("close");
}

}  // namespace talbrix::testing
