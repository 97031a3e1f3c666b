/*
 * Paints the 1024 x 768 window picture in layers, at a whole number of device pixels to a design
 * pixel. DrawBackground makes one picture and passes it to the painters in turn; later ones cover
 * what earlier ones left, so the order of the calls matters. Flat and brushed surfaces go through
 * ShadePixels, whose lambdas mostly ask a TBox how deep a pixel lies and on which side, and pick a
 * shade from that. Bolts, lamps, emblems and words are laid over them with QPainter.
 * DrawFleetPlate repeats just the button strip and one plate and cuts a part out.
 */
#include "Background.h"

#include "Drawing.h"
#include "Emblems.h"
#include "Panel.h"

#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr QRgb Black = qRgb(0, 0, 0);
constexpr QRgb White = qRgb(255, 255, 255);

constexpr QRgb Backdrop = qRgb(3, 14, 24);
constexpr QRgb FrameSteel = qRgb(58, 63, 76);
constexpr QRgb FrameHighlight = qRgb(150, 158, 174);
constexpr QRgb BoardCyan = qRgb(39, 158, 230);
constexpr QRgb BoardBlue = qRgb(2, 67, 126);
constexpr QRgb WellNavy = qRgb(5, 29, 57);
constexpr QRgb DividerBlue = qRgb(127, 196, 240);
constexpr QRgb PanelNavy = qRgb(7, 30, 57);
constexpr QRgb StripSteel = qRgb(60, 85, 110);
constexpr QRgb PlateBlue = qRgb(5, 83, 142);
constexpr QRgb PlateRim = qRgb(125, 196, 240);
const QColor WordYellow(255, 233, 0);
const QColor WordShadow(0, 14, 30);

constexpr int Width = 1024;
constexpr int Height = 768;
// Rows 683 to 695 hold the steel bar, rows 696 to 767 the button strip; the side frames stop at
// row 682.
constexpr int StripTop = 683;
constexpr int ButtonStripTop = 696;

// The edges of a box are inclusive, so this one is 977 - 41 + 1 = 937 pixels wide. The fifth
// number is the length of the corner cuts.
constexpr TBox BoardOuter{41, 42, 977, 528, 16};
constexpr int BoardBand = 15;
// A well holds eight cells and one closing line: 493 - 69 + 1 = 425 = 8 * 53 + 1. Changing
// CellSize means changing these edges too.
constexpr std::array Wells{TBox{69, 74, 493, 498}, TBox{528, 74, 952, 498}};
constexpr int CellSize = 53;
// It stands left of the middle between the wells, which leaves columns 515 to 527 free for the row
// numbers of the right well.
constexpr TBox Divider{501, 42, 514, 528};

constexpr int PanelTop = 538;
constexpr int PanelBottom = 669;
constexpr int PanelTab = 3;
constexpr int OpeningTop = 551;
constexpr int OpeningBottom = 654;
// Only the columns differ between the lower panels; their rows come from the shared constants
// above. All edges are inclusive.
struct TLowerPanel {
    int left;
    int right;
    int openingLeft;
    int openingRight;
};
constexpr std::array LowerPanels{TLowerPanel{47, 224, 57, 214}, TLowerPanel{227, 498, 238, 488},
                                 TLowerPanel{523, 794, 533, 783}, TLowerPanel{797, 975, 807, 964}};

constexpr TBox TitlePlate{21, 708, 247, 757, 5};
struct TButtonPlate {
    TBox box;
    const char* word;
};
constexpr std::array ButtonPlates{
    TButtonPlate{{258, 708, 425, 755, 5}, "FLEET"}, TButtonPlate{{443, 708, 610, 755, 5}, "FIGHT"},
    TButtonPlate{{629, 708, 796, 755, 5}, "RESTART"}, TButtonPlate{{814, 708, 981, 755, 5}, "EXIT"}};

QPointF Centre(const TBox& box) {
    return {(box.left + box.right + 1) / 2.0, (box.top + box.bottom + 1) / 2.0};
}

// A new picture has undefined pixels, and the gaps between frame, board and panels get no other
// paint, so this must run first and fill everything.
void DrawBackdrop(QImage& image) {
    image.fill(Backdrop);
}

bool InSteelFrame(int x, int y) {
    return y <= 12 || x <= 23 || x >= 1000;
}

// The top bar is brushed along its length, the sides downwards. Along the inner edge runs a highlight
// and, inside it, a black line; both turn the two top corners.
QRgb SteelFramePixel(TSpot spot) {
    const int x = spot.DesignX();
    const int y = spot.DesignY();
    // The highlight is tested before the black line, so at the left corner (22, 12) is highlight
    // and (23, 12) is black. The column limits keep both lines from running on through the sides
    // to the picture's edge.
    if ((y == 11 && x >= 22 && x <= 1001) || (y >= 11 && (x == 22 || x == 1001)))
        return FrameHighlight;
    if ((y == 12 && x >= 23 && x <= 1000) || (y >= 12 && (x == 23 || x == 1000)))
        return Black;
    if (y <= 12)
        return Brushed(y == 0 ? Brighten(FrameSteel, -16) : FrameSteel, spot.x, spot.y, spot.scale, 11);
    // Swapping x and y makes the streaks run down the sides instead of across them.
    return Brushed(x == 0 ? Brighten(FrameSteel, -16) : FrameSteel, spot.y, spot.x, spot.scale, 12);
}

void DrawSteelFrame(QImage& image) {
    ShadePixels(image, QRect(0, 0, Width, StripTop), [](TSpot spot, QRgb& pixel) {
        if (InSteelFrame(spot.DesignX(), spot.DesignY()))
            pixel = SteelFramePixel(spot);
    });
}

// Expects a painter with antialiasing already on, and leaves its pen and brush changed. The shadow
// falls to the lower right and the bright spot of the dome sits to the upper left, in line with
// the light on the bevelled edges.
void DrawBolt(QPainter& painter, QPointF centre, qreal radius) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 120));
    painter.drawEllipse(centre + QPointF(0.8, 1.2), radius, radius);

    QRadialGradient dome(centre - QPointF(radius, radius) * 0.35, radius * 1.4);
    dome.setColorAt(0.0, QColor(236, 240, 246));
    dome.setColorAt(0.45, QColor(138, 146, 160));
    dome.setColorAt(1.0, QColor(44, 48, 58));
    painter.setPen(QPen(QColor(16, 18, 24), 0.8));
    painter.setBrush(dome);
    painter.drawEllipse(centre, radius, radius);

    QPolygonF socket;
    for (int i = 0; i < 6; ++i) {
        // Six corners 60 degrees apart, starting at 30, so one corner points straight up and one
        // straight down.
        const qreal angle = i * std::numbers::pi / 3 + std::numbers::pi / 6;
        socket << centre + QPointF(std::cos(angle), std::sin(angle)) * radius * 0.45;
    }
    painter.setPen(QPen(QColor(170, 178, 190), 0.6));
    painter.setBrush(QColor(28, 31, 38));
    painter.drawPolygon(socket);
}

void DrawFrameBolts(QImage& image) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The steel left of the highlight is columns 0 to 21, with its middle at 11; the steel above
    // it is rows 0 to 10, with its middle at 5.5.
    DrawBolt(painter, {11, 30}, 6.2);
    DrawBolt(painter, {40, 5.5}, 4);
    DrawBolt(painter, {1011, 30}, 6.2);
    DrawBolt(painter, {983, 5.5}, 4);
}

// Shades the band from its outer line at depth 0 to its inner line at depth 14. The lit and shaded
// sides swap between depth 1 and depth 13, which makes the band look raised. Callers must pass
// depths from 0 to BoardBand - 1.
QRgb BoardBandShade(TEdge edge) {
    switch (edge.depth) {
    case 0:
        return Mix(BoardCyan, Black, 0.6);
    case 1:
        return Light(edge.side) > 0 ? Mix(BoardCyan, White, 0.6)
                                    : Mix(BoardCyan, Black, Light(edge.side) < 0 ? 0.2 : 0.0);
    case BoardBand - 2:
        return Light(edge.side) > 0 ? Mix(BoardCyan, Black, 0.25) : Mix(BoardCyan, White, 0.35);
    case BoardBand - 1:
        return Mix(BoardCyan, Black, 0.7);
    // Depth 2 gives 0, depth 7 gives 0.5 and the full 14% of white, depth 12 gives 1 and none
    // again. The clamp matters at finer scales: at scale 2 the first fine depth here is 1.75,
    // which would fall below 0.
    default: {
        // A gentle rounded swell across the band.
        const double across = std::clamp((edge.fineDepth - 2) / (BoardBand - 5), 0.0, 1.0);
        return Mix(BoardCyan, White, 0.14 * std::sin(std::numbers::pi * across));
    }
    }
}

void DrawBoardFrame(QImage& image) {
    ShadePixels(image, BoardOuter.Rect(), [](TSpot spot, QRgb& pixel) {
        const TEdge edge = BoardOuter.EdgeAt(spot);
        // Pixels beyond the cut corners have a negative depth and keep the backdrop.
        if (edge.depth >= 0)
            pixel = edge.depth < BoardBand ? BoardBandShade(edge) : BoardBlue;
    });
}

// Flat wells for the grids, sunk into the board by a shadowed lip.
void DrawWells(QImage& image) {
    for (const TBox& well : Wells) {
        // The area is one pixel larger than the well all round, because the lip lies outside it at
        // depth -1 and must not take space from the grid.
        ShadePixels(image, well.Rect().adjusted(-1, -1, 1, 1), [&well](TSpot spot, QRgb& pixel) {
            const TEdge edge = well.EdgeAt(spot);
            if (edge.depth >= 0)
                pixel = WellNavy;
            else
                pixel = Light(edge.side) > 0 ? qRgb(1, 36, 72) : qRgb(34, 112, 178);
        });
    }
}

// Column letters above the wells and row numbers to their left, centred in the bands there, as the game
// names the cells.
void DrawGridMarks(QImage& image) {
    QPainter painter(&image);
    const QColor mark(108, 176, 228);
    const QColor shadow(1, 36, 72);
    for (const TBox& well : Wells) {
        for (int i = 0; i < 8; ++i) {
            // Middle of cell i from the well's edge: 26.5 for the first, 79.5 for the second. It
            // serves the columns and the rows alike.
            const qreal middle = i * CellSize + CellSize / 2.0;
            // Between the board's band and the well lie rows 57 to 73, whose middle is 65.5 = 74 -
            // 8.5.
            DrawLettering(painter, QString(QChar('A' + i)), 11, 0, {well.left + middle, well.top - 8.5}, mark,
                          shadow, {1, 1});
            // Rows count from the bottom, so i = 0, the top row, gets 8 and the last gets 1.
            DrawLettering(painter, QString::number(8 - i), 11, 0, {well.left - 7.0, well.top + middle}, mark,
                          shadow, {1, 1});
        }
    }
}

// Two outline shades surround a flat core, and the bolts go on afterwards. Sides in neutral light
// would count as shaded here, but an uncut box has none.
void DrawDivider(QImage& image) {
    ShadePixels(image, Divider.Rect(), [](TSpot spot, QRgb& pixel) {
        const TEdge edge = Divider.EdgeAt(spot);
        if (edge.depth == 0)
            pixel = Mix(DividerBlue, Black, 0.6);
        else if (edge.depth == 1)
            pixel = Light(edge.side) > 0 ? Mix(DividerBlue, White, 0.6) : Mix(DividerBlue, Black, 0.25);
        else
            pixel = DividerBlue;
    });
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal middle = (Divider.left + Divider.right + 1) / 2.0;
    for (const qreal y : {49.5, 521.5})
        DrawBolt(painter, {middle, y}, 3.6);
}

void DrawLowerPanels(QImage& image) {
    // The second box starts at row 655, inside the first, and ends at row 669, three rows below
    // the first one's last row, 666.
    for (const TLowerPanel& p : LowerPanels)
        DrawPanel(image, {{p.left, PanelTop, p.right, PanelBottom - PanelTab, 8},
                          {p.left + 30, OpeningBottom + 1, p.left + 90, PanelBottom, PanelTab},
                          {p.openingLeft, OpeningTop, p.openingRight, OpeningBottom, 4},
                          qRgb(116, 190, 238),
                          qRgb(134, 202, 242),
                          PanelNavy,
                          PanelNavy});
}

// Each emblem sits in a faint glow and casts a shadow on the panel behind it.
void DrawEmblem(QImage& image, const TLowerPanel& panel, void (*draw)(QPainter&)) {
    // Leaves out the outermost pixel of the opening on each side, so that glow, shadow and emblem
    // cannot paint over its rim.
    const QRect interior(QPoint(panel.openingLeft + 1, OpeningTop + 1),
                         QPoint(panel.openingRight - 1, OpeningBottom - 1));
    const QPointF centre((panel.openingLeft + panel.openingRight + 1) / 2.0,
                         (OpeningTop + OpeningBottom + 1) / 2.0);

    // The emblem gets a transparent layer of its own, at the scale of the target, because its
    // shadow is made from the layer's alpha.
    QImage layer = NewPicture(interior.size(), Scale(image), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter painter(&layer);
        // Moves the origin to the middle of the opening, so the emblem is drawn around (0, 0). For
        // the first panel this shifts by 136 - 58 = 78 and 603 - 552 = 51, half of the 156 x 102
        // interior.
        painter.translate(centre - interior.topLeft());
        draw(painter);
    }
    QImage shadow = layer;
    {
        QPainter painter(&shadow);
        // SourceIn keeps the layer's coverage and replaces its colours, which turns the copy into
        // a translucent black silhouette with the same soft edges.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        // The rectangle is in device pixels while the painter counts design pixels, so above scale
        // 1 it reaches past the picture and is clipped; the whole layer is still covered.
        painter.fillRect(shadow.rect(), QColor(0, 0, 0, 150));
    }

    QPainter painter(&image);
    painter.setClipRect(interior);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient glow(centre, 62);
    glow.setColorAt(0, QColor(40, 100, 160, 110));
    glow.setColorAt(1, QColor(40, 100, 160, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    // The glow has faded out at 62 pixels from the centre. The interior reaches only 51 up and
    // down, so the clip trims it there.
    painter.drawEllipse(centre, 76, 62);
    painter.drawImage(interior.topLeft() + QPoint(2, 3), shadow);
    painter.drawImage(interior.topLeft(), layer);
}

void DrawStripBar(QImage& image) {
    ShadePixels(image, QRect(0, StripTop, Width, ButtonStripTop - StripTop), [](TSpot spot, QRgb& pixel) {
        if (spot.DesignY() == StripTop)
            pixel = FrameHighlight;
        else if (spot.DesignY() == ButtonStripTop - 1)
            pixel = qRgb(14, 16, 22);
        else
            pixel = Brushed(FrameSteel, spot.x, spot.y, spot.scale, 21);
    });
}

// The housings span y 689.5 to 698.5, across the border at row 696, so both the bar and the button
// strip must be painted before them.
void DrawLamps(QImage& image) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const int left : {15, 966}) {
        const QRectF housing(left + 0.5, 689.5, 42, 9);
        painter.setPen(QPen(QColor(120, 130, 144), 1));
        painter.setBrush(QColor(8, 12, 14));
        painter.drawRoundedRect(housing, 4.5, 4.5);
        for (const int lamp : {-1, 0, 1}) {
            // The housing's middle is left + 21.5 and the lamps are 13 apart: for left = 15 they
            // sit at 23.5, 36.5 and 49.5.
            const QPointF centre(left + 21.5 + lamp * 13, 694);
            QRadialGradient halo(centre, 6.5);
            halo.setColorAt(0, QColor(80, 255, 110, 130));
            halo.setColorAt(1, QColor(80, 255, 110, 0));
            painter.setPen(Qt::NoPen);
            painter.setBrush(halo);
            painter.drawEllipse(centre, 6.5, 4.5);
            QRadialGradient bulb(centre - QPointF(0.9, 0.9), 3.6);
            bulb.setColorAt(0.0, QColor(225, 255, 215));
            bulb.setColorAt(0.5, QColor(70, 225, 90));
            bulb.setColorAt(1.0, QColor(12, 110, 34));
            painter.setPen(QPen(QColor(4, 40, 12), 0.7));
            painter.setBrush(bulb);
            painter.drawEllipse(centre, 3.2, 3.2);
        }
    }
}

// Plates sit in recesses of the strip: dark along the upper and left walls, lit along the others.
QRgb RecessShade(TSide side) {
    const int light = Light(side);
    return light > 0 ? qRgb(24, 34, 46) : light < 0 ? qRgb(116, 140, 164) : qRgb(70, 90, 112);
}

// Covers the full width down to the last row, so it must run before the title plate, the button
// plates and the lamps.
void DrawButtonStrip(QImage& image) {
    ShadePixels(image, QRect(0, ButtonStripTop, Width, Height - ButtonStripTop), [](TSpot spot, QRgb& pixel) {
        if (spot.DesignY() == ButtonStripTop)
            pixel = qRgb(118, 142, 166);
        else
            pixel = Brushed(StripSteel, spot.x, spot.y, spot.scale, 31);
    });
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const qreal x : {10.5, 1001.0})
        for (const qreal y : {718.5, 746.5})
            DrawBolt(painter, {x, y}, 3.8);
}

void DrawTitlePanel(QImage& image) {
    const int height = TitlePlate.bottom - TitlePlate.top;
    ShadePixels(image, TitlePlate.Rect().adjusted(-1, -1, 1, 1), [height](TSpot spot, QRgb& pixel) {
        const TEdge edge = TitlePlate.EdgeAt(spot);
        const int light = Light(edge.side);
        // Depths count inwards from the recess wall at -1. The bevel is lit from the upper left at
        // depth 1 and the other way round at depth 3, so a raised rim surrounds a sunken field.
        switch (edge.depth) {
        case -1:
            pixel = RecessShade(edge.side);
            return;
        case 0:
            pixel = qRgb(8, 10, 14);
            return;
        case 1:
            pixel = light > 0 ? qRgb(176, 186, 200) : light < 0 ? qRgb(74, 82, 96) : qRgb(120, 130, 144);
            return;
        case 2:
            pixel = Brushed(qRgb(106, 116, 130), spot.x, spot.y, spot.scale, 41);
            return;
        case 3:
            pixel = light > 0 ? qRgb(40, 46, 56) : qRgb(150, 160, 174);
            return;
        case 4:
            pixel = qRgb(4, 6, 10);
            return;
        default:
            pixel = Mix(qRgb(24, 34, 50), qRgb(8, 13, 22), (spot.FineY() - TitlePlate.top) / height);
        }
    });

    QPainter painter(&image);
    // The gradient is in window coordinates, not relative to the word: its middle, 733, is the
    // plate's centre row, (708 + 757 + 1) / 2. Moving the plate means moving these numbers.
    QLinearGradient gold(0, 720, 0, 746);
    gold.setColorAt(0.0, QColor(255, 246, 140));
    gold.setColorAt(0.5, QColor(255, 233, 0));
    gold.setColorAt(1.0, QColor(232, 170, 0));
    DrawLettering(painter, QStringLiteral("TIDEWAR"), 30, 4, Centre(TitlePlate), gold, QColor(0, 0, 0),
                  {2, 2});
}

// Gives the shade for one pixel of a button plate, from the recess wall at depth -1 through
// outline, rim and inner line to the face from depth 5 on. y is the pixel's row in design pixels,
// with fractions.
QRgb PlateShade(TEdge edge, double y, const TBox& plate) {
    const int light = Light(edge.side);
    switch (edge.depth) {
    case -1:
        return RecessShade(edge.side);
    case 0:
        return qRgb(2, 24, 48);
    case 1:
        return light > 0 ? qRgb(184, 228, 252) : light < 0 ? qRgb(74, 142, 198) : PlateRim;
    case 2:
        return light > 0 ? Mix(PlateRim, White, 0.12) : light < 0 ? Mix(PlateRim, Black, 0.15) : PlateRim;
    case 3:
        return qRgb(2, 40, 78);
    case 4:
        return Mix(PlateBlue, White, 0.22);
    default:
        // The face runs from row top + 5 to row bottom - 5, so for rows 708 to 755 the blend goes
        // from 0 at 713 to 1 at 750.
        return Mix(qRgb(12, 98, 162), qRgb(3, 68, 122),
                   (y - plate.top - 5) / (plate.bottom - plate.top - 10));
    }
}

void DrawPlate(QImage& image, const TButtonPlate& plate, QPoint wordOffset) {
    ShadePixels(image, plate.box.Rect().adjusted(-1, -1, 1, 1), [&plate](TSpot spot, QRgb& pixel) {
        const TEdge edge = plate.box.EdgeAt(spot);
        // The cut corners hold pixels deeper outside than -1; they keep the brushed strip painted
        // before. wordOffset moves only the word, and the plate stays where it is.
        if (edge.depth >= -1)
            pixel = PlateShade(edge, spot.FineY(), plate.box);
    });
    QPainter painter(&image);
    DrawLettering(painter, QLatin1String(plate.word), 22, 1, Centre(plate.box) + wordOffset, WordYellow,
                  WordShadow, {2, 2});
}

} // namespace

QImage DrawBackground(int scale) {
    QImage image = NewPicture({Width, Height}, scale);
    DrawBackdrop(image);
    DrawSteelFrame(image);
    DrawFrameBolts(image);
    DrawBoardFrame(image);
    DrawWells(image);
    DrawGridMarks(image);
    DrawDivider(image);
    DrawLowerPanels(image);
    // Only the outer two lower panels carry emblems; the two between them stay empty. The panels
    // must be drawn first, as the glow is blended over them.
    DrawEmblem(image, LowerPanels.front(), DrawPlayerEmblem);
    DrawEmblem(image, LowerPanels.back(), DrawComputerEmblem);
    DrawStripBar(image);
    DrawButtonStrip(image);
    DrawLamps(image);
    DrawTitlePanel(image);
    for (const TButtonPlate& plate : ButtonPlates)
        DrawPlate(image, plate, {0, 0});
    return image;
}

// Only the rows from ButtonStripTop down are painted, so area must lie within them; pixels above
// are undefined. The title plate, the lamps and the other buttons are absent too, so area should
// keep to the surroundings of the FLEET plate.
QImage DrawFleetPlate(const QRect& area, QPoint wordOffset, int scale) {
    QImage image = NewPicture({Width, Height}, scale);
    DrawButtonStrip(image);
    DrawPlate(image, ButtonPlates.front(), wordOffset);
    return Cut(image, area);
}
