#pragma once

#include <QIODevice>
#include <QStringDecoder>

#include <cstdio>
#include <functional>
#include <memory>

// Output that reaches a console is handed to it as text (UTF-16 on Windows),
// so accented messages read right whatever the console's code page; output
// redirected to a file or a pipe keeps its bytes.

// The text a console is given for bytes written to it.
enum class ConsoleBytes {
    Utf8,    // messages: QTextStream's UTF-8
    Profile, // export's profile: windows-1252, or UTF-8 when asked for
};

// Writes to a console: decodes what it is given and hands the text to show,
// which returns false when the console took less than all of it.
class ConsoleDevice : public QIODevice
{
public:
    using Show = std::function<bool(const QString &)>;
    ConsoleDevice(ConsoleBytes kind, Show show);

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override;

private:
    ConsoleBytes m_kind;
    Show m_show;
    QStringDecoder m_utf8{QStringDecoder::Utf8};
};

// The device for stream: a ConsoleDevice when stream is a console (Windows
// only), else the stream's own bytes, unbuffered and untranslated. Null when
// neither can be opened.
std::unique_ptr<QIODevice> OpenOutput(FILE *stream, ConsoleBytes kind);
