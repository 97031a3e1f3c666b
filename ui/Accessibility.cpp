#include "ui/Accessibility.h"

#include "ui/BoardAccessible.h"
#include "ui/Spoken.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QAccessibleWidget>
#include <QApplication>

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

// A label of the main window's scoreboard reads as whose value it shows and what that means, while
// it shows the design's text. Qt may ask for a label's interface while the window is still being
// made, so the window is looked at only when the name is read.
class TLabelAccessible : public QAccessibleWidget {
public:
    explicit TLabelAccessible(TLabel& label)
        : QAccessibleWidget(&label, QAccessible::StaticText)
        , label(label) {}

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        const auto* form = dynamic_cast<const TForm1*>(label.parentWidget());
        return form ? ScoreboardName(*form, label) : label.Caption();
    }

private:
    TLabel& label;
};

// A label's text set while it was being made may have made Qt's plain interface for it, before the
// label was the game's; that one goes, so that the next question makes the game's.
void ForgetPlainLabelInterfaces(TForm1& window) {
    for (QLabel* label : window.findChildren<QLabel*>())
        if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(label);
            made && !dynamic_cast<TLabelAccessible*>(made))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

QAccessibleInterface* GameInterface(const QString&, QObject* object) {
    if (auto* mainWindow = dynamic_cast<TForm1*>(object)) {
        ForgetPlainLabelInterfaces(*mainWindow);
        return new QAccessibleWidget(mainWindow, QAccessible::Window);
    }
    if (auto* resultWindow = dynamic_cast<TForm2*>(object))
        return new TResultWindowAccessible(*resultWindow);
    if (auto* label = dynamic_cast<TLabel*>(object))
        return new TLabelAccessible(*label);
    if (auto* picture = dynamic_cast<TImage*>(object)) {
        auto* form = dynamic_cast<TForm1*>(picture->parentWidget());
        if (form && picture == &form->Image1)
            return new TBoardAccessible(*picture, form->Painted, form->Cursor, [form](QPoint position) {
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

// The result is also given to the board to say, so that a screen reader that no longer listens to the
// result window, as another window came in front of it, still says it. It is given once the handler
// of the shot that ended the game is through, so that the news of that shot is said first.
void AnnounceResult(TForm2& resultWindow) {
    if (!QAccessible::isActive())
        return;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* mainWindow = dynamic_cast<TForm1*>(window))
            QMetaObject::invokeMethod(
                mainWindow,
                [mainWindow, result = resultWindow.Label1.Caption()] {
                    AnnounceOnBoard(mainWindow->Image1, result);
                },
                Qt::QueuedConnection);
    QAccessibleEvent renamed(&resultWindow, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    QAccessibleEvent alert(&resultWindow, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}
