#include "ui/Resources.h"

#include <QFont>

void SubstituteFonts() {
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue"));
}

QImage LoadPicture(const QString& name) {
    return QImage(QStringLiteral(":/pictures/") + name).convertToFormat(QImage::Format_RGB888);
}
