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

#include "talbrix/record/system_error_text.h"

namespace talbrix {
namespace {

class SystemAppendFile final : public AppendFile {
 public:
  SystemAppendFile() = default;
  SystemAppendFile(const SystemAppendFile&) = delete;
  SystemAppendFile& operator=(const SystemAppendFile&) = delete;
  ~SystemAppendFile() override { Close(); }

  Status Open(const QString& path) override {
    Close();
    path_ = path;
    const QByteArray name = QFile::encodeName(path);
    // O_NONBLOCK keeps a FIFO without a reader from hanging the window; it
    // has no effect on a regular file.
    constexpr int kFlags = O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK;
    do {
      fd_ = ::open(name.constData(), kFlags, 0666);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) return Failure(errno);
    return {};
  }

  Result<qint64> Length() override {
    struct stat info {};
    if (::fstat(fd_, &info) != 0) return Failure(errno);
    return static_cast<qint64>(info.st_size);
  }

  Result<qint64> Write(QByteArrayView data) override {
    ssize_t written = 0;
    do {
      written = ::write(fd_, data.data(), static_cast<size_t>(data.size()));
    } while (written < 0 && errno == EINTR);
    if (written < 0) return Failure(errno);
    return static_cast<qint64>(written);
  }

  Status Truncate(qint64 length) override {
    int result = 0;
    do {
      result = ::ftruncate(fd_, static_cast<off_t>(length));
    } while (result != 0 && errno == EINTR);
    if (result != 0) return Failure(errno);
    return {};
  }

  Status Sync() override {
    if (::fsync(fd_) == 0) return {};
    // Devices and some file systems cannot sync; that is no failure.
    if (errno == EINVAL || errno == EROFS || errno == ENOTSUP) return {};
    return Failure(errno);
  }

  void Close() override {
    if (fd_ < 0) return;
    // The descriptor is released even when close reports an error, and the
    // bytes were synced before, so there is nothing left to act on.
    ::close(fd_);
    fd_ = -1;
  }

 private:
  [[nodiscard]] Error Failure(int code) const {
    Error error;
    error.input = path_.toStdString();
    error.what = SystemErrorText(code).toStdString();
    error.systemError = code;
    return error;
  }

  QString path_;
  int fd_ = -1;
};

}  // namespace

std::unique_ptr<AppendFile> MakeSystemAppendFile() { return std::make_unique<SystemAppendFile>(); }

}  // namespace talbrix
