/*
 * Paints two emblems as layered vector shapes around the painter's origin, with y growing
 * downwards. DrawPlayerEmblem and DrawComputerEmblem call the helpers back to front, and later
 * shapes hide the blunt ends of earlier ones, so the order of the calls is part of the picture.
 * The helpers share nothing but the painter: they set the pens and brushes they need and may leave
 * them changed, while the two entry points save the painter and restore it for the caller.
 * Coordinates are fixed numbers, so parts that meet, such as the chain's ends and the shield's
 * rivets, have to be moved together.
 */
#include "Emblems.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace {

const QColor Ink(24, 30, 42);

QPen InkPen(qreal width = 1.0) {
    return QPen(Ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The sharp drop between 0.45 and 0.55 and the rise after it read as a reflection on polished
// metal. The points are in the painter's coordinates, not relative to the shape, so callers pass
// corners of what they fill; swapping the two turns the light round.
QLinearGradient Silver(QPointF from, QPointF to) {
    QLinearGradient gradient(from, to);
    gradient.setColorAt(0.0, QColor(250, 251, 253));
    gradient.setColorAt(0.45, QColor(205, 211, 220));
    gradient.setColorAt(0.55, QColor(160, 168, 180));
    gradient.setColorAt(1.0, QColor(214, 219, 226));
    return gradient;
}

// A feather from its root to its tip, bent upwards along the way.
QPainterPath Feather(QPointF root, QPointF tip, qreal width, qreal bend) {
    // The horizontal run alone counts as the length, which suits feathers that lead mostly
    // sideways. The bend is subtracted from y, so a larger one lifts the middle.
    const qreal length = tip.x() - root.x();
    QPainterPath path(root + QPointF(0, -width / 2));
    path.cubicTo(root + QPointF(length * 0.5, -width / 2 - bend), tip + QPointF(-width, -width * 0.5), tip);
    path.cubicTo(tip + QPointF(-width * 0.6, width * 0.7),
                 root + QPointF(length * 0.55, width / 2 - bend * 0.6), root + QPointF(0, width / 2));
    path.closeSubpath();
    return path;
}

void DrawWing(QPainter& painter) {
    struct TFeather {
        QPointF root;
        QPointF tip;
        qreal width;
        qreal bend;
    };
    // Lowest and shortest first, so that each longer feather lies over the one below it.
    const TFeather feathers[] = {
        {{14, 12}, {37, 18}, 7, 1},   {{15, 6}, {43, 10}, 8, 2},    {{16, 0}, {48, 1}, 8, 3},
        {{16, -6}, {52, -9}, 8.5, 4}, {{16, -12}, {55, -21}, 9, 5},
    };
    for (const TFeather& f : feathers) {
        const QPainterPath path = Feather(f.root, f.tip, f.width, f.bend);
        const QRectF box = path.boundingRect();
        painter.setPen(InkPen());
        painter.setBrush(Silver(box.topLeft(), box.bottomLeft()));
        painter.drawPath(path);
        painter.setPen(QPen(QColor(120, 130, 146), 0.8, Qt::SolidLine, Qt::RoundCap));
        QPainterPath vein(f.root);
        // The vein stops 1.2 widths short of the tip: on the top feather, 9 wide with its tip at x
        // = 55, it ends at x = 44.2.
        vein.quadTo(f.root + QPointF((f.tip.x() - f.root.x()) * 0.5, -f.bend * 0.6),
                    f.tip + QPointF(-f.width * 1.2, -0.2 * f.width));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(vein);
    }
}

void DrawStar(QPainter& painter, QPointF centre, qreal outer, qreal inner) {
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, starting straight up, with even ones on the outer radius
        // and odd ones on the inner. For centre (0, -36) and radii 8.5 and 3.6 the first is (0,
        // -44.5) and the second about (2.1, -38.9).
        const qreal angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const qreal radius = i % 2 == 0 ? outer : inner;
        star << centre + QPointF(std::cos(angle) * radius, std::sin(angle) * radius);
    }
    painter.setPen(InkPen());
    painter.setBrush(Silver(centre - QPointF(outer, outer), centre + QPointF(outer, outer)));
    painter.drawPolygon(star);
}

void DrawRibbon(QPainter& painter) {
    QPainterPath tails;
    for (const qreal side : {-1.0, 1.0}) {
        QPolygonF tail;
        // The third point, at x = 39 between two at 44, cuts the notch into the tail's end.
        tail << QPointF(side * 30, 30) << QPointF(side * 44, 33) << QPointF(side * 39, 38.5)
             << QPointF(side * 44, 44) << QPointF(side * 28, 41);
        tails.addPolygon(tail);
        tails.closeSubpath();
    }
    painter.setPen(InkPen());
    painter.setBrush(QColor(16, 62, 128));
    painter.drawPath(tails);

    QPainterPath band(QPointF(-34, 28));
    // A quadratic curve goes only halfway to its control point, so the top edge sags from y = 28
    // to 31 in the middle, not to 34. The lower edge and the stitch have the same sag, which keeps
    // the stitch 2.5 below the top edge at the centre.
    band.quadTo(0, 34, 34, 28);
    band.lineTo(34, 38);
    band.quadTo(0, 44, -34, 38);
    band.closeSubpath();
    QLinearGradient blue(0, 28, 0, 42);
    blue.setColorAt(0, QColor(70, 140, 222));
    blue.setColorAt(1, QColor(22, 78, 160));
    painter.setBrush(blue);
    painter.drawPath(band);
    painter.setPen(QPen(QColor(220, 228, 238), 1.0));
    painter.setBrush(Qt::NoBrush);
    QPainterPath stitch(QPointF(-31, 30.5));
    stitch.quadTo(0, 36.5, 31, 30.5);
    painter.drawPath(stitch);
}

void DrawGlobe(QPainter& painter, qreal radius) {
    QRadialGradient sea(QPointF(-radius * 0.35, -radius * 0.4), radius * 1.5);
    sea.setColorAt(0.0, QColor(130, 205, 255));
    sea.setColorAt(0.45, QColor(34, 118, 212));
    sea.setColorAt(1.0, QColor(6, 38, 98));
    painter.setPen(Qt::NoPen);
    painter.setBrush(sea);
    painter.drawEllipse(QPointF(0, 0), radius, radius);

    QPainterPath disc;
    disc.addEllipse(QPointF(0, 0), radius, radius);
    painter.save();
    // The clip trims what spills over the globe's edge: part of the grid lines' width, and the
    // shine, whose centre lies 0.6 radii out while its own radius is 0.55. It replaces the
    // painter's clip until the restore below.
    painter.setClipPath(disc);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(170, 225, 255, 150), 0.9));
    for (const qreal fraction : {0.35, 0.75})
        painter.drawEllipse(QPointF(0, 0), radius * fraction, radius);
    painter.drawLine(QPointF(0, -radius), QPointF(0, radius));
    for (const qreal latitude : {-0.5, 0.0, 0.5}) {
        const qreal y = radius * latitude;
        // Half the chord of the circle at this height, so that the line ends on the rim: radius 21
        // and y = 10.5 give about 18.2.
        const qreal half = std::sqrt(radius * radius - y * y);
        painter.drawLine(QPointF(-half, y), QPointF(half, y));
    }
    QRadialGradient shine(QPointF(-radius * 0.4, -radius * 0.45), radius * 0.55);
    shine.setColorAt(0, QColor(255, 255, 255, 150));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shine);
    painter.drawEllipse(QPointF(-radius * 0.4, -radius * 0.45), radius * 0.55, radius * 0.55);
    painter.restore();
}

void DrawBadge(QPainter& painter) {
    constexpr qreal Outer = 27;
    constexpr qreal Globe = 21;
    painter.setPen(InkPen(1.2));
    painter.setBrush(Silver(QPointF(-Outer, -Outer), QPointF(Outer, Outer)));
    painter.drawEllipse(QPointF(0, 0), Outer, Outer);
    painter.setPen(InkPen(1.0));
    // With the corners swapped the brightest stop lies at the bottom right, so the 2.5 wide ring
    // left around the globe looks sunk into the raised one outside it.
    painter.setBrush(Silver(QPointF(Outer, Outer), QPointF(-Outer, -Outer)));
    painter.drawEllipse(QPointF(0, 0), Globe + 2.5, Globe + 2.5);
    DrawGlobe(painter, Globe);
    // DrawGlobe paints no outline, so the rim is inked afterwards, over the ends of the grid
    // lines.
    painter.setPen(InkPen(1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(0, 0), Globe, Globe);
}

// A horn grown along a curve from its base to its tip, with ridges across it.
void DrawHorn(QPainter& painter, qreal side) {
    // The side is -1 or 1 and mirrors the horn through its coordinates, so the painter needs no
    // transform.
    const QPointF base(side * 17, -26);
    const QPointF c1(side * 40, -26);
    const QPointF c2(side * 55, -32);
    const QPointF tip(side * 52, -50);
    const auto at = [&](qreal t) {
        const qreal u = 1 - t;
        return base * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + tip * (t * t * t);
    };
    // A unit vector at right angles to the curve, taken from points 0.01 to either side. At the
    // ends the clamps turn this into a one-sided step, so that the curve is not sampled beyond 0
    // to 1.
    const auto normal = [&](qreal t) {
        const QPointF d = at(std::min(t + 0.01, 1.0)) - at(std::max(t - 0.01, 0.0));
        const qreal length = std::hypot(d.x(), d.y());
        return QPointF(-d.y() / length, d.x() / length);
    };
    // An exponent below 1 keeps the horn stout for longer: 7.5 at the base, about 4.2 halfway
    // where a straight taper would give 3.75, and 0 at the tip, where the two sides of the outline
    // meet.
    const auto halfWidth = [](qreal t) {
        return 7.5 * std::pow(1 - t, 0.85);
    };

    constexpr int Steps = 40;
    QPolygonF outline;
    for (int i = 0; i <= Steps; ++i) {
        const qreal t = qreal(i) / Steps;
        outline << at(t) + normal(t) * halfWidth(t);
    }
    // Back down the other side, from tip to base; running forwards again would make the polygon
    // cross itself.
    for (int i = Steps; i >= 0; --i) {
        const qreal t = qreal(i) / Steps;
        outline << at(t) - normal(t) * halfWidth(t);
    }
    QLinearGradient bone(base, tip);
    bone.setColorAt(0.0, QColor(236, 226, 198));
    bone.setColorAt(0.55, QColor(180, 160, 122));
    bone.setColorAt(1.0, QColor(58, 46, 36));
    painter.setPen(InkPen());
    painter.setBrush(bone);
    painter.drawPolygon(outline);

    painter.setPen(QPen(QColor(80, 62, 44, 170), 0.9, Qt::SolidLine, Qt::RoundCap));
    for (const qreal t : {0.14, 0.27, 0.4, 0.53, 0.65}) {
        const QPointF centre = at(t);
        // Stopping 0.6 short of the edge keeps the rounded ends of the ridge from poking through
        // the outline. The sag points back towards the base, so the ridges bow that way.
        const QPointF across = normal(t) * (halfWidth(t) - 0.6);
        const QPointF sag = (at(std::max(t - 0.05, 0.0)) - centre) * 0.6;
        QPainterPath ridge(centre + across);
        ridge.quadTo(centre + sag, centre - across);
        // The bone brush is still set, so the sliver between the ridge and its chord is filled
        // too, but with the same gradient that already lies there.
        painter.drawPath(ridge);
    }
}

// A chain slung across the badge between two of its rivets.
void DrawChain(QPainter& painter) {
    // Both ends are the centres of the shield's lower rivets. The curve hangs halfway from y = 4
    // to the control point's 58, so its lowest point is y = 31.
    const QPointF from(-24, 4);
    const QPointF pull(0, 58);
    const QPointF to(24, 4);
    const auto at = [&](qreal t) {
        return from * ((1 - t) * (1 - t)) + pull * (2 * t * (1 - t)) + to * (t * t);
    };
    constexpr int Links = 9;
    for (int i = 0; i < Links; ++i) {
        // The middle of one of nine equal steps of t, which sets the end links half a step in from
        // the rivets and keeps the samples at t - 0.02 and t + 0.02 on the curve.
        const qreal t = (i + 0.5) / Links;
        const QPointF centre = at(t);
        const QPointF d = at(t + 0.02) - at(t - 0.02);
        painter.save();
        painter.translate(centre);
        painter.rotate(std::atan2(d.y(), d.x()) * 180 / std::numbers::pi);
        // Even links are seen flat as rings and odd ones edge on as bars, so an odd count starts
        // and ends with a ring. The metal goes over a wider ink stroke: 1.8 on 3.6 leaves 0.9 of
        // ink on either side.
        if (i % 2 == 0) {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(Ink, 3.6));
            painter.drawEllipse(QPointF(0, 0), 5.2, 3.2);
            painter.setPen(QPen(QColor(178, 186, 198), 1.8));
            painter.drawEllipse(QPointF(0, 0), 5.2, 3.2);
        } else {
            painter.setPen(QPen(Ink, 4.2, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(QPointF(-4.6, 0), QPointF(4.6, 0));
            painter.setPen(QPen(QColor(206, 212, 222), 2.2, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(QPointF(-4.6, 0), QPointF(4.6, 0));
        }
        painter.restore();
    }
}

QPainterPath ShieldPath(qreal scale) {
    QPainterPath path(QPointF(-28, -32));
    path.lineTo(-9, -32);
    path.quadTo(0, -27, 9, -32);
    path.lineTo(28, -32);
    path.lineTo(28, 6);
    path.cubicTo(28, 26, 14, 38, 0, 46);
    path.cubicTo(-14, 38, -28, 26, -28, 6);
    path.closeSubpath();
    QTransform transform;
    // QTransform applies the last call first: (0, 4) moves to the origin, the shape is scaled, and
    // it moves back. So (0, 4) stays put, and at 0.84 the corner (28, -32) comes to (23.52,
    // -26.24), leaving a rim all round.
    transform.translate(0, 4);
    transform.scale(scale, scale);
    transform.translate(0, -4);
    return transform.map(path);
}

void DrawShield(QPainter& painter) {
    QLinearGradient rim(-28, -32, 28, 46);
    rim.setColorAt(0.0, QColor(210, 216, 224));
    rim.setColorAt(0.5, QColor(110, 118, 130));
    rim.setColorAt(1.0, QColor(64, 70, 82));
    painter.setPen(InkPen(1.4));
    painter.setBrush(rim);
    painter.drawPath(ShieldPath(1.0));

    QLinearGradient steel(-24, -28, 24, 42);
    steel.setColorAt(0.0, QColor(72, 80, 94));
    steel.setColorAt(0.45, QColor(128, 136, 150));
    steel.setColorAt(0.55, QColor(96, 104, 118));
    steel.setColorAt(1.0, QColor(52, 58, 70));
    painter.setPen(InkPen(1.0));
    painter.setBrush(steel);
    painter.drawPath(ShieldPath(0.84));

    // These sit on the rim, outside the 0.84 plate. The lower two are where DrawChain begins and
    // ends.
    for (const QPointF rivet :
         {QPointF(-24.5, -28.5), QPointF(24.5, -28.5), QPointF(-24, 4), QPointF(24, 4)}) {
        QRadialGradient head(rivet + QPointF(-0.6, -0.6), 2.2);
        head.setColorAt(0, QColor(240, 242, 246));
        head.setColorAt(1, QColor(70, 76, 88));
        painter.setPen(InkPen(0.8));
        painter.setBrush(head);
        painter.drawEllipse(rivet, 1.7, 1.7);
    }
}

void DrawSkull(QPainter& painter) {
    painter.save();
    painter.translate(0, -4);
    QPainterPath skull;
    skull.addEllipse(QPointF(0, -6), 15, 14);
    QPainterPath jaw;
    jaw.addRoundedRect(QRectF(-9.5, 0, 19, 17), 5, 5);
    // Uniting the two gives one outline; drawn apart, the ink would run across the face where they
    // overlap.
    skull = skull.united(jaw);

    QRadialGradient bone(QPointF(-5, -12), 30);
    bone.setColorAt(0.0, QColor(255, 252, 240));
    bone.setColorAt(0.5, QColor(222, 214, 192));
    bone.setColorAt(1.0, QColor(140, 128, 106));
    painter.setPen(InkPen(1.3));
    painter.setBrush(bone);
    painter.drawPath(skull);

    for (const qreal side : {-1.0, 1.0}) {
        painter.save();
        painter.translate(side * 6.5, -3);
        // The opposite angles mirror the sockets, with the outer end of each one lower than the
        // inner.
        painter.rotate(side * 12);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(20, 10, 10));
        painter.drawEllipse(QPointF(0, 0), 5, 4.2);
        QRadialGradient ember(QPointF(0, 0.5), 3);
        ember.setColorAt(0, QColor(255, 90, 40));
        // Zero alpha at radius 3, the radius of the ellipse below, lets the glow fade out without
        // a visible edge.
        ember.setColorAt(1, QColor(255, 40, 20, 0));
        painter.setBrush(ember);
        painter.drawEllipse(QPointF(0, 0.5), 3, 3);
        painter.restore();
    }

    QPolygonF nose;
    nose << QPointF(0, 3) << QPointF(-2.6, 8.2) << QPointF(2.6, 8.2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(34, 24, 22));
    painter.drawPolygon(nose);

    painter.setPen(QPen(QColor(50, 40, 34), 1.0, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(-7.5, 13), QPointF(7.5, 13));
    // With the added 0.5 the gaps between the teeth lie evenly about the middle, at -4.5, -1.5,
    // 1.5 and 4.5.
    for (const qreal x : {-5.0, -2.0, 1.0, 4.0})
        painter.drawLine(QPointF(x + 0.5, 10.5), QPointF(x + 0.5, 16));
    painter.restore();
}

} // namespace

void DrawPlayerEmblem(QPainter& painter) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const qreal side : {-1.0, 1.0}) {
        painter.save();
        // DrawWing draws the right wing only, and a scale of -1 flips it to the left. Both go
        // before the badge, whose radius of 27 covers the feathers' roots at x = 14 to 16.
        painter.scale(side, 1);
        DrawWing(painter);
        painter.restore();
    }
    DrawRibbon(painter);
    DrawBadge(painter);
    DrawStar(painter, QPointF(0, -36), 8.5, 3.6);
    painter.restore();
}

void DrawComputerEmblem(QPainter& painter) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The horns go before the shield, which covers most of their blunt bases; skull and chain lie
    // on the shield and so follow it.
    DrawHorn(painter, -1);
    DrawHorn(painter, 1);
    DrawShield(painter);
    DrawSkull(painter);
    DrawChain(painter);
    painter.restore();
}
