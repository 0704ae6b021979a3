#include "toolkit/Files.h"

#include <QSaveFile>
#include <cerrno>
#include <cstring>

#include "runtime/Failure.h"

namespace toolkit {

void SaveFile(const std::string& path, std::string_view contents) {
  QSaveFile file(QString::fromStdString(path));
  errno = 0;
  bool written = file.open(QIODevice::WriteOnly);
  int error = errno;
  if (written) {
    written = file.write(contents.data(), static_cast<qint64>(contents.size())) == static_cast<qint64>(contents.size());
    if (!written) error = errno;
  }
  if (written) {
    written = file.commit();
    if (!written) error = errno;
  } else {
    file.cancelWriting();
  }
  if (written) return;
  // The reason in the English of the messages, whatever the locale.
  const char* reason = error != 0 ? strerrordesc_np(error) : nullptr;
  const std::string because = reason ? reason : file.errorString().toStdString();
  std::string message = "Cannot create file \"" + path + "\". " + because;
  throw rt::Failure(std::move(message), std::strlen("Cannot create file \""), path.size());
}

}  // namespace toolkit
