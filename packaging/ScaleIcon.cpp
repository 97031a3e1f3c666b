// Enlarges the application icon for the desktop's larger icon sizes: scale_icon <in.png> <out.png> <size>.
// Nearest-neighbour keeps the icon's few flat colours, so no blended edge colours appear.
#include <QImage>
#include <QString>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: scale_icon <in.png> <out.png> <size>\n");
        return 2;
    }
    const QImage icon(QString::fromLocal8Bit(argv[1]));
    const int size = QString::fromLocal8Bit(argv[3]).toInt();
    if (icon.isNull() || size <= 0) {
        std::fprintf(stderr, "scale_icon: cannot read %s or size %s\n", argv[1], argv[3]);
        return 1;
    }
    const QImage scaled = icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (!scaled.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "scale_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
