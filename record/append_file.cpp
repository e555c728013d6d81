#include "talbrix/record/append_file.h"

#include <QFile>
#include <QtGlobal>

#if !defined(Q_OS_UNIX)
#error "The record file's system layer is written for POSIX systems."
#endif

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace talbrix {
namespace {

class SystemAppendFile final : public AppendFile {
 public:
  SystemAppendFile() = default;
  SystemAppendFile(const SystemAppendFile&) = delete;
  SystemAppendFile& operator=(const SystemAppendFile&) = delete;
  ~SystemAppendFile() override { Close(); }

  int Open(const QString& path) override {
    Close();
    const QByteArray name = QFile::encodeName(path);
    // O_NONBLOCK keeps a FIFO without a reader from hanging the window; it
    // has no effect on a regular file.
    constexpr int kFlags = O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK;
    do {
      fd_ = ::open(name.constData(), kFlags, 0666);
    } while (fd_ < 0 && errno == EINTR);
    return fd_ < 0 ? errno : 0;
  }

  int Length(qint64& length) override {
    struct stat info {};
    if (::fstat(fd_, &info) != 0) return errno;
    length = static_cast<qint64>(info.st_size);
    return 0;
  }

  qint64 Write(QByteArrayView data, int& error) override {
    ssize_t written = 0;
    do {
      written = ::write(fd_, data.data(), static_cast<size_t>(data.size()));
    } while (written < 0 && errno == EINTR);
    if (written < 0) {
      error = errno;
      return -1;
    }
    return static_cast<qint64>(written);
  }

  int Truncate(qint64 length) override {
    int result = 0;
    do {
      result = ::ftruncate(fd_, static_cast<off_t>(length));
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
  }

  int Sync() override {
    if (::fsync(fd_) == 0) return 0;
    // Devices and some file systems cannot sync; that is no failure.
    if (errno == EINVAL || errno == EROFS || errno == ENOTSUP) return 0;
    return errno;
  }

  void Close() override {
    if (fd_ < 0) return;
    // The descriptor is released even when close reports an error, and the
    // bytes were synced before, so there is nothing left to act on.
    ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

}  // namespace

std::unique_ptr<AppendFile> MakeSystemAppendFile() { return std::make_unique<SystemAppendFile>(); }

AppendOutcome AppendBytes(AppendFile& file, QByteArrayView bytes) {
  AppendOutcome outcome;
  qint64 earlierLength = 0;
  if (const int error = file.Length(earlierLength); error != 0) {
    outcome.stage = AppendOutcome::Stage::Length;
    outcome.error = error;
    return outcome;
  }

  qint64 done = 0;
  bool reachedFile = false;  // some write put bytes into the file
  int error = 0;
  while (done < bytes.size() && error == 0) {
    const qint64 written = file.Write(bytes.sliced(done), error);
    if (written > 0) reachedFile = true;
    if (written <= 0 || written > bytes.size() - done) {
      // No progress without a reason, or a count that cannot be: a device error.
      if (error == 0) error = EIO;
    } else {
      done += written;
    }
  }
  if (error == 0) error = file.Sync();
  if (error == 0) return outcome;

  outcome.stage = AppendOutcome::Stage::Write;
  outcome.error = error;
  if (reachedFile) {
    outcome.restoreError = file.Truncate(earlierLength);
    if (outcome.restoreError == 0) {
      // Best effort: the cut is already visible to every reader.
      static_cast<void>(file.Sync());
    }
    outcome.restored = outcome.restoreError == 0;
  }
  return outcome;
}

}  // namespace talbrix
