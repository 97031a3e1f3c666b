#include "ui/Resources.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFont>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

namespace {

// Read by the built-in PNG reader alone: left to detect the format, even a named one, the reader
// would load every image plugin to ask it first.
QImage ReadPng(const QString& name) {
    QImageReader reader(QStringLiteral(":/pictures/") + name, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// Waits for the window's first paint, then sets the icon once the event loop has flushed it.
class TIconAfterFirstPaint : public QObject {
public:
    explicit TIconAfterFirstPaint(QWidget& window)
        : QObject(&window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                QApplication::setWindowIcon(
                    QIcon(QPixmap::fromImage(ReadPng(QStringLiteral("AppIcon.png")))));
                deleteLater();
            });
        }
        return false;
    }
};

} // namespace

void SubstituteFonts() {
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue"));
}

QImage LoadPicture(const QString& name) {
    // The PNG reader gives 24-bit pictures in this format already; nothing is converted then.
    return ReadPng(name).convertToFormat(QImage::Format_RGB32);
}

TPictureSource BuiltInPicture(const QString& name) {
    return TPictureSource([name](int factor) {
        if (factor == 1)
            return LoadPicture(name + QStringLiteral(".png"));
        const QString finer = QStringLiteral("%1@%2x.png").arg(name).arg(factor);
        if (!QFile::exists(QStringLiteral(":/pictures/") + finer))
            return QImage();
        // The reader counts a picture named @2x in halves; the game counts device pixels.
        QImage picture = LoadPicture(finer);
        picture.setDevicePixelRatio(1);
        return picture;
    });
}

void SetWindowIconAfterFirstPaint(QWidget& window) {
    window.installEventFilter(new TIconAfterFirstPaint(window));
}
