/*
 * Builds the application icon as a list of coloured shapes, worked out anew for each size, and
 * turns that list into a smoothed image, a 16-colour image or SVG text. AppIconShapes lays the
 * picture out from the outside in: the metrics give the frame, the frame gives the well, the well
 * gives the cells, and the cells place the ship, the hit and the misses. The order of the list is
 * the order of painting, so what is added later covers what came before. Both Paint and AppIconSvg
 * draw a shape as a line when its strokeWidth is above zero and fill it otherwise.
 */
#include "AppIcon.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// These are all opaque, which the SVG relies on: QColor::name() writes #rrggbb and drops any
// alpha.
const QColor FrameRim(2, 36, 74);
const QColor FrameLight(127, 196, 240);
const QColor FrameShade(2, 67, 126);
const QColor FrameCyan(39, 158, 230);
const QColor WellNavy(5, 29, 57);
const QColor GridGray(128, 128, 128);
const QColor ShipLime(0, 255, 0);
const QColor ShipEdge(0, 96, 0);
const QColor HitRed(255, 0, 0);
const QColor HitEdge(96, 0, 0);
const QColor MissWhite(255, 255, 255);

// Edges of the frame and the well, in pixels for one icon size.
struct TIconMetrics {
    // Empty pixels left outside the frame: none below size 32, 1 at 32, 8 at 256.
    int margin;
    int cut;
    int rim;
    int bevel;
    // From the outer edge of the frame to the well, rim and both bevels included.
    int band;
    int cells;
    int gridLine;
};

// At 32 this gives margin 1, cut 4, rim 1, bevel 1, band 4, three cells a side and lines of 1
// pixel; at 16 there is no margin or bevel, the band is 2 and there are two cells a side.
TIconMetrics MetricsFor(int size) {
    // Rounds to whole pixels but never below `least`: a rim at size 16 would be 0.25 and vanish.
    const auto scaled = [size](double fraction, int least) {
        return std::max(least, int(std::lround(size * fraction)));
    };
    TIconMetrics metrics{};
    metrics.margin = size / 32;
    metrics.cut = scaled(0.14, 2);
    metrics.rim = scaled(1.0 / 64, 1);
    metrics.bevel = size < 32 ? 0 : scaled(1.0 / 32, 1);
    // At least a pixel more than rim and bevel together, so that the wall in AddFrame always
    // starts inside the face.
    metrics.band = std::max(metrics.rim + metrics.bevel + 1, scaled(0.11, 1));
    metrics.cells = size < 32 ? 2 : 3;
    metrics.gridLine = scaled(1.0 / 64, 1);
    return metrics;
}

// The cut is measured along the sides, not across the diagonal, and must not exceed half a side or
// the corners cross. Points run clockwise from the top left.
QPolygonF Octagon(const QRectF& box, qreal cut) {
    return QPolygonF({{box.left() + cut, box.top()},
                      {box.right() - cut, box.top()},
                      {box.right(), box.top() + cut},
                      {box.right(), box.bottom() - cut},
                      {box.right() - cut, box.bottom()},
                      {box.left() + cut, box.bottom()},
                      {box.left(), box.bottom() - cut},
                      {box.left(), box.top() + cut}});
}

// The part of an octagon above its diagonal from bottom left to top right: the side facing the light.
QPolygonF UpperLeftHalf(const QRectF& box, qreal cut) {
    // Starts and ends halfway along the two cut corners; closing the outline draws the diagonal
    // between them.
    return QPolygonF({{box.left() + cut / 2, box.bottom() - cut / 2},
                      {box.left(), box.bottom() - cut},
                      {box.left(), box.top() + cut},
                      {box.left() + cut, box.top()},
                      {box.right() - cut, box.top()},
                      {box.right() - cut / 2, box.top() + cut / 2}});
}

TIconShape Fill(const QPainterPath& path, const QColor& colour) {
    return {path, colour};
}

TIconShape Fill(const QPolygonF& outline, const QColor& colour) {
    QPainterPath path;
    path.addPolygon(outline);
    // Adds the line back to the first point, which SvgPathData then writes out like any other, as
    // it has no closing command of its own.
    path.closeSubpath();
    return Fill(path, colour);
}

TIconShape FillRect(const QRectF& rect, const QColor& colour) {
    QPainterPath path;
    path.addRect(rect);
    return {path, colour};
}

TIconShape Stroke(const QPainterPath& path, const QColor& colour, qreal width) {
    return {path, colour, width};
}

// In cells under 10 pixels a smoothed mark blurs into a blot, so small marks are set pixel by pixel.
bool IsSmall(const QRectF& cell) {
    return cell.width() < 10;
}

// The pixels of a width x height pattern centred on the cell, each where inPattern(x, y) holds.
template <typename TPattern>
QPainterPath PixelPattern(const QRectF& cell, int width, int height, TPattern inPattern) {
    // Rounding the corner keeps each square on a whole pixel, so it stays sharp even when Paint
    // smooths.
    const int left = int(std::lround(cell.center().x() - width / 2.0));
    const int top = int(std::lround(cell.center().y() - height / 2.0));
    QPainterPath pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (inPattern(x, y))
                pixels.addRect(left + x, top + y, 1, 1);
    // Joins touching squares into common outlines, leaving no inner edges and a shorter SVG path.
    return pixels.simplified();
}

// A raised frame around a sunken well: light on the sides facing the top left, shade on the others,
// and the other way round on the walls of the well.
void AddFrame(QList<TIconShape>& shapes, int size, const TIconMetrics& m, QRectF& well) {
    const QRectF outer(m.margin, m.margin, size - 2 * m.margin, size - 2 * m.margin);
    const QRectF face = outer.adjusted(m.rim, m.rim, -m.rim, -m.rim);
    const QRectF top = face.adjusted(m.bevel, m.bevel, -m.bevel, -m.bevel);
    // The inner bevel belongs to the band, so the wall starts that much before the band ends.
    const int inner = m.band - m.bevel;
    const QRectF wall = outer.adjusted(inner, inner, -inner, -inner);
    const qreal wellCut = std::round(m.cut * 0.4);
    well = wall.adjusted(m.bevel, m.bevel, -m.bevel, -m.bevel);

    shapes.append(Fill(Octagon(outer, m.cut), FrameRim));
    // Reducing the cut by half the inset keeps the border about as wide on the diagonals as on the
    // sides: 1.5 / 1.414, or 1.06 times the inset.
    shapes.append(Fill(Octagon(face, m.cut - m.rim / 2.0), FrameShade));
    shapes.append(Fill(UpperLeftHalf(face, m.cut - m.rim / 2.0), FrameLight));
    shapes.append(Fill(Octagon(top, m.cut - (m.rim + m.bevel) / 2.0), FrameCyan));
    if (m.bevel > 0) {
        shapes.append(Fill(Octagon(wall, wellCut + m.bevel / 2.0), FrameLight));
        shapes.append(Fill(UpperLeftHalf(wall, wellCut + m.bevel / 2.0), FrameShade));
    } else {
        // With no bevel to shade, a one-pixel line in the rim's colour sets the well off, and the
        // well shrinks by that pixel.
        shapes.append(Fill(Octagon(wall, wellCut), FrameRim));
        well = wall.adjusted(1, 1, -1, -1);
    }
    shapes.append(Fill(Octagon(well, wellCut), WellNavy));
}

// The cells of the well: lines lie on whole pixels, so cells may differ by one pixel in width. The well
// is square, so rows and columns share their edges.
QList<QRectF> AddGrid(QList<TIconShape>& shapes, const QRectF& well, const TIconMetrics& m) {
    // Each edge is rounded from the well's full width, so errors do not add up and the last edge
    // meets the well's right side. At size 32 the edges are 5, 12, 20 and 27, and the cells 7, 7
    // and 6 wide.
    QList<int> edges;
    for (int i = 0; i <= m.cells; ++i)
        edges.append(int(well.left() + std::lround(i * well.width() / m.cells)));
    for (int i = 1; i < m.cells; ++i) {
        const int line = edges[i] - m.gridLine / 2;
        shapes.append(FillRect(QRectF(line, well.top(), m.gridLine, well.height()), GridGray));
        shapes.append(FillRect(QRectF(well.left(), line, well.width(), m.gridLine), GridGray));
    }
    QList<QRectF> cells;
    // A cell starts after the part of the grid line past its edge and ends before the part ahead
    // of the next; the well's own sides have no line. For a line of 4 pixels that is 2 on either
    // side.
    const auto start = [&](int i) {
        return edges[i] + (i == 0 ? 0 : m.gridLine - m.gridLine / 2);
    };
    const auto end = [&](int i) {
        return edges[i + 1] - (i + 1 == m.cells ? 0 : m.gridLine / 2);
    };
    // Row by row: AppIconShapes finds a cell at row * cells + column.
    for (int row = 0; row < m.cells; ++row)
        for (int column = 0; column < m.cells; ++column)
            cells.append(QRectF(QPointF(start(column), start(row)), QPointF(end(column), end(row))));
    return cells;
}

// A hull seen from above, square-sterned with its bow to the right, across a row of cells.
void AddShip(QList<TIconShape>& shapes, const QRectF& row, qreal edgeWidth) {
    const qreal inset = std::max(1.0, std::round(row.height() * 0.14));
    const QRectF hull = row.adjusted(inset, inset, -inset, -inset);
    const qreal bow = hull.height() * 0.9;
    const qreal stern = std::round(hull.height() * 0.2);
    const QPolygonF outline({{hull.left() + stern, hull.top()},
                             {hull.right() - bow, hull.top()},
                             {hull.right(), hull.center().y()},
                             {hull.right() - bow, hull.bottom()},
                             {hull.left() + stern, hull.bottom()},
                             {hull.left(), hull.bottom() - stern},
                             {hull.left(), hull.top() + stern}});
    shapes.append(Fill(outline, ShipLime));
    // On a hull a few pixels high the edge would leave little lime to see.
    if (hull.height() < 6)
        return;
    QPainterPath edge;
    edge.addPolygon(outline);
    edge.closeSubpath();
    // The line is centred on the outline, so half its width falls outside the hull.
    shapes.append(Stroke(edge, ShipEdge, edgeWidth));
}

// A red cross, as a hit is marked, with a dark edge so that it stands out on the ship.
void AddHit(QList<TIconShape>& shapes, const QRectF& cell, qreal edgeWidth) {
    // The middle cell at size 32 is 7 wide, so reach is 5 and the pattern 8 x 7.
    if (IsSmall(cell)) {
        const int reach = int(std::lround(cell.width() * 0.7));
        // Two diagonals, each two pixels wide in every row. With reach 5 they hold x - y of 0 or 1
        // and x + y of 4 or 5, and meet in row 2 at x = 2 and 3. There is no limit on x or y here:
        // the pattern's size ends the strokes.
        const auto inCross = [reach](int x, int y) {
            return (x - y >= 0 && x - y < 2) || (x + y >= reach - 1 && x + y < reach + 1);
        };
        // The edge is the cross grown by one pixel on every side.
        const auto inEdge = [&inCross](int x, int y) {
            // The cross sits one pixel right and down in the pattern, hence x - 1, y - 1; the
            // other four tests are the neighbours of that pixel.
            return inCross(x - 1, y - 1) || inCross(x - 2, y - 1) || inCross(x, y - 1) ||
                   inCross(x - 1, y - 2) || inCross(x - 1, y);
        };
        shapes.append(Fill(PixelPattern(cell, reach + 3, reach + 2, inEdge), HitEdge));
        shapes.append(Fill(PixelPattern(cell, reach + 3, reach + 2,
                                        [&inCross](int x, int y) { return inCross(x - 1, y - 1); }),
                           HitRed));
        return;
    }
    const qreal reach = cell.width() * 0.34;
    const QPointF centre = cell.center();
    QPainterPath cross;
    cross.moveTo(centre + QPointF(reach, reach));
    cross.lineTo(centre - QPointF(reach, reach));
    cross.moveTo(centre + QPointF(reach, -reach));
    cross.lineTo(centre - QPointF(reach, -reach));
    const qreal width = cell.width() * 0.2;
    // The edge is the same cross drawn wider beneath the red, so edgeWidth shows on each side. For
    // a cell 58 wide at size 256 that is 21.6 under 11.6.
    shapes.append(Stroke(cross, HitEdge, width + 2 * edgeWidth));
    shapes.append(Stroke(cross, HitRed, width));
}

// A white ring, as a miss is marked.
void AddMiss(QList<TIconShape>& shapes, const QRectF& cell) {
    if (IsSmall(cell)) {
        const int diameter = int(std::lround(cell.width() * 0.7));
        const qreal radius = diameter / 2.0;
        shapes.append(Fill(PixelPattern(cell, diameter, diameter,
                                        [&](int x, int y) {
                                            // Measured from the pixel's middle, hence the 0.5.
                                            // With diameter 5, pixel (1, 0) lies 2.24 from the
                                            // centre and is set, (0, 0) at 2.83 is outside and (1,
                                            // 1) at 1.41 is in the hole.
                                            const qreal distance =
                                                std::hypot(x + 0.5 - radius, y + 0.5 - radius);
                                            return distance < radius && distance >= radius - 1;
                                        }),
                           MissWhite));
        return;
    }
    const qreal radius = cell.width() * 0.3;
    QPainterPath ring;
    ring.addEllipse(cell.center(), radius, radius);
    shapes.append(Stroke(ring, MissWhite, cell.width() * 0.11));
}

void Paint(QImage& image, const QList<TIconShape>& shapes, bool smooth) {
    // A new QImage holds undefined pixels, so it must be cleared before anything is painted.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, smooth);
    for (const TIconShape& shape : shapes) {
        if (shape.strokeWidth > 0)
            painter.strokePath(shape.path, QPen(shape.colour, shape.strokeWidth, Qt::SolidLine, Qt::RoundCap,
                                                Qt::RoundJoin));
        else
            painter.fillPath(shape.path, shape.colour);
    }
}

QString SvgNumber(qreal value) {
    // Six significant digits with trailing zeros dropped, and a decimal point whatever the locale,
    // as SVG needs.
    return QString::number(value, 'g', 6);
}

// Coordinates are absolute. Qt stores a curve as three elements, the first marked as the curve and
// the other two as its data, so the last branch only appends points to the "C" already written.
QString SvgPathData(const QPainterPath& path) {
    QString data;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        const QString point = SvgNumber(element.x) + QLatin1Char(',') + SvgNumber(element.y);
        if (element.isMoveTo())
            data += QStringLiteral("M") + point;
        else if (element.isLineTo())
            data += QStringLiteral("L") + point;
        else if (element.isCurveTo())
            data += QStringLiteral("C") + point;
        else
            data += QLatin1Char(' ') + point;
    }
    return data;
}

} // namespace

QList<TIconShape> AppIconShapes(int size) {
    const TIconMetrics metrics = MetricsFor(size);
    QList<TIconShape> shapes;
    QRectF well;
    AddFrame(shapes, size, metrics, well);
    const QList<QRectF> cells = AddGrid(shapes, well, metrics);
    const int last = metrics.cells - 1;
    const auto cell = [&](int column, int row) {
        return cells[row * metrics.cells + column];
    };
    const qreal edgeWidth = std::max(1.0, std::round(size / 48.0));
    // The ship takes row 1, the middle of three or the lower of two. The hit follows it because it
    // lies on the ship.
    AddShip(shapes, cell(0, 1).united(cell(last, 1)), edgeWidth);
    AddHit(shapes, cell(1, 1), edgeWidth);
    AddMiss(shapes, cell(0, 0));
    // With two cells a side the last cell is the one holding the hit.
    if (metrics.cells > 2)
        AddMiss(shapes, cell(last, last));
    return shapes;
}

QImage DrawAppIcon(int size) {
    // Painted premultiplied, which suits QPainter's blending of smoothed edges, then converted to
    // plain alpha for the caller.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    Paint(image, AppIconShapes(size), true);
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage DrawWindowIcon() {
    constexpr int Size = 32;
    QImage image(Size, Size, QImage::Format_ARGB32);
    Paint(image, AppIconShapes(Size), false);
    // Sixteen entries: transparent first, the eleven colours above, and black to fill up. A colour
    // added to the shapes must be added here too, or its pixels would turn into the nearest entry.
    const QList<QRgb> palette{qRgba(0, 0, 0, 0), FrameRim.rgb(), FrameLight.rgb(), FrameShade.rgb(),
                              FrameCyan.rgb(),   WellNavy.rgb(), GridGray.rgb(),   ShipLime.rgb(),
                              ShipEdge.rgb(),    HitRed.rgb(),   HitEdge.rgb(),    MissWhite.rgb(),
                              qRgb(0, 0, 0),     qRgb(0, 0, 0),  qRgb(0, 0, 0),    qRgb(0, 0, 0)};
    // Unsmoothed shapes leave only their own colours, so each pixel finds its colour exactly.
    return image.convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither | Qt::AvoidDither);
}

// Each shape becomes one path element in list order, since SVG also paints later elements on top.
// The round caps and joins repeat the pen used in Paint.
QByteArray AppIconSvg(int size) {
    QString svg = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
                                 "viewBox=\"0 0 %1 %1\">\n")
                      .arg(size);
    for (const TIconShape& shape : AppIconShapes(size)) {
        const QString paint = shape.strokeWidth > 0
                                  ? QStringLiteral("fill=\"none\" stroke=\"%1\" stroke-width=\"%2\" "
                                                   "stroke-linecap=\"round\" stroke-linejoin=\"round\"")
                                        .arg(shape.colour.name(), SvgNumber(shape.strokeWidth))
                                  : QStringLiteral("fill=\"%1\"").arg(shape.colour.name());
        svg += QStringLiteral("  <path %1 d=\"%2\"/>\n").arg(paint, SvgPathData(shape.path));
    }
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}
