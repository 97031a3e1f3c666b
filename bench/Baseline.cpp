// The toolkit's own floor for the game's start-up, memory and idle costs: a bare Qt window of the
// main window's size and frame that shows the same 24-bit picture, nine labels and four picture
// buttons, and does nothing else.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include <array>

namespace {

// Paints the picture unscaled at the window's top-left corner. It keeps its own QImage, so the
// caller's may be a temporary.
class TPictureView : public QWidget {
public:
    TPictureView(QWidget* parent, const QImage& picture)
        : QWidget(parent)
        , picture(picture) {
        // Qt then skips clearing the background before a paint, which holds only while paintEvent
        // covers every pixel; the geometry set next matches the picture's size for that reason.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(QRect(QPoint(0, 0), picture.size()));
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        // The same rectangle serves as target and source, so only the damaged part is copied,
        // without scaling.
        painter.drawImage(event->rect(), picture, event->rect());
    }

private:
    QImage picture;
};

// Status picks the label's whole look: text, font and colours.
struct TLabelPlace {
    QPoint TopLeft;
    bool Status;
};

struct TButtonPlace {
    QRect Geometry;
    const char* Picture;
};

// The size is in pixels, not points, so it does not follow the screen's resolution setting.
QFont Font(int pixelSize, bool bold) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // CustomizeWindowHint turns off the default title bar buttons, leaving just the title and the
    // close button asked for here.
    QWidget window(nullptr,
                   Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    window.setWindowTitle(QStringLiteral("Tidewar Baseline"));
    window.setFixedSize(1020, 767);
    window.move(240, 70);

    // The window owns the view, as it does the labels and buttons below, and deletes them. The
    // view is made first because later siblings are stacked above it; made last, it would cover
    // them.
    new TPictureView(
        &window, QImage(QStringLiteral(":/pictures/Background.png")).convertToFormat(QImage::Format_RGB888));

    // One plain label, then eight status labels in two columns, at x 256 and 560, with rows 24
    // pixels apart from 560 to 632.
    const std::array<TLabelPlace, 9> labelPlaces{{{{496, 536}, false},
                                                  {{256, 632}, true},
                                                  {{560, 560}, true},
                                                  {{560, 584}, true},
                                                  {{256, 608}, true},
                                                  {{256, 560}, true},
                                                  {{256, 584}, true},
                                                  {{560, 632}, true},
                                                  {{560, 608}, true}}};
    for (const TLabelPlace& place : labelPlaces) {
        auto* label =
            new QLabel(place.Status ? QStringLiteral("================") : QStringLiteral("Label1"), &window);
        label->setFont(place.Status ? Font(12, true) : Font(11, false));
        // A label does not fill its background by itself; without this the Window colour set below
        // would not show and the picture would be seen through it.
        label->setAutoFillBackground(true);
        QPalette colours = label->palette();
        colours.setColor(QPalette::Window, place.Status ? Qt::black : colours.color(QPalette::Button));
        colours.setColor(QPalette::WindowText, place.Status ? Qt::yellow : Qt::black);
        label->setPalette(colours);
        label->move(place.TopLeft);
        // Comes after the font is set, since the size is worked out from the text in that font.
        label->adjustSize();
    }

    // Each button is 165 by 46 pixels; the first ends at 259 + 165 = 424, 20 short of the next at
    // 444.
    const std::array<TButtonPlace, 4> buttonPlaces{{{{259, 708, 165, 46}, "FleetButton.png"},
                                                    {{444, 709, 165, 46}, "FightButton.png"},
                                                    {{630, 709, 165, 46}, "RestartButton.png"},
                                                    {{814, 709, 165, 46}, "ExitButton.png"}}};
    for (const TButtonPlace& place : buttonPlaces) {
        const QPixmap picture(QStringLiteral(":/pictures/") + QLatin1String(place.Picture));
        auto* button = new QPushButton(&window);
        button->setGeometry(place.Geometry);
        button->setIcon(picture);
        // Without this the icon would be shrunk to the style's default icon size.
        button->setIconSize(picture.size());
    }

    window.show();
    return application.exec();
}
