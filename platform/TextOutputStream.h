#pragma once

#include <QFile>
#include <QString>

// A text file written line by line. Writing to a closed stream (or one whose
// file could not be opened) does nothing: a lost log file never stops the
// program. Lines end in "\n" and are written as UTF-8.
class TextOutputStream {
  public:
    enum class Mode { Append, Truncate };

    // Opens path; IsOpen() tells whether that worked.
    TextOutputStream(const QString &path, Mode mode);

    bool IsOpen() const { return file_.isOpen(); }
    QString Path() const { return file_.fileName(); }

    void WriteLine(const QString &line);
    void Flush();
    void Close();

  private:
    QFile file_;
};
