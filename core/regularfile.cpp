// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/regularfile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qm {

namespace {

// Opens and reads files by path, turning away what is not a regular file. The three public
// functions share openRegular(), which yields either a descriptor or a reason in words;
// readRegularFile() then reads from that descriptor up to its limit, while notRegularFile() just
// closes it. The reasons are phrases without the path, so a caller can put the file's name in
// front.
QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("is a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("is a named pipe (FIFO), not a regular file");
    if (S_ISSOCK(mode))
        return QStringLiteral("is a socket, not a regular file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("is a device, not a regular file");
    return QStringLiteral("is not a regular file");
}

// Why open() failed, in the words of the notes.
QString openFailure(const QByteArray &name, int error)
{
    struct stat link;
    // open() follows links, so it reports ENOENT both for a missing name and for a link whose
    // target is missing; lstat() looks at the link itself and tells the two apart.
    if (error == ENOENT && ::lstat(name.constData(), &link) == 0 && S_ISLNK(link.st_mode))
        return QStringLiteral("is a dangling symbolic link");
    if (error == ELOOP)
        return QStringLiteral("is a symbolic link loop");
    if (error == ENOENT)
        return QStringLiteral("does not exist");
    return QStringLiteral("cannot be read (%1)").arg(QString::fromLocal8Bit(std::strerror(error)));
}

// Opens `path` for reading without blocking on a pipe and checks it is a
// regular file; -1 with *why set otherwise.
int openRegular(const QString &path, QString *why)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status;
    // A special file is not even opened: opening a device may have effects.
    if (::stat(name.constData(), &status) == 0 && !S_ISREG(status.st_mode)) {
        *why = kindOf(status.st_mode);
        return -1;
    }
    // The path may have changed since stat(): O_NONBLOCK keeps a pipe without a writer from
    // blocking the open, and O_NOCTTY keeps a terminal from becoming the controlling one.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        *why = openFailure(name, errno);
        return -1;
    }
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        *why = kindOf(status.st_mode);
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

int openRegularFile(const QString &path, QString *why)
{
    return openRegular(path, why);
}

QString readRegularFile(const QString &path, qint64 maxBytes, QByteArray *content)
{
    // Emptied first, so a failed open or read leaves no earlier bytes with the caller.
    content->clear();
    QString why;
    const int fd = openRegular(path, &why);
    if (fd < 0)
        return why;
    QByteArray bytes;
    char chunk[65536];
    for (;;) {
        // Never asks for more than the limit plus one byte: with maxBytes 100000, a full first
        // read of 65536 leaves 34465 to ask for, and the loop ends at 100001 bytes.
        const qint64 wanted = std::min<qint64>(qint64(sizeof chunk), maxBytes + 1 - bytes.size());
        if (wanted <= 0)
            break;
        const ssize_t got = ::read(fd, chunk, size_t(wanted));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            why = QStringLiteral("cannot be read (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
            ::close(fd);
            return why;
        }
        if (got == 0)
            break;
        bytes.append(chunk, int(got));
    }
    ::close(fd);
    *content = bytes;
    return QString();
}

QString notRegularFile(const QString &path)
{
    QString why;
    const int fd = openRegular(path, &why);
    if (fd >= 0)
        ::close(fd);
    return why;
}

} // namespace qm
