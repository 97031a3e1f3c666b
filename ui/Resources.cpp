#include "ui/Resources.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFont>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QResource>
#include <QTimer>
#include <QWidget>
#include <QtEndian>

namespace {

// Read by the built-in PNG reader alone: left to detect the format, even a named one, the reader
// would load every image plugin to ask it first.
QImage ReadPng(const QString& name) {
    QImageReader reader(QStringLiteral(":/pictures/") + name, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// The finer backgrounds come packed with zstd in a resource file of their own (see
// tools/pack_fine_pictures.sh): they unpack about as fast as memory is copied, where the PNG reader
// took most of the start-up on a screen of two or three device pixels per point.
bool FinePicturesRegistered() {
    static const bool registered =
        QResource::registerResource(QResource(QStringLiteral(":/pictures/FinePictures.rcc")).data());
    return registered;
}

void FreeBytes(void* bytes) {
    delete static_cast<QByteArray*>(bytes);
}

// A picture packed as its width, its height and its pixels, each a little-endian 32-bit number; the
// image keeps the unpacked bytes rather than a copy of them.
QImage ReadPacked(const QString& name) {
    if (!FinePicturesRegistered())
        return QImage();
    const QResource resource(QStringLiteral(":/fine/") + name);
    if (!resource.isValid())
        return QImage();
    auto* bytes = new QByteArray(resource.uncompressedData());
    constexpr qsizetype HeaderSize = 8;
    quint32 size[2] = {0, 0};
    if (bytes->size() >= HeaderSize)
        qFromLittleEndian<quint32>(bytes->constData(), 2, size);
    const qsizetype pixels = qsizetype(size[0]) * size[1];
    if (size[0] == 0 || size[0] > 1 << 16 || size[1] > 1 << 16 || bytes->size() != HeaderSize + 4 * pixels) {
        qWarning("the built-in picture %s is damaged", qPrintable(name));
        delete bytes;
        return QImage();
    }
    uchar* data = reinterpret_cast<uchar*>(bytes->data()) + HeaderSize;
    qFromLittleEndian<quint32>(data, pixels, data);
    return QImage(data, int(size[0]), int(size[1]), int(size[0]) * 4, QImage::Format_RGB32, FreeBytes, bytes);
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
        if (QImage packed = ReadPacked(QStringLiteral("%1@%2x.rgb32").arg(name).arg(factor));
            !packed.isNull())
            return packed;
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
