#pragma once
// The error log: a text file the program appends one line per captured error to, never
// truncated. The line is
//   time " : " active window name " : " " : " error class " : " message
// (an empty field between the window name and the class). Line breaks inside a field become
// blanks, so every error stays one line. GUI thread only.
#include <QDateTime>
#include <QString>

namespace trelvanto::content {

// The program's path with its extension replaced by ".log" ("trelvanto" -> "trelvanto.log",
// "Trelvanto.exe" -> "Trelvanto.log").
QString logFilePathFor(const QString& executablePath);

// The time as the system formats it: short date, long time.
QString logTime(const QDateTime& time);

// One line, without its line end.
QString logLine(const QString& time, const QString& windowName, const QString& errorClass,
                const QString& message);

class ErrorLog {
public:
    explicit ErrorLog(QString filePath) : filePath_(std::move(filePath)) {}
    const QString& filePath() const { return filePath_; }
    // Appends the line and a line end (creates the file when missing). False when the file
    // cannot be written; the caller goes on (a log must never stop the program).
    bool append(const QString& line) const;

private:
    QString filePath_;
};

} // namespace trelvanto::content
