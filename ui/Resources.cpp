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

#include <utility>
#include <vector>

namespace {

// Read by the built-in PNG reader alone: left to detect the format, even a named one, the reader
// would load every image plugin to ask it first.
QImage ReadPng(const QString& name) {
    QImageReader reader(QStringLiteral(":/pictures/") + name, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// The backgrounds come packed with zstd in a resource file of their own (see
// tools/pack_fine_pictures.sh): they unpack about as fast as memory is copied, where the PNG reader
// took most of the start-up on a screen of two or three device pixels per point, and a sixth of it
// at one.
bool FinePicturesRegistered() {
    static const bool registered =
        QResource::registerResource(QResource(QStringLiteral(":/pictures/FinePictures.rcc")).data());
    return registered;
}

// A background packed as bands of rows, "Background@2x.000.rgb32" and on (see
// tools/MakePictures.cpp); the bands stay where the resource keeps them until they are shown.
TPictureRows ReadPacked(const QString& name, int factor) {
    if (!FinePicturesRegistered())
        return TPictureRows();
    std::vector<TPackedBand> bands;
    for (int band = 0;; ++band) {
        const QResource resource(QStringLiteral(":/fine/%1@%2x.%3.rgb32")
                                     .arg(name)
                                     .arg(factor)
                                     .arg(band, 3, 10, QLatin1Char('0')));
        if (!resource.isValid())
            break;
        if (resource.compressionAlgorithm() == QResource::ZlibCompression) {
            qWarning("the built-in picture %s is packed in a way the game does not read", qPrintable(name));
            return TPictureRows();
        }
        bands.push_back({resource.data(), resource.size(),
                         resource.compressionAlgorithm() == QResource::ZstdCompression});
    }
    return bands.empty() ? TPictureRows() : TPictureRows(std::move(bands));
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
    const auto packed = [name](int factor) {
        return ReadPacked(name, factor);
    };
    return TPictureSource(
        [name, packed](int factor) {
            if (TPictureRows rows = packed(factor); !rows.IsNull())
                return rows.Image();
            if (factor == 1)
                return LoadPicture(name + QStringLiteral(".png"));
            const QString finer = QStringLiteral("%1@%2x.png").arg(name).arg(factor);
            if (!QFile::exists(QStringLiteral(":/pictures/") + finer))
                return QImage();
            // The reader counts a picture named @2x in halves; the game counts device pixels.
            QImage picture = LoadPicture(finer);
            picture.setDevicePixelRatio(1);
            return picture;
        },
        packed);
}

void SetWindowIconAfterFirstPaint(QWidget& window) {
    window.installEventFilter(new TIconAfterFirstPaint(window));
}
