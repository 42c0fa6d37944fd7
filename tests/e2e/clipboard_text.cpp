// Prints the text on the X clipboard of $DISPLAY as UTF-8, as a text editor would paste it (line
// ends as they are on the clipboard). Exits with 1 when the clipboard holds no text, so an
// end-to-end script can wait for it.
// Usage: clipboard_text
#include <QClipboard>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString text = clipboard ? clipboard->text(QClipboard::Clipboard) : QString();
    if (text.isEmpty()) return 1;
    const QByteArray utf8 = text.toUtf8();
    std::fwrite(utf8.constData(), 1, static_cast<size_t>(utf8.size()), stdout);
    return 0;
}
