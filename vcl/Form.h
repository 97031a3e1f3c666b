#pragma once

#include <QWidget>

enum TFormBorderStyle { bsDialog, bsNone };

struct TFormSettings {
    QString Caption;
    TFormBorderStyle BorderStyle = bsDialog;
    QSize ClientSize;
    QPoint Position;
    // Closing the main form ends the program; closing any other only hides it.
    bool IsMainForm = false;
};

// A top-level window of fixed client size, placed at its designed screen position.
class TForm : public QWidget {
public:
    explicit TForm(const TFormSettings& settings);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool isMainForm;
};
