#pragma once

#include <QByteArray>
#include <QString>

// The sound module's file, opened (never blocking, whatever the file is) and kept open from the moment the
// object is made, so that the module can still be loaded through the open file after its folder was
// renamed or removed.
class ModuleFile {
public:
    explicit ModuleFile(QString path);
    ~ModuleFile();
    ModuleFile(const ModuleFile &) = delete;
    ModuleFile &operator=(const ModuleFile &) = delete;

    // The path the file was opened by, for messages.
    const QString &path() const { return filePath; }

    // Why the file cannot be handed to the dynamic loader without harm, or an empty string when it can. It
    // must be a regular file: the loader would wait for ever on a FIFO in its place. It must be a shared
    // object built for this program's processor, which the loader would only call missing. And it must be
    // whole: the loader maps a truncated file all the same, and the first touch of its missing pages kills
    // the program with SIGBUS, so every segment and the section headers, which lie at the end, must lie
    // within the file.
    QString problem() const;

    // A name under which the dynamic loader finds the open file itself, wherever it has gone since.
    QByteArray loaderName() const;

private:
    QString filePath;
    int fd;
    int openError;
};
