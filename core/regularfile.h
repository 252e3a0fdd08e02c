// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Reading a file the user names, safely: only a regular file (a symbolic link to
// one too) is opened, so a named pipe, a device, a socket or a folder put where a
// table or a label belongs never blocks the program or feeds it endless bytes.
// The check is made on the opened file itself, so nothing can be swapped in
// between.
namespace qm {

// Reads at most `maxBytes` + 1 bytes of `path` into *content (one more than the
// limit, so a caller can tell a file over it). Returns why not, empty on
// success: "is a folder", "is a named pipe (FIFO), not a regular file", "is a
// dangling symbolic link", "is a symbolic link loop", "cannot be read
// (Permission denied)", "does not exist", ...
QString readRegularFile(const QString &path, qint64 maxBytes, QByteArray *content);

// Opens `path` for reading if it is a regular file: a file descriptor (the
// caller closes it, or hands it to QFile::open with AutoCloseHandle), or -1
// with *why set.
int openRegularFile(const QString &path, QString *why);

// Why `path` is not a regular file that can be read, without reading it (a file
// is opened, never read; a special file is not opened at all). Empty when it is.
QString notRegularFile(const QString &path);

} // namespace qm
