#include "ui/Accessibility.h"

#include "ui/BoardAccessible.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QAccessibleWidget>

namespace {

// The result window is read as an alert whose name is what it announces.
class TResultWindowAccessible : public QAccessibleWidget {
public:
    explicit TResultWindowAccessible(TForm2& window)
        : QAccessibleWidget(&window, QAccessible::AlertMessage)
        , window(window) {}

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? window.Label1.Caption() : QAccessibleWidget::text(t);
    }

private:
    TForm2& window;
};

QAccessibleInterface* GameInterface(const QString&, QObject* object) {
    if (auto* mainWindow = dynamic_cast<TForm1*>(object))
        return new QAccessibleWidget(mainWindow, QAccessible::Window);
    if (auto* resultWindow = dynamic_cast<TForm2*>(object))
        return new TResultWindowAccessible(*resultWindow);
    if (auto* picture = dynamic_cast<TImage*>(object)) {
        auto* form = dynamic_cast<TForm1*>(picture->parentWidget());
        if (form && picture == &form->Image1)
            return new TBoardAccessible(*picture, form->Drawn, [form](QPoint position) {
                form->Image1MouseDown(Qt::LeftButton, Qt::NoModifier, position.x(), position.y());
            });
    }
    return nullptr;
}

} // namespace

void InstallGameAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(GameInterface);
        return true;
    }();
    (void)installed;
}

void AnnounceResult(TForm2& resultWindow) {
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent renamed(&resultWindow, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    QAccessibleEvent alert(&resultWindow, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}
