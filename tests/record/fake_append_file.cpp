#include "fake_append_file.h"

#include <algorithm>

namespace talbrix::testing {

int FakeAppendFile::Open(const QString& path) {
  ++openCalls;
  openedPath = path;
  if (openError != 0) return openError;
  isOpen = true;
  return 0;
}

int FakeAppendFile::Length(qint64& length) {
  if (lengthError != 0) return lengthError;
  length = contents.size();
  return 0;
}

qint64 FakeAppendFile::Write(QByteArrayView data, int& error) {
  ++writeCalls;
  if (failAfterBytes >= 0 && written_ >= failAfterBytes) {
    if (writeError == 0) return 0;
    error = writeError;
    return -1;
  }
  qint64 take = data.size();
  if (bytesPerWrite >= 0) take = std::min(take, bytesPerWrite);
  if (failAfterBytes >= 0) take = std::min(take, failAfterBytes - written_);
  contents.append(data.first(take));
  written_ += take;
  return take;
}

int FakeAppendFile::Truncate(qint64 length) {
  truncatedTo.push_back(length);
  if (truncateError != 0) return truncateError;
  contents.truncate(length);
  return 0;
}

int FakeAppendFile::Sync() { return syncError; }

void FakeAppendFile::Close() {
  ++closeCalls;
  isOpen = false;
}

int LoggingAppendFile::Open(const QString& path) {
  const int result = inner_.Open(path);
  log.push_back("open " + std::to_string(result));
  return result;
}

int LoggingAppendFile::Length(qint64& length) {
  const int result = inner_.Length(length);
  log.push_back("length " + std::to_string(result == 0 ? length : -result));
  return result;
}

qint64 LoggingAppendFile::Write(QByteArrayView data, int& error) {
  const qint64 result = inner_.Write(data, error);
  log.push_back("write " + std::to_string(result) +
                (result < 0 ? " " + std::to_string(error) : std::string()));
  return result;
}

int LoggingAppendFile::Truncate(qint64 length) {
  const int result = inner_.Truncate(length);
  log.push_back("truncate " + std::to_string(length) + " " + std::to_string(result));
  return result;
}

int LoggingAppendFile::Sync() {
  const int result = inner_.Sync();
  log.push_back("sync " + std::to_string(result));
  return result;
}

void LoggingAppendFile::Close() {
  inner_.Close();
  log.push_back("close");
}

}  // namespace talbrix::testing
