#pragma once

#include <QString>

// A text file written line by line, straight to the file, each line whole or
// not at all: a write that fails half-way is cut back, so that a full disk
// never leaves half a line for the next one to be glued to. Writing to a
// closed stream (or one whose file could not be opened) does nothing: a lost
// log file never stops the program. Lines end in "\n" and are written as
// UTF-8.
class TextOutputStream {
  public:
    enum class Mode { Append, Truncate };

    // Opens path; IsOpen() tells whether that worked. When an appended-to file
    // does not end with a line end (a row cut by a crash), the first line
    // written starts with one.
    TextOutputStream(const QString &path, Mode mode);
    ~TextOutputStream();
    TextOutputStream(const TextOutputStream &) = delete;
    TextOutputStream &operator=(const TextOutputStream &) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // Whether what was opened is a regular file, not a FIFO or a device.
    bool IsRegularFile() const { return IsOpen() && regularFile_; }
    QString Path() const { return path_; }

    // 0 when the line went in whole, or the stream is closed and dropped it;
    // otherwise the errno of the failed write, with nothing of the line left
    // in the file.
    int WriteLine(const QString &line);
    void Flush();
    void Close();

  private:
    int AppendWhole(const QByteArray &bytes);

    QString path_;
    int fd_ = -1;
    bool regularFile_ = false;
    bool lineEndOwed_ = false;
};
